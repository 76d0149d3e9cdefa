#!/usr/bin/env python3
"""Draws the pictures of the default branding (splash, progress bar, logos)
as PNG files. Run from this folder to regenerate."""
import math
import struct
import zlib


def png(name, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    with open(name, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


TOP = (24, 58, 92, 255)
BOTTOM = (46, 110, 158, 255)
ACCENT = (120, 200, 235, 255)


def emblem(x, y, cx, cy, r):
    """A camera lens: ring, dark iris, light glint; None outside."""
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return None
    if d > r * 0.82:
        return (235, 242, 248, 255)
    if d > r * 0.55:
        return (30, 40, 52, 255)
    if math.hypot(x - (cx - r * 0.18), y - (cy - r * 0.18)) < r * 0.16:
        return (250, 250, 250, 255)
    return mix((60, 130, 180, 255), (20, 60, 100, 255), d / (r * 0.55))


def splash(x, y, w=460, h=210):
    e = emblem(x, y, 70, 70, 38)
    if e:
        return e
    if 67 <= x < 383 and 163 <= y < 172:
        return (14, 34, 54, 255)
    return mix(TOP, BOTTOM, y / (h - 1))


def bar(x, y, h=8):
    return mix(ACCENT, (60, 150, 200, 255), y / (h - 1))


def logo(white):
    def px(x, y):
        e = emblem(x, y, 20, 20, 18)
        if e is None:
            return (0, 0, 0, 0)
        if white and e[0] < 200:
            return (255, 255, 255, 200)
        return e
    return px


def main():
    png("splash_en.png", 460, 210, splash)
    png("splash_zh_CN.png", 460, 210, splash)
    png("progress_bar_left.png", 10, 8, bar)
    png("progress_bar_center.png", 5, 8, bar)
    png("progress_bar_right.png", 10, 8, bar)
    png("logo.png", 40, 40, logo(False))
    png("skinlogo.png", 40, 40, logo(True))
    png("login_logo.png", 80, 80, lambda x, y: emblem(x, y, 40, 40, 38) or (0, 0, 0, 0))


if __name__ == "__main__":
    main()
