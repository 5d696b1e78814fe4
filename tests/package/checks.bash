# Shared by the installed-form tests: the build folder (the first argument), the checkout,
# a work folder removed on exit, failures counted, and the verdict.
# Usage: source it, then call fail MESSAGE for each fault and finish NAME at the end.
set -uo pipefail
BIN=$(realpath "${1:?usage: $0 BUILD-DIR}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The version the build made (the programs print it for --version).
build_version() { sed -n 's/^#define SPW_PROGRAM_VERSION "\(.*\)"$/\1/p' "$BIN/generated/spw_version.h"; }
finish() {
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}
