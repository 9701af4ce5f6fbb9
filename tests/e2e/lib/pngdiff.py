#!/usr/bin/env python3
"""Compares two PNG screenshots of the same size, pixel by pixel.

    pngdiff.py A.png B.png MAX_LEVELS

Prints how many pixels differ and by how many levels at most (in any colour channel);
exits 0 when no pixel differs by more than MAX_LEVELS, 1 otherwise, 2 when the files
cannot be compared. Reads 8-bit RGB and RGBA PNGs (what the game writes) with the
standard library only.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    try:
        a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error) as error:
        print(f"pngdiff: {error}")
        return 2
    if a[:2] != b[:2]:
        print(f"pngdiff: sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 2
    width, height = a[0], a[1]
    differing, most = 0, 0
    for y in range(height):
        ra, rb = a[3][y], b[3][y]
        for x in range(width):
            d = max(abs(ra[x * a[2] + c] - rb[x * b[2] + c]) for c in range(3))
            if d:
                differing += 1
                most = max(most, d)
    print(f"{differing} of {width * height} pixels differ, by {most} levels at most")
    return 0 if most <= int(sys.argv[3]) else 1


if __name__ == "__main__":
    sys.exit(main())
