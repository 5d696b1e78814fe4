#!/bin/bash
# Terminal test of the windowed tracker: build/spwtrk in tmux (80 x 25) on a fixture drive
# without statistics. The run offered at start is taken and its four report windows open;
# F4 chooses the current set again; F8 prints the front window to a file printer; the menus
# open by Alt+letter and by mouse, the status line by a click; Shift+F3 ends the tracker and
# the hand-off starts the disk map.
# Usage: tracker_app.sh BUILD_DIR
set -u
BUILD=${1:?usage: tracker_app.sh BUILD_DIR}
BIN=$(cd "$BUILD" && pwd)
[ -x "$BIN/spwtrk" ] && [ -x "$BIN/spwk" ] || { echo "no programs in $BIN"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

SESSION=a
source "$(dirname "$0")/tmux_session.bash"
# An SGR left click (press and release) at a 1-based cell.
click() { T send-keys -t a -l $'\e[<0;'"$1;$2"'M'$'\e[<0;'"$1;$2"'m'; }
# Waits for a text, then lets the screen settle.
shows() { expect "$1"; settle > /dev/null; }

DRIVE=$WORK/drive DATA=$WORK/data LPT1=$WORK/lpt1.txt
mkdir -p "$DRIVE/DOS" "$DRIVE/GAMES"
head -c 1234 /dev/zero > "$DRIVE/DOS/COMMAND.COM"
head -c 50 /dev/zero > "$DRIVE/GAMES/CHESS.EXE"
ENVS="TZ=UTC PATH='$BIN':\$PATH SPW_DRIVES='C=$DRIVE,data=$DATA' SPW_CLOCK='2026-03-04 10:20:00' SPW_LPT1='$LPT1'"

start_shell
T send-keys -t a "cd '$DRIVE' && env $ENVS spwtrk; echo EXIT=\$?" Enter

# No statistics yet: the run is offered without a key; Ok runs it.
shows "This option will create a new"
expect "Misc  File  Windows  Graphs  KLN  SPWK"
expect "AltX End  F1 Hlp  F4 View  A-F3 Cls  F5 Zoom  F6 Next  F8 Prt  F9 Gr1  F10 Mnu"
T send-keys -t a Enter
shows "\\SPWK\\SPWX.SUM"
for name in ADD CHG DEL; do expect "\\SPWK\\SPWX.$name"; done
expect "SPWK Track Summary a/o 03/04/26 10:20"
[ -f "$DATA/SPWX.SUM" ] || fail "the run wrote no summary"

# F4: the list of sets; Enter opens the current set again.
T send-keys -t a F4
shows " Available Summaries "
expect "Current        03/04/26 10:20"
T send-keys -t a Enter
expect_not " Available Summaries "

# F8 prints the front window (the summary) to the file printer.
T send-keys -t a F8
shows "Ready to print \\SPWK\\SPWX.SUM"
T send-keys -t a Enter
expect_not "Ready to print"
cmp -s "$LPT1" "$DATA/SPWX.SUM" || { fail "the printout is not the summary"; cat -A "$LPT1"; }

# Alt+M opens Misc; its hot key A shows the about box.
T send-keys -t a M-m
shows "Memory Avail"
T send-keys -t a a
shows "Version 1.0 April 1993"
T send-keys -t a Enter
expect_not "Version 1.0"

# By mouse: Misc on the menu bar, then Memory Avail in its box.
click 3 1
shows "Memory Avail"
click 5 5
shows "Memory Available: "
T send-keys -t a Enter
expect_not "Memory Available"

# A click on the status line's F1 item shows the help.
click 13 25
shows "F3       = Take a \"snapshot\""
T send-keys -t a Escape
expect_not "Take a \"snapshot\""

# While the menus are up the status line still answers: File clicked open, Esc back to
# the bar, then a click on F1; Alt+F, Esc, then the F1 key.
click 10 1
shows "View 1 File"
T send-keys -t a Escape
expect_not "View 1 File"
click 13 25
shows "F3       = Take a \"snapshot\""
T send-keys -t a Escape
expect_not "Take a \"snapshot\""
T send-keys -t a M-f
shows "View 1 File"
T send-keys -t a Escape
expect_not "View 1 File"
T send-keys -t a F1
shows "F3       = Take a \"snapshot\""
T send-keys -t a Escape
expect_not "Take a \"snapshot\""

# Shift+F3: the tracker ends and the disk map starts (it builds its tree-map first).
T send-keys -t a S-F3
shows "Hit any key or click to continue"
T send-keys -t a x
shows "Esc=Exit  F1=Help"
T send-keys -t a Escape
expect "EXIT=0"
[ -f "$DATA/SPW32.TRE" ] || fail "the disk map wrote no tree-map"

# With statistics there is no offer; Alt+X ends the tracker with exit code 0.
T send-keys -t a clear Enter
T send-keys -t a "env $ENVS spwtrk; echo END=\$?" Enter
shows "AltX End  F1 Hlp"
expect_not "This option will create a new"
T send-keys -t a M-x
expect "END=0"

[ "$failures" -eq 0 ] || { echo "tracker_app.sh: $failures failures"; exit 1; }
echo "tracker_app.sh: ok"
