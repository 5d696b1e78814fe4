#!/usr/bin/env bash
# The bash completion's candidates for a few command lines, with the programs of this build
# on PATH and a drive table of two letters.
# Usage: completion_test.sh BUILD-DIR
source "$(dirname "$0")/checks.bash"

mkdir -p "$WORK/c/alpha" "$WORK/c/beta" "$WORK/d"
export PATH="$BIN:$PATH" SPW_DRIVES="C=$WORK/c;E=$WORK/d"
source "$here/completion/spwk.bash"
complete -p spwk | grep -q -- "-F _spwk spwk" || fail "spwk has no completion"
complete -p SPWTRK | grep -q -- "-F _spwtrk" || fail "SPWTRK has no completion"

# candidates LINE: the sorted candidates for the last word of LINE (ending in a blank: an empty word).
candidates() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  case ${COMP_WORDS[0]} in spwk | SPWK) _spwk ;; *) _spwtrk ;; esac
  [ ${#COMPREPLY[@]} -gt 0 ] && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
check() {
  local got
  got=$(cd "$WORK/c" && candidates "$1")
  [ "$got" = "$2" ] || fail "\"$1\": got \"$got\", want \"$2\""
}
check "spwk --b" "--build "
check "spwk --shell-init " "bash zsh "
check "spwk --shell-init z" "zsh "
check "spwk --build " "C: E: alpha beta "
check "spwk E" "E: "
check "spwk P" "PRINT "
check "spwk a" "alpha "
check "spwtrk --n" "--new-stats "
check "spwtrk --new-stats C" "C: "
check "spwk C: " ""

finish "completion"
