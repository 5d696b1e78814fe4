#!/usr/bin/env bash
# Each program's manual page and its --help name the same options, and the manual pages
# render without a warning.
# Usage: manual_options_test.sh BUILD-DIR
source "$(dirname "$0")/checks.bash"
warnings=$WORK/warnings

for program in spwk spwtrk; do
  help=$("$BIN/$program" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
  page=$(MANWIDTH=200 man --warnings -l "$here/man/$program.1" 2> "$warnings")
  [ -s "$warnings" ] && fail "$program.1 warns: $(head -3 "$warnings")"
  # The options the page describes: the tags of its OPTIONS section.
  described=$(awk '/^OPTIONS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^       -/' <<< "$page" |
              grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
  for option in $help; do
    grep -qx -- "$option" <<< "$described" || fail "$program --help names $option, its manual page does not"
  done
  for option in $described; do
    grep -qx -- "$option" <<< "$help" || fail "$program.1 describes $option, $program --help does not"
  done
  [ -n "$described" ] || fail "$program.1 describes no option"
done

finish "manual pages"
