#!/usr/bin/env bash
# spwtrk --new-stats against find | sort | comm on a reproducible tree of 500,000 files
# (SPW_BENCH_TREE=small: 20,000).
#   bench/tracker/run.sh [BUILD_DIR] [RUNS]
# Makes bench/trees/tracker-big (or tracker-small; git-ignored) once, warms the cache, then
# times in the same run:
#   first:  spwtrk --new-stats (first run)          vs  find -printf | LC_ALL=C sort
#   second: spwtrk --new-stats after ~1% changes    vs  find -printf | LC_ALL=C sort + comm
# and prints the ratios and the peak memory of a second run. Uses hyperfine when installed.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-5}
SPWTRK=$BUILD/spwtrk
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/tracker-$TREE_NAME   # own copy: the run changes it (and puts it back)
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwtrk-bench-XXXXXX)
JOURNAL=$WORK/journal.jsonl
export TZ=UTC LC_ALL=C
cleanup() {
  [ -f "$JOURNAL" ] && python3 "$SHARED/mutate.py" undo "$ROOT" --journal "$JOURNAL" >/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

[ -x "$SPWTRK" ] || { echo "no $SPWTRK: build first" >&2; exit 1; }
make_tree "$TREE"

export SPW_DRIVES="C=$ROOT,data=$WORK/data"
SPW="$SPWTRK --new-stats C:"
FIND="find '$ROOT' -xdev -printf '%p %s %TY-%Tm-%Td %TH:%TM:%TS\n' | sort"

echo "warming the cache"
find "$ROOT" -xdev -printf '%p %s %T@\n' >/dev/null

# The state before the second run: the first run's snapshot and reports, the old listing.
$SPW >/dev/null
cp -a "$WORK/data" "$WORK/after-first"
eval "$FIND" > "$WORK/old.txt"
records=$(( $(stat -c %s "$WORK/data/SPWX.DAT") / 81 ))
echo "snapshot: $records records"

first_prepare="rm -rf '$WORK/data'"
second_prepare="rm -rf '$WORK/data' && cp -a '$WORK/after-first' '$WORK/data'"
pipeline_first="$FIND > '$WORK/new.txt'"
pipeline_second="$FIND > '$WORK/new.txt' && comm -3 '$WORK/old.txt' '$WORK/new.txt' > '$WORK/diff.txt'"

mean() {  # mean seconds of a hyperfine JSON export
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["mean"])' "$1" "$2"
}

time_pair() {  # name prepareA commandA commandB -> prints both means
  local name=$1 prep=$2 a=$3 b=$4
  if command -v hyperfine >/dev/null; then
    hyperfine -N --style basic --runs "$RUNS" --warmup 1 --export-json "$WORK/$name.json" \
      --prepare "bash -c \"$prep\"" -n "spwtrk $name" "bash -c \"$a\"" \
      --prepare true -n "find|sort $name" "bash -c \"$b\"" >&2
    echo "$(mean "$WORK/$name.json" 0) $(mean "$WORK/$name.json" 1)"
  else
    local ta tb s
    bash -c "$prep"; s=$(date +%s.%N); bash -c "$a"; ta=$(echo "$(date +%s.%N) - $s" | bc)
    s=$(date +%s.%N); bash -c "$b"; tb=$(echo "$(date +%s.%N) - $s" | bc)
    echo "$ta $tb"
  fi
}

read -r spw1 find1 < <(time_pair first "$first_prepare" "$SPW >/dev/null" "$pipeline_first")
python3 "$SHARED/mutate.py" apply "$ROOT" --frac 0.01 --seed 5 --journal "$JOURNAL" >/dev/null
read -r spw2 find2 < <(time_pair second "$second_prepare" "$SPW >/dev/null" "$pipeline_second")

bash -c "$second_prepare"
peak=$(/usr/bin/time -f %M $SPW 2>&1 >/dev/null | tail -1)
echo
echo "summary of the second run:"
cat "$WORK/data/SPWX.SUM" | tr -d '\r' | iconv -f CP437 -t UTF-8
echo
printf 'first run : spwtrk %.2f s, find|sort      %.2f s, ratio %.2f\n' "$spw1" "$find1" "$(echo "$spw1 / $find1" | bc -l)"
printf 'second run: spwtrk %.2f s, find|sort|comm %.2f s, ratio %.2f (goal <= 1.5)\n' "$spw2" "$find2" "$(echo "$spw2 / $find2" | bc -l)"
echo "peak memory of a second run: $((peak / 1024)) MB"
