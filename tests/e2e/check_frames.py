#!/usr/bin/env python3
"""Checks that the saved chart frames of a program decode.

    check_frames.py DIR PREFIX COUNT [--at-least] [--standard-palette]

Every DIR/PREFIX-*.png has the PNG signature, a 640 x 480 header of 4-bit palette colour and
image data of the full size; there are COUNT of them (at least COUNT with --at-least); with
--standard-palette the palette is the 16 standard colours.
"""
import glob
import struct
import sys
import zlib

STANDARD = bytes.fromhex("000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA"
                         "555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF".replace(" ", ""))


def chunks_of(name):
    data = open(name, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", name
    pos, chunks, idat = 8, {}, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IDAT":
            idat += body
        chunks.setdefault(kind, body)
        pos += 12 + length
    return chunks, idat


def main(args):
    folder, prefix, count = args[0], args[1], int(args[2])
    files = sorted(glob.glob(f"{folder}/{prefix}-*.png"))
    assert (len(files) >= count) if "--at-least" in args else (len(files) == count), files
    for name in files:
        chunks, idat = chunks_of(name)
        width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
        assert (width, height, depth, colour) == (640, 480, 4, 3), (name, width, height, depth, colour)
        if "--standard-palette" in args:
            assert chunks[b"PLTE"] == STANDARD, name
        assert len(zlib.decompress(idat)) == height * (1 + width // 2), name


if __name__ == "__main__":
    main(sys.argv[1:])
