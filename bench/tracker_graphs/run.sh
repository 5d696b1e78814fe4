#!/usr/bin/env bash
# Times the month graphs' statistics pass and one month listing over a generated snapshot of
# 1,000,000 records; with DRIVE_ROOT, over the snapshot a tracker run left in DRIVE_ROOT/SPWK.
#   bench/tracker_graphs/run.sh [BUILD_DIR] [DRIVE_ROOT]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
[ -x "$BUILD/month_bench" ] || { echo "no $BUILD/month_bench: build first" >&2; exit 1; }
"$BUILD/month_bench" ${2:+"$2"}
