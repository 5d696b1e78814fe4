# bash completion for spwk and spwtrk (installed under both names, and the upper-case ones).

# The drive letters of the current drive table, as "C:" words, as the program lists them.
_spw_drives() { "$1" --drives 2> /dev/null | awk '{ print $1 }'; }

# Adds the words that start like the current one to COMPREPLY.
_spw_offer() {
  local word
  while IFS= read -r word; do
    [ -n "$word" ] && [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
  done <<< "$1"
}

_spwk() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  COMPREPLY=()
  case $prev in
    --shell-init) _spw_offer $'bash\nzsh'; return ;;
    --export | --import) compopt -o filenames 2> /dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
  esac
  if [[ $cur == -* ]]; then
    _spw_offer "$("${COMP_WORDS[0]}" --help 2> /dev/null | grep -oE -- '--[a-z-]+' | sort -u)"
    return
  fi
  [ "$COMP_CWORD" -le 2 ] || return
  case $prev in --build | "${COMP_WORDS[0]}") ;; *) return ;; esac
  _spw_offer "$(_spw_drives "${COMP_WORDS[0]}")"
  [ "$prev" = --build ] || _spw_offer $'PRINT\n1\n2\n3\n4\n5'
  compopt -o filenames 2> /dev/null
  COMPREPLY+=($(compgen -d -- "$cur"))
}

_spwtrk() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  COMPREPLY=()
  if [[ $cur == -* ]]; then
    _spw_offer "$("${COMP_WORDS[0]}" --help 2> /dev/null | grep -oE -- '--[a-z-]+' | sort -u)"
    return
  fi
  _spw_offer "$(_spw_drives "${COMP_WORDS[0]}")"
  compopt -o filenames 2> /dev/null
  COMPREPLY+=($(compgen -d -- "$cur"))
}

complete -F _spwk spwk SPWK
complete -F _spwtrk spwtrk SPWTRK
