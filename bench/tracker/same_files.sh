#!/usr/bin/env bash
# Checks that two builds of spwtrk write the same files, byte for byte: a first run, then
# about 1% of the tree changed, then a second run, each under a fixed clock, on
# bench/trees/<size> (SPW_BENCH_TREE, default big; the tree is put back afterwards).
#   bench/tracker/same_files.sh OLD_SPWTRK [NEW_SPWTRK]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
OLD=$1
NEW=${2:-$REPO/build/spwtrk}
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/$TREE_NAME
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwtrk-same-XXXXXX)
export TZ=UTC LC_ALL=C
trap 'undo_changes "$TREE"; rm -rf "$WORK"' EXIT
make_tree "$TREE"
undo_changes "$TREE"

run() {  # build data-folder clock
  SPW_DRIVES="C=$ROOT,data=$WORK/$2" SPW_CLOCK="$3" "$1" --new-stats C: > "$WORK/$2.out"
}
compare() {
  local f bad=0
  for f in "$WORK"/old/*; do
    cmp -s "$f" "$WORK/new/$(basename "$f")" || { echo "differs: $(basename "$f")"; bad=1; }
  done
  [ "$(ls "$WORK/old")" = "$(ls "$WORK/new")" ] || { echo "the file sets differ"; bad=1; }
  cmp -s "$WORK/old.out" "$WORK/new.out" || { echo "the printed summaries differ"; bad=1; }
  return $bad
}
run "$OLD" old "2026-03-05 10:00:00"
run "$NEW" new "2026-03-05 10:00:00"
echo "first run: $(( $(stat -c %s "$WORK/new/SPWX.DAT") / 81 )) records"
compare
change_tree "$TREE"
run "$OLD" old "2026-03-06 10:00:00"
run "$NEW" new "2026-03-06 10:00:00"
compare
echo "second run: the same $(ls "$WORK/new" | wc -l) files"
