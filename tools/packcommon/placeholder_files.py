"""The writers the placeholder pack scripts share: a flat-colour PNG, a strip of cells each flat or
a frame open in the middle, and a file under bundle/res."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "res")


def png(w, h, rgba):
    return png_rows(w, h, [bytes(rgba) * w] * h)


def strip(cell, looks):
    """One row of cells, cell = (w, h); each look is (rgba, ring): a flat box when ring is 0, else a
    frame `ring` pixels wide around a transparent middle (a mark that is drawn over content)."""
    w, h = cell
    rows = []
    for y in range(h):
        row = b""
        for rgba, ring in looks:
            if ring == 0 or y < ring or y >= h - ring:
                row += bytes(rgba) * w
            else:
                row += bytes(rgba) * ring + bytes(4) * (w - 2 * ring) + bytes(rgba) * ring
        rows.append(row)
    return png_rows(w * len(looks), h, rows)


def png_rows(w, h, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(rel, data, out=OUT):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)
