#!/usr/bin/python3
"""Reads the PDF417 symbol in a grey picture with libzxing (Debian's python3-zxing-cpp):
    read_pdf417.py WIDTH HEIGHT < PIXELS
PIXELS: WIDTH x HEIGHT bytes, rows from the top, 0 black. Prints the symbol's bytes in
hexadecimal, or exits with 1 when no symbol is read."""
import sys

import numpy
import zxingcpp

width, height = int(sys.argv[1]), int(sys.argv[2])
pixels = numpy.frombuffer(sys.stdin.buffer.read(), dtype=numpy.uint8).reshape(height, width)
result = zxingcpp.read_barcode(pixels, formats=zxingcpp.BarcodeFormat.PDF417, try_rotate=False)
if result is None or not result.valid:
    sys.exit(1)
print(result.bytes.hex())
