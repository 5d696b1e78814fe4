#!/usr/bin/env bash
# The drill-down of a directory of 100,000 files of 300 extensions (and, to show that memory
# does not grow with the directory, of 10,000 files): the time from Enter to the extension
# window shown, through the headless console, and the peak memory of each run.
#   bench/drill/run.sh [BUILD_DIR] [RUNS]
# Makes bench/trees/drill-100000 and bench/trees/drill-10000 (git-ignored) once.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-5}
BENCH=$BUILD/drill_bench
[ -x "$BENCH" ] || { echo "no $BENCH: build first" >&2; exit 1; }

make_directory() {  # FOLDER COUNT: COUNT empty files, extensions .000 to .299 in turn
  local dir=$1 count=$2
  [ -f "$dir/.complete" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "file%06d.%03d\n", i, i % 300 }' |
    xargs touch)
  touch "$dir/.complete"
}

for count in 100000 10000; do
  dir=$REPO/bench/trees/drill-$count
  make_directory "$dir" "$count"
  ls -f "$dir" > /dev/null  # warm the cache
  echo "$count files:"
  "$BENCH" "$dir" "$RUNS"
done
