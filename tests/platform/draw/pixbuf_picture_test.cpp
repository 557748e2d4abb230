// SPDX-License-Identifier: MIT
// Pictures through gdk-pixbuf: the formats, the extent, the 24-bit BMP they save as.
#include "platform/draw/picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

constexpr int W = 30, H = 24;

// Bands of 8 rows: red at the top, green, blue at the bottom; the top-right pixel is
// transparent when the picture has alpha.
std::vector<uint8_t> made(const char* type, bool alpha = false) {
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, W, H);
    const int stride = gdk_pixbuf_get_rowstride(p), channels = gdk_pixbuf_get_n_channels(p);
    guchar* data = gdk_pixbuf_get_pixels(p);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            guchar* px = data + y * stride + x * channels;
            px[0] = y / 8 == 0 ? 255 : 0;
            px[1] = y / 8 == 1 ? 255 : 0;
            px[2] = y / 8 == 2 ? 255 : 0;
            if (alpha) px[3] = (x == W - 1 && y == 0) ? 0 : 255;
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    std::vector<uint8_t> out;
    if (gdk_pixbuf_save_to_buffer(p, &buffer, &size, type, nullptr, nullptr)) out.assign(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(p);
    return out;
}

int channelsNear(uint32_t argb, uint32_t want) {
    int worst = 0;
    for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(int(argb >> shift & 255) - int(want >> shift & 255)));
    return worst;
}

TEST(PixbufPicture, LoadsTheCommonFormatsEvenWithZerosBehind) {
    for (const char* type : {"png", "jpeg", "bmp", "tiff", "ico"}) {
        std::vector<uint8_t> file = made(type);
        ASSERT_FALSE(file.empty()) << type;
        file.insert(file.end(), 3, 0);  // what base64DecodedSize leaves behind the bytes
        LoadedPicture loaded = loadPicture(file.data(), file.size());
        ASSERT_EQ(loaded.status, PictureLoad::Loaded) << type;
        PixelImage pixels;
        ASSERT_TRUE(loaded.picture->toPixels(pixels));
        EXPECT_EQ(pixels.width, W) << type;
        EXPECT_EQ(pixels.height, H) << type;
        const int tolerance = std::string(type) == "jpeg" ? 40 : 0;
        EXPECT_LE(channelsNear(pixels.pixels[4 * W + 15], 0xFF0000), tolerance) << type;
        EXPECT_LE(channelsNear(pixels.pixels[12 * W + 15], 0x00FF00), tolerance) << type;
        EXPECT_LE(channelsNear(pixels.pixels[20 * W + 15], 0x0000FF), tolerance) << type;
        // A JPEG keeps its file for pages that embed it as it is.
        EXPECT_EQ(pixels.jpeg == file, std::string(type) == "jpeg") << type;
    }
}

TEST(PixbufPicture, AnythingElseIsNoPicture) {
    const std::string junk = "GIF89a but nothing more";
    EXPECT_EQ(loadPicture(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()).status, PictureLoad::NotAPicture);
    EXPECT_EQ(loadPicture(nullptr, 0).status, PictureLoad::NotAPicture);
    std::vector<uint8_t> header = made("png");
    header.resize(16);
    LoadedPicture cut = loadPicture(header.data(), header.size());
    EXPECT_EQ(cut.status, PictureLoad::NotAPicture);
    EXPECT_FALSE(cut.picture);
}

TEST(PixbufPicture, ExtentIsAtNinetySixDotsPerInch) {
    std::vector<uint8_t> file = made("png");
    LoadedPicture loaded = loadPicture(file.data(), file.size());
    ASSERT_TRUE(loaded.picture);
    EXPECT_EQ(loaded.picture->widthHimetric(), 794);  // 30 / 96 inch = 7.9375 mm
    EXPECT_EQ(loaded.picture->heightHimetric(), 635);
}

TEST(PixbufPicture, SavesAsA24BitBmpOnWhite) {
    std::vector<uint8_t> file = made("png", true);
    LoadedPicture loaded = loadPicture(file.data(), file.size());
    ASSERT_TRUE(loaded.picture);
    PixelImage pixels;
    ASSERT_TRUE(loaded.picture->toPixels(pixels));
    EXPECT_TRUE(pixels.alpha);
    EXPECT_EQ(pixels.pixels[W - 1] >> 24, 0u);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(loaded.picture->saveToBytes(bmp));
    const size_t stride = 92;  // 30 x 3 bytes, padded to 4
    ASSERT_EQ(bmp.size(), 54 + stride * H);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[10], 54);
    EXPECT_EQ(bmp[14], 40);
    EXPECT_EQ(bmp[18], W);
    EXPECT_EQ(bmp[22], H);  // positive: bottom-up
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(bmp[30], 0);
    auto at = [&](int x, int yFromTop) {
        const uint8_t* p = &bmp[54 + size_t(H - 1 - yFromTop) * stride + 3 * size_t(x)];
        return std::vector<uint8_t>(p, p + 3);
    };
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{0, 0, 255}));          // red, as blue green red
    EXPECT_EQ(at(W - 1, 0), (std::vector<uint8_t>{255, 255, 255}));  // transparent: the paper
    EXPECT_EQ(at(3, H - 1), (std::vector<uint8_t>{255, 0, 0}));      // blue
    EXPECT_EQ(bmp[54 + 90], 0) << "row padding";
    EXPECT_EQ(bmp[54 + 91], 0);

    LoadedPicture again = loadPicture(bmp.data(), bmp.size());
    ASSERT_TRUE(again.picture) << "the saved bytes load back";
}

}  // namespace
