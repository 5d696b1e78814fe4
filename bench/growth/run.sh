#!/usr/bin/env bash
# The growth view (F6) and the top growers (F9) on a pair of tree-maps of 300,000
# directories written as builds write them (no walk): the previous map read, the pass over
# the current one, the rows of a screen, and the top growers' list.
#   bench/growth/run.sh [BUILD_DIR] [DIRECTORIES] [RUNS]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
[ -x "$BUILD/growth_bench" ] || { echo "no $BUILD/growth_bench: build first" >&2; exit 1; }
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
"$BUILD/growth_bench" "${2:-300000}" "${3:-5}"
