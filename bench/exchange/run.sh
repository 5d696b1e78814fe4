#!/usr/bin/env bash
# The shared JSON export and its import against the tree-map build, on the reproducible
# tree of 500,000 files in 50,000 directories (SPW_BENCH_TREE=small: 20,000 in 2,000), in one
# interleaved run:
#   spwk --build C:                 the map the export and the import stand beside
#   spwk --export FILE C:           every file and folder walked and written
#   ncdu -0 -x -o FILE <root>       the peer's export of the same tree
#   import_bench FILE               spwk --import up to the tree screen: read, check, map written
# and prints each time divided by the build's.
#   bench/exchange/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-5}
SPWK=$BUILD/spwk
IMPORT=$BUILD/import_bench
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/$TREE_NAME
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwk-exchange-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
for tool in "$SPWK" "$IMPORT"; do [ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }; done
command -v ncdu > /dev/null || { echo "ncdu is not installed (scripts/setup.sh)" >&2; exit 1; }
make_tree "$TREE"
mkdir -p "$WORK/data"
export SPW_DRIVES="C=$ROOT,data=$WORK/data" TMPDIR=$WORK
echo "warming the cache"
"$SPWK" --build C:
"$SPWK" --export "$WORK/spwk.json" C:
echo "export: $(stat -c %s "$WORK/spwk.json") bytes, map: $(( $(stat -c %s "$WORK/data/SPW32.TRE") / 157 )) records"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"

now() { date +%s.%N; }
declare -A total
for name in build export ncdu import; do total[$name]=0; done
for run in $(seq "$RUNS"); do
  t0=$(now); "$SPWK" --build C:; t1=$(now)
  "$SPWK" --export "$WORK/spwk.json" C:; t2=$(now)
  ncdu -0 -x -o "$WORK/ncdu.json" "$ROOT"; t3=$(now)
  "$IMPORT" "$WORK/spwk.json" 1 > /dev/null; t4=$(now)
  total[build]=$(echo "${total[build]} + $t1 - $t0" | bc)
  total[export]=$(echo "${total[export]} + $t2 - $t1" | bc)
  total[ncdu]=$(echo "${total[ncdu]} + $t3 - $t2" | bc)
  total[import]=$(echo "${total[import]} + $t4 - $t3" | bc)
done
for name in build export ncdu import; do
  mean=$(echo "scale=3; ${total[$name]} / $RUNS" | bc)
  ratio=$(echo "scale=2; ${total[$name]} / ${total[build]}" | bc)
  printf '%-7s %7.3f s  (%s x the build)\n' "$name" "$mean" "$ratio"
done
