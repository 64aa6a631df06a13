#!/usr/bin/env python3
"""Writes glyphs.py: the coverage masks of the few words the placeholder pictures carry (the
currency icons' marks, the older screens' tab captions, the discount badges' figures, the peerage
ranks' numbers, the guild sciences' names), drawn once from the bundled font through the system's
SDL2_ttf, so that the pack scripts draw them without a font library of their own (run from the
source tree and commit what it writes; the pack scripts never run it):

  tools/packcommon/make_glyphs.py"""
import base64
import ctypes
import os
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.join(HERE, "..", "..", "bundle", "res", "font", "simhei.ttf")
SIZE = 40
# The currencies' marks.
WORDS = ["银", "元"]
# The older screens' tab captions, one per tab picture (tools/legacypack).
WORDS += ["道具列表", "道具出售", "装备列表", "装备强化", "装备洗炼", "装备分解", "装备碎片", "好友列表", "好友邀请",
          "武将列表", "武将升级", "武将觉醒", "武将技能", "武将重生", "碎片列表", "武将碎化", "武将图鉴", "武将招募",
          "职业强化", "签到", "首充礼包", "各种活动", "全部邮件", "好友邮件", "系统邮件", "商店", "充值", "VIP",
          "普通任务", "日常任务", "成就任务"]
# The exchange shop's discount badges (tools/ronglianpack) and the recharge rows' double badge
# (tools/market2pack).
WORDS += ["1折", "5折", "8折", "双倍"]
# The peerage ranks' numbers (tools/mainpagepack).
WORDS += [str(n) for n in range(52)]
# The guild sciences, by the first two characters of their names (tools/guildpack).
WORDS += ["生命", "攻击", "物抗", "法抗", "闪避", "命中", "暴击", "暴伤", "技能", "财源", "奇珍", "军需"]


class Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def masks():
    ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    ttf.TTF_OpenFont.restype = ctypes.c_void_p
    ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
    ttf.TTF_RenderUTF8_Blended.restype = ctypes.POINTER(Surface)
    ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, Color]
    sdl.SDL_ConvertSurfaceFormat.restype = ctypes.POINTER(Surface)
    sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.POINTER(Surface), ctypes.c_uint32, ctypes.c_uint32]
    if ttf.TTF_Init() != 0:
        raise SystemExit("SDL2_ttf did not start")
    font = ttf.TTF_OpenFont(FONT.encode(), SIZE)
    if not font:
        raise SystemExit(FONT + ": cannot be opened as a font")
    rgba32 = 0x16762004  # SDL_PIXELFORMAT_RGBA32 on a little-endian machine
    out = {}
    for ch in WORDS:
        s = sdl.SDL_ConvertSurfaceFormat(ttf.TTF_RenderUTF8_Blended(font, ch.encode(), Color(255, 255, 255, 255)),
                                         rgba32, 0).contents
        data = ctypes.string_at(s.pixels, s.pitch * s.h)
        rows = [bytes(data[y * s.pitch + x * 4 + 3] for x in range(s.w)).hex() for y in range(s.h)]
        # Only the rows and columns the glyph inks.
        inked = [y for y, r in enumerate(rows) if r.strip("0")]
        cols = [x for x in range(s.w) if any(rows[y][2 * x:2 * x + 2] != "00" for y in inked)]
        out[ch] = [rows[y][2 * cols[0]:2 * cols[-1] + 2] for y in range(inked[0], inked[-1] + 1)]
    return out


def main():
    lines = ['"""Coverage masks of the words the placeholder pictures carry, written by make_glyphs.py from the',
             "bundled font at %d px: each its width and its rows from the top (one byte a pixel), compressed and" % SIZE,
             'in base64; rows() gives the rows."""', "import base64", "import zlib", "", "",
             "def rows(word):", "    width, data = GLYPHS[word]", "    mask = zlib.decompress(base64.b64decode(data))",
             "    return [mask[i:i + width] for i in range(0, len(mask), width)]", "", "", "GLYPHS = {"]
    for ch, rows in masks().items():
        mask = b"".join(bytes.fromhex(r) for r in rows)
        lines.append("    %r: (%d, \"%s\")," % (ch, len(rows[0]) // 2, base64.b64encode(zlib.compress(mask, 9)).decode()))
    lines.append("}")
    with open(os.path.join(HERE, "glyphs.py"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
