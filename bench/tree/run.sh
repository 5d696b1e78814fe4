#!/usr/bin/env bash
# spwk --build against du and ncdu (and gdu when installed) on a reproducible tree of
# 500,000 files in 50,000 directories (SPW_BENCH_TREE=small: 20,000 in 2,000).
#   bench/tree/run.sh [BUILD_DIR] [RUNS]
# Makes bench/trees/big (or small; git-ignored) once, warms the cache, then times in the same run:
#   spwk --build C:   (SPW_DRIVES=C=<tree root>,data=<temp>)
#   du -sb --apparent-size <tree root>
#   ncdu -0 -x -o /dev/null <tree root>
#   gdu -n -p <tree root>    (when installed)
# and prints each peer's time divided into spwk's (a ratio below 1.0: spwk is faster).
# SPWK=<program> times another build of the program.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
RUNS=${2:-10}
SPWK=${SPWK:-$BUILD/spwk}
source "$HERE/../generated_tree.bash"
TREE=$REPO/bench/trees/$TREE_NAME
ROOT=$TREE/root
WORK=$(mktemp -d /tmp/spwk-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export TZ=UTC LC_ALL=C

[ -x "$SPWK" ] || { echo "no $SPWK: build first" >&2; exit 1; }
missing=()
for tool in hyperfine ncdu; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
make_tree "$TREE"

mkdir -p "$WORK/data"
export SPW_DRIVES="C=$ROOT,data=$WORK/data"
echo "warming the cache"
du -sb --apparent-size "$ROOT" >/dev/null
"$SPWK" --build C:
records=$(( $(stat -c %s "$WORK/data/SPW32.TRE") / 157 ))
echo "tree-map: $records records"

cmds=("$SPWK --build C:" "du -sb --apparent-size '$ROOT'" "ncdu -0 -x -o /dev/null '$ROOT'")
names=(spwk du ncdu)
if command -v gdu >/dev/null; then
  cmds+=("gdu -n -p --no-cross '$ROOT'")
  names+=(gdu)
fi
args=()
for i in "${!cmds[@]}"; do args+=(-n "${names[$i]}" "${cmds[$i]}"); done
hyperfine -N --warmup 2 --runs "$RUNS" --export-json "$WORK/times.json" "${args[@]}" >/dev/null

python3 - "$WORK/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
spwk = results["spwk"]["mean"]
for name, r in results.items():
    print(f"{name:6s} {r['mean']:7.3f} s  (+/- {r['stddev']:.3f})")
for name, r in results.items():
    if name != "spwk":
        print(f"spwk / {name}: {spwk / r['mean']:.2f}")
PY
