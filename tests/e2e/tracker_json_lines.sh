#!/usr/bin/env bash
# spwtrk --new-stats --json: the run's changes as JSON lines on standard output, one for
# each file added, deleted and changed (grown, shrunk, past the size field, hostile and
# non-UTF-8 names), checked field by field with python3's json module against the files;
# nothing else on standard output, the reports written as usual; a snapshot without its
# companion gives the DOS path with "exact": false; --json with --ask is refused.
# Usage: tracker_json_lines.sh BUILD_DIR
set -u
BUILD=${1:?usage: tracker_json_lines.sh BUILD_DIR}
BIN=$(cd "$BUILD" && pwd)/spwtrk
[ -x "$BIN" ] || { echo "no $BIN"; exit 1; }
command -v python3 > /dev/null || { echo "python3 is not installed"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export TZ=UTC
D=$WORK/drive
export SPW_DRIVES="C=$D,data=$WORK/data"
mkdir -p "$D/docs" "$D/media" "$D/old"
printf 'abc' > "$D/docs/grow.txt"
printf '0123456789' > "$D/docs/shrink.txt"
printf 'x' > "$D/old/gone.txt"
printf 'same' > "$D/docs/same.txt"
truncate -s 5000000000 "$D/media/big.img"
touch -d '2025-06-01 12:00:02' "$D"/docs/* "$D"/old/* "$D"/media/*

"$BIN" --new-stats --json C: > "$WORK/run1" 2> "$WORK/err1" || fail "first run exit code $?: $(cat "$WORK/err1")"
[ -s "$WORK/run1" ] && fail "the first run lists changes: $(cat "$WORK/run1")"

printf 'abcdef' > "$D/docs/grow.txt"
printf '01' > "$D/docs/shrink.txt"
rm "$D/old/gone.txt"
truncate -s 5000000001 "$D/media/big.img"
printf 'n' > "$D/docs/"$'new "q"\nline\\.txt'
printf 'l' > "$D/docs/"$'caf\xe9.txt'
touch -d '2026-11-30 23:59:58' "$D"/docs/* "$D"/media/*
"$BIN" --new-stats --json C: > "$WORK/run2" 2> "$WORK/err2" || fail "second run exit code $?: $(cat "$WORK/err2")"
[ -s "$WORK/err2" ] && fail "the second run wrote on standard error: $(cat "$WORK/err2")"

python3 - "$WORK/run2" "$D" <<'PY' || fail "JSON lines of the second run"
import json, os, sys
lines = open(sys.argv[1], "rb").read().decode("utf-8").splitlines()
root = sys.argv[2]
changes = {}
for line in lines:
    c = json.loads(line)
    assert list(c) == ["kind", "path", "exact", "old_size", "new_size", "old_time", "new_time"], c
    changes[os.fsencode(c["path"])] = c
def p(rel): return os.fsencode(root) + b"/" + rel
old_time = "2025-06-01T12:00:02"
new_time = "2026-11-30T23:59:58"
want = {
    p(b"docs/grow.txt"): ("changed", 3, 6, old_time, new_time),
    p(b"docs/shrink.txt"): ("changed", 10, 2, old_time, new_time),
    p(b"media/big.img"): ("changed", 5000000000, 5000000001, old_time, new_time),
    p(b"old/gone.txt"): ("deleted", 1, None, old_time, None),
    p(b'docs/new "q"\nline\\.txt'): ("added", None, 1, None, new_time),
    p(b"docs/caf\xe9.txt"): ("added", None, 1, None, new_time),
}
bad = []
for path, (kind, old, new, ot, nt) in want.items():
    c = changes.pop(path, None)
    if c is None:
        bad.append(f"no line for {path!r}")
        continue
    got = (c["kind"], c["old_size"], c["new_size"], c["old_time"], c["new_time"])
    if got != (kind, old, new, ot, nt) or c["exact"] is not True:
        bad.append(f"{path!r}: {got} exact={c['exact']}, want {(kind, old, new, ot, nt)}")
if changes:
    bad.append(f"lines for files that did not change: {list(changes)}")
if bad:
    sys.exit("\n".join(bad))
PY
grep -q "grow.txt" "$WORK/data/SPWX.CHG" || fail "SPWX.CHG lacks the changed file"
grep -q "gone.txt" "$WORK/data/SPWX.DEL" || fail "SPWX.DEL lacks the deleted file"
[ -f "$WORK/data/SPWX1.ADD" ] || fail "the generations did not shift"

# A previous snapshot without its companion: the deleted file's line has its DOS path.
rm "$WORK/data/SPWX.DAL"
rm "$D/docs/same.txt"
"$BIN" --new-stats --json C: > "$WORK/run3" 2> "$WORK/err3" || fail "third run exit code $?"
python3 - "$WORK/run3" <<'PY' || fail "JSON line without a companion"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
dels = [c for c in lines if c["kind"] == "deleted"]
assert len(dels) == 1, lines
c = dels[0]
assert c["exact"] is False and c["path"] == "C:\\docs\\same.txt" and c["old_size"] == 4, c
PY

# A damaged companion of the previous snapshot, found out only as the compare reads it: the
# compare starts again by the records alone, and each change is told once.
python3 - "$WORK/data/SPWX.DAL" <<'PY'
import sys
b = bytearray(open(sys.argv[1], "rb").read())
b[len(b) - 40] ^= 0x20  # an entry's byte, near the end
open(sys.argv[1], "wb").write(b)
PY
rm "$D/docs/shrink.txt"
"$BIN" --new-stats --json C: > "$WORK/run4" 2> "$WORK/err4" || fail "fourth run exit code $?"
python3 - "$WORK/run4" <<'PY' || fail "JSON lines after a damaged companion"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert [c["kind"] for c in lines] == ["deleted"], lines
assert lines[0]["exact"] is False and lines[0]["path"] == "C:\\docs\\shrink.txt", lines
PY

"$BIN" --new-stats --json --ask C: > /dev/null 2>&1
[ $? -eq 2 ] || fail "--json with --ask is not a usage error"
"$BIN" --json C: > /dev/null 2>&1
[ $? -eq 2 ] || fail "--json without --new-stats is not a usage error"

[ "$failures" -eq 0 ] && echo "tracker json lines: all checks passed"
[ "$failures" -eq 0 ]
