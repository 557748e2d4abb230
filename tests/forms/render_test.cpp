// SPDX-License-Identifier: MIT
// The forms drawn for real on 600-dpi raster pages: the symbol on the page reads back
// as the record, also from a 300-dpi scan; long values stay in their boxes; pictures
// fill their rectangles.
#include "forms/form_layout.h"
#include "forms/form_tables.h"
#include "platform/draw/cairo/page_surface.h"
#include "tests/forms/record_test_support.h"
#include "tests/support/zxing_reader.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using recordtest::gbk;

struct Grey {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

cairo_surface_t* imageOf(platform::PageSurface& page) {
    cairo_surface_t* image = page.image();
    cairo_surface_flush(image);
    return image;
}

uint32_t rgbAt(cairo_surface_t* image, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + size_t(y) * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

Grey greyOf(cairo_surface_t* image) {
    Grey g;
    g.width = cairo_image_surface_get_width(image);
    g.height = cairo_image_surface_get_height(image);
    g.pixels.resize(size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            uint32_t p = rgbAt(image, x, y);
            g.pixels[size_t(y) * g.width + x] = uint8_t(((p >> 16 & 255) * 299 + (p >> 8 & 255) * 587 + (p & 255) * 114) / 1000);
        }
    }
    return g;
}

// A 300-dpi scan of the page: each 2 x 2 block averaged.
Grey halved(const Grey& g) {
    Grey h;
    h.width = g.width / 2;
    h.height = g.height / 2;
    h.pixels.resize(size_t(h.width) * h.height);
    for (int y = 0; y < h.height; ++y) {
        for (int x = 0; x < h.width; ++x) {
            int sum = g.at(2 * x, 2 * y) + g.at(2 * x + 1, 2 * y) + g.at(2 * x, 2 * y + 1) + g.at(2 * x + 1, 2 * y + 1);
            h.pixels[size_t(y) * h.width + x] = uint8_t((sum + 2) / 4);
        }
    }
    return h;
}

std::string readSymbol(const Grey& g) {
    auto bytes = testsupport::readPdf417(g.pixels.data(), g.width, g.height);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(no symbol found)");
}

std::vector<std::string> personFields() {
    return {gbk("2026"), gbk("0317"), gbk("A0317"), gbk("江州市对外友好协会"), gbk("王"), gbk("建华"), gbk("WANG"),
            gbk("JIANHUA"), gbk("男"), gbk("居民身份证"), gbk("000000198503120000"), gbk("江州"), gbk("1985-03-12"),
            gbk("江州市对外友好协会国际交流处"), gbk("副处长"), gbk("公务员"), gbk("江州市对外友好协会"), gbk("无"),
            gbk("副处长"), gbk("因公普通护照"), gbk("SE0000317"), gbk("PH2026122400317"), gbk("江外审〔2026〕第0317号"),
            gbk("随团出访，参加友好城市交流活动。"), gbk("2026年12月24日"), gbk("汉族")};
}

std::vector<std::string> groupFields() {
    return {gbk("T2026-0042"), "", "", gbk("江州市对外友好协会"), gbk("江外批〔2026〕128号"), gbk("2026年12月10日"),
            gbk("江州市人民政府外事办公室"), gbk("王建华"), "6", gbk("友好交流"), gbk("出席友好城市签约仪式"), gbk("否"),
            gbk("江友协〔2026〕56号"), gbk("无"), gbk("团组一行六人。"), gbk("李敏"), "13800000000", gbk("2026年12月24日"),
            gbk("1,FR,法国#2,DE,德国#3,IT,意大利#")};
}

struct FormCase {
    const char* name;
    bool person;
};

class RenderedForm : public testing::TestWithParam<FormCase> {};

TEST_P(RenderedForm, ItsSymbolReadsBackAsTheRecordAlsoFromAScan) {
    const bool person = GetParam().person;
    const std::string front = person ? recordtest::record("2", "groupMember", personFields())
                                     : recordtest::record("1", "group", groupFields());
    // The group form's symbol carries the pictures too: small ones keep it in one symbol.
    const std::string tail = person ? recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(30, 10),
                                                              recordtest::tinyBmp(40, 24))
                                    : recordtest::pictureTail(recordtest::tinyBmp(2, 2), "", recordtest::tinyBmp(1, 1));
    const std::string record = front + tail;
    auto page = platform::PageSurface::create(platform::PageFormat::Png, 600);
    ASSERT_TRUE(page);
    forms::FormRecord store;
    const char* result = person ? forms::drawPersonTable(record.c_str(), page->deviceContext(), store)
                                : forms::drawGroupTable(record.c_str(), page->deviceContext(), store);
    ASSERT_STREQ(result, "0");
    const Grey page600 = greyOf(imageOf(*page));
    const std::string expected = person ? front : record;
    EXPECT_EQ(readSymbol(page600), expected);
    EXPECT_EQ(readSymbol(halved(page600)), expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, RenderedForm, testing::Values(FormCase{"person", true}, FormCase{"group", false}),
                         [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// Long values against empty ones: every pixel that changes lies inside a value's box.
TEST(RenderedForm, LongValuesStayInsideTheirBoxes) {
    for (const forms::FormLayout* layout : {&forms::PERSON_FORM, &forms::GROUP_FORM}) {
        forms::FormRecord empty, full;
        const std::string longText =
            gbk("很长的内容 Long value that wraps and wraps 很长的内容很长的内容很长的内容很长的内容很长的内容 "
                "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ 很长的内容很长的内容很长的内容很长的内容");
        for (const forms::ValueText& v : layout->values) full.*v.field = forms::GbkText(longText);
        auto draw = [&](const forms::FormRecord& record) {
            auto page = platform::PageSurface::create(platform::PageFormat::Png, 600);
            int r = layout == &forms::PERSON_FORM ? record.drawPersonForm("same symbol", page->deviceContext())
                                                  : record.drawGroupForm("same symbol", page->deviceContext());
            EXPECT_EQ(r, 0);
            return greyOf(imageOf(*page));
        };
        const Grey without = draw(empty), with = draw(full);
        auto inValueBox = [&](int x, int y) {
            for (const forms::ValueText& v : layout->values) {
                if (x >= v.box.left && x < v.box.right && y >= v.box.top && y < v.box.bottom) return true;
            }
            return false;
        };
        std::vector<int> inkPerBox(layout->values.size(), 0);
        int outside = 0;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.at(x, y) == without.at(x, y)) continue;
                if (!inValueBox(x, y)) ++outside;
                for (size_t k = 0; k < layout->values.size(); ++k) {
                    const platform::Rect& b = layout->values[k].box;
                    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) ++inkPerBox[k];
                }
            }
        }
        EXPECT_EQ(outside, 0);
        for (size_t k = 0; k < inkPerBox.size(); ++k) EXPECT_GT(inkPerBox[k], 500) << "value " << k << " drawn";
    }
}

std::string solidPicture(const char* type, uint32_t rgb) {
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 48, 64);
    gdk_pixbuf_fill(p, rgb << 8 | 0xFF);
    gchar* buffer = nullptr;
    gsize size = 0;
    std::string out;
    if (gdk_pixbuf_save_to_buffer(p, &buffer, &size, type, nullptr, nullptr)) out.assign(buffer, size);
    g_free(buffer);
    g_object_unref(p);
    return out;
}

TEST(RenderedForm, PhotosOfEachFormatFillThePhotoRectangle) {
    const uint32_t colour = 0x2266CC;
    for (const char* type : {"bmp", "jpeg", "png"}) {
        forms::FormRecord record;
        record.photoData = forms::GbkText(recordtest::base64(solidPicture(type, colour)));
        auto page = platform::PageSurface::create(platform::PageFormat::Png, 600);
        ASSERT_EQ(record.drawPersonForm("photo", page->deviceContext()), 0);
        cairo_surface_t* image = imageOf(*page);
        auto near = [&](int x, int y) {
            uint32_t p = rgbAt(image, x, y);
            for (int shift : {16, 8, 0}) {
                if (std::abs(int(p >> shift & 255) - int(colour >> shift & 255)) > 8) return false;
            }
            return true;
        };
        // Photo rectangle 3150, 3970, 3950, 4880: the corners inside are the photo.
        for (auto [x, y] : {std::pair{3150, 3970}, {3949, 3970}, {3150, 4879}, {3949, 4879}, {3550, 4400}})
            EXPECT_TRUE(near(x, y)) << type << " at " << x << "," << y;
        for (auto [x, y] : {std::pair{3149, 4400}, {3950, 4400}, {3550, 3969}, {3550, 4880}})
            EXPECT_FALSE(near(x, y)) << type << " outside at " << x << "," << y;
    }
}

// Pictures of a few bytes whose headers claim gigapixels cost nothing on a real page:
// they are refused before any pixel is decoded.
TEST(RenderedForm, PicturesClaimingHugeSizesCostNoMemory) {
    std::string jpeg = solidPicture("jpeg", 0x808080);
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    jpeg[frame + 5] = jpeg[frame + 7] = '\x7F';  // 32767 x 32767
    jpeg[frame + 6] = jpeg[frame + 8] = '\xFF';
    std::string bmp = recordtest::tinyBmp(2, 2);
    bmp[18] = bmp[22] = '\x20';  // 20000 x 20000
    bmp[19] = bmp[23] = '\x4E';
    forms::FormRecord record;
    record.photoData = forms::GbkText(recordtest::base64(jpeg));
    record.signatureData = forms::GbkText(recordtest::base64(bmp));
    record.idCardCopyData = forms::GbkText(recordtest::base64(bmp));
    auto drawPages = [&](const forms::FormRecord& r) {
        for (platform::PageFormat format : {platform::PageFormat::Pdf, platform::PageFormat::Svg}) {
            auto page = platform::PageSurface::create(format, 600);
            ASSERT_EQ(r.drawPersonForm("pictures", page->deviceContext()), 0);
            std::vector<uint8_t> file;
            ASSERT_TRUE(page->finish(file));
        }
    };
    drawPages(forms::FormRecord());  // the fonts and their caches, loaded once
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    drawPages(record);
    getrusage(RUSAGE_SELF, &after);
    // Decoding the pictures would take gigabytes.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 300 * 1024) << "kB more at the peak";
}

}  // namespace
