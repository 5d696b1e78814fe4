#!/usr/bin/env python3
"""Compares a drive's tree-map with du: for the root and up to N directories sampled at
random (a fixed seed), each branch total must equal `du -sB1 -x DIR` (a map of disk usage)
or `du -sb -x DIR` less the lengths of the directories themselves (a map of file lengths,
SPW_SIZES=apparent; du counts a folder's own length, the map does not). A file with several
hard links counts once in the map, in the first folder of the tree order (siblings by name,
ASCII case folded, then raw bytes) that holds one of its names; du -s of a folder counts
every file with a name inside it, so the expected figure is du's less the files whose
counted name lies outside the folder. Prints the figures and exits 1 on any difference.

    SPW_DRIVES='C=/usr,data=/tmp/map' build/spwk --build C:
    SPW_DRIVES='C=/usr,data=/tmp/map' tests/tools/du_check.py build/treefacts C: /usr usage [N]
"""
import os, random, stat, subprocess, sys


def order_key(name):
    return (name.lower(), name)  # bytes.lower() folds ASCII only


def walk(root, dev):
    """Each linked file's counting folder and the folders holding its names; folders' lengths."""
    owners, holders, dir_lengths = {}, {}, {}
    stack = [b""]
    while stack:
        rel = stack.pop()
        path = os.path.join(root, rel) if rel else root
        try:
            names = sorted(os.listdir(path), key=order_key)
        except OSError:
            names = []
        st = os.lstat(path)
        dir_lengths[rel] = st.st_size
        subs = []
        for name in names:
            try:
                st = os.lstat(os.path.join(path, name))
            except OSError:
                continue
            child = rel + b"/" + name if rel else name
            if stat.S_ISDIR(st.st_mode):
                if st.st_dev == dev:
                    subs.append(child)
            elif st.st_nlink > 1:
                owners.setdefault(st.st_ino, (rel, st))
                holders.setdefault(st.st_ino, set()).add(rel)
        stack.extend(reversed(subs))  # pre-order, siblings in name order
    return owners, holders, dir_lengths


def inside(rel, folder):
    return folder == b"" or rel == folder or rel.startswith(folder + b"/")


def main():
    treefacts, drive, root, measure = sys.argv[1:5]
    samples = int(sys.argv[5]) if len(sys.argv) > 5 else 300
    rootb = os.fsencode(root)
    out = subprocess.run([treefacts, drive], check=True, capture_output=True).stdout
    branches = {}
    for line in out.split(b"\n"):
        if not line:
            continue
        fields = line.split(b"\t", 7)
        branches[fields[7]] = int(fields[4])
    owners, holders, dir_lengths = walk(rootb, os.lstat(rootb).st_dev)
    rng = random.Random(20)
    dirs = [d for d in branches if d]
    chosen = [b""] + rng.sample(dirs, min(samples, len(dirs)))
    bad = 0
    for rel in chosen:
        path = os.path.join(rootb, rel) if rel else rootb
        opts = "-sB1" if measure == "usage" else "-sb"
        du = int(subprocess.run(["du", opts, "-x", path], capture_output=True).stdout.split()[0])
        expect = du
        if measure != "usage":
            expect -= sum(n for d, n in dir_lengths.items() if inside(d, rel))
        for ino, (owner, st) in owners.items():
            if not inside(owner, rel) and any(inside(h, rel) for h in holders[ino]):
                expect -= st.st_blocks * 512 if measure == "usage" else st.st_size
        if branches[rel] != expect:
            bad += 1
            print(f"DIFF {os.fsdecode(rel) or '/'}: map {branches[rel]:,} du {du:,} expected {expect:,}")
    root_du = subprocess.run(["du", "-sB1" if measure == "usage" else "-sb", "-x", rootb],
                             capture_output=True).stdout.split()[0].decode()
    print(f"{measure}: {len(chosen)} directories compared, {bad} differ; root map {branches[b'']:,}, "
          f"du {int(root_du):,}")
    sys.exit(1 if bad else 0)


main()
