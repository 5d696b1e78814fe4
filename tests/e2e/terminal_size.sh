#!/bin/bash
# Terminal test of the terminal's size and of Ctrl+C, with the real programs in tmux (which
# does not resize its window when asked to): an 80 x 23 window shows the notice that says
# how to fix it, and a window enlarged to 80 x 24 brings the screen; a run started small and enlarged
# leaves no rows on the shell's screen; Ctrl+C ends SPWK and SPWTRK with exit code 130, the
# terminal put back, nothing written and nothing handed to the shell.
# Usage: terminal_size.sh BUILD_DIR
set -u
BUILD=${1:?usage: terminal_size.sh BUILD_DIR}
SPWK=$(cd "$BUILD" && pwd)/spwk
SPWTRK=$(cd "$BUILD" && pwd)/spwtrk
[ -x "$SPWK" ] && [ -x "$SPWTRK" ] || { echo "no programs in $BUILD"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

SESSION=s  # waits of up to 10 s
source "$(dirname "$0")/tmux_session.bash"
expect() { wait_for "$1" || { fail "screen lacks \"$1\""; screen; }; }
# The terminal as the shell had it: main screen, cursor shown, no mouse reports, cooked mode.
expect_restored() {
  local state
  state=$(T display -p -t s '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}')
  [ "$state" = "0 1 0 0" ] || fail "$1: terminal not restored (alternate, cursor, mouse, sgr: $state)"
  T send-keys -t s "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig | tr '\n' ' '; echo" Enter
  expect "isig icanon echo"
}
# No row of the tree screen is left on the shell's screen.
expect_no_tree_rows() {
  screen | grep -qF -e '(ROOT)' -e 'Esc=Exit' -e '▓▓' && fail "$1: rows of the tree screen left on the shell's screen"
}

DRIVE=$WORK/drive
mkdir -p "$DRIVE/DOS/BIN" "$DRIVE/UTIL" "$DRIVE/SPWK"
head -c 5000 /dev/zero > "$DRIVE/DOS/a.exe"
SETTINGS="SPW_DRIVES='C=$DRIVE,size=10000000,free=4000000' SPW_CLOCK='2024-03-05 10:00:00'"
SPWK_STARTED="Hit any key or click to continue"
TREE_SCREEN="Esc=Exit  F1=Help  F2=Drv"

start_shell 80 23
T set-option -t s aggressive-resize off

# 80 x 23: the notice names both sizes and the fix; 80 x 24 brings the screen at once.
T send-keys -t s "env $SETTINGS '$SPWK' C:; echo exit=\$?" Enter
expect "Terminal too small: 80 x 24 needed, this one is 80 x 23."
expect "Enlarge the window to at least 80 columns and 24 rows."
[ "$(T display -p -t s '#{window_height}')" = 23 ] || fail "the window changed size by itself"
T resize-window -t s -x 80 -y 24
expect "$SPWK_STARTED"
screen | grep -qF "Terminal too small" && fail "the notice stays after the window was enlarged"
T send-keys -t s x
expect "$TREE_SCREEN"
expect "║ \\ (ROOT)"

# Ctrl+C on the tree screen: exit code 130, the terminal back, the screen gone.
T send-keys -t s C-c
expect "exit=130"
expect_restored "Ctrl+C in SPWK"
expect_no_tree_rows "Ctrl+C in SPWK"

# Started at 70 x 20 and enlarged during the run, then ended the normal way (Esc): nothing
# of the run stays on the shell's screen.
T send-keys -t s clear Enter
T resize-window -t s -x 70 -y 20
T send-keys -t s "env $SETTINGS '$SPWK' C:; echo exit=\$?" Enter
expect "Terminal too small: 80 x 24 needed, this one is 70 x 20."
T resize-window -t s -x 80 -y 25
expect "$TREE_SCREEN"
T send-keys -t s Escape
expect "exit=0"
expect_restored "Esc after a resize"
expect_no_tree_rows "Esc after a resize"

# With the shell functions: Ctrl+C on a highlighted directory leaves the shell where it
# was, runs nothing and leaves no type-ahead file behind.
if command -v bash > /dev/null; then
  mkdir -p "$WORK/tmp"
  T send-keys -t s clear Enter
  T send-keys -t s "TMPDIR='$WORK/tmp' PS1='BASH\$ ' bash --norc -i" Enter
  expect 'BASH$'
  T send-keys -t s "PATH='$(dirname "$SPWK")':\$PATH; eval \"\$(spwk --shell-init bash)\"; cd '$WORK'; export $SETTINGS" Enter
  T send-keys -t s "spwk C:; echo exit=\$? in \$PWD; ls '$WORK/tmp' | wc -l" Enter
  expect "$TREE_SCREEN"
  before=$(capture)
  T send-keys -t s Down
  settle_after "$before" || fail "Down does not move the highlight"
  T send-keys -t s C-c
  expect "exit=130 in $WORK"
  screen | grep -A1 -F "exit=130 in $WORK" | tail -1 | grep -qx 0 || fail "a type-ahead file was left behind"
  T send-keys -t s exit Enter
  expect_restored "Ctrl+C under the shell functions"
fi

# SPWTRK waiting on its question (a data directory to create): Ctrl+C ends it with 130
# and creates nothing.
ASKED=$WORK/asked
mkdir -p "$ASKED/DOS"
T send-keys -t s clear Enter
T send-keys -t s "env SPW_DRIVES='C=$ASKED' '$SPWTRK' --new-stats --ask; echo exit=\$?" Enter
expect "Confirm"
T send-keys -t s C-c
expect "exit=130"
expect_restored "Ctrl+C in SPWTRK"
screen | grep -qF "Confirm" && fail "SPWTRK's question left on the shell's screen"
[ ! -e "$ASKED/SPWK" ] || fail "SPWTRK made its data directory after Ctrl+C"

if [ "$failures" -ne 0 ]; then
  echo "--- screen:"; screen
  exit 1
fi
echo "terminal_size.sh: all checks passed"
