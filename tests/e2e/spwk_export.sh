#!/bin/bash
# The shared JSON export: "spwk --export FILE" on a fixture drive (a hard link, a symbolic
# link, hostile and non-UTF-8 names, an empty folder) writes a file that python3's json
# module reads and whose every entry has the fields and figures of the host (checked against
# os.lstat and du), that ncdu -f loads and shows, and that "-" writes the same to standard
# output. A file that cannot be written gives exit code 1 and its reason, and leaves the
# old file and no work file.
# Usage: spwk_export.sh BUILD_DIR
set -u
BUILD=${1:?usage: spwk_export.sh BUILD_DIR}
SPWK=$(cd "$BUILD" && pwd)/spwk
[ -x "$SPWK" ] || { echo "no $SPWK"; exit 1; }
for tool in tmux python3 ncdu du; do
  command -v $tool > /dev/null || { echo "$tool is not installed"; exit 1; }
done

SESSION=x
source "$(dirname "$0")/tmux_session.bash"

DRIVE=$WORK/drive
mkdir -p "$DRIVE/docs/old" "$DRIVE/empty" "$DRIVE/media"
head -c 70000 /dev/urandom > "$DRIVE/media/clip.bin"
ln "$DRIVE/media/clip.bin" "$DRIVE/docs/clip-twin.bin"
ln -s ../media "$DRIVE/docs/media-link"
printf 'hello' > "$DRIVE/docs/old/note.txt"
printf 'x' > "$DRIVE/docs/"$'tab\tnew\nline "q" \\'
printf 'y' > "$DRIVE/docs/"$'caf\xe9.txt'
truncate -s 5000000 "$DRIVE/media/sparse.img"
OUT=$WORK/exports/drive.json
mkdir -p "$WORK/exports"
export SPW_DRIVES="C=$DRIVE"

"$SPWK" --export "$OUT" C: > "$WORK/out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "--export exit code $rc: $(cat "$WORK/out")"
[ -s "$WORK/out" ] && fail "--export printed: $(cat "$WORK/out")"
[ -e "$OUT.NEW" ] && fail "the work file stayed"
[ "$(stat -c %a "$OUT")" = 600 ] || fail "export mode $(stat -c %a "$OUT"), not 600"

# The schema and the figures, entry by entry against the host.
python3 - "$OUT" "$DRIVE" <<'PY' || fail "export schema check"
import json, os, stat, sys
path, root = sys.argv[1], sys.argv[2]
with open(path, encoding="utf-8", errors="surrogateescape") as f:
    doc = json.load(f)
bad = []
def need(cond, what):
    if not cond: bad.append(what)
need(isinstance(doc, list) and len(doc) == 4, "top level: [major, minor, metadata, root]")
major, minor, meta, top = doc
need(major == 1 and minor == 2, f"version {major}.{minor}")
need(meta.get("progname") == "spwk" and isinstance(meta.get("progver"), str)
     and isinstance(meta.get("timestamp"), int), f"metadata {meta}")
KNOWN = {"name", "asize", "dsize", "dev", "ino", "hlnkc", "nlink", "notreg", "mtime", "read_error", "excluded"}
seen_inodes = set()
totals = {"asize": 0, "dsize": 0}
def check(item, host, is_root=False):
    if isinstance(item, list):
        need(len(item) >= 1 and isinstance(item[0], dict), f"{host}: directory without its object")
        info, children = item[0], item[1:]
    else:
        info, children = item, None
    need(set(info) <= KNOWN, f"{host}: unknown keys {set(info) - KNOWN}")
    need(isinstance(info.get("name"), str), f"{host}: name")
    for key in ("asize", "dsize", "mtime", "ino", "nlink", "dev"):
        if key in info: need(isinstance(info[key], int) and info[key] >= 0, f"{host}: {key}")
    st = os.lstat(host)
    need(info.get("asize") == st.st_size, f"{host}: asize {info.get('asize')} != {st.st_size}")
    need(info.get("dsize") == st.st_blocks * 512, f"{host}: dsize {info.get('dsize')} != {st.st_blocks * 512}")
    need(info.get("mtime") == int(st.st_mtime), f"{host}: mtime")
    if is_root: need(info.get("dev") == st.st_dev, f"{host}: the root's dev")
    if st.st_nlink > 1 and not stat.S_ISDIR(st.st_mode):
        need(info.get("ino") == st.st_ino and info.get("hlnkc") is True and info.get("nlink") == st.st_nlink,
             f"{host}: hard link fields {info}")
    else:
        need("hlnkc" not in info, f"{host}: hlnkc on a single link")
    need(("notreg" in info) == (not stat.S_ISDIR(st.st_mode) and not stat.S_ISREG(st.st_mode)), f"{host}: notreg")
    need((children is not None) == stat.S_ISDIR(st.st_mode), f"{host}: array exactly for directories")
    if (st.st_dev, st.st_ino) not in seen_inodes:
        seen_inodes.add((st.st_dev, st.st_ino))
        totals["asize"] += st.st_size
        totals["dsize"] += st.st_blocks * 512
    if children is not None:
        names = [c[0]["name"] if isinstance(c, list) else c["name"] for c in children]
        need(sorted(names) == sorted(os.listdir(host)), f"{host}: entries {sorted(names)} != {sorted(os.listdir(host))}")
        for c in children:
            name = c[0]["name"] if isinstance(c, list) else c["name"]
            check(c, os.path.join(host, name))
need(top[0]["name"] == root, f"root name {top[0]['name']!r}")
check(top, root, True)
if bad:
    sys.exit("\n".join(bad))
PY
# du counts each inode once too: its disk usage must be the sum of dsize over distinct inodes.
want=$(du -sB1 "$DRIVE" | cut -f1)
got=$(python3 -c '
import json,sys
seen=set(); t=0
def walk(i):
    global t
    info = i[0] if isinstance(i, list) else i
    key = info.get("ino") if info.get("hlnkc") else id(info)
    if key not in seen:
        seen.add(key); t += info.get("dsize", 0)
    if isinstance(i, list):
        for c in i[1:]: walk(c)
walk(json.load(open(sys.argv[1], encoding="utf-8", errors="surrogateescape"))[3]); print(t)' "$OUT")
[ "$got" = "$want" ] || fail "disk usage of the export $got, du says $want"

# Standard output gives the same text (the timestamp aside).
"$SPWK" --export - C: > "$WORK/stdout.json" 2> "$WORK/err" || fail "--export - exit code $?: $(cat "$WORK/err")"
strip() { sed 's/"timestamp":[0-9]*//' "$1"; }
[ "$(strip "$OUT")" = "$(strip "$WORK/stdout.json")" ] || fail "--export - differs from the file"

# ncdu loads it and shows the drive's folders and totals.
T -f /dev/null new-session -d -x 80 -y 24 -s x "ncdu -f '$OUT'; echo NCDU=\$?; sleep 30" || exit 1
T set-option -t x status off
expect "[imported]"
expect "--- $DRIVE"
expect "/media"
expect "/docs"
expect "/empty"
T send-keys -t x n  # by name: docs first
settle
T send-keys -t x Right
expect "--- $DRIVE/docs"
expect "/old"
expect "clip-twin.bin"
T send-keys -t x q
expect "NCDU=0"

# Failures: the file's folder missing; a folder in the file's place (the rename fails):
# exit code 1, a line naming the file and the reason, nothing left behind.
"$SPWK" --export "$WORK/nowhere/x.json" C: > /dev/null 2> "$WORK/err"
rc=$?
[ "$rc" -eq 1 ] || fail "--export into a missing folder: exit code $rc"
grep -qF "spwk --export: cannot write $WORK/nowhere/x.json: No such file or directory" "$WORK/err" ||
  fail "missing folder message: $(cat "$WORK/err")"
mkdir -p "$WORK/isdir/keep"
"$SPWK" --export "$WORK/isdir" C: > /dev/null 2> "$WORK/err"
rc=$?
[ "$rc" -eq 1 ] || fail "--export onto a folder: exit code $rc"
grep -qF "spwk --export: cannot write $WORK/isdir: " "$WORK/err" || fail "folder message: $(cat "$WORK/err")"
[ -d "$WORK/isdir/keep" ] || fail "the folder in the file's place changed"
[ -e "$WORK/isdir.NEW" ] && fail "a work file stayed after a failed rename"
cp "$OUT" "$WORK/before.json"
"$SPWK" --export "$OUT" Q: > /dev/null 2> "$WORK/err"
rc=$?
[ "$rc" -eq 2 ] || fail "--export on a drive the table lacks: exit code $rc"
cmp -s "$OUT" "$WORK/before.json" || fail "a refused export changed the old file"
"$SPWK" --export > /dev/null 2>&1
[ $? -eq 2 ] || fail "--export without a file: not a usage error"

[ "$failures" -eq 0 ] && echo "spwk export: all checks passed"
[ "$failures" -eq 0 ]
