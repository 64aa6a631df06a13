"""The writers the placeholder pack scripts share: a flat-colour PNG, a strip of cells each flat, a
frame open in the middle or a drawn look (a plate with its edge, a tick, a character), and a file
under bundle/res."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "res")


def png(w, h, rgba):
    return png_rows(w, h, [bytes(rgba) * w] * h)


def strip(cell, looks):
    """One row of cells, cell = (w, h); each look is (rgba, ring): a flat box when ring is 0, else a
    frame `ring` pixels wide around a transparent middle (a mark that is drawn over content); or a
    look() for a drawn cell."""
    w, h = cell
    cells = [drawn(w, h, k) if isinstance(k, dict) else flat_or_ring(w, h, *k) for k in looks]
    return png_rows(w * len(looks), h, [b"".join(bytes(c[y]) for c in cells) for y in range(h)])


def flat_or_ring(w, h, rgba, ring):
    rows = []
    for y in range(h):
        if ring == 0 or y < ring or y >= h - ring:
            rows.append(bytes(rgba) * w)
        else:
            rows.append(bytes(rgba) * ring + bytes(4) * (w - 2 * ring) + bytes(rgba) * ring)
    return rows


def look(fill, edge=None, edge_width=3, tick=None, glyph=None, ink=(255, 255, 255, 255)):
    """A drawn cell: `fill` (None for transparent), an `edge` of that colour round it, a check mark in
    `tick`'s colour, a word of glyphs.GLYPHS in `ink` over the middle."""
    return {"fill": fill, "edge": edge, "edge_width": edge_width, "tick": tick, "glyph": glyph, "ink": ink}


def drawn(w, h, k):
    px = [bytearray(bytes(k["fill"] or (0, 0, 0, 0)) * w) for _ in range(h)]

    def blend(x, y, rgba, cover):
        if not (0 <= x < w and 0 <= y < h) or cover <= 0:
            return
        a = rgba[3] * cover // 255
        row, i = px[y], 4 * x
        da = row[i + 3]
        out = a + da * (255 - a) // 255
        if out == 0:
            return
        for c in range(3):
            row[i + c] = (rgba[c] * a * 255 + row[i + c] * da * (255 - a)) // (out * 255)
        row[i + 3] = out

    if k["edge"]:
        t = k["edge_width"]
        for y in range(h):
            for x in range(w):
                if x < t or y < t or x >= w - t or y >= h - t:
                    blend(x, y, k["edge"], 255)
    if k["tick"]:
        # Two strokes: down from the left third to the foot, then up to the upper right.
        t = max(2, min(w, h) // 8)
        foot = (w * 2 // 5, h * 3 // 4)
        for (x0, y0), (x1, y1) in (((w // 6, h // 2), foot), (foot, (w * 5 // 6, h // 5))):
            steps = max(abs(x1 - x0), abs(y1 - y0))
            for s in range(steps + 1):
                cx, cy = x0 + (x1 - x0) * s // steps, y0 + (y1 - y0) * s // steps
                for dy in range(-t // 2, t - t // 2):
                    for dx in range(-t // 2, t - t // 2):
                        blend(cx + dx, cy + dy, k["tick"], 255)
    if k["glyph"]:
        import glyphs
        mask = glyphs.rows(k["glyph"])
        gh, gw = len(mask), len(mask[0])
        scale = min(w * 0.7 / gw, h * 0.7 / gh)
        sw, sh = int(gw * scale), int(gh * scale)
        x0, y0 = (w - sw) // 2, (h - sh) // 2
        for y in range(sh):
            for x in range(sw):
                cover = mask[int(y / scale)][int(x / scale)]
                blend(x0 + x + 1, y0 + y + 1, (0, 0, 0, 255), cover * 3 // 4)  # a shadow
        for y in range(sh):
            for x in range(sw):
                blend(x0 + x, y0 + y, k["ink"], mask[int(y / scale)][int(x / scale)])
    return px


def side_by_side(pictures):
    """One picture of PNG pictures of their cell sizes, [((w, h), png)], laid left to right along the
    top edge (a sheet of frames of more than one size); transparent below the lower ones."""
    h = max(c[1] for c, _ in pictures)
    decoded = []
    for (cw, ch), data in pictures:
        raw = zlib.decompress(data[data.index(b"IDAT") + 4:])
        rows = [raw[y * (cw * 4 + 1) + 1:(y + 1) * (cw * 4 + 1)] for y in range(ch)]
        decoded.append((cw, rows + [bytes(4 * cw)] * (h - ch)))
    return png_rows(sum(cw for cw, _ in decoded), h, [b"".join(rows[y] for _, rows in decoded) for y in range(h)])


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


def drawn_png(w, h, k):
    """A picture file of one drawn look."""
    return png_rows(w, h, [bytes(r) for r in drawn(w, h, k)])


def cell_look(k):
    """A sheet script's frame look: a look() as it is, a bare colour as a flat box."""
    return k if isinstance(k, dict) else (k, 0)


# The currencies' icons, the same in every sheet: each in its metal with its character.
YUANBAO_LOOK = look((230, 186, 40, 255), edge=(150, 110, 20, 255), glyph="元", ink=(110, 50, 10, 255))
SILVER_LOOK = look((200, 202, 214, 255), edge=(120, 122, 140, 255), glyph="银", ink=(40, 44, 70, 255))
