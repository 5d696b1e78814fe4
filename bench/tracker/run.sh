#!/usr/bin/env bash
# spwtrk --new-stats against find | sort | comm and the floor on a reproducible tree of
# 500,000 files (SPW_BENCH_TREE=small, huge or 3m for the other sizes).
#   bench/tracker/run.sh [BUILD_DIR] [RUNS]
# Uses bench/trees/<size> (made once, git-ignored; the run changes about 1% of it and puts it
# back, also after an interrupted run), warms the cache, then times in interleaved rounds:
#   first:  spwtrk --new-stats (first run)          vs  find -printf | LC_ALL=C sort, floor
#   second: spwtrk --new-stats after ~1% changes    vs  find -printf | LC_ALL=C sort + comm,
#           the same with SPW_THREADS=1, floor on 15 threads and on one
# and prints the median wall and CPU time of each, the ratios, the bytes a run wrote against
# its snapshot and companion, the load average and the peak memory of a second run.
# BASE=<program> times an earlier build's first and second run beside them.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-5}
SPWTRK=$BUILD/spwtrk
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/$TREE_NAME
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwtrk-bench-XXXXXX)
export TZ=UTC LC_ALL=C
trap 'undo_changes "$TREE"; rm -rf "$WORK"' EXIT

[ -x "$SPWTRK" ] || { echo "no $SPWTRK: build first" >&2; exit 1; }
bench_packages gcc bc
build_floor "$WORK"
make_tree "$TREE"
undo_changes "$TREE"

export SPW_DRIVES="C=$ROOT,data=$WORK/data"
SPW="$SPWTRK --new-stats C: >/dev/null"
FIND="find '$ROOT' -xdev -printf '%p %s %TY-%Tm-%Td %TH:%TM:%TS\n' | sort"

echo "warming the cache"
find "$ROOT" -xdev -printf '%p %s %T@\n' >/dev/null

# The state before the second run: the first run's snapshot and reports, the old listing.
eval "$SPW"
cp -a "$WORK/data" "$WORK/after-first"
eval "$FIND" > "$WORK/old.txt"
records=$(( $(stat -c %s "$WORK/data/SPWX.DAT") / 81 ))
echo "snapshot: $records records"
first_cmds=("spwtrk=rm -rf '$WORK/data' ;; $SPW")
[ -n "${BASE:-}" ] && first_cmds+=("base=rm -rf '$WORK/data' ;; $BASE --new-stats C: >/dev/null")
first_cmds+=("find|sort=$FIND > '$WORK/new.txt'" "floor=$WORK/floor '$ROOT' 15 >/dev/null")

python3 "$HERE/../interleave.py" --runs "$RUNS" --json "$WORK/first.json" "${first_cmds[@]}"
snapshot_bytes=$(( $(stat -c %s "$WORK/data/SPWX.DAT") + $(stat -c %s "$WORK/data/SPWX.DAL") ))

change_tree "$TREE"
second_prepare="rm -rf '$WORK/data' && cp -a '$WORK/after-first' '$WORK/data'"
second_cmds=("spwtrk=$second_prepare ;; $SPW")
[ -n "${BASE:-}" ] && second_cmds+=("base=$second_prepare ;; $BASE --new-stats C: >/dev/null")
second_cmds+=("find|sort|comm=$FIND > '$WORK/new.txt' && comm -3 '$WORK/old.txt' '$WORK/new.txt' > '$WORK/diff.txt'"
              "spwtrk-1=$second_prepare ;; SPW_THREADS=1 $SPW"
              "floor=$WORK/floor '$ROOT' 15 >/dev/null"
              "floor-1=$WORK/floor '$ROOT' 1 >/dev/null")
python3 "$HERE/../interleave.py" --runs "$RUNS" --json "$WORK/second.json" "${second_cmds[@]}"

bash -c "$second_prepare"
peak=$(/usr/bin/time -f %M $SPWTRK --new-stats C: 2>&1 >/dev/null | tail -1)
echo
echo "summary of the second run:"
tr -d '\r' < "$WORK/data/SPWX.SUM" | iconv -f CP437 -t UTF-8
echo
python3 - "$WORK/first.json" "$WORK/second.json" "$snapshot_bytes" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["results"]
second = json.load(open(sys.argv[2]))["results"]
snapshot = int(sys.argv[3])
def ratio(a, b, what):
    return a[what] / b[what]
f, s = first["spwtrk"], second["spwtrk"]
print(f"first run : spwtrk / find|sort       wall {ratio(f, first['find|sort'], 'wall'):.2f} (goal <= 0.25)"
      f"  cpu {ratio(f, first['find|sort'], 'cpu'):.2f} (goal <= 1.0)  / floor wall {ratio(f, first['floor'], 'wall'):.2f}")
p = second["find|sort|comm"]
print(f"second run: spwtrk / find|sort|comm  wall {ratio(s, p, 'wall'):.2f} (goal <= 0.25)"
      f"  cpu {ratio(s, p, 'cpu'):.2f} (goal <= 1.0)  / floor wall {ratio(s, second['floor'], 'wall'):.2f}")
o = second["spwtrk-1"]
print(f"second run, one thread: / find|sort|comm wall {ratio(o, p, 'wall'):.2f} (goal <= 0.8)"
      f"  / floor-1 wall {ratio(o, second['floor-1'], 'wall'):.2f}")
for label, runs in (("first", first), ("second", second)):
    for name in ("spwtrk", "base"):
        if name in runs:
            print(f"{label} run written by {name}: {runs[name]['written'] / 1e6:.1f} MB,"
                  f" {runs[name]['written'] / snapshot:.2f}x the snapshot and companion ({snapshot / 1e6:.1f} MB)")
    if "base" in runs:
        print(f"{label} run spwtrk / base: wall {ratio(runs['spwtrk'], runs['base'], 'wall'):.2f}"
              f"  cpu {ratio(runs['spwtrk'], runs['base'], 'cpu'):.2f}")
PY
echo "peak memory of a second run: $((peak / 1024)) MB"
