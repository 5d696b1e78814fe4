#!/bin/bash
# One build or run at a time per data directory, and private data files: while another
# process holds the data directory, "spwtrk --new-stats" and "spwk --build" wait a few
# seconds, then say so on standard error and exit 75 with every file as it was; two runs
# started together both end well, one after the other, and leave a consistent snapshot (the
# next run finds no change); every file the programs write is mode 0600; a snapshot planted
# as a link to another file is not read through.
# Usage: one_run_at_a_time.sh BUILD_DIR
set -u
BUILD=${1:?usage: one_run_at_a_time.sh BUILD_DIR}
SPWK=$(cd "$BUILD" && pwd)/spwk
SPWTRK=$(cd "$BUILD" && pwd)/spwtrk
[ -x "$SPWK" ] && [ -x "$SPWTRK" ] || { echo "no programs in $BUILD"; exit 1; }
command -v flock > /dev/null || { echo "flock is not installed"; exit 1; }

WORK=$(mktemp -d)
HOLDER=
cleanup() {
  [ -n "$HOLDER" ] && kill "$HOLDER" 2> /dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DRIVE=$WORK/drive
DATA=$WORK/data  # outside the drive: the walks do not meet the data files
mkdir -p "$DATA"
for d in $(seq 1 40); do
  mkdir -p "$DRIVE/dir$d"
  for f in $(seq 1 50); do echo "$d $f" > "$DRIVE/dir$d/file$f"; done
done
export SPW_DRIVES="C=$DRIVE,data=$DATA" SPW_CLOCK='2024-03-05 10:00:00'
state() { (cd "$DATA" && ls -l --time-style=+ . && sha256sum -- *) 2>&1; }

"$SPWTRK" --new-stats C: > /dev/null || fail "the first run failed"
"$SPWK" --build C: || fail "the first build failed"
bad_modes=$(find "$DATA" -type f ! -perm 0600)
[ -z "$bad_modes" ] || fail "files not mode 0600: $bad_modes"

# Another process holds the data directory: both programs refuse after waiting.
(exec 9< "$DATA" && flock 9 && exec sleep 60) &  # the holder is the sleep itself, so kill ends it
HOLDER=$!
for _ in $(seq 50); do flock -n "$DATA" true || break; sleep 0.1; done
before=$(state)
for program in "$SPWTRK --new-stats C:" "$SPWK --build C:"; do
  start=$(date +%s%N)
  err=$($program 2>&1 > /dev/null)
  rc=$?
  waited=$((($(date +%s%N) - start) / 1000000))
  [ "$rc" -eq 75 ] || fail "$program with the data directory held: exit $rc (want 75)"
  echo "$err" | grep -q "another run holds the data directory C:\\\\SPWK\|Another run holds the data directory C:\\\\SPWK" ||
    fail "$program with the data directory held: message \"$err\""
  [ "$waited" -ge 2000 ] || fail "$program gave up after $waited ms without waiting"
done
[ "$(state)" = "$before" ] || { fail "files changed while the data directory was held"; diff <(echo "$before") <(state); }
kill "$HOLDER"
wait "$HOLDER" 2> /dev/null
HOLDER=

# Two runs started together: each ends well, and the snapshot they leave is whole.
echo changed > "$DRIVE/dir1/file1"
"$SPWTRK" --new-stats C: > "$WORK/run1" 2> "$WORK/err1" &
first=$!
"$SPWTRK" --new-stats C: > "$WORK/run2" 2> "$WORK/err2" &
second=$!
wait "$first" || fail "the first of two runs: exit $? $(cat "$WORK/err1")"
wait "$second" || fail "the second of two runs: exit $? $(cat "$WORK/err2")"
"$SPWTRK" --new-stats C: > "$WORK/run3" || fail "the run after two at once failed"
for line in "Files Added   :           0" "Files Grown   :           0" "Files Deleted :           0" \
            "Files Shrunk  :           0"; do
  grep -qF -- "$line" "$WORK/run3" || { fail "the run after two at once finds changes"; cat "$WORK/run3"; break; }
done

# A snapshot planted as a link to a private file of someone else is never read through.
echo "PRIVATE TEXT" > "$WORK/private"
chmod 600 "$WORK/private"
rm -f "$DATA/SPWX.DAT"
ln -s "$WORK/private" "$DATA/SPWX.DAT"
"$SPWTRK" --new-stats C: > /dev/null 2>&1
grep -rlF "PRIVATE TEXT" "$DATA" 2> /dev/null | grep -q . && fail "a planted link was read into the data files"
bad_modes=$(find "$DATA" -type f ! -perm 0600)
[ -z "$bad_modes" ] || fail "files not mode 0600 after the planted link: $bad_modes"

[ "$failures" -eq 0 ] || exit 1
echo "one_run_at_a_time.sh: all checks passed"
