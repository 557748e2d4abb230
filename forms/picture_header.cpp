// SPDX-License-Identifier: MIT
#include "forms/picture_header.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/draw/picture_limit.h"

namespace forms {
namespace {

uint32_t bigEndian16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t bigEndian32(const unsigned char* p) { return bigEndian16(p) << 16 | bigEndian16(p + 2); }
uint32_t littleEndian16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }

bool tooMany(int64_t width, int64_t height) {
    return width > 0 && height > 0 && !platform::pictureSizeAllowed(width, height);
}

// Markers with no length: start and end of image, restarts, and the temporary one.
bool standalone(unsigned char marker) {
    return marker == 0xD8 || marker == 0xD9 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Every start-of-frame marker (0xC0 to 0xCF but for the table markers C4, C8 and CC).
bool startOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool jpegClaimsTooMany(const unsigned char* b, size_t n) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return false;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // a fill byte
            ++i;
            continue;
        }
        if (standalone(marker)) {
            i += 2;
            continue;
        }
        const size_t length = bigEndian16(b + i + 2);
        if (startOfFrame(marker)) {
            if (i + 9 > n) return false;
            return tooMany(bigEndian16(b + i + 7), bigEndian16(b + i + 5));
        }
        if (marker == 0xDA || length < 2) return false;  // coded data before any frame
        i += 2 + length;
    }
    return false;
}

bool pngClaimsTooMany(const unsigned char* b, size_t n) {
    if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    return tooMany(bigEndian32(b + 16), bigEndian32(b + 20));
}

// The logical screen, then each image descriptor, stepping over colour tables,
// extensions and image data by their sizes.
bool gifClaimsTooMany(const unsigned char* b, size_t n) {
    if (n < 13) return false;
    if (tooMany(littleEndian16(b + 6), littleEndian16(b + 8))) return true;
    auto colourTable = [](unsigned char flags) { return flags & 0x80 ? size_t(3) << ((flags & 7) + 1) : 0; };
    auto skipBlocks = [&](size_t i) {
        while (i < n && b[i] != 0) i += 1 + size_t(b[i]);
        return i + 1;
    };
    size_t i = 13 + colourTable(b[10]);
    while (i < n) {
        if (b[i] == 0x21) {  // an extension: its label, then sub-blocks
            i = skipBlocks(i + 2);
        } else if (b[i] == 0x2C) {  // an image descriptor
            if (i + 10 > n) return false;
            if (tooMany(littleEndian16(b + i + 5), littleEndian16(b + i + 7))) return true;
            i = skipBlocks(i + 10 + colourTable(b[i + 9]) + 1);  // after the LZW code size
        } else {
            return false;  // the trailer, or bytes that are no GIF
        }
    }
    return false;
}

}  // namespace

bool pictureHeaderClaimsTooMany(const unsigned char* bytes, int count) {
    if (!bytes || count < 4) return false;
    const size_t n = size_t(count);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return jpegClaimsTooMany(bytes, n);
    if (n >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0) return pngClaimsTooMany(bytes, n);
    if (n >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        return gifClaimsTooMany(bytes, n);
    return false;
}

}  // namespace forms
