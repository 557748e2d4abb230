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
    const std::string junk = std::string("GIF89a\x01\x00\x01\x00", 10) + " but nothing more";  // a 1 x 1 screen
    EXPECT_EQ(loadPicture(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()).status, PictureLoad::NotAPicture);
    EXPECT_EQ(loadPicture(nullptr, 0).status, PictureLoad::NotAPicture);
    std::vector<uint8_t> header = made("png");
    header.resize(16);
    LoadedPicture cut = loadPicture(header.data(), header.size());
    EXPECT_EQ(cut.status, PictureLoad::NotAPicture);
    EXPECT_FALSE(cut.picture);
}

TEST(PictureLimit, CountsThePixels) {
    EXPECT_TRUE(pictureSizeAllowed(7071, 7071));  // 49,999,041
    EXPECT_FALSE(pictureSizeAllowed(7072, 7071));
    EXPECT_TRUE(pictureSizeAllowed(int64_t(MAX_PICTURE_PIXELS), 1));
    EXPECT_FALSE(pictureSizeAllowed(int64_t(MAX_PICTURE_PIXELS) + 1, 1));
    EXPECT_FALSE(pictureSizeAllowed(1, 0));
    EXPECT_FALSE(pictureSizeAllowed(-5, -5));
    EXPECT_FALSE(pictureSizeAllowed(int64_t(1) << 40, int64_t(1) << 40)) << "no overflow";
}

void putBe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * (bytes - 1 - i)));
}
void putLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// A small file of each format whose header claims width x height: the loader stops
// at the header, before it allocates a pixel.
std::vector<uint8_t> claiming(const std::string& type, uint32_t width, uint32_t height) {
    std::vector<uint8_t> f = made(type.c_str());
    if (type == "bmp") {
        putLe(f, 18, width, 4);
        putLe(f, 22, height, 4);
    } else if (type == "png") {  // IHDR's data at 16, its CRC over type and data at 29
        putBe(f, 16, width, 4);
        putBe(f, 20, height, 4);
        putBe(f, 29, crc32(&f[12], 17), 4);
    } else if (type == "jpeg") {  // the frame header: height, then width
        for (size_t i = 2; i + 9 < f.size(); ++i) {
            if (f[i] == 0xFF && f[i + 1] == 0xC0) {
                putBe(f, i + 5, height, 2);
                putBe(f, i + 7, width, 2);
                break;
            }
        }
    } else if (type == "tiff") {
        f.clear();  // a little-endian TIFF of one strip that claims the size
        const uint8_t head[] = {'I', 'I', 42, 0, 8, 0, 0, 0};
        f.assign(head, head + 8);
        const uint16_t tags[][2] = {{256, 4}, {257, 4}, {258, 3}, {259, 3}, {262, 3}, {273, 4}, {277, 3}, {278, 4}, {279, 4}};
        const uint32_t values[] = {width, height, 8, 1, 1, 200, 1, height, 1};
        f.resize(8 + 2 + 9 * 12 + 4 + 100, 0);
        putLe(f, 8, 9, 2);
        for (int i = 0; i < 9; ++i) {
            putLe(f, 10 + 12 * i, tags[i][0], 2);
            putLe(f, 12 + 12 * i, tags[i][1], 2);
            putLe(f, 14 + 12 * i, 1, 4);
            putLe(f, 18 + 12 * i, values[i], 4);
        }
    }
    return f;
}

TEST(PixbufPicture, APictureBeyondTheLimitIsRefusedFromItsHeader) {
    struct Claim {
        const char* type;
        uint32_t width, height;
    };
    for (const Claim& c : {Claim{"bmp", 20000, 20000}, Claim{"bmp", 50000001, 1}, Claim{"png", 20000, 20000},
                           Claim{"png", 32767, 32767}, Claim{"jpeg", 32767, 32767}, Claim{"jpeg", 7072, 7071},
                           Claim{"tiff", 20000, 20000}}) {
        const std::vector<uint8_t> file = claiming(c.type, c.width, c.height);
        LoadedPicture loaded = loadPicture(file.data(), file.size());
        EXPECT_EQ(loaded.status, PictureLoad::TooLarge) << c.type << " " << c.width << " x " << c.height;
        EXPECT_FALSE(loaded.picture);
    }
    // Under the limit the same header change gives a picture the loader reads (or not:
    // the pixels are missing), never a refusal for its size.
    const std::vector<uint8_t> small = claiming("bmp", 300, 200);
    EXPECT_NE(loadPicture(small.data(), small.size()).status, PictureLoad::TooLarge);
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
