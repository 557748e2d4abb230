#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpora of the fuzz targets, tests/<folder>/corpus/<target>/: small
records, texts, pictures (BMP, JPEG, PNG, GIF, ICO), certificates, encrypted buffers,
registrar scripts and scanned pages with a symbol, each shaped as its target reads
its input.

Only the standard library is used; the JPEG coder and the example records come from
examples/make_examples.py. The output is the same at every run.
Run: python3 tests/make_fuzz_seeds.py           (rewrites the corpora)
     python3 tests/make_fuzz_seeds.py --check   (exit 1 when they differ from the committed ones)"""

import base64
import os
import random
import re
import struct
import sys
import zlib

TESTS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TESTS)
sys.path.insert(0, os.path.join(ROOT, "examples"))
import make_examples as ex  # noqa: E402

# ---------------------------------------------------------------- pictures


def canvas(width, height):
    """Light grey paper, a darker band and a stroke of ink: pixels on both sides of the
    signature's whitening threshold."""
    c = ex.Canvas(width, height, (0xD8, 0xD4, 0xCC))
    c.rect(0, height // 2, width, height, (0xB0, 0xBC, 0xC4))
    c.stroke([(1, 1), (width - 2, height - 2)], (0x20, 0x24, 0x46), 1)
    return c


def rgb_rows(c):
    return [[tuple(c.pixels[y * c.width + x]) for x in range(c.width)] for y in range(c.height)]


def bmp_file(info, palette, data, header_size=40):
    """A BMP file from an information header, a palette and the pixel data."""
    offset = 14 + header_size + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + info + palette + data


def bmp_info(width, height, bits, compression=0, size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, size, 2835, 2835, colours, 0)


def padded(row):
    return row + bytes(-len(row) % 4)


def bmp_rgb(c, bits, top_down=False):
    """24- or 32-bit BI_RGB, or 16-bit 5-5-5."""
    rows = rgb_rows(c)
    order = rows if top_down else rows[::-1]
    data = b""
    for row in order:
        if bits == 16:
            line = b"".join(struct.pack("<H", (r >> 3) << 10 | (g >> 3) << 5 | b >> 3) for r, g, b in row)
        else:
            line = b"".join(bytes((b, g, r)) + (b"\xFF" if bits == 32 else b"") for r, g, b in row)
        data += padded(line)
    height = -c.height if top_down else c.height
    return bmp_file(bmp_info(c.width, height, bits, 0, len(data)), b"", data)


def bmp_bitfields(c):
    """32-bit BI_BITFIELDS with the masks after the header."""
    data = b"".join(bytes((b, g, r, 0)) for row in rgb_rows(c)[::-1] for r, g, b in row)
    masks = struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)
    return bmp_file(bmp_info(c.width, c.height, 32, 3, len(data)), masks, data)


def quantised(c, levels):
    """The canvas in a palette of `levels` greys, as indexes, top row first."""
    rows = []
    for row in rgb_rows(c):
        rows.append([min(levels - 1, (r * 30 + g * 59 + b * 11) * levels // 25600) for r, g, b in row])
    palette = [round(i * 255 / (levels - 1)) for i in range(levels)]
    return rows, palette


def bmp_palette(c, bits):
    """1-, 4- or 8-bit indexed, bottom-up."""
    rows, grey = quantised(c, 1 << bits)
    palette = b"".join(bytes((v, v, v, 0)) for v in grey)
    data = b""
    for row in rows[::-1]:
        acc, n, line = 0, 0, bytearray()
        for index in row:
            acc, n = acc << bits | index, n + bits
            if n == 8:
                line.append(acc)
                acc, n = 0, 0
        if n:
            line.append(acc << (8 - n))
        data += padded(bytes(line))
    return bmp_file(bmp_info(c.width, c.height, bits, 0, len(data), len(grey)), palette, data)


def bmp_rle8(c):
    """8-bit run-length coded: runs, an absolute run, end of line, end of picture."""
    rows, grey = quantised(c, 256)
    palette = b"".join(bytes((v, v, v, 0)) for v in grey)
    data = bytearray()
    for y, row in enumerate(rows[::-1]):
        if y == 1 and len(row) >= 3:
            data += bytes((0, 3)) + bytes(row[:3]) + b"\x00"  # absolute run, padded to a word
            row = row[3:]
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            data += bytes((run, row[x]))
            x += run
        data += b"\x00\x00"
    data += b"\x00\x01"
    return bmp_file(bmp_info(c.width, c.height, 8, 1, len(data), 256), palette, bytes(data))


def bmp_core(c):
    """The OS/2 form: a 12-byte core header, 24-bit."""
    data = b"".join(padded(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in rgb_rows(c)[::-1])
    info = struct.pack("<IHHHH", 12, c.width, c.height, 1, 24)
    return bmp_file(info, b"", data, header_size=12)


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def png(width, height, colour_type, depth, rows, extra=b""):
    """rows: the bytes of each row without its filter byte; every row filtered with Sub
    or None in turn."""
    raw = bytearray()
    bpp = max(1, {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type] * depth // 8)
    for y, row in enumerate(rows):
        if y % 2:
            raw.append(1)
            raw += bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(len(row)))
        else:
            raw.append(0)
            raw += row
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra +
            png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def png_seeds(c):
    rows = rgb_rows(c)
    w, h = c.width, c.height
    out = {}
    out["rgb.png"] = png(w, h, 2, 8, [b"".join(bytes(p) for p in row) for row in rows])
    out["rgba.png"] = png(w, h, 6, 8, [b"".join(bytes(p) + bytes((x * 255 // max(1, w - 1),))
                                                for x, p in enumerate(row)) for row in rows])
    out["rgb16.png"] = png(w, h, 2, 16, [b"".join(struct.pack(">HHH", *(v * 257 for v in p)) for p in row)
                                         for row in rows])
    grey, levels = quantised(c, 256)
    out["grey.png"] = png(w, h, 0, 8, [bytes(row) for row in grey])
    out["grey-alpha.png"] = png(w, h, 4, 8, [b"".join(bytes((v, 255 - v)) for v in row) for row in grey])
    idx, pal = quantised(c, 4)
    packed = []
    for row in idx:
        line = bytearray((len(row) * 2 + 7) // 8)
        for x, v in enumerate(row):
            line[x // 4] |= v << (6 - 2 * (x % 4))
        packed.append(bytes(line))
    palette = png_chunk(b"PLTE", b"".join(bytes((v, v, v)) for v in pal)) + png_chunk(b"tRNS", b"\x00\xFF")
    out["palette-2bit-trns.png"] = png(w, h, 3, 2, packed, palette)
    return out


def gif_lzw(indexes, code_size):
    """Literal codes only, with a clear code often enough that the code width never
    grows: a valid stream that needs no dictionary here."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    width = code_size + 1
    codes = [clear]
    for k, v in enumerate(indexes):
        if k and k % ((1 << code_size) - 2) == 0:
            codes.append(clear)
        codes.append(v)
    codes.append(end)
    acc, n, out = 0, 0, bytearray()
    for code in codes:
        acc |= code << n
        n += width
        while n >= 8:
            out.append(acc & 255)
            acc >>= 8
            n -= 8
    if n:
        out.append(acc)
    blocks = b"".join(bytes((len(out[i:i + 255]),)) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))
    return bytes((code_size,)) + blocks + b"\x00"


def gif(c, version=b"89a", frames=1, transparent=False):
    idx, pal = quantised(c, 16)
    w, h = c.width, c.height
    out = b"GIF" + version + struct.pack("<HHBBB", w, h, 0xF3, 0, 0)  # global table of 16
    out += b"".join(bytes((v, v, v)) for v in pal)
    if frames > 1:
        out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in range(frames):
        if version == b"89a":
            flags = 0x04 | (1 if transparent else 0)
            out += b"\x21\xF9\x04" + bytes((flags,)) + struct.pack("<H", 10) + b"\x00\x00"
        pixels = [(v + f) % 16 for row in idx for v in row]
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + gif_lzw(pixels, 4)
    return out + b"\x3B"


def ico(c):
    """One 32-bit image: its BMP information header with the doubled height, the
    pixels and the mask."""
    rows = rgb_rows(c)
    xor = b"".join(bytes((b, g, r, 255)) for row in rows[::-1] for r, g, b in row)
    mask = padded(bytes((c.width + 7) // 8)) * c.height
    image = bmp_info(c.width, 2 * c.height, 32, 0, len(xor) + len(mask)) + xor + mask
    entry = struct.pack("<BBBBHHII", c.width, c.height, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def jpeg_grey_header(j):
    """The colour JPEG's header with its frame size changed: the loader is told one
    size and finds data for another."""
    at = j.index(b"\xFF\xC0")
    return j[:at + 5] + struct.pack(">HH", 3, 5) + j[at + 9:]


def claiming_beyond_file(bmp, at, value):
    """A BMP whose header claims a part far beyond the file (the platform's loader
    allocates what the header claims): reproducers of findings, kept as seeds so that
    the fuzz tests fail again if such a file is handed on (the fuzzer's malloc limit)."""
    return bmp[:at] + struct.pack("<I", value) + bmp[at + 4:]


def pictures():
    c = canvas(7, 5)  # rows of 21 bytes: the 24-bit rows have padding
    wide = canvas(33, 9)
    out = {
        "bmp24.bmp": ex.bmp24(c),
        "bmp24-top-down.bmp": bmp_rgb(c, 24, top_down=True),
        "bmp32.bmp": bmp_rgb(c, 32),
        "bmp16.bmp": bmp_rgb(c, 16),
        "bmp32-bitfields.bmp": bmp_bitfields(c),
        "bmp8.bmp": bmp_palette(c, 8),
        "bmp4.bmp": bmp_palette(wide, 4),
        "bmp1.bmp": bmp_palette(wide, 1),
        "bmp8-rle.bmp": bmp_rle8(wide),
        "bmp-core.bmp": bmp_core(c),
        "baseline.jpg": ex.jpeg(wide, 75),
        "small.jpg": ex.jpeg(c, 50),
        "size-mismatch.jpg": jpeg_grey_header(ex.jpeg(c, 50)),
        "truncated.jpg": ex.jpeg(wide, 75)[:200],
        "gif89a.gif": gif(c),
        "gif87a.gif": gif(wide, b"87a"),
        "gif-two-frames-transparent.gif": gif(c, frames=2, transparent=True),
        "icon.ico": ico(canvas(8, 8)),
        "found-bmp-header-size.bmp": claiming_beyond_file(ex.bmp24(c), 14, 0xADADADAD),
        "found-bmp-pixel-offset.bmp": claiming_beyond_file(ex.bmp24(c), 10, 0xB0000000),
        "found-bmp-palette-entries.bmp": claiming_beyond_file(bmp_palette(wide, 1), 46, 0xFFD8FF00),
    }
    out.update(png_seeds(c))
    return out

# ---------------------------------------------------------------- records


PART_SEPARATOR = b"\n--part--\n"  # as tests/forms/form_fuzz.cpp splits its input


def person_fields(short=False):
    fields = list(ex.PERSON)
    if short:
        fields = [f[:2] for f in fields]
    return ex.gbk("|".join(["groupMember"] + fields))


def group_fields():
    countries = "".join(",".join(entry) + "#" for entry in ex.COUNTRIES)
    return ex.gbk("|".join(["group"] + ex.GROUP) + "|" + countries)


def raw_records(pics):
    """Whole record texts, as a host sends them."""
    b64 = ex.b64
    tail = "$" + "|".join((b64(pics["small.jpg"]), b64(pics["bmp24.bmp"]), b64(pics["gif89a.gif"])))
    return {
        "person": "2|" + b64(person_fields()) + "|",
        "person-pictures": "2|" + b64(person_fields(short=True)) + "|" + tail,
        "group": "1|" + b64(group_fields()) + "|",
        "group-unread-text": "1|" + b64(group_fields()) + "|unread text",
        "person-lines": "2|" + base64.encodebytes(person_fields()).decode("ascii") + "|",
        "no-second-bar": "2|" + b64(person_fields())[:40],
        "dollar-first": "$" + b64(b"x") + "|" + b64(b"y"),
        "bad-countries": "1|" + b64(ex.gbk("group|" + "|" * 18 + "a,b#c#,#,,x")) + "|",
    }


def parse_seeds(pics):
    """record_parse_fuzz: byte 0 bit 0 set, the record as it is; clear, "type\\0fields\\0rest"
    with the fields coded by the target (byte 0's upper half: the line length)."""
    out = {}
    for name, text in raw_records(pics).items():
        out["raw-" + name] = b"\x01" + text.encode("ascii")
    out["coded-person"] = b"\x00" + b"2\x00" + person_fields() + b"\x00$" + ex.b64(b"p").encode() + b"|s|i"
    out["coded-group"] = b"\x40" + b"1\x00" + group_fields() + b"\x00"
    out["coded-gbk-bar"] = b"\x00" + b"2\x00" + ex.gbk("groupMember|") + b"\x81|\xB0|" * 13 + b"\x00"
    return out


def form_seeds(pics):
    """form_fuzz: the same raw records, and records built from parts."""
    out = {}
    for name, text in raw_records(pics).items():
        if name != "person-pictures":
            out["raw-" + name] = b"\x01" + text.encode("ascii")

    def built(flags, *parts):
        return bytes((flags,)) + PART_SEPARATOR.join(parts)

    out["person-photo-signature-card"] = built(0, b"2", person_fields(short=True), b"",
                                               pics["small.jpg"], pics["bmp24.bmp"], pics["rgb.png"])
    out["person-bmp-pictures"] = built(0x40, b"2", person_fields(short=True), b"",
                                       pics["bmp8.bmp"], pics["bmp32.bmp"], pics["bmp1.bmp"])
    out["person-gif-signature"] = built(0, b"2", person_fields(short=True), b"", b"", pics["gif89a.gif"], b"")
    out["person-no-pictures"] = built(0, b"2", person_fields())
    out["found-person-bmp-claims"] = built(0, b"2", person_fields(short=True), b"",
                                           pics["found-bmp-header-size.bmp"], pics["found-bmp-palette-entries.bmp"],
                                           pics["found-bmp-pixel-offset.bmp"])
    out["group-built"] = built(0x40, b"1", group_fields(), b"unread")
    long_value = ex.gbk("|".join(["groupMember"] + ["长" * 60] * 26))
    out["person-long-values"] = built(0, b"2", long_value)
    return out

# ---------------------------------------------------------------- texts


def encoder_seeds():
    """pdf417_encode_fuzzer: 13 header bytes (flags, rows, columns, level, shape ratio,
    row height, byte 12) and the text or codewords."""
    rnd = random.Random(15438)

    def header(flags=0, rows=0, columns=0, level=0, ratio=0.5, height=3.0, b12=0):
        return struct.pack("<BbbbffB", flags, rows, columns, level, ratio, height, b12)

    mixed = b"PDF417 mixed Text, digits 0123 and punctuation: (a+b)*c = 42; end."
    out = {
        "text-default": header() + mixed,
        "text-inverted": header(0x80) + mixed * 3,
        "lower-and-upper": header() + b"lower CASE then lower again and UPPER AGAIN",
        "numeric-long": header() + b"".join(str(rnd.randrange(10)).encode() for _ in range(300)),
        "numeric-short-runs": header() + b"12345678901234 AB 1234567890123456 cd 987654321098765432109876",
        "bytes": header() + bytes(rnd.randrange(256) for _ in range(120)),
        "bytes-six": header() + bytes(rnd.randrange(128, 256) for _ in range(12)),
        "gbk": header() + ex.gbk("因公护照申请表，江州市对外友好协会，王建华。") * 4,
        "keep-columns": header(0x02, 0, 5) + mixed,
        "keep-rows": header(0x04, 10) + mixed,
        "keep-grid": header(0x01, 30, 30) + mixed * 2,
        "min-level-8": header(0x10, 0, 0, 8) + mixed,
        "wide-ratio": header(0, 0, 0, 0, 20.0, 1.0) + mixed,
        "nan-ratio": header(0, 0, 0, 0, float("nan"), float("inf")) + mixed,
        "zero-terminated": header(0, 0, 0, 0, 0.5, 3.0, 0x01) + mixed + b"\x00tail",
        "given-codewords": header(0x40, 0, 0, 0, 0.5, 3.0, 0x06) + b"".join(
            struct.pack(">H", v) for v in [9, 900, 1, 2, 3, 4, 5, 6, 7]),
        "given-codewords-bad": header(0x40, 0, 0, 0, 0.5, 3.0, 0x01) + b"\x00\x05\xFF\xFF\x03\xA1",
        "near-capacity": header() + bytes(rnd.randrange(256) for _ in range(1100)),
        "record": header(0x80) + ("1|" + ex.b64(group_fields()) + "|").encode("ascii"),
    }
    return out


def code_image_seeds():
    """code_image_fuzz: the method's argument in UTF-16LE."""
    def u16(text):
        return text.encode("utf-16-le")

    plain = "0001|Tavelock|CCodeGene|2026-12-24"
    return {
        "ascii": u16(plain),
        "chinese": u16("因公团组信息表：江州市对外友好协会"),
        "base64": u16(base64.b64encode(plain.encode("ascii")).decode("ascii")),
        "base64-gbk": u16(base64.b64encode(ex.gbk("王建华 江州")).decode("ascii")),
        "long": u16("ABCdef0123456789,.;" * 40),
        "unpaired-surrogate": u16("ab") + b"\x00\xD8" + u16("cd"),
        "not-in-gbk": u16("emoji \U0001F600 and \u20AC"),
    }


def base64_seeds():
    data = bytes(range(256))
    flat = base64.b64encode(data)
    return {
        "flat": flat,
        "lines": base64.encodebytes(data),
        "crlf": flat[:76] + b"\r\n" + flat[76:152] + b"\r\n" + flat[152:],
        "padding": b"QQ==QUI=QUJD",
        "junk": b"$|QU\x80\xFFJD\x00ZA== \t!",
        "groups": b"A AB ABC ABCD",
    }

# ---------------------------------------------------------------- crypto and COM


def der(tag, content):
    n = len(content)
    if n < 0x80:
        length = bytes((n,))
    else:
        body = n.to_bytes((n.bit_length() + 7) // 8, "big")
        length = bytes((0x80 | len(body),)) + body
    return bytes((tag,)) + length + content


def der_seeds():
    fixture = os.path.join(TESTS, "crypto", "sign-fixture")
    out = {}
    for name in ("test-cert.der", "test-cert-zero.der"):
        with open(os.path.join(fixture, name), "rb") as f:
            out[name] = f.read()
    serial = der(0x02, b"\x00\x9F\x11\x22\x33\x44\x55\x66\x77\x88")
    tbs = der(0x30, der(0xA0, der(0x02, b"\x02")) + serial + der(0x30, der(0x06, b"\x2A\x86\x48\x86\xF7\x0D\x01\x01\x05")))
    out["minimal-certificate"] = der(0x30, tbs + der(0x30, b"") + der(0x03, b"\x00"))
    out["long-form-length"] = b"\x30\x82\x00\x05" + der(0x02, b"\x01\x02\x03")
    out["indefinite-length"] = b"\x30\x80\x02\x01\x01\x00\x00"
    out["nested"] = der(0x30, der(0x31, der(0x30, der(0x04, b"abc") + der(0x05, b""))))
    out["truncated"] = out["test-cert.der"][:60]
    return out


def decrypt_seeds():
    """fuzz_decrypt: the first 8 bytes are also a key. The buffers that openssl enciphered
    under the key "31415926" (tests/forms/windows/des_cases.txt) decipher and unpad."""
    out = {}
    with open(os.path.join(TESTS, "forms", "windows", "des_cases.txt")) as f:
        lines = [line.split() for line in f if line.strip() and not line.startswith("#")]
    for n, (plain, cipher) in enumerate(lines):
        out["key31415926-case%d" % n] = b"31415926" + bytes.fromhex(cipher)
    rnd = random.Random(46)
    for size in (7, 8, 9, 16, 24, 41):
        out["random-%d" % size] = bytes(rnd.randrange(256) for _ in range(size))
    return out


def registrar_seeds():
    guid = "{D1A5D2F3-5E7A-4B43-9C35-7A4E3C1B2A10}"
    with open(os.path.join(ROOT, "codeimage", "tavelock.rgs"), "rb") as f:
        rgs = f.read()
    named = rgs.replace(b"%CLSID%", guid.encode()).replace(b"%LIBID%", guid.encode())
    return {
        "tavelock.rgs": named,
        "tavelock-unresolved.rgs": rgs,
        "values": ("HKCU\n{\n  Software\n  {\n    'Key With ''Quotes''' = s 'x%%y'\n    {\n"
                   "      val Count = d 42\n      val Path = s '%MODULE%'\n      Sub = d '7'\n    }\n  }\n}\n").encode(),
        "roots": b"HKLM { NoRemove SOFTWARE { ForceRemove Harlune } } HKCR { a { b { c } } }",
        "errors": b"HKCR\n{\n  ForceRemove NoRemove x\n  Delete y\n  z = q 'unknown type'\n",
    }

# ---------------------------------------------------------------- scans


def codeword_patterns():
    """The three clusters' bar patterns, from the encoder's own table."""
    with open(os.path.join(ROOT, "pdf417", "codeword_patterns.cpp")) as f:
        text = f.read()
    clusters = re.findall(r"\{\s*// cluster \d(.*?)\}", text, re.S)
    return [[int(v, 16) for v in re.findall(r"0x[0-9A-F]+", c)] for c in clusters]


def ecc_codewords(data, level):
    """Reed-Solomon over GF(929): the remainder of data(x) x^k by the product of
    (x - 3^i), i = 1..k, negated."""
    k = 2 << level
    poly = [1]
    root = 1
    for _ in range(k):
        root = root * 3 % 929
        grown = [0] * (len(poly) + 1)
        for i, c in enumerate(poly):
            grown[i + 1] = (grown[i + 1] + c) % 929
            grown[i] = (grown[i] - root * c) % 929
        poly = grown
    e = [0] * k
    for d in data:
        t = (d + e[k - 1]) % 929
        for j in range(k - 1, 0, -1):
            e[j] = (e[j - 1] - t * poly[j]) % 929
        e[0] = (-t * poly[0]) % 929
    return [(-v) % 929 for v in reversed(e)]


def symbol_modules(data, columns=3, level=2):
    """A PDF417 symbol of the bytes (byte compaction), as rows of modules (1 black)."""
    patterns = codeword_patterns()
    cws = [924 if len(data) % 6 == 0 else 901]
    i = 0
    while len(data) - i >= 6:
        v, group = int.from_bytes(data[i:i + 6], "big"), []
        for _ in range(5):
            v, digit = divmod(v, 900)
            group.append(digit)
        cws += group[::-1]
        i += 6
    cws += list(data[i:])
    k = 2 << level
    rows = max(3, -(-(1 + len(cws) + k) // columns))
    total = rows * columns
    body = [total - k] + cws + [900] * (total - k - 1 - len(cws))
    stream = body + ecc_codewords(body, level)
    out = []
    for r in range(rows):
        cluster, base = r % 3, 30 * (r // 3)
        parts = (base + (rows - 1) // 3, base + 3 * level + (rows - 1) % 3, base + columns - 1)
        left, right = parts[cluster], parts[(cluster + 2) % 3]
        bars = [(0x1FEA8, 17), (patterns[cluster][left], 17)]
        bars += [(patterns[cluster][c], 17) for c in stream[r * columns:(r + 1) * columns]]
        bars += [(patterns[cluster][right], 17), (0x3FA29, 18)]
        out.append([(v >> (w - 1 - b)) & 1 for v, w in bars for b in range(w)])
    return out


def scan_image(modules, module=2, quiet=6, skew=0):
    """The symbol on white paper, 3 modules a row; each pixel row shifted right by
    its index / skew (a scan a little askew) when skew is given."""
    width = (len(modules[0]) + 2 * quiet) * module + (len(modules) * 3 * module // skew if skew else 0)
    blank = [255] * width
    rows = [list(blank) for _ in range(quiet * module)]
    for bits in modules:
        line = [255] * (quiet * module) + [v for b in bits for v in [0 if b else 255] * module]
        for _ in range(3 * module):
            shift = len(rows) // skew if skew else 0
            rows.append(([255] * shift + line + blank)[:width])
    rows += [list(blank) for _ in range(quiet * module)]
    return rows


def grey_canvas(rows):
    c = ex.Canvas(len(rows[0]), len(rows), (255, 255, 255))
    c.pixels = [[v, v, v] for row in rows for v in row]
    return c


def tiff_grey(rows):
    """Uncompressed 8-bit grey, one strip."""
    w, h = len(rows[0]), len(rows)
    data = b"".join(bytes(r) for r in rows)
    entries = [(256, 4, w), (257, 4, h), (258, 3, 8), (259, 3, 1), (262, 3, 1), (273, 4, 0),
               (277, 3, 1), (278, 4, h), (279, 4, len(data))]
    ifd_size = 2 + 12 * len(entries) + 4
    entries[5] = (273, 4, 8 + ifd_size)
    ifd = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
        for tag, kind, value in entries) + b"\x00\x00\x00\x00"
    return b"II*\x00" + struct.pack("<I", 8) + ifd + data


def pdf_grey(rows, dpi=50):
    """One page holding the picture at its own size when drawn at dpi."""
    w, h = len(rows[0]), len(rows)
    pw, ph = w * 72 / dpi, h * 72 / dpi
    image = zlib.compress(b"".join(bytes(r) for r in rows), 9)
    content = ("q %.2f 0 0 %.2f 0 0 cm /Im0 Do Q" % (pw, ph)).encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.2f %.2f] /Resources << /XObject << /Im0 4 0 R >> >> "
         "/Contents 5 0 R >>" % (pw, ph)).encode(),
        ("<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray /BitsPerComponent 8 "
         "/Filter /FlateDecode /Length %d >>\nstream\n" % (w, h, len(image))).encode() + image + b"\nendstream",
        ("<< /Length %d >>\nstream\n" % len(content)).encode() + content + b"\nendstream",
    ]
    out, offsets = b"%PDF-1.4\n", []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % o for o in offsets)
    return out + b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)


def scan_seeds():
    """scan_page_fuzz: scanned pages of small symbols, in every file kind the reader
    opens: a group record, a person record, and a text that is no record."""
    group = ("1|" + ex.b64(ex.gbk("group|T2026|||江州")) + "|").encode("ascii")
    person = ("2|" + ex.b64(ex.gbk("groupMember|2026|0317")) + "|").encode("ascii")
    page = scan_image(symbol_modules(group))
    out = {
        "group.png": png(len(page[0]), len(page), 0, 8, [bytes(r) for r in page]),
        "group.tif": tiff_grey(page),
        "group.pdf": pdf_grey(page),
        "group.gif": gif(grey_canvas(page)),
        "group.bmp": bmp_palette(grey_canvas(page), 8),
        "group.jpg": ex.jpeg(grey_canvas(page), 90),
    }
    askew = scan_image(symbol_modules(person), skew=24)
    out["person-askew.png"] = png(len(askew[0]), len(askew), 0, 8, [bytes(r) for r in askew])
    upside_down = [row[::-1] for row in scan_image(symbol_modules(b"no record, a plain text"))[::-1]]
    out["no-record-upside-down.png"] = png(len(upside_down[0]), len(upside_down), 0, 8,
                                           [bytes(r) for r in upside_down])
    blank = [[255] * 64 for _ in range(48)]
    out["no-symbol.png"] = png(64, 48, 0, 8, [bytes(r) for r in blank])
    return out

# ---------------------------------------------------------------- writing


def corpora():
    pics = pictures()
    return {
        os.path.join("pdf417", "corpus", "pdf417_encode_fuzzer"): encoder_seeds(),
        os.path.join("codeimage", "corpus", "code_image_fuzz"): code_image_seeds(),
        os.path.join("forms", "corpus", "record_parse_fuzz"): parse_seeds(pics),
        os.path.join("forms", "corpus", "record_base64_fuzz"): base64_seeds(),
        os.path.join("forms", "corpus", "picture_fuzz"): pics,
        os.path.join("forms", "corpus", "form_fuzz"): form_seeds(pics),
        os.path.join("crypto", "corpus", "fuzz_der"): der_seeds(),
        os.path.join("crypto", "corpus", "fuzz_decrypt"): decrypt_seeds(),
        os.path.join("platform", "com", "corpus", "registrar_script_fuzz"): registrar_seeds(),
        os.path.join("scan", "corpus", "scan_page_fuzz"): scan_seeds(),
    }


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for folder, seeds in corpora().items():
        path = os.path.join(TESTS, folder)
        present = set(os.listdir(path)) if os.path.isdir(path) else set()
        for name, data in seeds.items():
            file = os.path.join(path, name)
            current = None
            if name in present:
                with open(file, "rb") as f:
                    current = f.read()
            if current == data:
                continue
            stale.append(file)
            if not check:
                os.makedirs(path, exist_ok=True)
                with open(file, "wb") as f:
                    f.write(data)
        for name in sorted(present - set(seeds)):
            stale.append(os.path.join(path, name))
            if not check:
                os.remove(os.path.join(path, name))
    if check and stale:
        print("seed corpora differ from tests/make_fuzz_seeds.py's output:", *stale, sep="\n  ")
        return 1
    if not check:
        print("%d seed files written or removed" % len(stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
