// SPDX-License-Identifier: MIT
// Pictures through OleLoadPicture: what a load answers, and that the saved bytes are
// always a 24-bit BMP with its pixels at offset 54, whatever the picture was.
#include "platform/draw/picture.h"
#include "tests/forms/windows/host_cases.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

platform::LoadedPicture load(const std::string& bytes) {
    return platform::loadPicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(OlePicture, LoadAnswers) {
    EXPECT_EQ(load("not a picture").status, platform::PictureLoad::NotAPicture);
    EXPECT_EQ(load("").status, platform::PictureLoad::NotAPicture);
    const platform::LoadedPicture bmp = load(hostcase::redBmp());
    ASSERT_EQ(bmp.status, platform::PictureLoad::Loaded);
    ASSERT_NE(bmp.picture, nullptr);
    // 4 x 2 pixels, measured at the display's 96 dots per inch as the loader does.
    EXPECT_EQ(bmp.picture->widthHimetric(), MulDiv(4, 2540, 96));
    EXPECT_EQ(bmp.picture->heightHimetric(), MulDiv(2, 2540, 96));
}

TEST(OlePicture, SavesEveryPictureAs24BitBmp) {
    const std::string bmp = hostcase::stripedBmp(hostcase::SIGNATURE_COLUMNS);
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        uint32_t firstPixel;  // bytes 54..56 as B << 16 | G << 8 | R of the bottom-left pixel
    };
    const Case cases[] = {
        {"24-bit BMP", bmp, 20, 2, 0xC0C0C0},
        {"GIF", hostcase::stripedGif(hostcase::GIF_SIGNATURE_COLUMNS), 8, 2, 0xC8C8C8},
        {"JPEG", recordtest::photoJpeg(), 8, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::LoadedPicture loaded = load(c.bytes);
        ASSERT_EQ(loaded.status, platform::PictureLoad::Loaded);
        std::vector<uint8_t> saved;
        ASSERT_TRUE(loaded.picture->saveToBytes(saved));
        ASSERT_GE(saved.size(), 54u);
        EXPECT_EQ(saved[0], 'B');
        EXPECT_EQ(saved[1], 'M');
        EXPECT_EQ(le(saved, 10, 4), 54u);
        EXPECT_EQ(le(saved, 14, 4), 40u);
        EXPECT_EQ(int32_t(le(saved, 18, 4)), c.width);
        EXPECT_EQ(int32_t(le(saved, 22, 4)), c.height);
        EXPECT_EQ(le(saved, 28, 2), 24u);
        EXPECT_EQ(le(saved, 30, 4), 0u);
        EXPECT_EQ(saved.size(), 54u + size_t((c.width * 3 + 3) / 4 * 4) * c.height);
        if (c.firstPixel) {
            EXPECT_EQ(uint32_t(saved[54]) << 16 | saved[55] << 8 | saved[56], c.firstPixel);
        }
    }
    // A 24-bit BMP saves as the very bytes it was loaded from.
    std::vector<uint8_t> saved;
    ASSERT_TRUE(load(bmp).picture->saveToBytes(saved));
    EXPECT_TRUE(saved == std::vector<uint8_t>(bmp.begin(), bmp.end()));
}

TEST(OlePicture, PixelsOfAPicture) {
    const platform::LoadedPicture gif = load(hostcase::blueGif());
    ASSERT_EQ(gif.status, platform::PictureLoad::Loaded);
    platform::PixelImage image;
    ASSERT_TRUE(gif.picture->toPixels(image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.pixels.size(), 8u);
    for (uint32_t p : image.pixels) EXPECT_EQ(p, 0xFF0000FFu);
}

}  // namespace
