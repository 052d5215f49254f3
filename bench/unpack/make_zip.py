#!/usr/bin/env python3
"""Writes a deterministic ZIP of about TARGET_MB megabytes of mixed data.

Usage: make_zip.py OUT.zip [TARGET_MB [FILES]]

Without FILES: a third of the bytes are random (they do not compress), a third
are text-like lines (compress well) and a third are long runs (compress very
well), in files from 4 KiB to 8 MiB spread over nested folders, deflated at
level 6.

With FILES: that many files of equal size, every other one random and the rest
text-like lines, in 40 folders: an archive of many small files.
"""
import random
import sys
import zipfile


def text_block(rng, size):
    words = [b"alpha", b"beta", b"gamma", b"delta", b"install", b"menu", b"folder", b"1998", b"disk", b"setup"]
    out = bytearray()
    line = 0
    while len(out) < size:
        out += b"%06d;" % line + b" ".join(rng.choice(words) for _ in range(8)) + b"\r\n"
        line += 1
    return bytes(out[:size])


def run_block(rng, size):
    out = bytearray()
    while len(out) < size:
        out += bytes([rng.randrange(256)]) * rng.randrange(64, 4096)
    return bytes(out[:size])


def many_files(out_path, target, count):
    rng = random.Random(20000101)
    size = target // count
    with zipfile.ZipFile(out_path, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        for index in range(count):
            data = rng.randbytes(size) if index % 2 == 0 else text_block(rng, size)
            archive.writestr("set%02d/file%05d.dat" % (index % 40, index), data)
    print("%s: %d files, %d bytes uncompressed" % (out_path, count, size * count))


def main():
    out_path = sys.argv[1]
    target = int(sys.argv[2]) * 1024 * 1024 if len(sys.argv) > 2 else 200 * 1024 * 1024
    if len(sys.argv) > 3:
        many_files(out_path, target, int(sys.argv[3]))
        return
    rng = random.Random(19980101)
    written = 0
    index = 0
    with zipfile.ZipFile(out_path, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        while written < target:
            size = min(int(rng.lognormvariate(12.5, 1.6)), 8 * 1024 * 1024, target - written)
            size = max(size, 4096)
            kind = index % 3
            if kind == 0:
                data = rng.randbytes(size)
            elif kind == 1:
                data = text_block(rng, size)
            else:
                data = run_block(rng, size)
            folder = "game%02d/data%d" % (index % 17, index % 5)
            archive.writestr("%s/file%05d.bin" % (folder, index), data)
            written += size
            index += 1
    print("%s: %d files, %d bytes uncompressed" % (out_path, index, written))


if __name__ == "__main__":
    main()
