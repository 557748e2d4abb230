// SPDX-License-Identifier: MIT
// The person form's three pictures.
#include "forms/base64_decoder.h"
#include "forms/form_record.h"
#include "forms/picture.h"
#include "forms/picture_header.h"
#include "pdf417/dib.h"
#include "platform/draw/message_box.h"

#include <cstdint>

namespace forms {
namespace {

constexpr platform::Rect PHOTO_BOX{3150, 3970, 3950, 4880};
constexpr platform::Rect SIGNATURE_BOX{3200, 5120, 4155, 5475};
constexpr platform::Rect ID_CARD_COPY_BOX{610, 4280, 2700, 5530};

constexpr uint32_t LIGHT = 0xC0C0C0;

void pictureError(const char* text) { platform::showMessage(PICTURE_ERROR_CAPTION, text, true); }

// A BMP file whose header claims more pixels than may be decoded, or an information
// header, palette or pixel data beyond the end of the file (the platform's loader
// allocates what the header claims before it reads a pixel). The 12-byte core header
// has 16-bit sizes, the others 32-bit ones and the number of palette entries, of 4
// bytes each; the height is negative for top-down rows.
bool bmpTooLarge(const unsigned char* bytes, int count) {
    if (count < int(pdf417::BMP_HEIGHT_AT + 4) || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint64_t offset = pdf417::get32(bytes + pdf417::BMP_PIXEL_OFFSET_AT);
    const uint64_t infoSize = pdf417::get32(bytes + pdf417::BMP_INFO_SIZE_AT);
    const bool core = infoSize == pdf417::BMP_CORE_HEADER_SIZE;
    const bool hasColoursUsed = count >= pdf417::BMP_HEADERS_SIZE - 4;
    const uint64_t palette = !core && hasColoursUsed ? 4 * uint64_t(pdf417::get32(bytes + pdf417::BMP_COLOURS_USED_AT)) : 0;
    if (offset > uint64_t(count) || pdf417::BMP_FILE_HEADER_SIZE + infoSize + palette > uint64_t(count)) return true;
    const int64_t width = core ? int64_t(pdf417::get16(bytes + pdf417::BMP_CORE_WIDTH_AT))
                               : int64_t(int32_t(pdf417::get32(bytes + pdf417::BMP_WIDTH_AT)));
    const int64_t height = core ? int64_t(pdf417::get16(bytes + pdf417::BMP_CORE_HEIGHT_AT))
                                : int64_t(pdf417::dibRows(int32_t(pdf417::get32(bytes + pdf417::BMP_HEIGHT_AT))));
    return width > 0 && height > 0 && !platform::pictureSizeAllowed(width, height);
}

// The picture file in a base64 field: always base64DecodedSize(n) bytes, the zeros
// behind the decoded ones included.
std::vector<unsigned char> decodePicture(const GbkText& field) {
    const int n = int(field.length());
    std::vector<unsigned char> bytes(size_t(base64DecodedSize(n)) + 1, 0);
    base64Decode(field.c_str(), n, bytes.data());
    bytes.pop_back();
    return bytes;
}

void drawPicture(const GbkText& field, platform::DeviceContext* dc, const platform::Rect& box) {
    std::vector<unsigned char> bytes = decodePicture(field);
    CPicture picture;
    picture.loadFromBytes(bytes.data(), int(bytes.size()));
    picture.draw(dc, box);
}

void drawSignature(const GbkText& field, platform::DeviceContext* dc) {
    std::vector<unsigned char> bytes = decodePicture(field);
    CPicture picture;
    picture.loadFromBytes(bytes.data(), int(bytes.size()));
    if (!picture.holdsPicture()) return;
    std::vector<unsigned char> saved;
    picture.saveToBytes(saved);
    whitenSignature(saved);
    picture.loadFromBytes(saved.data(), int(saved.size()));
    picture.draw(dc, SIGNATURE_BOX);
}

}  // namespace

const char PICTURE_ERROR_CAPTION[] = "CPicture Error";
const char PICTURE_NO_MEMORY[] = "Can not allocate enough memory\t";
const char PICTURE_NOT_SUPPORTED[] = "IPicture interface is not supported\t";

CPicture::~CPicture() { release(); }

void CPicture::release() { picture_.reset(); }

int CPicture::loadFromBytes(const unsigned char* bytes, int count) {
    platform::LoadedPicture loaded;
    if (bmpTooLarge(bytes, count) || pictureHeaderClaimsTooMany(bytes, count)) loaded.status = platform::PictureLoad::TooLarge;
    else loaded = platform::loadPicture(bytes, count > 0 ? size_t(count) : 0);
    switch (loaded.status) {
    case platform::PictureLoad::OutOfMemory:
        pictureError(PICTURE_NO_MEMORY);
        return 0;
    case platform::PictureLoad::NoStream:
        return 0;
    case platform::PictureLoad::NotSupported:
        release();
        pictureError(PICTURE_NOT_SUPPORTED);
        return 0;
    case platform::PictureLoad::NotAPicture:
    case platform::PictureLoad::TooLarge:  // as a picture that cannot be loaded
        release();
        return 1;
    case platform::PictureLoad::Loaded:
        picture_ = std::move(loaded.picture);
        return 1;
    }
    return 0;
}

int CPicture::draw(platform::DeviceContext* dc, const platform::Rect& rect) {
    if (!dc || !picture_) return 0;
    if (!dc->drawPicture(*picture_, rect)) {
        pictureError(PICTURE_NO_MEMORY);
        return 0;
    }
    return 1;
}

int CPicture::saveToBytes(std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (picture_ && !picture_->saveToBytes(bytes)) {
        bytes.clear();
        pictureError(PICTURE_NO_MEMORY);
    }
    return 0;
}

void whitenSignature(std::vector<unsigned char>& bmp) {
    const size_t count = bmp.size();
    pdf417::BmpHeaders headers;
    if (count <= size_t(pdf417::BMP_HEADERS_SIZE) || !pdf417::readBmpHeaders(bmp.data(), count, headers)) return;
    if (headers.pixelOffset != pdf417::BMP_HEADERS_SIZE || headers.bitCount != 24 ||
        headers.compression != pdf417::BMP_COMPRESSION_RGB)
        return;
    const int32_t width = headers.width;
    if (width <= 0 || headers.height == 0) return;
    const uint64_t stride = uint64_t(pdf417::dibRowStride(width, 24));
    const uint64_t rows = pdf417::dibRows(headers.height);
    for (uint64_t row = 0; row < rows; ++row) {
        for (uint64_t x = 0; x < uint64_t(width); ++x) {
            const uint64_t i = pdf417::BMP_HEADERS_SIZE + row * stride + 3 * x;
            if (i + 2 >= count) return;
            const uint32_t packed = uint32_t(bmp[i + 2]) << 16 | uint32_t(bmp[i + 1]) << 8 | bmp[i];
            if (packed >= LIGHT) bmp[i] = bmp[i + 1] = bmp[i + 2] = 255;
        }
    }
}

int FormRecord::drawPictures(platform::DeviceContext* dc) const {
    if (!photoData.empty()) drawPicture(photoData, dc, PHOTO_BOX);
    if (!signatureData.empty()) drawSignature(signatureData, dc);
    if (!idCardCopyData.empty()) drawPicture(idCardCopyData, dc, ID_CARD_COPY_BOX);
    return 0;
}

}  // namespace forms
