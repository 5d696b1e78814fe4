#!/usr/bin/env bash
# Time and memory of opening the report of a 1,000,000-file first run in a report window.
#   bench/report_window/run.sh [BUILD_DIR]
# Writes a report of that shape (a heading per directory of 25 files, one 78-column line
# per file, CR LF ends: about 80 MB) to a temporary folder and opens it in a report window
# on a headless console with report_open_bench, then pages down through it. With
# SPW_BENCH_COLD=1 (and root) the page cache is dropped first, so the file is read cold.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(cd "$HERE/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" && pwd)
BENCH=$BUILD/report_open_bench
[ -x "$BENCH" ] || { echo "no $BENCH: build first" >&2; exit 1; }
WORK=$(mktemp -d /tmp/report-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

python3 - "$WORK/SPWX.ADD" <<'PY'
import sys
with open(sys.argv[1], "wb") as out:
    out.write(b"Files added since the last run\r\n \r\n")
    for d in range(40000):
        out.write(b" \r\nFiles added in directory C:\\DATA\\PROJECT%05d\\SOURCES\r\n" % d)
        for f in range(25):
            out.write(b"FILE%04d TXT       %10d 03-04-26 10:20a  C:\\DATA\\PROJECT%05d\\SOURCES      \r\n"
                      % (f, d * 25 + f, d))
PY
ls -l "$WORK/SPWX.ADD" | awk '{print "report:", $5, "bytes"}'
sync
if [ "${SPW_BENCH_COLD:-0}" = 1 ] && [ -w /proc/sys/vm/drop_caches ]; then
  echo 1 > /proc/sys/vm/drop_caches
  echo "cold cache"
else
  echo "warm cache"
fi
"$BENCH" "$WORK/SPWX.ADD"
