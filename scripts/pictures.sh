#!/usr/bin/env bash
# Makes the README's pictures: runs both programs of the build in tmux (80 x 25) on the demo
# tree (scripts/demo_tree.py) with a fixed clock and fixed disk figures, and saves the main
# screens as PNG files in OUT-FOLDER (default docs/pictures): the text screens drawn with the
# programs' 8 x 16 code page 437 font in the 16 standard colours (tests/tools/screen_picture),
# the charts and graphs as the frames the programs save. The same build and tree give the
# same bytes on the same file system. Usage: scripts/pictures.sh [OUT-FOLDER] (after scripts/setup.sh; BIN names
# another build folder).
set -u
REPO=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(cd "${BIN:-$REPO/build}" && pwd)
OUT=$(realpath -m "${1:-$REPO/docs/pictures}")
for program in spwk spwtrk screen_picture; do
  [ -x "$BIN/$program" ] || { echo "pictures.sh: no $BIN/$program: build first (scripts/setup.sh)" >&2; exit 1; }
done
SESSION=pictures
source "$REPO/tests/e2e/tmux_session.bash"
mkdir -p "$OUT"

TREE=$WORK/home DATA=$WORK/data FRAMES=$WORK/frames
mkdir -p "$DATA" "$FRAMES"
python3 "$REPO/scripts/demo_tree.py" "$TREE" || exit 1
drives="C=$TREE,size=250000000000,free=96000000000,data=$DATA"
settings() {
  echo "TZ=UTC LANG=C.UTF-8 SPW_DRIVES='$drives' SPW_CLOCK='$1' SPW_NOMOUSE=1" \
       "SPW_PNG_DIR='$FRAMES' PATH='$BIN':\$PATH"
}

T -f /dev/null new-session -d -x 80 -y 25 -s "$SESSION" "env PS1='READY\$ ' sh" || exit 1
T set-option -t "$SESSION" status off
wait_for 'READY$' || { echo "pictures.sh: no shell prompt" >&2; exit 1; }
# run COMMAND: types it at the shell in the tree's root.
run() { T send-keys -t "$SESSION" "clear; cd '$TREE' && $1" Enter; }
keys() { T send-keys -t "$SESSION" "$@"; }
# shot NAME TEXT: waits for the text and a settled screen, and saves the screen as NAME.png.
shot() {
  wait_for "$2" || { echo "pictures.sh: \"$2\" never showed for $1" >&2; screen >&2; exit 1; }
  settle || { echo "pictures.sh: the screen of $1 does not settle" >&2; exit 1; }
  T capture-pane -p -e -t "$SESSION" | "$BIN/screen_picture" "$OUT/$1.png" || exit 1
  echo "$OUT/$1.png"
}
# frame NAME PROGRAM KEY...: presses the keys, then saves the newest frame the program saved,
# once it saved one more than before and then no more for a second, as NAME.png.
frames_of() { find "$FRAMES" -name "$1-*.png" | sort; }
frame() {
  local before now last
  before=$(frames_of "$2" | wc -l)
  keys "${@:3}"
  for _ in $(seq 100); do [ "$(frames_of "$2" | wc -l)" -gt "$before" ] && break; sleep 0.1; done
  last=$(frames_of "$2")
  for _ in $(seq 100); do
    sleep 1
    now=$(frames_of "$2")
    [ "$now" = "$last" ] && break
    last=$now
  done
  [ "$(wc -l <<< "$last")" -gt "$before" ] || { echo "pictures.sh: no new frame of $2 for $1" >&2; exit 1; }
  cp "$(tail -1 <<< "$last")" "$OUT/$1.png" && echo "$OUT/$1.png"
}

# The disk map: the tree screen, the drill-down into Downloads, the pie and the bar graph.
run "env $(settings '2025-11-25 09:00:00') spwk C:; echo SPWK-ENDED"
shot tree "% of Disk"
keys -l Dow
settle > /dev/null
keys Enter
shot drill-extensions "Ext"
keys End Enter
shot drill-files "Sort by NAME"
keys Escape Escape
settle > /dev/null
frame pie spwk F3
frame bars spwk Enter
keys Escape
wait_for "% of Disk" || exit 1
keys Escape
wait_for SPWK-ENDED || exit 1

# The tracker: a first run, the tree a day later, a second run, then its windows on that set,
# the trend graph and the files by month.
run "env $(settings '2025-11-25 09:30:00') spwtrk --new-stats C: > /dev/null; echo FIRST-RUN"
wait_for FIRST-RUN || exit 1
python3 "$REPO/scripts/demo_tree.py" "$TREE" --changed || exit 1
run "env $(settings '2025-11-26 09:30:00') spwtrk --new-stats C: > /dev/null; echo SECOND-RUN"
wait_for SECOND-RUN || exit 1
run "env $(settings '2025-11-26 10:00:00') spwtrk C:; echo SPWTRK-ENDED"
wait_for "F10 Mnu" || exit 1
keys F4
settle > /dev/null
keys Enter
shot tracker "SPWX.SUM"
frame trend spwtrk F9
keys Enter
wait_for "F10 Mnu" || exit 1
frame months spwtrk S-F9
keys Escape
wait_for "F10 Mnu" || exit 1
keys M-x
wait_for SPWTRK-ENDED || exit 1
