#!/bin/bash
# Terminal test of a stop and continue while a picture is shown: under an interactive bash,
# SPWK's pie and then its bar graph, SPWTRK's trend graph and month graphs are each sent SIGTSTP; the shell
# gets its terminal back, and fg brings the very picture back before any key is pressed; the
# next key then does what it does on that picture.
# Usage: chart_stop_and_continue.sh BUILD_DIR
set -u
BUILD=${1:?usage: chart_stop_and_continue.sh BUILD_DIR}
BIN=$(cd "$BUILD" && pwd)
[ -x "$BIN/spwk" ] && [ -x "$BIN/spwtrk" ] || { echo "no programs in $BIN"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
command -v bash > /dev/null || { echo "bash is not installed"; exit 1; }

SESSION=p
source "$(dirname "$0")/tmux_session.bash"
capture() { T capture-pane -p -e -t p; }

DRIVE=$WORK/drive
mkdir -p "$DRIVE/SPWK"
for d in DOS/BIN Games/chess UTIL docs photos src/lib; do
  mkdir -p "$DRIVE/$d"
  head -c $(( (${#d} * 7919) % 90000 + 1000 )) /dev/zero > "$DRIVE/$d/data.bin"
done
SETTINGS="TZ=UTC SPW_DRIVES='C=$DRIVE,size=10000000,free=4000000' SPW_CLOCK='2024-03-05 10:00:00'"
( cd "$DRIVE" && eval "env $SETTINGS '$BIN/spwtrk' --new-stats" > /dev/null ) || fail "the tracker's first run failed"
head -c 70000 /dev/zero > "$DRIVE/docs/more.bin"
( cd "$DRIVE" && eval "env $SETTINGS '$BIN/spwtrk' --new-stats" > /dev/null ) || fail "the tracker's second run failed"

T -f /dev/null new-session -d -x 80 -y 25 -s p "env PS1='BASH\$ ' bash --norc -i" || exit 1
T set-option -t p status off
wait_for 'BASH$' || { echo "no shell prompt"; exit 1; }
SHELL_PID=$(T display -p -t p '#{pane_pid}')

# Stops the program (its name in $1) while it shows a picture, checks the shell has the
# terminal, continues it and checks the same picture is back (named $2) without a key.
stop_and_continue() {
  local program=$1 what=$2 shown pid
  settle || fail "$what does not settle"
  shown=$(capture)
  pid=$(pgrep -P "$SHELL_PID" -x "$program" | head -1)
  [ -n "$pid" ] || { fail "no $program process under the shell"; return; }
  kill -TSTP "$pid"
  expect "Stopped"
  T send-keys -t p clear Enter
  wait_for 'BASH$' || fail "$what: no shell prompt while stopped"
  T send-keys -t p fg Enter
  settle
  sleep 0.3
  settle || fail "$what: the screen does not settle after fg"
  [ "$(capture)" = "$shown" ] || {
    fail "$what: not drawn again after fg"
    diff <(echo "$shown") <(capture) | head -10
  }
}

# The pie, then its bar graph.
T send-keys -t p "cd '$DRIVE' && env $SETTINGS '$BIN/spwk' C:" Enter
expect "Hit any key or click to continue"
T send-keys -t p x
expect "Esc=Exit  F1=Help  F2=Drv  F3=Pie"
settle
TREE=$(capture)
T send-keys -t p F3
sleep 0.5
stop_and_continue spwk "the pie"
PIE=$(capture)
T send-keys -t p Enter
sleep 0.5
settle
[ "$(capture)" != "$PIE" ] || fail "Enter after fg does not leave the pie for the bar graph"
screen | grep -qF "Esc=Exit  F1=Help" && fail "the tree screen shows instead of the bar graph"
stop_and_continue spwk "the bar graph"
T send-keys -t p Escape
expect "Esc=Exit  F1=Help  F2=Drv  F3=Pie"
settle
[ "$(capture)" = "$TREE" ] || fail "the tree screen is not back as it was after the charts"
T send-keys -t p Escape
wait_for 'BASH$' || fail "Esc does not end spwk"

# The tracker's trend graph.
T send-keys -t p clear Enter
wait_for 'BASH$'
T send-keys -t p "env $SETTINGS '$BIN/spwtrk'" Enter
expect "AltX End  F1 Hlp"
settle
DESKTOP=$(screen)  # the texts: the mouse pointer's cell may have moved
T send-keys -t p F9
sleep 0.5
screen | grep -qF "AltX End  F1 Hlp" && fail "the desktop still shows under the trend graph"
stop_and_continue spwtrk "the trend graph"
T send-keys -t p x
expect "AltX End  F1 Hlp"
settle
[ "$(screen)" = "$DESKTOP" ] || {
  fail "the desktop is not back as it was after the trend graph"
  diff <(echo "$DESKTOP") <(screen) | head -10
}
T send-keys -t p S-F9
sleep 0.5
screen | grep -qF "AltX End  F1 Hlp" && fail "the desktop still shows under the month graphs"
stop_and_continue spwtrk "the month graphs"
T send-keys -t p Escape
expect "AltX End  F1 Hlp"
T send-keys -t p M-x
wait_for 'BASH$' || fail "Alt+X does not end spwtrk"

if [ "$failures" -ne 0 ]; then
  echo "--- screen:"; screen
  exit 1
fi
echo "chart_stop_and_continue.sh: all checks passed"
