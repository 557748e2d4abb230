// SPDX-License-Identifier: MIT
// CPicture, the holder of one picture of the person form, and the signature's
// whitening pass.
#pragma once

#include "platform/draw/device_context.h"
#include "platform/draw/picture.h"

#include <memory>
#include <vector>

namespace forms {

// Caption and texts of the picture errors (each text ends with a tab).
extern const char PICTURE_ERROR_CAPTION[];
extern const char PICTURE_NO_MEMORY[];
extern const char PICTURE_NOT_SUPPORTED[];

class CPicture {
public:
    CPicture() = default;
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Loads a picture from count bytes, replacing the one held. 0 when the bytes
    // could not be taken in or the loader lacks the picture interface; else 1, also
    // for bytes that are no picture (nothing is held then).
    int loadFromBytes(const unsigned char* bytes, int count);
    // The held picture stretched to fill rect: 1, or 0 without a device context, a
    // picture or a rendering.
    int draw(platform::DeviceContext* dc, const platform::Rect& rect);
    // The bytes the held picture saves itself as (a bitmap: a 24-bit BMP file);
    // empty without a picture or memory. Always 0.
    int saveToBytes(std::vector<unsigned char>& bytes);
    void release();
    bool holdsPicture() const { return picture_ != nullptr; }

private:
    std::unique_ptr<platform::Picture> picture_;
};

// Turns the signature's light pixels white: each pixel of a 24-bit uncompressed BMP
// whose packed value red << 16 | green << 8 | blue is at least 0xC0C0C0 becomes
// white. Pixels are taken row by row, the row padding skipped; the 54 header bytes
// and a file of another kind are left as they are.
void whitenSignature(std::vector<unsigned char>& bmp);

}  // namespace forms
