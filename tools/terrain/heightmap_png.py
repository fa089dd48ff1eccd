"""Reads and writes 16-bit grey PNG height maps with the standard library
only (the map tools run on a bare Python)."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write(width, height, samples):
    """PNG bytes of width x height samples (0..65535), rows top first."""
    rows = bytearray()
    for j in range(height):
        rows.append(2)  # "up" filter: neighbouring rows are alike, so it packs well
        row = samples[j * width:(j + 1) * width]
        above = samples[(j - 1) * width:j * width] if j else [0] * width
        for v, u in zip(row, above):
            hi = ((v >> 8) - (u >> 8)) & 0xFF
            lo = ((v & 0xFF) - (u & 0xFF)) & 0xFF
            rows += bytes((hi, lo))
    ihdr = struct.pack(">IIBBBBB", width, height, 16, 0, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + _chunk(b"IEND", b"")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    """(width, height, samples) of a 16-bit grey, non-interlaced PNG file."""
    data = path.read_bytes()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    at, idat, ihdr = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = ihdr
    if depth != 16 or colour != 0 or interlace:
        raise ValueError(f"{path}: not a 16-bit grey non-interlaced PNG")
    raw = zlib.decompress(idat)
    stride = width * 2
    prev = bytearray(stride)
    samples = []
    for j in range(height):
        kind = raw[j * (stride + 1)]
        line = bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for k in range(stride):
            a = line[k - 2] if k >= 2 else 0
            b = prev[k]
            c = prev[k - 2] if k >= 2 else 0
            if kind == 1:
                line[k] = (line[k] + a) & 0xFF
            elif kind == 2:
                line[k] = (line[k] + b) & 0xFF
            elif kind == 3:
                line[k] = (line[k] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                line[k] = (line[k] + _paeth(a, b, c)) & 0xFF
        samples += [line[k] << 8 | line[k + 1] for k in range(0, stride, 2)]
        prev = line
    return width, height, samples
