#!/usr/bin/env bash
# Times one pie chart (collection, sort, slices, drawing, one presentation) on a generated
# tree-map of 300,000 directories with its companion (as a build leaves it: the figures, paths and
# names come from it), in each mode, presented as block symbols and as sixel.
#   bench/charts/run.sh [BUILD_DIR]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
[ -x "$BUILD/pie_bench" ] || { echo "no $BUILD/pie_bench: build first" >&2; exit 1; }
"$BUILD/pie_bench"
