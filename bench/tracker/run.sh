#!/usr/bin/env bash
# spwtrk --new-stats against find | sort | comm on a reproducible tree of 500,000 files
# (SPW_BENCH_TREE=small: 20,000).
#   bench/tracker/run.sh [BUILD_DIR] [RUNS]
# Makes bench/trees/tracker-big (or tracker-small; git-ignored) once, warms the cache, then
# times in the same run:
#   first:  spwtrk --new-stats (first run)          vs  find -printf | LC_ALL=C sort
#   second: spwtrk --new-stats after ~1% changes    vs  find -printf | LC_ALL=C sort + comm
#   second, one thread: the same with SPW_THREADS=1
# each the median of RUNS rounds in which the commands take turns, and prints the ratios,
# the load average and the peak memory of a second run.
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

# median of the numbers on standard input
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

seconds() {  # prepare command -> the seconds command took (prepare not timed)
  bash -c "$1"
  local s e
  s=$(date +%s.%N); bash -c "$2"; e=$(date +%s.%N)
  echo "$e - $s" | bc
}

# time_set name prepareA commandA commandB [commandC]: RUNS rounds after a warm-up round,
# the commands taking turns within each round (the machine may be shared: interleaved, so
# that a change of load falls on all of them); prints the median of each.
time_set() {
  local name=$1 prep=$2 i c
  shift 2
  local commands=("$@")
  for c in "${!commands[@]}"; do : > "$WORK/$name.$c"; done
  for i in $(seq 0 "$RUNS"); do
    for c in "${!commands[@]}"; do
      local p=true
      [ "$c" != 1 ] && p=$prep   # the reference pipeline (command 1) needs no preparation
      local t; t=$(seconds "$p" "${commands[$c]}")
      [ "$i" -gt 0 ] && echo "$t" >> "$WORK/$name.$c"
    done
  done
  for c in "${!commands[@]}"; do printf '%s ' "$(median < "$WORK/$name.$c")"; done
  echo
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
read -r spw1 find1 < <(time_set first "$first_prepare" "$SPW >/dev/null" "$pipeline_first")
python3 "$SHARED/mutate.py" apply "$ROOT" --frac 0.01 --seed 5 --journal "$JOURNAL" >/dev/null
read -r spw2 find2 one2 < <(time_set second "$second_prepare" "$SPW >/dev/null" "$pipeline_second" \
  "SPW_THREADS=1 $SPW >/dev/null")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

bash -c "$second_prepare"
peak=$(/usr/bin/time -f %M $SPW 2>&1 >/dev/null | tail -1)
echo
echo "summary of the second run:"
cat "$WORK/data/SPWX.SUM" | tr -d '\r' | iconv -f CP437 -t UTF-8
echo
echo "medians of $RUNS interleaved runs; load average before $load_before, after $load_after"
printf 'first run : spwtrk %.2f s, find|sort      %.2f s, ratio %.2f (goal <= 0.5)\n' "$spw1" "$find1" "$(echo "$spw1 / $find1" | bc -l)"
printf 'second run: spwtrk %.2f s, find|sort|comm %.2f s, ratio %.2f (goal <= 0.5)\n' "$spw2" "$find2" "$(echo "$spw2 / $find2" | bc -l)"
printf 'second run on one thread (SPW_THREADS=1): %.2f s, ratio %.2f\n' "$one2" "$(echo "$one2 / $find2" | bc -l)"
echo "peak memory of a second run: $((peak / 1024)) MB"
