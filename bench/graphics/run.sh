#!/usr/bin/env bash
# Times one frame of the graphics surface as a sixel image, as block symbols and as a PNG.
#   bench/graphics/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
[ -x "$BUILD/graphics_bench" ] || { echo "no $BUILD/graphics_bench: build first" >&2; exit 1; }
"$BUILD/graphics_bench" "${2:-20}"
