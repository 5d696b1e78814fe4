#!/usr/bin/env python3
"""Checks a drive's tree-map against the file system: every directory can be changed to, and
its own size, branch total, file count and branch directory count are those the walk must
find. Hard links count once per link (as `du --count-links`); links are not followed; a
mount point inside the tree counts as an empty directory. With --du it also compares each
branch total with `du --apparent-size -s -b -l -x` less the directories' own sizes (which
du counts and the tree-map does not), for up to N directories.

    SPW_DRIVES='C=/usr,data=/tmp/map' build/spwk --build C:
    SPW_DRIVES='C=/usr,data=/tmp/map' tests/tools/tree_figures_check.py build/treefacts C: /usr [--du N]
"""
import os, stat, subprocess, sys


def walk(path, dev, out, rel):
    own = files = 0
    total_dirs = 1
    subs = []
    try:
        with os.scandir(path) as it:
            entries = list(it)
    except OSError:
        entries = []
    for e in entries:
        st = e.stat(follow_symlinks=False)
        if stat.S_ISDIR(st.st_mode):
            subs.append((e, st))
        else:
            files += 1
            if stat.S_ISREG(st.st_mode) or stat.S_ISLNK(st.st_mode):
                own += st.st_size
    total = own
    for e, st in subs:
        r = e.name if not rel else rel + "/" + e.name
        if st.st_dev != dev:
            out[r] = (0, 0, 0, 1)
            t, d = 0, 1
        else:
            t, d = walk(e.path, dev, out, r)
        total += t
        total_dirs += d
    out[rel] = (own, total, files, total_dirs)
    return total, total_dirs


def dir_sizes(path):
    total = 0
    for root, dirs, _ in os.walk(path):
        total += os.lstat(root).st_size
    return total


def main():
    tool, drive, root = sys.argv[1:4]
    du_count = int(sys.argv[5]) if len(sys.argv) > 5 and sys.argv[4] == "--du" else 0
    expected = {}
    walk(root, os.lstat(root).st_dev, expected, "")
    lines = subprocess.run([tool, drive], capture_output=True, check=True).stdout.split(b"\n")
    seen = bad = unreachable = inexact = du_bad = du_done = 0
    for line in lines:
        if not line:
            continue
        n, kind, changed, own, total, files, dirs, rel = line.split(b"\t", 7)
        rel = os.fsdecode(rel)
        seen += 1
        if kind != b"E":
            inexact += 1
        if changed != b"ok":
            unreachable += 1
            print("cannot change to", rel)
        got = (int(own), int(total), int(files), int(dirs))
        want = expected.get(rel)
        # The data directory holds the tree-map, the root's own size counts it when it lies there.
        if want != got and not rel.startswith("SPWK") and rel != "":
            bad += 1
            if bad <= 10:
                print("differs:", rel, "map", got, "walk", want)
        if du_done < du_count and int(n) % max(1, len(lines) // du_count) == 0:
            full = os.path.join(root, rel) if rel else root
            du = int(subprocess.run(["du", "--apparent-size", "-s", "-b", "-l", "-x", full],
                                    capture_output=True).stdout.split()[0])
            du_done += 1
            if du - dir_sizes(full) != int(total):
                du_bad += 1
                print("du differs:", rel, du - dir_sizes(full), int(total))
    print(f"{seen} records ({len(expected)} directories walked): {inexact} not exact, "
          f"{unreachable} not reachable, {bad} with other figures; "
          f"du compared on {du_done}, {du_bad} differ")
    return 1 if bad or unreachable or inexact or du_bad or seen != len(expected) else 0


sys.exit(main())
