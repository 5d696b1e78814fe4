# Shared by the terminal tests: a private tmux server, a work folder removed on exit, and
# screen checks that wait for a text to appear or go, for the screen to change or settle,
# and for a saved graphics frame.
# Before sourcing set SESSION (the tmux session that screen, wait_for, settle, expect and
# expect_not look at; a test may point it at another session later); WAIT_STEPS (tenths of
# a second a wait may take, default 100) may be set too; FRAMES (the folder the programs
# save their graphics frames in) before wait_frame is used.
# Under the sanitizers the programs started in tmux write their reports into the work
# folder (their terminal output is lost with the pane); any report fails the test on exit.
SOCK=spw-$SESSION-$$
T() { tmux -L "$SOCK" "$@"; }
WORK=$(mktemp -d)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$WORK/sanitizer"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$WORK/sanitizer"
cleanup() {
  local status=$? reports
  T kill-server 2> /dev/null
  reports=$(cat "$WORK"/sanitizer.* 2> /dev/null)
  rm -rf "$WORK"
  if [ -n "$reports" ]; then
    echo "$reports"
    echo "FAIL: a sanitizer report from a program in tmux"
    exit 1
  fi
  exit "$status"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { T capture-pane -p -t "$SESSION"; }
# The screen with its colours.
capture() { T capture-pane -p -e -t "$SESSION"; }
# Waits for a text on the screen; false when it never shows.
wait_for() {
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Waits until a text is gone from the screen; false when it stays.
wait_gone() {
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  return 1
}
# Waits until the screen (texts and colours) is the same in two captures a tenth of a second
# apart; false when it keeps changing.
settle() {
  local last now
  last=$(capture)
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    sleep 0.1
    now=$(capture)
    [ "$now" = "$last" ] && return 0
    last=$now
  done
  return 1
}
# Waits until the screen differs from the capture given (taken before a key), then until it
# settles; false when it never changes or keeps changing.
settle_after() {
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    [ "$(capture)" != "$1" ] && { settle; return; }
    sleep 0.1
  done
  return 1
}
# Waits until the command succeeds, trying every tenth of a second; false when it never does.
wait_until() {
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# Waits for the graphics frame numbered $2 that program $1 saves in $FRAMES
# ("$FRAMES/spwk-0001.png"); a failure when it does not come.
wait_frame() {
  local f
  f=$(printf '%s/%s-%04d.png' "$FRAMES" "$1" "$2")
  for _ in $(seq "${WAIT_STEPS:-100}"); do
    [ -s "$f" ] && return 0
    sleep 0.1
  done
  fail "no frame $f"
  return 1
}
# Starts the session $SESSION, COLUMNS x ROWS (default 80 x 25), running a plain shell whose
# prompt is "READY$ ", with tmux's status line off; ends the test when no prompt shows.
start_shell() {
  T -f /dev/null new-session -d -x "${1:-80}" -y "${2:-25}" -s "$SESSION" "env PS1='READY\$ ' sh" || exit 1
  T set-option -t "$SESSION" status off
  wait_for 'READY$' || { echo "no shell prompt"; exit 1; }
}
# A failure, with the screen, when the text does not show.
expect() { wait_for "$1" || { fail "screen lacks \"$1\""; screen; }; }
# A failure when the settled screen still shows the text.
expect_not() {
  settle || fail "the screen does not settle"
  screen | grep -qF -- "$1" && { fail "screen still shows \"$1\""; screen; }
  return 0
}
