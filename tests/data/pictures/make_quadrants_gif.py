#!/usr/bin/env python3
"""Writes quadrants.gif, the GIF fixture of tst_pictures (Qt has no GIF writer).

400x100 pixels in four blocks: red top left, blue top right, green bottom left,
white bottom right. Plain LZW with a 4-colour global table.
"""
import struct
import sys

W, H = 400, 100
PALETTE = [(255, 0, 0), (0, 0, 255), (0, 255, 0), (255, 255, 255)]


def pixels():
    for y in range(H):
        for x in range(W):
            yield (0 if x < W // 2 else 1) + (0 if y < H // 2 else 2)


def lzw(indices, min_size):
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, eoi + 1, min_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w], size)
        if next_code < 4096:
            table[wk] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table, next_code, size = fresh()
        w = (k,)
    emit(table[w], size)
    emit(eoi, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def main(path):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", W, H, 0x80 | 0x01, 0, 0)  # global table of 4 colours
    for rgb in PALETTE:
        data += bytes(rgb)
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, W, H, 0)
    data.append(2)
    stream = lzw(pixels(), 2)
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3b"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "quadrants.gif")
