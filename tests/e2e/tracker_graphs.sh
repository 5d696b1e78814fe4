#!/bin/bash
# Terminal test of the tracker's graphs: build/spwtrk in tmux (80 x 25) on a fixture drive after
# two runs. F9 shows the trend graph and a key brings the desktop back; Shift+F9 shows the
# month graphs, "1" lists the current month, a key and Esc leave them, and \SPWK\SPWX.QRY
# opens in a report window. With SPW_PNG_DIR every frame decodes as a 640 x 480 PNG.
# Usage: tracker_graphs.sh BUILD_DIR
set -u
BUILD=${1:?usage: tracker_graphs.sh BUILD_DIR}
BIN=$(cd "$BUILD" && pwd)
[ -x "$BIN/spwtrk" ] || { echo "no programs in $BIN"; exit 1; }
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }

SESSION=g
source "$(dirname "$0")/tmux_session.bash"
shows() { expect "$1"; settle > /dev/null; }

DRIVE=$WORK/drive DATA=$WORK/data FRAMES=$WORK/frames
mkdir -p "$DRIVE/DOS" "$DRIVE/GAMES" "$FRAMES"
head -c 1234 /dev/zero > "$DRIVE/DOS/COMMAND.COM"
touch -d '2026-03-01 09:00' "$DRIVE/DOS/COMMAND.COM"
head -c 50000 /dev/zero > "$DRIVE/GAMES/CHESS.EXE"
touch -d '2025-11-20 09:00' "$DRIVE/GAMES/CHESS.EXE"
DRIVES="C=$DRIVE,data=$DATA"
( cd "$DRIVE" && env TZ=UTC SPW_DRIVES="$DRIVES" SPW_CLOCK='2026-03-04 10:20:00' "$BIN/spwtrk" --new-stats > /dev/null ) ||
  fail "the first run failed"
head -c 90000 /dev/zero > "$DRIVE/GAMES/MAPS.DAT"
touch -d '2026-03-03 09:00' "$DRIVE/GAMES/MAPS.DAT"
( cd "$DRIVE" && env TZ=UTC SPW_DRIVES="$DRIVES" SPW_CLOCK='2026-03-05 10:20:00' "$BIN/spwtrk" --new-stats > /dev/null ) ||
  fail "the second run failed"
ENVS="TZ=UTC SPW_DRIVES='$DRIVES' SPW_CLOCK='2026-03-05 11:00:00' SPW_PNG_DIR='$FRAMES'"

start_shell
T send-keys -t g "cd '$DRIVE' && env $ENVS '$BIN/spwtrk'; echo EXIT=\$?" Enter
shows "AltX End  F1 Hlp"
before=$(T capture-pane -p -t g)

# F9: the trend graph; a key returns to the desktop as it was.
T send-keys -t g F9
wait_frame spwtrk 1
settle
screen | grep -qF "AltX End  F1 Hlp" && fail "the desktop still shows under the trend graph"
T send-keys -t g x
shows "AltX End  F1 Hlp"
[ "$(T capture-pane -p -t g)" = "$before" ] || fail "the desktop is not back as it was"

# Shift+F9: the month graphs; 1 lists the current month, a key ends the listing, Esc leaves.
T send-keys -t g S-F9
wait_frame spwtrk 3
T send-keys -t g 1
wait_frame spwtrk 4
settle
listing=$(capture)
T send-keys -t g x
settle_after "$listing" || fail "a key does not end the listing"
T send-keys -t g Escape
shows "\\SPWK\\SPWX.QRY"
expect "Files Dated 3/26"
expect "MAPS.DAT"
[ -f "$DATA/SPWX.QRY" ] || fail "no query file"

python3 "$(dirname "$0")/check_frames.py" "$FRAMES" spwtrk 4 --at-least || fail "a frame does not decode"

T send-keys -t g M-x
expect "EXIT=0"
[ "$failures" -eq 0 ] && echo "tracker_graphs: all passed"
[ "$failures" -eq 0 ]
