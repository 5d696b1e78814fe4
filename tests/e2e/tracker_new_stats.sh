#!/usr/bin/env bash
# spwtrk --new-stats twice on a fixture drive under tmux: the four report files of both
# runs and the summary printed on the terminal.
set -euo pipefail
BUILD=${1:?usage: tracker_new_stats.sh BUILD_DIR}
BIN=$(cd "$BUILD" && pwd)/spwtrk
SOCK="spwtrk-e2e-$$"
TMP=$(mktemp -d /tmp/spwtrk-e2e-XXXXXX)
cleanup() { tmux -L "$SOCK" kill-server 2>/dev/null || true; rm -rf "$TMP"; }
trap cleanup EXIT
export TZ=UTC

fail() { echo "FAIL: $*" >&2; exit 1; }

# The drive: C: is $TMP/drive, its data directory $TMP/data (made by the first run).
D=$TMP/drive
mkdir -p "$D/DOS" "$D/GAMES"
sized() { head -c "$2" /dev/zero > "$1"; touch -d "$3" "$1"; }
sized "$D/DOS/GROW.EXE" 1230 "2025-06-01 12:00:00"
sized "$D/DOS/README.TXT" 50 "2025-06-01 12:00:00"
sized "$D/GAMES/OLD.SAV" 100 "2025-06-01 12:00:00"
sized "$D/GAMES/KEEP.SAV" 2000 "2025-06-01 12:00:00"
# Sparse: 999,999,999 bytes fill the size field; the second run finds 1,000,000,000.
sparse() { truncate -s "$2" "$1"; touch -d "$3" "$1"; }
sparse "$D/EDGE.DAT" 999999999 "2025-06-01 12:00:00"
ln -s DOS "$D/LINK"   # a link is a file of its own size (3), never followed

# One server for both runs, kept alive between them.
tmux -L "$SOCK" new-session -d -s keep -x 80 -y 25 "sleep 600"

# Runs spwtrk on a terminal (tmux) and leaves what the terminal showed in $TMP/screen.
run() {
  local clock=$1 n=$2
  tmux -L "$SOCK" new-session -d -s "run$n" -x 80 -y 25 \
    "env TZ=UTC SPW_NOMOUSE=1 SPW_DRIVES='C=$D,data=$TMP/data' SPW_CLOCK='$clock' '$BIN' --new-stats C:; echo RC=\$?; sleep 60"
  for _ in $(seq 1 100); do
    tmux -L "$SOCK" capture-pane -p -t "run$n" > "$TMP/screen" 2>/dev/null || true
    grep -q '^RC=' "$TMP/screen" && break
    sleep 0.1
  done
  tmux -L "$SOCK" kill-session -t "run$n"
  grep -q '^RC=0$' "$TMP/screen" || { cat "$TMP/screen" >&2; fail "run $n did not end with 0"; }
  sed -e 's/ *$//' -e '/^$/d' -e '/^RC=/d' "$TMP/screen" > "$TMP/summary$n"
}

rule34=$(printf '\xc4%.0s' $(seq 34))
rule37=$(printf '\xe2\x94\x80%.0s' $(seq 37))
crlf() { printf '%s\r\n' "$@"; }
entry() { printf '%-12s%11s %s' "$1" "$2" "$3"; }
same() { cmp -s "$1" "$2" || { echo "--- expected"; cat -A "$2"; echo "--- got"; cat -A "$1"; fail "$3"; } >&2; }

# First run: the data directory is created, nothing is reported as added.
run "2026-03-04 10:20:00" 1
H1="Initial Run: 03/04/26 10:20"
crlf "$H1" "$rule34 " " === Initial Run. Nothing Added. ===" > "$TMP/exp"
same "$TMP/data/SPWX.ADD" "$TMP/exp" "first ADD"
crlf "$H1" "$rule34 " > "$TMP/exp"
same "$TMP/data/SPWX.DEL" "$TMP/exp" "first DEL"
same "$TMP/data/SPWX.CHG" "$TMP/exp" "first CHG"
[ "$(stat -c %s "$TMP/data/SPWX.DAT")" = $((6 * 81)) ] || fail "first snapshot should hold 6 records"
printf '%s\n' "SPWK Track Summary a/o 03/04/26 10:20 Drive C" "$rule37" \
  "Prev Space in Use    :           0" \
  "+    0 Files Added   :           0" "+    0 Files Grown   :           0" \
  "-    0 Files Deleted :           0" "-    0 Files Shrunk  :           0" \
  "                       -----------" "New  Space in Use    : 1,000,003,382" > "$TMP/exp"
same "$TMP/summary1" "$TMP/exp" "first summary on the terminal"

# Changes: one grown by 3, one deleted, one added in the root, one with only a new date,
# one grown by 1 past the size field.
sparse "$D/EDGE.DAT" 1000000000 "2025-06-01 12:00:00"
sized "$D/DOS/GROW.EXE" 1233 "2025-06-02 12:00:00"
rm "$D/GAMES/OLD.SAV"
sized "$D/NEW.TXT" 7 "2025-06-02 12:00:00"
touch -d "2025-07-01 08:00:00" "$D/DOS/README.TXT"

run "2026-03-05 11:30:00" 2
H2="03/04/26 10:20 thru 03/05/26 11:30"
crlf "$H2" "$rule34 " " " "Files added to directory C:" "$(entry NEW.TXT 7 '06/02/25 12:00:00')" > "$TMP/exp"
same "$TMP/data/SPWX.ADD" "$TMP/exp" "second ADD"
crlf "$H2" "$rule34 " " " 'Files deleted from directory C:\GAMES' "$(entry OLD.SAV 100 '06/01/25 12:00:00')" > "$TMP/exp"
same "$TMP/data/SPWX.DEL" "$TMP/exp" "second DEL"
crlf "$H2" "$rule34 " 'Files changed in directory C:' " " \
  "$(entry EDGE.DAT 999,999,999 '06/01/25 12:00:00')" "$(entry EDGE.DAT 1,000,000,0 '06/01/25 12:00:00')" \
  "$(printf '%12s^^^^^^^^^^^' '')" 'Files changed in directory C:\DOS' " " \
  "$(entry GROW.EXE 1,230 '06/01/25 12:00:00')" "$(entry GROW.EXE 1,233 '06/02/25 12:00:00')" \
  "$(printf '%22s^' '')" > "$TMP/exp"
same "$TMP/data/SPWX.CHG" "$TMP/exp" "second CHG"
summary2=("SPWK Track Summary a/o 03/05/26 11:30 Drive C" "$(printf '\xc4%.0s' $(seq 37)) "
  "Prev Space in Use    : 1,000,003,382"
  "+    1 Files Added   :           7" "+    2 Files Grown   :           4"
  "-    1 Files Deleted :         100" "-    0 Files Shrunk  :           0"
  "                       -----------" "New  Space in Use    : 1,000,003,293")
crlf "${summary2[@]}" > "$TMP/exp"
same "$TMP/data/SPWX.SUM" "$TMP/exp" "second SUM file"
printf '%s\n' "${summary2[0]}" "$rule37" "${summary2[@]:2}" > "$TMP/exp"
same "$TMP/summary2" "$TMP/exp" "second summary on the terminal"

# The first run's set is generation 1 now; no work files are left.
crlf "$H1" "$rule34 " " === Initial Run. Nothing Added. ===" > "$TMP/exp"
same "$TMP/data/SPWX1.ADD" "$TMP/exp" "generation 1 ADD"
for f in SPWX.OLD SPWX.TMP SPWX1X.TMP SPWX2X.TMP; do
  [ ! -e "$TMP/data/$f" ] || fail "$f left behind"
done
# --ask: the data directory question on the terminal. A click on Cancel refuses; the
# message box follows, K closes it, nothing is written and the exit code is 1.
A=$TMP/asked
mkdir -p "$A/DOS"
sized "$A/DOS/ONE.TXT" 10 "2025-06-01 12:00:00"
ask() {  # session: starts spwtrk --new-stats --ask on drive $A (data directory $A/SPWK)
  tmux -L "$SOCK" new-session -d -s "$1" -x 80 -y 25 \
    "env TZ=UTC SPW_DRIVES='C=$A' SPW_CLOCK='2026-03-06 09:00:00' '$BIN' --new-stats --ask; echo RC=\$?; sleep 60"
}
wait_for() {  # session text: waits until the pane shows the text
  for _ in $(seq 1 100); do
    tmux -L "$SOCK" capture-pane -p -t "$1" > "$TMP/screen" 2>/dev/null || true
    grep -qF -- "$2" "$TMP/screen" && return 0
    sleep 0.1
  done
  cat "$TMP/screen" >&2
  fail "no \"$2\" on the screen"
}
ask q1
wait_for q1 "Confirm"
row() { sed -n "${1}p" "$TMP/screen"; }
[ "$(row 8)" = "                    ╔═[■]══════════ Confirm ═══════════════╗" ] || fail "Confirm frame: $(row 8)"
[ "$(row 11)" = "                    ║ I will now create a Directory named  ║" ] || fail "Confirm text: $(row 11)"
[ "$(row 18)" = "                    ║        Ok   ▄               Cancel ▄ ║" ] || fail "Confirm buttons: $(row 18)"
tmux -L "$SOCK" send-keys -t q1 -l $'\e[<0;53;18M\e[<0;53;18m'   # click on Cancel
wait_for q1 "Cannot run without a Data Directory."
grep -qF 'You must create a "\SPWK" Directory to run this program. Try again.' "$TMP/screen" || fail "refusal text"
tmux -L "$SOCK" send-keys -t q1 k
wait_for q1 "RC="
grep -q '^RC=1$' "$TMP/screen" || fail "a refusal should end with 1"
grep -q 'Summary' "$TMP/screen" && fail "a refusal prints no summary"
[ ! -e "$A/SPWK" ] || fail "a refusal must write nothing"
tmux -L "$SOCK" kill-session -t q1

# Enter on the default button creates the directory and runs.
ask q2
wait_for q2 "Confirm"
tmux -L "$SOCK" send-keys -t q2 Enter
wait_for q2 "RC="
grep -q '^RC=0$' "$TMP/screen" || fail "an accepted question should end with 0"
grep -q '^New  Space in Use    :          10$' "$TMP/screen" || fail "summary after the question"
[ -f "$A/SPWK/SPWX.DAT" ] || fail "no snapshot after the question"
tmux -L "$SOCK" kill-session -t q2

echo "tracker_new_stats: ok"
