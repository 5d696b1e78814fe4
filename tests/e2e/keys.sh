#!/bin/bash
# Terminal test of the console: runs build/keyshow in tmux (80 x 25), sends keys and a mouse
# click, checks the decoded (character, scan code) pairs and the code page 437 glyphs on the
# screen, then ends keyshow with SIGTERM and checks the terminal is back to normal.
# Usage: keys.sh BUILD_DIR
set -u
BUILD=${1:?usage: keys.sh BUILD_DIR}
KEYSHOW=$(cd "$BUILD" && pwd)/keyshow
[ -x "$KEYSHOW" ] || { echo "no $KEYSHOW"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

ulimit -c 0  # the crash check must leave no core file
SESSION=k WAIT_STEPS=50  # waits of up to 5 s
source "$(dirname "$0")/tmux_session.bash"

start_shell
echo "TERM inside tmux: $(T show-options -gv default-terminal)"

# Start keyshow from the shell, recording its process id.
T send-keys -t k "sh -c 'echo \$\$ > $WORK/pid; exec $KEYSHOW'" Enter
expect "ready (mouse)"

# Frame and glyphs of code page 437.
expect "╔════"
expect "═╗"
expect "╚════"
expect "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
expect "┌─┐├┼┤└┘░▒▓█"

# Keys: F1, Shift+F2, Alt+X, Ctrl+Right, Up, keypad 5 (application sequence SS3 u),
# a plain letter.
T send-keys -t k F1;      expect "KEY 00 3B"
T send-keys -t k S-F2;    expect "KEY 00 55"
T send-keys -t k M-x;     expect "KEY 00 2D"
T send-keys -t k C-Right; expect "KEY 00 74"
T send-keys -t k Up;      expect "KEY 00 48"
T send-keys -t k -H 1b 4f 75; expect "KEY 35 4C"
T send-keys -t k q;       expect "KEY 71 10"
# A query of the terminal (device attributes) gets its reply; a key typed with it is kept.
T send-keys -t k F8 w;    expect "DA ESC[?"; expect "KEY 77 11"
# A lone Esc (after the timeout), then a key: not the end.
T send-keys -t k Escape; expect "KEY 1B 01"
T send-keys -t k a;      expect "KEY 61 1E"
# An SGR mouse click at column 21, row 11: virtual pixels (160, 80), left button.
T send-keys -t k -H 1b 5b 3c 30 3b 32 31 3b 31 31 4d 1b 5b 3c 30 3b 32 31 3b 31 31 6d
expect "MOUSE 160 80 1"

[ "$(T display -p -t k '#{alternate_on}')" = 1 ] || fail "keyshow is not on the alternate screen"

# 40-column mode: every cell two terminal columns wide; a click at terminal column 41 is
# cell 21, virtual x 320.
T send-keys -t k F7; expect "m o d e   4 0"
expect "╔ ═ ═"
expect "☺ ☻ ♥ ♦"
T send-keys -t k -H 1b 5b 3c 30 3b 34 31 3b 31 31 4d 1b 5b 3c 30 3b 34 31 3b 31 31 6d
expect "M O U S E   3 2 0   8 0   1"
T send-keys -t k F7; expect "mode 80"

# A child program gets the terminal as the user had it; Ctrl+C ends the child only; after
# it the screen comes back.
T send-keys -t k F6; expect "child here 1"
[ "$(T display -p -t k '#{alternate_on} #{mouse_any_flag}')" = "0 0" ] || fail "terminal not handed to the child"
T send-keys -t k hello Enter; expect "resumed 0"
[ "$(T display -p -t k '#{alternate_on} #{mouse_any_flag}')" = "1 1" ] || fail "terminal not taken back"
expect "╚════"
T send-keys -t k F6; expect "child here 2"
T send-keys -t k C-c; expect "resumed 130"
T send-keys -t k z; expect "KEY 7A 2C"

# A terminal smaller than 80 x 24 is told so; made large again, the screen comes back.
T resize-window -t k -x 70 -y 20
expect "Terminal too small: 80 x 24 needed, this one is 70 x 20."
T resize-window -t k -x 80 -y 25
expect "mode 80"
expect "╚════"

# SIGTERM: keyshow ends and the terminal is as before.
pid=$(cat "$WORK/pid" 2> /dev/null)
[ -n "$pid" ] && kill -TERM "$pid" || fail "no keyshow process id"
for _ in $(seq 50); do
  [ "$(T display -p -t k '#{pane_current_command}')" = sh ] && break
  sleep 0.1
done
state=$(T display -p -t k '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}')
[ "$state" = "0 1 0 0" ] || fail "terminal not restored after SIGTERM (alternate, cursor, mouse, sgr: $state)"
T send-keys -t k "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig | tr '\n' ' '; echo" Enter
expect "isig icanon echo"
expect_not "KEY 00 3B"  # keyshow's screen is gone

# Esc twice ends keyshow the normal way, also restoring the terminal.
T send-keys -t k clear Enter
T send-keys -t k "$KEYSHOW; echo exit=\$?" Enter
expect "ready (mouse)"
T send-keys -t k Escape Escape
expect "exit=0"
state=$(T display -p -t k '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
[ "$state" = "0 1 0" ] || fail "terminal not restored after Esc Esc ($state)"

# TERM=linux: the Linux console's Shift+F1 (CSI 23~) and F1 (ESC [ [ A); tmux's keypad
# Enter (LF) is Enter.
T send-keys -t k clear Enter
T send-keys -t k "TERM=linux $KEYSHOW; echo linux-exit=\$?" Enter
expect "ready (mouse)"
T send-keys -t k -H 1b 5b 32 33 7e; expect "KEY 00 54"
T send-keys -t k -H 1b 5b 5b 41;    expect "KEY 00 3B"
T send-keys -t k KPEnter;           expect "KEY 0D 1C"
T send-keys -t k Escape Escape
expect "linux-exit=0"

# SPW_NOMOUSE: no mouse is found, and no mouse reporting is asked of the terminal.
T send-keys -t k clear Enter
T send-keys -t k "SPW_NOMOUSE=1 $KEYSHOW; echo nomouse-exit=\$?" Enter
expect "ready (no mouse)"
[ "$(T display -p -t k '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting on with SPW_NOMOUSE"
T send-keys -t k Escape Escape
expect "nomouse-exit=0"

# SIGHUP and SIGINT (Ctrl+C is a key in raw mode, so only kill sends it) restore it too.
for sig in HUP INT; do
  T send-keys -t k clear Enter
  T send-keys -t k "sh -c 'echo \$\$ > $WORK/pid; exec $KEYSHOW'" Enter
  expect "ready (mouse)"
  kill -"$sig" "$(cat "$WORK/pid")"
  for _ in $(seq 50); do
    [ "$(T display -p -t k '#{pane_current_command}')" = sh ] && break
    sleep 0.1
  done
  state=$(T display -p -t k '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}')
  [ "$state" = "0 1 0 0" ] || fail "terminal not restored after SIG$sig ($state)"
done

# The run-time error exit (F9) and a crash (F10, abort) put the terminal back as well.
for way in "F9:Runtime error 101:exit=101" "F10:Aborted:exit=134"; do
  key=${way%%:*}; rest=${way#*:}; message=${rest%%:*}; status=${rest#*:}
  T send-keys -t k clear Enter
  T send-keys -t k "$KEYSHOW; echo exit=\$?" Enter
  expect "ready (mouse)"
  T send-keys -t k "$key"
  expect "$status"
  expect "$message"
  state=$(T display -p -t k '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$state" = "0 1 0" ] || fail "terminal not restored after $key ($state)"
done
T send-keys -t k "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig | tr '\n' ' '; echo" Enter
expect "isig icanon echo"

if [ "$failures" -ne 0 ]; then
  echo "--- screen:"; screen
  exit 1
fi
echo "keys.sh: all checks passed"
