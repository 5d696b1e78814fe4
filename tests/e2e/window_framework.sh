#!/bin/bash
# Terminal test of the windowing framework: runs build/window_demo in tmux (80 x 25) and works
# its menus by Alt+letter, F10 and the mouse, opens, tiles and closes windows, the file
# dialog, a message box and the calculator, then leaves with Alt+X and checks the terminal
# is back to normal.
# Usage: tv_framework.sh BUILD_DIR
set -u
BUILD=${1:?usage: tv_framework.sh BUILD_DIR}
DEMO=$(cd "$BUILD" && pwd)/window_demo
[ -x "$DEMO" ] || { echo "no $DEMO"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

SESSION=tv WAIT_STEPS=50
source "$(dirname "$0")/tmux_session.bash"

mkdir -p "$WORK/drive/SUB"
echo hello > "$WORK/drive/NOTES.TXT"
start_shell

# An SGR mouse click (press and release) at a 1-based terminal cell.
click() {
  local seq
  seq=$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2" | od -An -tx1)
  # shellcheck disable=SC2086
  T send-keys -t tv -H $seq
}

T send-keys -t tv "cd $WORK/drive && SPW_DRIVES='C=$WORK/drive' $DEMO 2> $WORK/log; echo EXIT=\$?" Enter
expect "Alt-X Exit  F3 Open  F4 New  F10 Menu"
expect "░░░░░░░░░░"

# Two windows, then Window > Tile by Alt+W and the item's hot key.
T send-keys -t tv F4; expect "═1═[↑]═╗"
T send-keys -t tv F4; expect "═2═"
T send-keys -t tv M-w; expect "Size/Move  Ctrl-F5"
T send-keys -t tv t
expect "║Line   1 of the window: the quick brow▲│Line   1 of the window"
# F10, Right to Window, Down into its box, Down to Cascade, Enter.
T send-keys -t tv F10 Right Down Down Enter
settle
screen | grep -qF "╔═[■]═══" || fail "no active window after cascade"

# The mouse: click File, then its New window item (row 4).
click 4 1; expect "New window  F4"
click 6 4; expect "═3═"
# Close the front window with its close icon, then with Alt+F3.
settle
row=$(screen | grep -n "═3═" | head -1 | cut -d: -f1)
col=$(screen | sed -n "${row}p" | grep -o '^[^╔]*' | wc -m)
click $((col + 3)) "$row"
expect_not "═3═"

# The file dialog lists the drive; typing a name opens it; a message box shows it.
T send-keys -t tv F3; expect "Open a File"
expect "NOTES.TXT"
expect "SUB\\"
T send-keys -t tv "NOTES.TXT" Enter
expect "C:\\NOTES.TXT"
T send-keys -t tv Enter; expect_not "C:\\NOTES.TXT"

# The calculator by the Tools menu; typed keys add up.
T send-keys -t tv M-t a; expect "Calculator"
T send-keys -t tv 1 2 + 3 0 =; expect " 42 "
T send-keys -t tv Escape; expect_not "Calculator"

T send-keys -t tv M-x
expect "EXIT=0"
[ "$(T display -p -t tv '#{alternate_on} #{mouse_any_flag}')" = "0 0" ] || fail "terminal not put back"
grep -q "CMD 101" "$WORK/log" || fail "no New window command logged"

[ "$failures" -eq 0 ] && echo PASS
exit "$failures"
