#!/usr/bin/env bash
# spwk --build against the floor, du, ncdu and gdu on a reproducible tree of 500,000 files in
# 50,000 directories (SPW_BENCH_TREE=small, huge or 3m for the other sizes).
#   bench/tree/run.sh [BUILD_DIR] [RUNS]
# Makes bench/trees/big (or the size chosen; git-ignored) once, warms the cache, then times in
# interleaved rounds (each command once per round, in turn):
#   spwk --build C:   (SPW_DRIVES=C=<tree root>,data=<temp>)
#   floor             the bare parallel walk (../shared/bench/floor.c), 15 threads
#   du -sb --apparent-size <tree root>
#   ncdu -0 -x -o /dev/null <tree root>
#   gdu -n -p --no-cross <tree root>
# and prints the median wall and CPU time of each, and spwk's divided by each peer's (a ratio
# below 1.0: spwk is faster). SPWK=<program> times another build of the program; BASE=<program>
# times an earlier build beside it.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-5}
SPWK=${SPWK:-$BUILD/spwk}
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/$TREE_NAME
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwk-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export TZ=UTC LC_ALL=C

[ -x "$SPWK" ] || { echo "no $SPWK: build first" >&2; exit 1; }
bench_packages ncdu gdu gcc
build_floor "$WORK"
make_tree "$TREE"

mkdir -p "$WORK/data" "$WORK/base"
export SPW_DRIVES="C=$ROOT,data=$WORK/data"
echo "warming the cache"
du -sb --apparent-size "$ROOT" >/dev/null
"$SPWK" --build C:
records=$(( $(stat -c %s "$WORK/data/SPW32.TRE") / 157 ))
echo "tree-map: $records records"

cmds=("spwk=$SPWK --build C:")
[ -n "${BASE:-}" ] && cmds+=("base=SPW_DRIVES='C=$ROOT,data=$WORK/base' $BASE --build C:")
cmds+=("floor=$WORK/floor '$ROOT' 15 >/dev/null"
       "du=du -sb --apparent-size '$ROOT' >/dev/null"
       "ncdu=ncdu -0 -x -o /dev/null '$ROOT'"
       "gdu=gdu -n -p --no-cross '$ROOT' >/dev/null")
python3 "$HERE/../interleave.py" --runs "$RUNS" --json "$WORK/times.json" "${cmds[@]}"

python3 - "$WORK/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
spwk = results["spwk"]
for name, r in results.items():
    if name != "spwk":
        print(f"spwk / {name:6s} wall {spwk['wall'] / r['wall']:5.2f}   cpu {spwk['cpu'] / r['cpu']:5.2f}")
PY
