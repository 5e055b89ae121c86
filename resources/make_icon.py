#!/usr/bin/env python3
"""Draws the program icon of lexinstall and dictpick and writes it as a .ico
file with a 32x32 and a 16x16 image (32-bit BGRA with an AND mask each).

The picture: an open blue book with white pages, lines of text on the left
page and a red tick on the right page. Run it again after changing the
drawing:  python3 resources/make_icon.py resources/lexicon.ico
"""
import struct
import sys

TRANSPARENT = None
BLUE = (0x20, 0x40, 0xB0)
DARK_BLUE = (0x10, 0x20, 0x60)
PAGE = (0xFA, 0xFA, 0xF0)
LINE = (0x80, 0x80, 0x90)
RED = (0xD0, 0x20, 0x20)


def draw(size):
    """Returns rows of pixels (top row first), each an RGB tuple or None."""
    s = size / 32.0
    pixels = [[TRANSPARENT] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                if 0 <= x < size and 0 <= y < size:
                    pixels[y][x] = colour

    fill(2, 6, 30, 28, DARK_BLUE)   # cover, outline
    fill(3, 7, 29, 27, BLUE)        # cover
    fill(4, 5, 15, 25, PAGE)        # left page
    fill(17, 5, 28, 25, PAGE)       # right page
    fill(15, 5, 17, 27, DARK_BLUE)  # spine
    for y in (8, 11, 14, 17, 20):
        fill(6, y, 13, y + 1, LINE)
    # The tick on the right page: a short stroke down, a long stroke up.
    for i in range(4):
        fill(19 + i, 14 + i, 21 + i, 16 + i, RED)
    for i in range(6):
        fill(22 + i, 17 - 2 * i, 24 + i, 19 - 2 * i, RED)
    return pixels


def dib(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):  # a DIB stores the bottom row first
        for p in row:
            colour += bytes((0, 0, 0, 0)) if p is None else bytes((p[2], p[1], p[0], 0xFF))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(colour) + bytes(mask)


def main(path):
    images = [dib(draw(32)), dib(draw(16))]
    sizes = [32, 16]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "lexicon.ico")
