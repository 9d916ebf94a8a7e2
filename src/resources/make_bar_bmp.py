#!/usr/bin/env python3
"""Writes the program's built-in side picture, BAR.BMP: 160 x 320 pixels at
1 bit per pixel. Pages never paint it (it only completes the set of skin
bitmaps), so the picture is plain: white with a black frame."""
import struct
import sys

WIDTH, HEIGHT = 160, 320


def rows():
    row_bytes = (WIDTH + 31) // 32 * 4
    frame = bytearray(row_bytes)  # all black (palette entry 0)
    inner = bytearray(b"\xff" * (WIDTH // 8)) + bytearray(row_bytes - WIDTH // 8)
    inner[0] &= 0x7F
    inner[WIDTH // 8 - 1] &= 0xFE
    for y in range(HEIGHT):
        yield bytes(frame if y in (0, HEIGHT - 1) else inner)


def main(path):
    pixels = b"".join(rows())
    palette = b"\x00\x00\x00\x00" + b"\xff\xff\xff\x00"
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    with open(path, "wb") as out:
        out.write(file_header + info_header + palette + pixels)


if __name__ == "__main__":
    main(sys.argv[1])
