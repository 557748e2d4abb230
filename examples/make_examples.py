#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the example records of examples/: a person record with its photo (JPEG),
signature (24-bit BMP on light grey paper) and identity-card copy (JPEG), and a group
record with several countries. Every person, unit and number in them is made up.

Only the standard library is used; the pictures are drawn and coded here.
Run: python3 examples/make_examples.py   (writes next to this script)"""

import base64
import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- pictures

class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.width and 0 <= y < self.height and alpha > 0:
            p = self.pixels[y * self.width + x]
            for i in range(3):
                p[i] = round(p[i] * (1 - alpha) + colour[i] * alpha)

    def ellipse(self, cx, cy, rx, ry, colour, shade=0.0):
        for y in range(max(0, int(cy - ry) - 1), min(self.height, int(cy + ry) + 2)):
            for x in range(max(0, int(cx - rx) - 1), min(self.width, int(cx + rx) + 2)):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    # A little light from the upper left gives the shape some depth.
                    k = 1.0 - shade * ((x - cx) / rx + (y - cy) / ry + 1.0) / 3.0
                    self.blend(x, y, [min(255, c * k) for c in colour], min(1.0, (1.0 - d) * 8))

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour, alpha)

    def stroke(self, points, colour, width):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
            for s in range(steps + 1):
                t = s / steps
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                for dy in range(-width, width + 1):
                    for dx in range(-width, width + 1):
                        d = math.hypot(dx, dy)
                        if d <= width:
                            self.blend(int(x + dx), int(y + dy), colour, min(1.0, (width - d + 0.5)))


def photo():
    """A head-and-shoulders portrait on a white background, 2 x 2.5 units."""
    c = Canvas(240, 300, (250, 250, 250))
    c.ellipse(120, 330, 120, 110, (40, 48, 70), 0.3)      # jacket
    c.rect(104, 200, 137, 245, (222, 180, 150))            # neck
    c.ellipse(120, 248, 30, 26, (245, 245, 245))           # collar
    c.ellipse(120, 250, 9, 34, (150, 30, 40))              # tie
    c.ellipse(120, 118, 70, 76, (30, 26, 24), 0.2)         # hair, behind the face
    c.ellipse(120, 148, 60, 74, (232, 190, 160), 0.25)     # face
    c.ellipse(120, 86, 58, 24, (30, 26, 24), 0.2)          # fringe
    c.ellipse(58, 146, 10, 18, (222, 178, 148))            # ears
    c.ellipse(182, 146, 10, 18, (222, 178, 148))
    for x in (96, 144):
        c.ellipse(x, 138, 11, 6, (255, 255, 255))          # eyes
        c.ellipse(x, 138, 5, 5, (50, 35, 30))
        c.rect(x - 14, 120, x + 14, 125, (40, 32, 28))      # brows
    c.ellipse(120, 165, 7, 14, (215, 170, 140))            # nose
    c.ellipse(120, 190, 20, 5, (180, 100, 95))             # mouth
    return c


def id_card_copy():
    """A grey photocopy of both sides of an identity card, with made-up content."""
    rng = random.Random(7)
    c = Canvas(520, 310, (236, 236, 236))
    for side, top in ((0, 12), (1, 162)):
        c.rect(20, top, 500, top + 136, (120, 120, 120))
        c.rect(22, top + 2, 498, top + 134, (214, 214, 214))
        if side == 0:
            c.rect(380, top + 18, 470, top + 118, (170, 170, 170))   # portrait
            c.ellipse(425, top + 58, 24, 30, (110, 110, 110))
            c.ellipse(425, top + 106, 36, 12, (90, 90, 90))
            lines = [(40, 90), (40, 150), (40, 220), (40, 260), (40, 300)]
        else:
            c.ellipse(70, top + 50, 30, 30, (140, 140, 140))       # emblem
            c.ellipse(70, top + 50, 20, 20, (200, 200, 200))
            lines = [(120, 330), (120, 360), (200, 420), (200, 420)]
        for i, (x0, x1) in enumerate(lines):
            y = top + 24 + i * 22
            for x in range(x0, x1, 9):          # printed characters, as blocks
                c.rect(x, y, x + 7, y + 9, (70, 70, 70), 0.9)
    for p in c.pixels:                           # copier noise
        n = rng.randint(-6, 6)
        for i in range(3):
            p[i] = max(0, min(255, p[i] + n))
    return c


def signature():
    """A signature in blue-black ink scanned on light grey paper (all of it lighter
    than 0xC0C0C0, so that it is whitened before printing)."""
    rng = random.Random(3)
    c = Canvas(380, 140, (214, 212, 208))
    for p in c.pixels:
        n = rng.randint(-5, 5)
        for i in range(3):
            p[i] += n
    ink = (30, 36, 70)
    # Three characters of a made-up name, written fast: loops and strokes.
    c.stroke([(30, 70), (60, 52), (90, 50), (80, 80), (55, 108), (95, 104)], ink, 2)
    c.stroke([(60, 30), (62, 120)], ink, 2)
    c.stroke([(130, 40), (170, 38), (150, 60), (125, 95), (175, 90), (190, 112)], ink, 2)
    c.stroke([(140, 70), (185, 64)], ink, 1)
    pts = [(215 + t * 1.4, 75 + 28 * math.sin(t / 9.0) - t * 0.15) for t in range(0, 110, 3)]
    c.stroke(pts, ink, 2)
    c.stroke([(240, 40), (250, 118)], ink, 1)
    c.stroke([(280, 110), (350, 104)], ink, 1)
    return c


def bmp24(c):
    stride = (c.width * 3 + 3) // 4 * 4
    rows = []
    for y in range(c.height - 1, -1, -1):
        row = bytearray()
        for x in range(c.width):
            r, g, b = c.pixels[y * c.width + x]
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return header + info + data


# A baseline JPEG coder (ITU T.81): 4:4:4 YCbCr, the standard tables of Annex K.
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
          60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
          29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
          121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66,
            99, 99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
    "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5"
    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a353637"
    "38393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3"
    "a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            byte = (self.acc >> (self.n - 8)) & 255
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.n -= 8

    def flush(self):
        if self.n:
            self.put(0x7F, 8 - self.n)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]


def dct(block):
    tmp = [[sum(block[y][x] * COS[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = sum(tmp[y][u] * COS[v][y] for y in range(8))
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def scaled(q, quality):
    f = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [max(1, min(255, (v * f + 50) // 100)) for v in q]


def jpeg(c, quality=85):
    lq, cq = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    tables = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA), lq),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), cq),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), cq)]
    planes = [[], [], []]
    for r, g, b in c.pixels:
        planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
        planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
        planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    bits, previous = BitWriter(), [0, 0, 0]

    def magnitude(v):
        n = abs(v).bit_length()
        return n, (v if v >= 0 else v + (1 << n) - 1)

    for by in range(0, c.height, 8):
        for bx in range(0, c.width, 8):
            for comp in range(3):
                dc_codes, ac_codes, q = tables[comp]
                block = [[planes[comp][min(by + y, c.height - 1) * c.width + min(bx + x, c.width - 1)]
                          for x in range(8)] for y in range(8)]
                coeffs = dct(block)
                zz = [int(round(coeffs[ZIGZAG[i]] / q[ZIGZAG[i]])) for i in range(64)]
                diff = zz[0] - previous[comp]
                previous[comp] = zz[0]
                n, v = magnitude(diff)
                bits.put(*dc_codes[n])
                if n:
                    bits.put(v, n)
                run = 0
                for k in range(1, 64):
                    if zz[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ac_codes[0xF0])
                        run -= 16
                    n, v = magnitude(zz[k])
                    bits.put(*ac_codes[(run << 4) | n])
                    bits.put(v, n)
                    run = 0
                if run:
                    bits.put(*ac_codes[0x00])
    bits.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    def dqt(index, q):
        return bytes([index]) + bytes(q[ZIGZAG[i]] for i in range(64))

    def dht(cls_index, table):
        counts, symbols = table
        return bytes([cls_index]) + bytes(counts) + bytes(symbols)

    out = b"\xFF\xD8"
    out += segment(0xE0, b"JFIF\x00\x01\x01\x01\x00\x60\x00\x60\x00\x00")
    out += segment(0xDB, dqt(0, lq) + dqt(1, cq))
    out += segment(0xC0, struct.pack(">BHHB", 8, c.height, c.width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0x00, DC_LUMA) + dht(0x10, AC_LUMA) + dht(0x01, DC_CHROMA) + dht(0x11, AC_CHROMA))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    return out + bytes(bits.out) + b"\xFF\xD9"


# ---------------------------------------------------------------- records

def b64(data):
    return base64.b64encode(data).decode("ascii")


def gbk(text):
    return text.encode("gbk")


PERSON = [
    "2026",                      # 1 serial prefix
    "0317",                      # 2 personnel serial number
    "A0317",                     # 3 (not printed)
    "江州市对外友好协会",          # 4 unit name
    "王",                        # 5 surname
    "建华",                      # 6 given name
    "WANG",                      # 7 surname in pinyin
    "JIANHUA",                   # 8 given name in pinyin
    "男",                        # 9 sex
    "居民身份证",                  # 10 kind of identity document
    "000000198503120000",        # 11 identity document number (a sample)
    "江州",                      # 12 place of birth
    "1985-03-12",                # 13 date of birth
    "江州市对外友好协会国际交流处",   # 14 employer
    "副处长",                     # 15 post
    "公务员",                     # 16 occupation category
    "江州市对外友好协会",           # 17 unit as named abroad
    "无",                        # 18 identity endorsement
    "副处长",                     # 19 title as named abroad
    "因公普通护照",                # 20 valid passport held, first part
    "SE0000317",                 # 21 and its number
    "PH2026122400317",           # 22 digital photo number
    "江外审〔2026〕第0317号",       # 23 approval and filing number
    "随团出访，参加友好城市交流活动。",  # 24 remarks
    "2026年12月24日",             # 25 date of filling in
    "汉族",                       # 26 ethnic group
]

GROUP = [
    "T2026-0042",                # 1 delegation serial number
    "",                          # 2 (not printed)
    "",                          # 3 (not printed)
    "江州市对外友好协会",          # 4 unit name
    "江外批〔2026〕128号",         # 5 approval document number
    "2026年12月10日",             # 6 date the approval was signed
    "江州市人民政府外事办公室",      # 7 dispatching department
    "王建华",                     # 8 leader
    "6",                         # 9 number of applicants
    "友好交流",                   # 10 kind of visit
    "出席友好城市签约仪式",         # 11 purpose of visit
    "否",                        # 12 dual crossing
    "江友协〔2026〕56号",          # 13 organising unit's approval number
    "无",                        # 14 remarks on the dual crossing
    "团组一行六人，往返均经江州国际机场，在外停留十二天。",  # 15 remarks
    "李敏",                       # 16 contact person
    "13800000000",               # 17 mobile phone (a sample)
    "2026年12月24日",             # 18 date of filling in
]
COUNTRIES = [("1", "FR", "法国"), ("2", "DE", "德国"), ("3", "IT", "意大利"), ("4", "ES", "西班牙")]


def main():
    person_payload = gbk("|".join(["groupMember"] + PERSON))
    pictures = [b64(jpeg(photo())), b64(bmp24(signature())), b64(jpeg(id_card_copy(), 80))]
    person = "2|" + b64(person_payload) + "|$" + "|".join(pictures)
    countries = "".join(",".join(entry) + "#" for entry in COUNTRIES)
    group_payload = gbk("|".join(["group"] + GROUP) + "|" + countries)
    group = "1|" + b64(group_payload) + "|"
    for name, text in (("person-record.txt", person), ("group-record.txt", group)):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(text.encode("ascii"))  # no line break: the whole file is the record
        print("wrote", os.path.join(HERE, name), len(text), "bytes")


if __name__ == "__main__":
    main()
