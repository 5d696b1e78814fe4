#!/usr/bin/env python3
"""Checks cells of a text-screen picture: each named cell must show the 8 x 16 console font's
glyph of its character, in its foreground colour on its background colour (PC colour numbers,
the picture's palette indices).
Usage: picture_cells.py PICTURE.png COLUMN,ROW,TEXT,FOREGROUND,BACKGROUND ...
(COLUMN and ROW 1-based; TEXT is checked from that cell on, one cell per character)"""
import gzip
import struct
import sys
import zlib

FONT = "/usr/share/consolefonts/cp865-8x16.psf.gz"


def read_png(path):
    """The palette indices of an 8-bit-or-less indexed PNG, row by row."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color_type = header[:4]
    assert color_type == 3, "not indexed colour"
    raw, stride = zlib.decompress(idat), (width * depth + 7) // 8
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - 1] if i else 0
            up, corner = prev[i], prev[i - 1] if i else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        per = 8 // depth
        rows.append([(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(width)])
        prev = line
    return rows


def glyph(code):
    font = gzip.open(FONT).read()
    assert font[:2] == b"\x36\x04", "not a PSF1 font"
    size = font[3]
    return font[4 + code * size:4 + (code + 1) * size]


def main():
    pixels, failures = read_png(sys.argv[1]), 0
    for wanted in sys.argv[2:]:
        column, row, text, fg, bg = wanted.split(",")
        for k, ch in enumerate(text.encode("cp437")):
            x0, y0 = (int(column) - 1 + k) * 8, (int(row) - 1) * 16
            rows = glyph(ch)
            want = [[int(fg) if rows[y] >> (7 - x) & 1 else int(bg) for x in range(8)] for y in range(16)]
            got = [pixels[y0 + y][x0:x0 + 8] for y in range(16)]
            if got != want:
                print(f"FAIL: cell {int(column) + k},{row} is not {chr(ch)!r} in {fg} on {bg}")
                failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
