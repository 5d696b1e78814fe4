#!/usr/bin/env python3
"""Makes the demo tree the README's pictures show: a home folder with documents, photos,
music, projects and a cache, every file's bytes, size and time stamp fixed, so that the
same command makes the same tree. With --changed it makes the same tree as a later day
saw it: a few files added, grown and deleted.
Usage: demo_tree.py FOLDER [--changed]"""
import os
import random
import sys

DAY = 1_764_000_000  # 2025-11-24, the time stamps count back from it
FOLDERS = {
    "Documents": (["report", "letter", "invoice", "notes", "budget"], [".pdf", ".odt", ".txt", ".ods"], 18),
    "Documents/Taxes/2025": (["return", "receipt", "statement"], [".pdf", ".csv"], 9),
    "Photos/2024/Holiday": (["IMG_"], [".jpg"], 40),
    "Photos/2025/Garden": (["IMG_"], [".jpg", ".png"], 30),
    "Music/Albums/Quartet": (["track"], [".flac"], 12),
    "Music/Podcasts": (["episode"], [".mp3"], 10),
    "Projects/tracker/src": (["main", "walk", "sort", "report", "screen"], [".cpp", ".h"], 16),
    "Projects/tracker/build": (["walk", "sort", "report"], [".o", ".a"], 12),
    "Projects/website": (["index", "style", "logo"], [".html", ".css", ".svg"], 8),
    ".cache/thumbnails": (["t"], [".png"], 60),
    "Downloads": (["installer", "dataset", "slides"], [".iso", ".zip", ".tar.gz", ".pdf"], 7),
}
SIZES = {".iso": 40_000_000, ".flac": 3_000_000, ".zip": 2_000_000, ".mp3": 1_500_000, ".jpg": 600_000,
         ".a": 400_000, ".o": 90_000, ".tar.gz": 900_000, ".png": 12_000, ".pdf": 80_000}


def files(rng):
    for folder, (stems, exts, count) in FOLDERS.items():
        for i in range(count):
            stem, ext = rng.choice(stems), rng.choice(exts)
            size = rng.randint(SIZES.get(ext, 8_000) // 4, SIZES.get(ext, 8_000))
            yield f"{folder}/{stem}{i:03d}{ext}", size, DAY - rng.randint(0, 400) * 86_400


def write(root, path, size, stamp):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(b"\0" * size)
    os.utime(full, (stamp, stamp))


def main():
    root, changed = sys.argv[1], "--changed" in sys.argv[2:]
    listed = list(files(random.Random(7)))
    for n, (path, size, stamp) in enumerate(listed):
        if changed and n % 23 == 5:
            if os.path.exists(os.path.join(root, path)):
                os.remove(os.path.join(root, path))  # deleted since
            continue
        if changed and n % 19 == 3:
            size, stamp = size * 2, DAY + 86_400  # grown since
        write(root, path, size, stamp)
    if changed:
        for i in range(6):
            write(root, f"Downloads/new-video{i}.mkv", 25_000_000 + i * 1_000_000, DAY + 86_400)
        write(root, "Documents/minutes.odt", 23_456, DAY + 86_400)


if __name__ == "__main__":
    main()
