#!/usr/bin/env python3
"""Writes the code page 936 (GBK) tables, taken from this machine's glibc iconv "CP936",
the conversion of the Linux build, and from platform/cp936_windows.txt, the units that
Windows's code page 936 encodes besides, so that every build converts every UTF-16
unit alike. Run by the build:

    scripts/gen-gbk-table.py platform/cp936_windows.txt OUT_DIR

writes OUT_DIR/gbk_table_data.cpp (the table of builds without iconv, WebAssembly) and
OUT_DIR/cp936_windows_data.cpp (those units and their codes, sorted). And once by hand,
from what WideCharToMultiByte(936) made of every unit under Wine (one "UUUU CODE" or
"UUUU -" line each; scripts/gen-cp936-windows.sh):

    scripts/gen-gbk-table.py --windows-extra DUMP.txt platform/cp936_windows.txt

The table lists, in byte order, what each code decodes to: first the 128 one-byte
codes 0x80 to 0xFF, then the two-byte codes, lead 0x81 to 0xFE, each with the trail
bytes 0x40 to 0x7E and 0x80 to 0xFE (190 slots). Bytes 0x00 to 0x7F are ASCII. A slot
is the byte 0 when the code is no character; otherwise an unsigned LEB128 number v >= 1,
and the slot's UTF-16 unit is the previous character's unit + 1 + zigzag^-1(v - 1)
(the first previous unit is 0). Neighbouring codes mostly hold neighbouring units,
so most slots take one byte. Then, to the end, the units that only Windows encodes:
pairs of LEB128 numbers, the unit less the previous one and zigzag(the code less the
previous code), both previous values starting at 0.
"""
import ctypes
import sys

SINGLE_CODES = range(0x80, 0x100)
LEAD_BYTES = range(0x81, 0xFF)
TRAIL_BYTES = [*range(0x40, 0x7F), *range(0x80, 0xFF)]

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def converter(to, source):
    cd = libc.iconv_open(to, source)
    if cd is None or cd == FAILED:
        sys.exit(f"gen-gbk-table: iconv has no {source.decode()} to {to.decode()}")

    def convert(data):
        """The whole of data converted, or None when iconv refuses any of it."""
        source_buffer = ctypes.create_string_buffer(data, len(data))
        target_buffer = ctypes.create_string_buffer(16)
        src = ctypes.c_char_p(ctypes.addressof(source_buffer))
        src_left = ctypes.c_size_t(len(data))
        dst = ctypes.c_char_p(ctypes.addressof(target_buffer))
        dst_left = ctypes.c_size_t(16)
        result = libc.iconv(cd, ctypes.byref(src), ctypes.byref(src_left), ctypes.byref(dst), ctypes.byref(dst_left))
        libc.iconv(cd, None, None, None, None)
        if result == FAILED or src_left.value:
            return None
        return target_buffer.raw[:16 - dst_left.value]

    return convert


def unit_of(utf16):
    if utf16 is None:
        return None
    if len(utf16) != 2:
        sys.exit(f"gen-gbk-table: a code decodes to {len(utf16) // 2} UTF-16 units")
    return int.from_bytes(utf16, "little")


def glibc_codes():
    """UTF-16 unit -> its code (bytes), for every unit glibc encodes."""
    encode = converter(b"CP936", b"UTF-16LE")
    codes = {}
    for unit in range(0x10000):
        code = encode(unit.to_bytes(2, "little"))
        if code is not None:
            codes[unit] = code
    return codes


def read_code_page():
    decode = converter(b"UTF-16LE", b"CP936")
    encode = converter(b"CP936", b"UTF-16LE")
    for b in range(0x80):
        if unit_of(decode(bytes([b]))) != b:
            sys.exit(f"gen-gbk-table: byte 0x{b:02X} is not ASCII")
    singles = [unit_of(decode(bytes([b]))) for b in SINGLE_CODES]
    doubles = [unit_of(decode(bytes([lead, trail]))) for lead in LEAD_BYTES for trail in TRAIL_BYTES]

    # The builds that use the table encode by inverting it; that is right only when
    # encoding is exactly the inverse of decoding, for every UTF-16 unit.
    codes = {}
    for b, unit in zip(SINGLE_CODES, singles):
        if unit is not None:
            codes[unit] = bytes([b])
    slots = ((bytes([lead, trail])) for lead in LEAD_BYTES for trail in TRAIL_BYTES)
    for code, unit in zip(slots, doubles):
        if unit is not None:
            if unit in codes:
                sys.exit(f"gen-gbk-table: U+{unit:04X} has two codes")
            codes[unit] = code
    for unit in range(0x80, 0x10000):
        if encode(unit.to_bytes(2, "little")) != codes.get(unit):
            sys.exit(f"gen-gbk-table: encoding U+{unit:04X} is not the inverse of decoding")
    return singles + doubles


def leb128(n, out):
    while n >= 0x80:
        out.append(n & 0x7F | 0x80)
        n >>= 7
    out.append(n)


def zigzag(n):
    return n << 1 if n >= 0 else (-n << 1) - 1


def delta_coded(units, extra):
    out = bytearray()
    previous = 0
    for unit in units:
        if unit is None:
            out.append(0)
            continue
        leb128(zigzag(unit - previous - 1) + 1, out)
        previous = unit
    previous_unit, previous_code = 0, 0
    for unit, code in extra:
        leb128(unit - previous_unit, out)
        leb128(zigzag(code - previous_code), out)
        previous_unit, previous_code = unit, code
    return bytes(out)


def windows_extra(dump_path, out_path):
    glibc = glibc_codes()
    extra = []
    with open(dump_path, encoding="ascii") as f:
        for line in f:
            unit_text, code_text = line.split()
            unit = int(unit_text, 16)
            code = None if code_text == "-" else bytes.fromhex(code_text)
            if unit in glibc and code != glibc[unit]:
                sys.exit(f"gen-gbk-table: Windows encodes U+{unit:04X} otherwise than glibc")
            if unit not in glibc and code is not None:
                extra.append((unit, code))
    with open(out_path, "w", encoding="ascii") as f:
        f.write("# The UTF-16 units that Windows's code page 936 encodes (WideCharToMultiByte, no\n"
                "# flags: best-fit characters, the user-defined area) and glibc iconv's CP936 does\n"
                "# not, with their codes, as Wine converts them. Made by scripts/gen-cp936-windows.sh.\n")
        for unit, code in extra:
            f.write(f"{unit:04X} {code.hex().upper()}\n")


def read_windows_extra(path):
    extra = []
    with open(path, encoding="ascii") as f:
        for line in f:
            if not line.startswith("#"):
                unit_text, code_text = line.split()
                extra.append((int(unit_text, 16), int(code_text, 16)))
    if [u for u, _ in extra] != sorted({u for u, _ in extra}) or any(u < 0x80 or c == 0 for u, c in extra):
        sys.exit(f"gen-gbk-table: {path} is not sorted by unit, or names ASCII")
    return extra


def c_array(type_name, name, values):
    lines = [", ".join(str(v) for v in values[i:i + 16]) for i in range(0, len(values), 16)]
    body = ",\n    ".join(lines)
    return f"extern const {type_name} {name}[] = {{\n    {body}}};\n"


def write_source(path, header, arrays):
    with open(path, "w", encoding="ascii") as f:
        f.write(f"""// SPDX-License-Identifier: MIT
// Generated by scripts/gen-gbk-table.py; do not edit.
#include "{header}"

namespace platform {{

{arrays}
}}  // namespace platform
""")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--windows-extra":
        windows_extra(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    extra = read_windows_extra(sys.argv[1])
    units = read_code_page()
    decodable = {u for u in units if u is not None}
    if any(u in decodable for u, _ in extra):
        sys.exit("gen-gbk-table: a unit of the Windows list has a code in glibc")
    data = delta_coded(units, extra)
    write_source(f"{sys.argv[2]}/gbk_table_data.cpp", "platform/gbk_table.h",
                 c_array("unsigned char", "GBK_DELTAS", list(data)) +
                 "extern const std::size_t GBK_DELTAS_SIZE = sizeof GBK_DELTAS;\n")
    write_source(f"{sys.argv[2]}/cp936_windows_data.cpp", "platform/cp936_windows.h",
                 c_array("uint16_t", "CP936_WINDOWS_UNITS", [u for u, _ in extra]) +
                 c_array("uint16_t", "CP936_WINDOWS_CODES", [c for _, c in extra]) +
                 "extern const std::size_t CP936_WINDOWS_SIZE = sizeof CP936_WINDOWS_UNITS / sizeof *CP936_WINDOWS_UNITS;\n")


main()
