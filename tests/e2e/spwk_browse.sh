#!/bin/bash
# Terminal test of the disk map: runs build/spwk in tmux (80 x 25) on a fixture drive, skips
# the build's countdown with a key, searches, opens and leaves the help, clicks a directory with
# the mouse, ends with Space and checks the hand-off script (a cd to that directory). A
# second run on the existing tree-map moves with the keys and ends in the root.
# Usage: spwk_browse.sh BUILD_DIR
set -u
BUILD=${1:?usage: spwk_browse.sh BUILD_DIR}
SPWK=$(cd "$BUILD" && pwd)/spwk
[ -x "$SPWK" ] || { echo "no $SPWK"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

SESSION=b  # waits of up to 10 s
source "$(dirname "$0")/tmux_session.bash"
# An SGR left click (press and release) at a 1-based cell.
click() { T send-keys -t b -l $'\e[<0;'"$1;$2"'M'$'\e[<0;'"$1;$2"'m'; }

DRIVE=$WORK/drive
mkdir -p "$DRIVE/DOS/BIN" "$DRIVE/Games/chess" "$DRIVE/UTIL" "$DRIVE/docs" "$DRIVE/SPWK"
head -c 5000 /dev/zero > "$DRIVE/DOS/a.exe"
head -c 1200 /dev/zero > "$DRIVE/UTIL/z.com"
HANDOFF=$WORK/handoff.sh
ENVS="SPW_SIZES=apparent SPW_DRIVES='C=$DRIVE,size=10000000,free=4000000' SPW_CLOCK='2024-03-05 10:00:00' SPW_TYPEAHEAD='$HANDOFF'"

start_shell

# First run in C:\DOS: no tree-map yet, so the drive is walked first.
T send-keys -t b "cd '$DRIVE/DOS' && env $ENVS '$SPWK'; echo EXIT=\$?" Enter
expect "Hit any key or click to continue"
T send-keys -t b x  # any key ends the countdown and is not passed on
expect "Esc=Exit  F1=Help  F2=Drv  F3=Pie  F4=Pie1  F5=PieBr  Cr=Drill  F7=Tree Sp=CD *"
expect " Drive C "
expect "Spanwicke-Survey 3.2"
expect "  Directory  (AO 03/05/24)    Size    Cum. Size  Files   % of Disk   Dirs  "
expect "║ \\ (ROOT)"
expect "├─DOS                      5,000"
expect "Total 10,000,000 - Current Used 6,000,000 = Free 4,000,000"

# Fast-track search: "gam" finds Games; Esc only clears the search.
T send-keys -t b g a m
expect "Seeking GAM"
T send-keys -t b Escape
expect "Esc=Exit  F1=Help"
expect_not "Seeking"

# Help and back.
T send-keys -t b F1
expect "Movement through Directory Map:"
expect "Hit any key / mouse button to leave HELP"
T send-keys -t b x
expect "Esc=Exit  F1=Help"
expect_not "Movement through Directory Map:"

# Keys move the bar (Home, End); then a click on the row of chess and Space.
T send-keys -t b Home End Up
settle
row=$(screen | grep -n 'chess' | head -1 | cut -d: -f1)
[ -n "$row" ] || fail "no row shows chess"
click 30 "${row:-10}"
settle
T send-keys -t b Space
expect "EXIT=0"
[ -f "$HANDOFF" ] || fail "no hand-off file"
grep -qxF "cd -- \$'$DRIVE/Games/chess'" "$HANDOFF" 2> /dev/null || { fail "hand-off is not a cd to chess"; cat "$HANDOFF"; }
[ -f "$DRIVE/SPWK/SPW32.TRE" ] || fail "no tree-map file"

# Second run on the existing tree-map: Home and Space end in the root; a drive
# parameter and scheme 2 from the variable.
rm -f "$HANDOFF"
T send-keys -t b clear Enter
T send-keys -t b "env SPWK=2 $ENVS '$SPWK' C:; echo EXIT=\$?" Enter
expect "Esc=Exit  F1=Help"
expect_not "Hit any key or click to continue"
T send-keys -t b Home Space
expect "EXIT=0"
grep -qxF "cd -- \$'$DRIVE'" "$HANDOFF" 2> /dev/null || { fail "hand-off is not a cd to the root"; cat "$HANDOFF"; }

# Shift+F4 queues the tracker.
rm -f "$HANDOFF"
T send-keys -t b clear Enter
T send-keys -t b "env $ENVS '$SPWK'; echo EXIT=\$?" Enter
expect "Esc=Exit  F1=Help"
T send-keys -t b S-F4
expect "EXIT=0"
grep -qx "spwtrk" "$HANDOFF" 2> /dev/null || { fail "hand-off does not run spwtrk"; cat "$HANDOFF"; }

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "spwk browse: all checks passed"
