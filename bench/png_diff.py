#!/usr/bin/env python3
"""How far two pictures of the game differ, pixel by pixel.

Usage: bench/png_diff.py BEFORE.png AFTER.png [TOLERANCE] [--zoom X,Y,W,H,OUT.png]

Prints the share of pixels that are identical, the share within TOLERANCE (default 8) levels on
every channel, the largest difference on any channel and the mean difference per channel. Exits 1
when the sizes differ. --zoom writes the region of both side by side, four times as large, to look at. Reads 8-bit RGB and RGBA PNGs (what the game writes) with nothing beyond
Python's own zlib.
"""

import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB or RGBA is read")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    # Channels 0-2 only: the game's pictures are opaque.
    pixels = [tuple(row[x * channels:x * channels + 3]) for row in rows for x in range(width)]
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(v for p in pixels[y * width:(y + 1) * width] for v in p) for y in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def zoom(spec, width, a, b):
    x0, y0, w, h, out = spec.split(",")
    x0, y0, w, h = int(x0), int(y0), int(w), int(h)
    scale = 4
    pixels = []
    for y in range(h * scale):
        for side in (a, b):
            for x in range(w * scale):
                pixels.append(side[(y0 + y // scale) * width + x0 + x // scale])
    write_png(out, 2 * w * scale, h * scale, pixels)


def main():
    args = sys.argv[1:]
    zoom_spec = None
    if "--zoom" in args:
        i = args.index("--zoom")
        zoom_spec = args[i + 1]
        del args[i:i + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    sys.argv[1:] = args
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    w1, h1, a = read_png(sys.argv[1])
    w2, h2, b = read_png(sys.argv[2])
    if (w1, h1) != (w2, h2):
        print(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
        sys.exit(1)
    if zoom_spec:
        zoom(zoom_spec, w1, a, b)
    same = within = 0
    worst = total = 0
    for p, q in zip(a, b):
        d = max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2]))
        same += d == 0
        within += d <= tolerance
        worst = max(worst, d)
        total += abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2])
    n = len(a)
    print(f"{w1}x{h1}: identical {100 * same / n:.2f}%, within {tolerance} levels {100 * within / n:.2f}%, "
          f"largest difference {worst}, mean {total / (3 * n):.3f} levels a channel")


if __name__ == "__main__":
    main()
