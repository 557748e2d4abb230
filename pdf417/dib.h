// SPDX-License-Identifier: MIT
// The Windows device-independent bitmap and its BMP file, laid out once for every
// reader and writer in the tree: a 14-byte file header, a 40-byte information header
// (BITMAPINFOHEADER), no colour table, then rows padded to 4 bytes. All fields are
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pdf417 {

constexpr int BMP_FILE_HEADER_SIZE = 14;
constexpr int BMP_INFO_HEADER_SIZE = 40;
constexpr int BMP_HEADERS_SIZE = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE;
constexpr uint32_t BMP_COMPRESSION_RGB = 0;  // BI_RGB: uncompressed
// The older 12-byte information header (BITMAPCOREHEADER), with 16-bit sizes.
constexpr uint32_t BMP_CORE_HEADER_SIZE = 12;

// Where each header field lies, counted from the start of the file.
constexpr size_t BMP_FILE_TYPE_AT = 0;  // "BM"
constexpr size_t BMP_FILE_SIZE_AT = 2;
constexpr size_t BMP_RESERVED_AT = 6;  // two words, zero
constexpr size_t BMP_PIXEL_OFFSET_AT = 10;
constexpr size_t BMP_INFO_SIZE_AT = BMP_FILE_HEADER_SIZE;  // the information header begins here
constexpr size_t BMP_WIDTH_AT = 18;
constexpr size_t BMP_HEIGHT_AT = 22;  // positive: rows stored bottom-up
constexpr size_t BMP_PLANES_AT = 26;
constexpr size_t BMP_BIT_COUNT_AT = 28;
constexpr size_t BMP_COMPRESSION_AT = 30;
constexpr size_t BMP_IMAGE_SIZE_AT = 34;
constexpr size_t BMP_X_RESOLUTION_AT = 38;
constexpr size_t BMP_Y_RESOLUTION_AT = 42;
constexpr size_t BMP_COLOURS_USED_AT = 46;
constexpr size_t BMP_COLOURS_IMPORTANT_AT = 50;
constexpr size_t BMP_CORE_WIDTH_AT = 18;
constexpr size_t BMP_CORE_HEIGHT_AT = 20;

// Bytes of one stored row: width x bitCount bits raised to a multiple of 32.
constexpr int64_t dibRowStride(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

inline void put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

inline void put32(uint8_t* at, uint32_t v) {
    put16(at, v);
    put16(at + 2, v >> 16);
}

inline uint32_t get16(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8; }

inline uint32_t get32(const uint8_t* at) { return get16(at) | get16(at + 2) << 16; }

// The two headers of an uncompressed width x height picture with no colour table;
// the pixel rows follow at offset BMP_HEADERS_SIZE. imageSize may be 0 (BI_RGB).
void writeBmpHeaders(uint8_t* out54, int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize = 0);

// The fields of a BMP file's headers that its readers look at.
struct BmpHeaders {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t planes = 0;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
};

// The headers of a file of size bytes; false when it is shorter than the two headers
// or does not begin with "BM". The values are not checked.
bool readBmpHeaders(const uint8_t* file, size_t size, BmpHeaders& out);

// The number of stored rows of a height (negative: top-down).
constexpr uint64_t dibRows(int32_t height) { return height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height); }

}  // namespace pdf417
