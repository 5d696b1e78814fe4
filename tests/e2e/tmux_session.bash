# Shared by the terminal tests: a private tmux server, a work folder removed on exit, and
# screen checks that wait for a text to appear.
# Before sourcing set SESSION (the tmux session name); WAIT_STEPS (tenths of a second a
# wait_for may take, default 100) may be set too.
SOCK=spw-$SESSION-$$
T() { tmux -L "$SOCK" "$@"; }
WORK=$(mktemp -d)
cleanup() { T kill-server 2> /dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { T capture-pane -p -t "$SESSION"; }
# Waits for a text on the screen; false when it never shows.
wait_for() {
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
