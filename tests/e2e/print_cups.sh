#!/bin/bash
# End-to-end test of the printer through a private print scheduler: build/lpt1 prints CR LF
# lines, a form feed and every byte value with "lp -h HOST -d QUEUE -o raw", and the queue's
# file holds exactly those bytes; without SPW_LPT1 the job goes to the default queue; a queue
# that rejects jobs, and a scheduler that is gone, make LPT1's status 08h.
# Usage: print_cups.sh BUILD_DIR
set -u
BUILD=${1:?usage: print_cups.sh BUILD_DIR}
LPT1=$(cd "$BUILD" && pwd)/lpt1
[ -x "$LPT1" ] || { echo "no $LPT1"; exit 1; }
source "$(dirname "$0")/private_cups.bash"
command -v cupsd > /dev/null || { echo "cupsd is not installed (scripts/setup.sh installs it)"; exit 1; }

WORK=$(mktemp -d)
trap 'cups_stop; rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$WORK/cups"
chmod 755 "$WORK"  # the jobs run as lp and write below it
cups_start "$WORK/cups" && cups_add_queue OFFICE || exit 1
OUT=$CUPS_DIR/out/OFFICE.bin
NAMED="|lp -h $CUPS_HOST -d OFFICE -o raw"

{
  printf 'Directory Tree\r\n\xc9\xcd\xbb C:\\\r\n\x0c'
  for b in $(seq 0 255); do printf "\\$(printf %03o "$b")"; done
} > "$WORK/job1.bin"
printf 'SECOND JOB\r\n\x0c' > "$WORK/job2.bin"
[ "$(wc -c < "$WORK/job1.bin")" -eq 282 ] || fail "the test's own job has $(wc -c < "$WORK/job1.bin") bytes"

# A named queue.
status=$(SPW_LPT1=$NAMED "$LPT1" status)
[ "$status" = 90 ] || fail "status of the named queue is $status"
SPW_LPT1=$NAMED "$LPT1" print < "$WORK/job1.bin" || fail "printing to the named queue"
cups_wait_done OFFICE || fail "the first job did not finish"
cmp "$WORK/job1.bin" "$OUT" || fail "the queue's file differs from the bytes printed"

# The default queue, LPT1 left unset.
lpadmin -h "$CUPS_HOST" -d OFFICE
unset SPW_LPT1
status=$(CUPS_SERVER=$CUPS_HOST "$LPT1" status)
[ "$status" = 90 ] || fail "status of the default queue is $status"
CUPS_SERVER=$CUPS_HOST "$LPT1" print < "$WORK/job2.bin" || fail "printing to the default queue"
cups_wait_done OFFICE || fail "the second job did not finish"
cmp "$WORK/job2.bin" "$OUT" || fail "the default queue's file differs from the bytes printed"

# A queue that rejects jobs.
cupsreject -h "$CUPS_HOST" OFFICE
status=$(SPW_LPT1=$NAMED "$LPT1" status)
[ "$status" = 08 ] || fail "status of a rejecting queue is $status"
status=$(CUPS_SERVER=$CUPS_HOST "$LPT1" status)
[ "$status" = 08 ] || fail "status of a rejecting default queue is $status"
result=$(SPW_LPT1=$NAMED "$LPT1" print < "$WORK/job2.bin") && fail "a rejected job counted as printed"
[ "$result" = "job failed" ] || fail "a rejected job reports \"$result\""

# No scheduler.
cups_stop
status=$(SPW_LPT1=$NAMED "$LPT1" status)
[ "$status" = 08 ] || fail "status without a scheduler is $status"

[ "$failures" -eq 0 ] && echo "print_cups: all checks passed"
exit "$((failures > 0))"
