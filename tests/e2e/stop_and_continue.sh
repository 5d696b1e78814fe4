#!/bin/bash
# Terminal test of a stop and continue: SPWK on its tree screen under an interactive bash is
# sent SIGTSTP; the shell gets its terminal back as it had it (main screen, cursor shown, no
# mouse reports, cooked mode) and is usable; fg brings the whole tree screen back, which
# still takes keys, and Esc ends the program as usual.
# Usage: stop_and_continue.sh BUILD_DIR
set -u
BUILD=${1:?usage: stop_and_continue.sh BUILD_DIR}
SPWK=$(cd "$BUILD" && pwd)/spwk
[ -x "$SPWK" ] || { echo "no program in $BUILD"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
command -v bash > /dev/null || { echo "bash is not installed"; exit 1; }

SESSION=s
source "$(dirname "$0")/tmux_session.bash"
terminal_state() { T display -p -t s '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}'; }

DRIVE=$WORK/drive
mkdir -p "$DRIVE/DOS/BIN" "$DRIVE/UTIL" "$DRIVE/SPWK"
head -c 5000 /dev/zero > "$DRIVE/DOS/a.exe"
SETTINGS="SPW_DRIVES='C=$DRIVE,size=10000000,free=4000000' SPW_CLOCK='2024-03-05 10:00:00'"
TREE_SCREEN="Esc=Exit  F1=Help  F2=Drv"

T -f /dev/null new-session -d -x 80 -y 25 -s s "env PS1='BASH\$ ' bash --norc -i" || exit 1
T set-option -t s status off
wait_for 'BASH$' || { echo "no shell prompt"; exit 1; }
SHELL_PID=$(T display -p -t s '#{pane_pid}')

T send-keys -t s "env $SETTINGS '$SPWK' C:" Enter
expect "Hit any key or click to continue"
T send-keys -t s x
expect "$TREE_SCREEN"
T send-keys -t s Down
settle
BEFORE=$(T capture-pane -p -e -t s)
PID=$(pgrep -P "$SHELL_PID" -f "$SPWK" | head -1)
[ -n "$PID" ] || { fail "no spwk process under the shell"; exit 1; }

kill -TSTP "$PID"
expect "Stopped"
[ "$(terminal_state)" = "0 1 0 0" ] || fail "stopped: terminal not handed back (alternate, cursor, mouse, sgr: $(terminal_state))"
T send-keys -t s clear Enter
T send-keys -t s "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig | tr '\n' ' '; echo" Enter
expect "isig icanon echo"
screen | grep -qF "$TREE_SCREEN" && fail "stopped: the tree screen shows under the shell"

T send-keys -t s fg Enter
expect "$TREE_SCREEN"
settle
[ "$(terminal_state)" = "1 0 1 1" ] || fail "continued: terminal not taken again (alternate, cursor, mouse, sgr: $(terminal_state))"
[ "$(T capture-pane -p -e -t s)" = "$BEFORE" ] || {
  fail "continued: the screen is not drawn whole"
  diff <(echo "$BEFORE") <(T capture-pane -p -e -t s) | head -20
}
T send-keys -t s Escape
wait_for 'BASH$' || fail "Esc after fg does not end the program"
T send-keys -t s 'echo exit=$?' Enter
expect "exit=0"
[ "$(terminal_state)" = "0 1 0 0" ] || fail "after Esc: terminal not restored ($(terminal_state))"

if [ "$failures" -ne 0 ]; then
  echo "--- screen:"; screen
  exit 1
fi
echo "stop_and_continue.sh: all checks passed"
