// SPDX-License-Identifier: MIT
#include "pdf417/dib.h"

#include <cstring>

namespace pdf417 {

void writeBmpHeaders(uint8_t* out54, int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize) {
    const uint64_t pixelBytes = uint64_t(dibRowStride(width, bitCount)) * dibRows(height);
    std::memset(out54, 0, BMP_HEADERS_SIZE);
    out54[BMP_FILE_TYPE_AT] = 'B';
    out54[BMP_FILE_TYPE_AT + 1] = 'M';
    put32(out54 + BMP_FILE_SIZE_AT, uint32_t(BMP_HEADERS_SIZE + pixelBytes));
    put32(out54 + BMP_PIXEL_OFFSET_AT, BMP_HEADERS_SIZE);
    put32(out54 + BMP_INFO_SIZE_AT, BMP_INFO_HEADER_SIZE);
    put32(out54 + BMP_WIDTH_AT, uint32_t(width));
    put32(out54 + BMP_HEIGHT_AT, uint32_t(height));
    put16(out54 + BMP_PLANES_AT, 1);
    put16(out54 + BMP_BIT_COUNT_AT, bitCount);
    put32(out54 + BMP_COMPRESSION_AT, BMP_COMPRESSION_RGB);
    put32(out54 + BMP_IMAGE_SIZE_AT, imageSize);
}

bool readBmpHeaders(const uint8_t* file, size_t size, BmpHeaders& out) {
    if (size < size_t(BMP_HEADERS_SIZE) || file[BMP_FILE_TYPE_AT] != 'B' || file[BMP_FILE_TYPE_AT + 1] != 'M')
        return false;
    out.pixelOffset = get32(file + BMP_PIXEL_OFFSET_AT);
    out.infoSize = get32(file + BMP_INFO_SIZE_AT);
    out.width = int32_t(get32(file + BMP_WIDTH_AT));
    out.height = int32_t(get32(file + BMP_HEIGHT_AT));
    out.planes = get16(file + BMP_PLANES_AT);
    out.bitCount = get16(file + BMP_BIT_COUNT_AT);
    out.compression = get32(file + BMP_COMPRESSION_AT);
    return true;
}

}  // namespace pdf417
