// SPDX-License-Identifier: MIT
// libFuzzer target: picture bytes as a record's picture field brings them. The BMP
// header reader takes the bytes as they are; the forms' picture holder loads them as the
// signature's, draws them (on the recorder, which keeps their pixels), saves them as a
// BMP, which is whitened, loaded and drawn again. Every picture drawn is within the
// pixel limit.
#include "forms/picture.h"
#include "pdf417/dib.h"
#include "platform/draw/message_box.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_limit.h"
#include "platform/draw/record/recording_dc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr platform::Rect SIGNATURE_BOX{3200, 5120, 4155, 5475};

// Pictures above this many pixels are drawn but not taken further: each step below
// costs their size again, and beyond it only grows slower.
constexpr int64_t EXAMINED_PIXELS = 1 << 20;

void check(bool ok) {
    if (!ok) std::abort();
}

// The header reader reads only within the file (ASan) and takes what starts "BM" and
// holds both headers.
void checkBmpReader(const std::vector<uint8_t>& bytes) {
    pdf417::BmpHeaders headers;
    const bool read = pdf417::readBmpHeaders(bytes.data(), bytes.size(), headers);
    check(read == (bytes.size() >= size_t(pdf417::BMP_HEADERS_SIZE) && bytes[0] == 'B' && bytes[1] == 'M'));
}

// The saved file is a 24-bit bottom-up BMP of the picture's pixels, laid on white.
void checkSaved(const std::vector<uint8_t>& bmp, const platform::PixelImage& pixels) {
    pdf417::BmpHeaders headers;
    check(pdf417::readBmpHeaders(bmp.data(), bmp.size(), headers));
    check(headers.bitCount == 24 && headers.width == pixels.width && headers.height == pixels.height);
    check(headers.compression == pdf417::BMP_COMPRESSION_RGB && headers.pixelOffset == 54);
    const size_t stride = size_t(pdf417::dibRowStride(pixels.width, 24));
    check(bmp.size() == 54 + stride * size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = bmp.data() + 54 + size_t(pixels.height - 1 - y) * stride;
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t p = pixels.pixels[size_t(y) * pixels.width + x];
            if (p >> 24 != 255) continue;  // blended with the paper
            check(row[3 * x] == uint8_t(p) && row[3 * x + 1] == uint8_t(p >> 8) && row[3 * x + 2] == uint8_t(p >> 16));
        }
    }
}

// Whitening changes bytes only to 255, never the headers, and a second pass nothing.
void checkWhitened(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    check(after.size() == before.size());
    check(std::memcmp(after.data(), before.data(), 54) == 0);
    for (size_t i = 54; i < after.size(); ++i) check(after[i] == before[i] || after[i] == 255);
    std::vector<uint8_t> again = after;
    forms::whitenSignature(again);
    check(again == after);
}

// The picture the holder has, as the form draws it: its pixels (none when the decoder
// refuses a JPEG file that looked whole).
platform::PixelImage drawn(forms::CPicture& holder) {
    platform::RecordingDeviceContext dc;
    check(holder.draw(&dc, SIGNATURE_BOX) == 1);
    check(dc.calls().size() == 1 && dc.calls()[0].kind == "picture");
    return dc.calls()[0].pixels;
}

// The whitened file loads again with its own pixels.
void checkReloaded(const std::vector<uint8_t>& bmp, const platform::PixelImage& saved) {
    forms::CPicture holder;
    check(holder.loadFromBytes(bmp.data(), int(bmp.size())) == 1 && holder.holdsPicture());
    const platform::PixelImage pixels = drawn(holder);
    check(pixels.width == saved.width && pixels.height == saved.height);
    const size_t stride = size_t(pdf417::dibRowStride(pixels.width, 24));
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = bmp.data() + 54 + size_t(pixels.height - 1 - y) * stride;
        for (int x = 0; x < pixels.width; ++x) {
            const uint32_t p = pixels.pixels[size_t(y) * pixels.width + x];
            check(p >> 24 == 255);
            check(row[3 * x] == uint8_t(p) && row[3 * x + 1] == uint8_t(p >> 8) && row[3 * x + 2] == uint8_t(p >> 16));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setMessageSink([](const char*, const char*, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);  // exactly sized, for ASan
    checkBmpReader(bytes);

    // The signature's way: load, draw, save, whiten, load and draw again.
    forms::CPicture holder;
    if (holder.loadFromBytes(bytes.data(), int(bytes.size())) == 0 || !holder.holdsPicture()) return 0;
    const platform::PixelImage pixels = drawn(holder);
    if (pixels.pixels.empty()) return 0;  // a JPEG file its decoder refuses
    check(pixels.width > 0 && pixels.height > 0 && pixels.pixels.size() == size_t(pixels.width) * pixels.height);
    check(platform::pictureSizeAllowed(pixels.width, pixels.height));
    if (int64_t(pixels.width) * pixels.height > EXAMINED_PIXELS) return 0;

    std::vector<uint8_t> saved;
    holder.saveToBytes(saved);
    checkSaved(saved, pixels);
    std::vector<uint8_t> whitened = saved;
    forms::whitenSignature(whitened);
    checkWhitened(saved, whitened);
    checkReloaded(whitened, pixels);
    return 0;
}
