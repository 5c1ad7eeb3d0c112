#!/usr/bin/env python3
"""Writes a Windows icon file from the program's XPM pictures, one image each, so that the
icon resource shows the same globe as the other windows.

Usage: make_icon.py OUTPUT.ico PICTURE.xpm...
"""
import re
import struct
import sys


def read_xpm(path):
    """The picture's width, height and rows of (red, green, blue, alpha) pixels."""
    lines = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, ncolours, cpp = (int(v) for v in lines[0].split()[:4])
    colours = {}
    for line in lines[1:1 + ncolours]:
        key, words = line[:cpp], line[cpp:].split()
        value = words[words.index("c") + 1]
        if value.lower() == "none":
            colours[key] = (0, 0, 0, 0)
        else:
            colours[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = []
    for line in lines[1 + ncolours:1 + ncolours + height]:
        rows.append([colours[line[i:i + cpp]] for i in range(0, width * cpp, cpp)])
    return width, height, rows


def icon_image(width, height, rows):
    """One image of an icon file: a 32-bit DIB, bottom row first, and its AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (width + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (stride * 8 - 1 - x)
        mask += bits.to_bytes(stride, "big")
    return header + pixels + mask


def main():
    output, pictures = sys.argv[1], sys.argv[2:]
    images = [(w, h, icon_image(w, h, rows)) for w, h, rows in map(read_xpm, pictures)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, image in images:
        data += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b"".join(image for _, _, image in images)
    with open(output, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
