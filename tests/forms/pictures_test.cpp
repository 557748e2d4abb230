// SPDX-License-Identifier: MIT
// The person form's pictures and the signature's whitening pass.
#include "forms/form_record.h"
#include "forms/picture.h"
#include "forms/picture_header.h"
#include "tests/forms/drawing_test_support.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using drawtest::callsOf;
using Bytes = std::vector<unsigned char>;

// A 24-bit bottom-up BMP of `width` pixels per row; rows are given top row first, as
// pixel byte triples (blue, green, red); the padding of each row is filled with `pad`.
Bytes bmp24(int width, const std::vector<std::vector<unsigned char>>& rowsTopFirst, unsigned char pad = 0) {
    const int height = int(rowsTopFirst.size());
    const int stride = (width * 3 + 3) / 4 * 4;
    Bytes b(54, 0);
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(54 + stride * height), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = height - 1; y >= 0; --y) {
        b.insert(b.end(), rowsTopFirst[y].begin(), rowsTopFirst[y].end());
        b.insert(b.end(), size_t(stride - width * 3), pad);
    }
    return b;
}

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(Whitening, TestsThePackedColourValue) {
    struct Pixel {
        unsigned char stored[3];  // blue, green, red as the file stores them
        bool whitened;
    };
    const Pixel pixels[] = {
        {{0xC0, 0xC0, 0xC0}, true},   // exactly 0xC0C0C0
        {{0xBF, 0xFF, 0xFF}, true},   // 0xFFFFBF
        {{0x00, 0x00, 0xC1}, true},   // 0xC10000: red alone decides
        {{0xFF, 0xFF, 0xBF}, false},  // 0xBFFFFF
        {{0xBF, 0xBF, 0xBF}, false},
        {{0x20, 0x24, 0x46}, false},  // ink
    };
    std::vector<unsigned char> row;
    for (const Pixel& p : pixels) row.insert(row.end(), p.stored, p.stored + 3);
    Bytes bmp = bmp24(6, {row});
    const Bytes header(bmp.begin(), bmp.begin() + 54);
    forms::whitenSignature(bmp);
    EXPECT_EQ(Bytes(bmp.begin(), bmp.begin() + 54), header) << "the headers are never changed";
    for (size_t k = 0; k < 6; ++k) {
        const unsigned char* got = &bmp[54 + 3 * k];
        if (pixels[k].whitened) {
            EXPECT_TRUE(got[0] == 255 && got[1] == 255 && got[2] == 255) << "pixel " << k;
        } else {
            EXPECT_EQ(std::memcmp(got, pixels[k].stored, 3), 0) << "pixel " << k;
        }
    }
}

// Rows of one pixel have a byte of padding: grouping the bytes straight through would
// leave the second row's grey pixel as it is and whiten bytes that belong to no pixel.
TEST(Whitening, StepsThroughPixelsRowByRowAndSkipsThePadding) {
    Bytes bmp = bmp24(1, {{0xC8, 0xC8, 0xC8}, {0x00, 0x00, 0x00}, {0xD0, 0xD0, 0xD0}}, 0xC0);
    forms::whitenSignature(bmp);
    // Stored bottom-up: row 2, row 1, row 0, each 3 pixel bytes and one pad byte.
    const Bytes pixels(bmp.begin() + 54, bmp.end());
    EXPECT_EQ(pixels, (Bytes{0xFF, 0xFF, 0xFF, 0xC0, 0x00, 0x00, 0x00, 0xC0, 0xFF, 0xFF, 0xFF, 0xC0}));
}

TEST(Whitening, LeavesShortFilesAndOtherBitmapsAlone) {
    Bytes shortFile(54, 0xFF);
    forms::whitenSignature(shortFile);
    EXPECT_EQ(shortFile, Bytes(54, 0xFF));

    Bytes bmp = bmp24(2, {{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}});
    bmp[28] = 32;  // 32 bits per pixel: not the layout the pass knows
    const Bytes before = bmp;
    forms::whitenSignature(bmp);
    EXPECT_EQ(bmp, before);

    // A file cut inside its pixel rows is whitened as far as it goes.
    Bytes cut = bmp24(2, {{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}});
    cut.resize(54 + 4);
    forms::whitenSignature(cut);
    EXPECT_EQ(Bytes(cut.begin() + 54, cut.end()), (Bytes{0xFF, 0xFF, 0xFF, 0xF0}));
}

forms::GbkText base64Of(const std::string& bytes) { return forms::GbkText(recordtest::base64(bytes)); }

struct PictureRun {
    platform::RecordingDeviceContext dc;
    drawtest::MessageCatcher messages;
    std::vector<platform::RecordedCall> pictures;
    void draw(const forms::FormRecord& record) {
        EXPECT_EQ(record.drawPictures(&dc), 0);
        pictures = callsOf(dc, "picture");
    }
};

std::vector<int> rectOf(const platform::RecordedCall& c) { return c.args; }

TEST(Pictures, EachIsStretchedIntoItsRectangleInOrder) {
    forms::FormRecord record;
    record.photoData = base64Of(recordtest::photoJpeg());
    record.signatureData = base64Of(recordtest::tinyBmp(5, 3));
    record.idCardCopyData = base64Of(recordtest::tinyBmp(9, 4));
    PictureRun run;
    run.draw(record);
    ASSERT_EQ(run.pictures.size(), 3u);
    EXPECT_EQ(rectOf(run.pictures[0]), (std::vector<int>{3150, 3970, 3950, 4880}));
    EXPECT_EQ(rectOf(run.pictures[1]), (std::vector<int>{3200, 5120, 4155, 5475}));
    EXPECT_EQ(rectOf(run.pictures[2]), (std::vector<int>{610, 4280, 2700, 5530}));
    // Each whole picture goes to the device; the device stretches it.
    EXPECT_EQ(run.pictures[0].pixels.width, 8);
    EXPECT_EQ(run.pictures[0].pixels.height, 8);
    EXPECT_EQ(run.pictures[2].pixels.width, 9);
    EXPECT_EQ(run.pictures[2].pixels.height, 4);
    EXPECT_TRUE(run.messages.messages.empty());
}

TEST(Pictures, ABrokenOrEmptyPictureIsLeftOutSilently) {
    forms::FormRecord record;
    record.photoData = base64Of("this is no picture at all");
    record.signatureData = forms::GbkText("");
    record.idCardCopyData = base64Of(recordtest::tinyBmp(3, 3));
    PictureRun run;
    run.draw(record);
    ASSERT_EQ(run.pictures.size(), 1u);
    EXPECT_EQ(rectOf(run.pictures[0]), (std::vector<int>{610, 4280, 2700, 5530}));
    EXPECT_TRUE(run.messages.messages.empty());

    forms::FormRecord none;
    PictureRun empty;
    empty.draw(none);
    EXPECT_TRUE(empty.dc.calls().empty());
    EXPECT_TRUE(empty.messages.messages.empty());
}

// A few bytes of BMP header claiming more pixels than may be decoded: left out as a
// picture that cannot be loaded, before the platform's loader sees them.
TEST(Pictures, APictureWhoseHeaderClaimsTooManyPixelsIsLeftOutSilently) {
    auto claiming = [](uint32_t width, uint32_t height, bool core) {
        std::string bmp = recordtest::tinyBmp(2, 2);
        auto put = [&bmp](size_t at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bmp[at + i] = char(v >> (8 * i));
        };
        if (core) {  // the 12-byte header of the first bitmaps: 16-bit sizes
            put(14, 12, 4);
            put(18, width, 2);
            put(20, height, 2);
        } else {
            put(18, width, 4);
            put(22, height, 4);
        }
        return bmp;
    };
    forms::FormRecord record;
    record.photoData = base64Of(claiming(65535, 65535, true));
    record.signatureData = base64Of(claiming(20000, 20000, false));
    record.idCardCopyData = base64Of(claiming(50000000, uint32_t(-2), false));  // top-down rows
    PictureRun run;
    run.draw(record);
    EXPECT_TRUE(run.pictures.empty());
    EXPECT_TRUE(run.messages.messages.empty());

    record.idCardCopyData = base64Of(recordtest::tinyBmp(7072, 1));  // within the limit
    PictureRun within;
    within.draw(record);
    ASSERT_EQ(within.pictures.size(), 1u);
    EXPECT_EQ(within.pictures[0].pixels.width, 7072);
}

// The JPEG, PNG and GIF headers are read in portable code too, so that the Windows
// build refuses them before its own loader allocates what they claim.
TEST(Pictures, JpegPngAndGifHeadersAreSizedBeforeAnyLoader) {
    auto be16 = [](uint32_t v) { return std::string{char(v >> 8), char(v)}; };
    auto le16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    auto be32 = [&](uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); };
    auto jpeg = [&](char frameMarker, uint32_t width, uint32_t height) {
        return std::string("\xFF\xD8") + "\xFF\xE0" + be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
               "\xFF\xFF" + "\xFF" + frameMarker + be16(17) + "\x08" + be16(height) + be16(width) + "\x03";
    };
    auto png = [&](uint32_t width, uint32_t height) {
        return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) + "\x08\x02";
    };
    auto gif = [&](uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH) {
        return "GIF89a" + le16(screenW) + le16(screenH) + std::string("\x80\0\0", 3) + std::string(6, '\0') +
               std::string("\x21\xF9\x04\0\0\0\0\0", 8) + "\x2C" + le16(0) + le16(0) + le16(imageW) + le16(imageH) +
               std::string("\0\x02\x02\x44\x01\0\x3B", 7);
    };
    const struct {
        const char* what;
        std::string bytes;
        bool tooMany;
    } cases[] = {
        {"baseline JPEG of 32767 x 32767", jpeg('\xC0', 32767, 32767), true},
        {"progressive JPEG of 10000 x 6000", jpeg('\xC2', 10000, 6000), true},
        {"arithmetic-coded JPEG of 65535 x 65535", jpeg('\xC9', 65535, 65535), true},
        {"JPEG of 7071 x 7071", jpeg('\xC0', 7071, 7071), false},
        {"JPEG whose height comes later", jpeg('\xC0', 65535, 0), false},
        {"JPEG cut inside its frame header", jpeg('\xC0', 32767, 32767).substr(0, 30), false},
        {"the example photo", recordtest::photoJpeg(), false},
        {"PNG of 20000 x 20000", png(20000, 20000), true},
        {"PNG of 1 x 50000000", png(1, 50000000), false},
        {"PNG of 2^31 x 1", png(0x80000000u, 1), true},
        {"GIF whose screen is 65535 x 65535", gif(65535, 65535, 1, 1), true},
        {"GIF whose image is 65535 x 65535 on a small screen", gif(2, 2, 65535, 65535), true},
        {"GIF of 2 x 2", gif(2, 2, 2, 2), false},
        {"a BMP, sized elsewhere", recordtest::tinyBmp(2, 2), false},
        {"no picture", "GIF8", false},
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(forms::pictureHeaderClaimsTooMany(bytes, int(c.bytes.size())), c.tooMany) << c.what;
    }

    forms::FormRecord record;
    record.photoData = base64Of(jpeg('\xC0', 32767, 32767));
    record.signatureData = base64Of(gif(2, 2, 65535, 65535));
    record.idCardCopyData = base64Of(png(20000, 20000));
    PictureRun run;
    run.draw(record);
    EXPECT_TRUE(run.pictures.empty());
    EXPECT_TRUE(run.messages.messages.empty());
}

TEST(Pictures, TheSignatureIsDrawnWhitened) {
    // Ink, a light-grey paper pixel, and a pixel just darker than the threshold.
    const Bytes signature = bmp24(3, {{0x46, 0x24, 0x20, 0xD0, 0xD2, 0xD4, 0xFF, 0xFF, 0xBF}});
    forms::FormRecord record;
    record.signatureData = base64Of(text(signature));
    PictureRun run;
    run.draw(record);
    ASSERT_EQ(run.pictures.size(), 1u);
    const platform::PixelImage& drawn = run.pictures[0].pixels;
    ASSERT_EQ(drawn.width, 3);
    EXPECT_EQ(drawn.pixels[0], 0xFF202446u);
    EXPECT_EQ(drawn.pixels[1], 0xFFFFFFFFu);
    EXPECT_EQ(drawn.pixels[2], 0xFFBFFFFFu);
}

TEST(Pictures, ARenderingTheDeviceRefusesShowsTheMessage) {
    forms::FormRecord record;
    record.photoData = base64Of(recordtest::tinyBmp(2, 2));
    PictureRun run;
    run.dc.failPictures = true;
    run.draw(record);
    EXPECT_EQ(run.messages.messages, std::vector<std::string>{"CPicture Error|Can not allocate enough memory\t"});
}

TEST(Pictures, TheHolderReplacesItsPictureAndStaysEmptyForNonPictures) {
    const std::string bmp = recordtest::tinyBmp(4, 2);
    forms::CPicture picture;
    platform::RecordingDeviceContext dc;
    EXPECT_EQ(picture.draw(&dc, {0, 0, 10, 10}), 0) << "nothing held";
    EXPECT_EQ(picture.loadFromBytes(reinterpret_cast<const unsigned char*>(bmp.data()), int(bmp.size())), 1);
    EXPECT_TRUE(picture.holdsPicture());
    EXPECT_EQ(picture.draw(nullptr, {0, 0, 10, 10}), 0) << "no device context";
    EXPECT_EQ(picture.draw(&dc, {0, 0, 10, 10}), 1);
    Bytes saved;
    EXPECT_EQ(picture.saveToBytes(saved), 0);
    EXPECT_EQ(text(Bytes(saved.begin(), saved.begin() + 2)), "BM");
    EXPECT_EQ(saved[28], 24) << "saved as a 24-bit bitmap";
    const unsigned char junk[] = "no picture";
    EXPECT_EQ(picture.loadFromBytes(junk, int(sizeof junk)), 1);
    EXPECT_FALSE(picture.holdsPicture());
    EXPECT_EQ(picture.saveToBytes(saved), 0);
    EXPECT_TRUE(saved.empty());
}

}  // namespace
