#!/usr/bin/env python3
"""Packs square PNG images into one Windows icon (.ico), each kept as PNG, as Windows has read
them since Vista.

Usage: tools/windows/make-ico.py OUT.ico IN.png...   (16 to 256 pixels a side, one size each)
"""
import struct
import sys


def png_size(data, path):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"make-ico: {path} is not a PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 16 <= width <= 256:
        sys.exit(f"make-ico: {path} is {width}x{height}; an icon's image is square, 16 to 256")
    return width


def main(out, paths):
    images = []
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        images.append((png_size(data, path), data))
    images.sort(key=lambda image: image[0])
    if len({size for size, _ in images}) != len(images):
        sys.exit("make-ico: two images of one size")
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for size, data in images:
        # A side of 256 is written as 0; 32 bits a pixel; the image's bytes follow the entries.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(data for _, data in images))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    main(sys.argv[1], sys.argv[2:])
