#!/usr/bin/env bash
# The Debian package made from this build: its file list, its control fields, lintian's
# verdict (no error), and the installed programs and manual pages run from a temporary root.
# Usage: package_test.sh BUILD-DIR
source "$(dirname "$0")/checks.bash"

deb=$(SPW_PACKAGE_BUILD=$BIN "$here/scripts/package.sh" "$WORK/dist") || { echo "FAIL: package.sh"; exit 1; }
version=$(build_version)
[ "$(basename "$deb")" = "spwk_${version}_$(dpkg --print-architecture).deb" ] || fail "package name $(basename "$deb")"

expected="./usr/bin/SPWK -> spwk
./usr/bin/SPWTRK -> spwtrk
./usr/bin/spwk
./usr/bin/spwtrk
./usr/share/bash-completion/completions/SPWK
./usr/share/bash-completion/completions/SPWTRK
./usr/share/bash-completion/completions/spwk
./usr/share/bash-completion/completions/spwtrk
./usr/share/doc/spwk/README.md
./usr/share/doc/spwk/changelog.gz
./usr/share/doc/spwk/copyright
./usr/share/man/man1/SPWK.1.gz -> spwk.1.gz
./usr/share/man/man1/SPWTRK.1.gz -> spwtrk.1.gz
./usr/share/man/man1/spwk.1.gz
./usr/share/man/man1/spwtrk.1.gz"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort)
[ "$files" = "$expected" ] || fail "file list:
$(diff <(echo "$expected") <(echo "$files"))"

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Version)" = "$version" ] || fail "Version $(control Version)"
for dep in libpng16-16 libsixel1 libchafa0 console-data console-setup-linux hershey-fonts-data less; do
  control Depends | grep -q "\b$dep\b" || fail "Depends lacks $dep: $(control Depends)"
done
[ "$(control Recommends)" = cups-client ] || fail "Recommends $(control Recommends)"

if command -v lintian > /dev/null; then
  errors=$(lintian --fail-on none -E "$deb" 2>&1 | grep '^E:')
  [ -z "$errors" ] || fail "lintian: $errors"
fi

# The installed programs from a temporary root.
dpkg-deb -x "$deb" "$WORK/root"
root=$WORK/root/usr
out=$("$root/bin/spwk" --version) || fail "spwk --version failed"
[ "$out" = "spwk $version" ] || fail "spwk --version: $out"
"$root/bin/SPWTRK" --help | grep -q "^usage: spwtrk" || fail "SPWTRK --help"
for page in spwk spwtrk; do
  text=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2> "$WORK/warn") || fail "man $page"
  [ -s "$WORK/warn" ] && fail "man $page warns: $(head -3 "$WORK/warn")"
  grep -q "SYNOPSIS" <<< "$text" || fail "man $page has no synopsis"
done
bash -n "$root/share/bash-completion/completions/spwk" || fail "the completion does not parse"

finish "package"
