// SPDX-License-Identifier: MIT
// The page files: PNG of the printable area, PDF on A4 with embedded fonts, SVG.
#include "platform/draw/cairo/page_surface.h"
#include "platform/draw/picture.h"
#include "platform/draw/pixbuf/pixbuf_picture.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using namespace platform;

std::string asText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void drawSomeText(DeviceContext& dc, const char* face = "\xCB\xCE\xCC\xE5" /* 宋体 */, int weight = 400) {
    FontSpec spec;
    spec.face = face;
    spec.height = 100;
    spec.weight = weight;
    auto font = dc.createFont(spec);
    Font* own = dc.selectFont(font.get());
    const char gbk[] = "\xD2\xF2\xB9\xAB ABC";  // 因公 ABC
    dc.drawText(gbk, int(sizeof gbk - 1), {100, 100, 2000, 300}, TEXT_SINGLELINE);
    dc.selectFont(own);
}

TEST(PageSurface, FormatFollowsTheExtension) {
    struct Case {
        const char* path;
        bool known;
        PageFormat format;
    };
    const Case cases[] = {{"a.pdf", true, PageFormat::Pdf}, {"dir.x/A.PNG", true, PageFormat::Png},
                          {"b.svg", true, PageFormat::Svg}, {"c.jpg", false, PageFormat::Pdf},
                          {"pdf", false, PageFormat::Pdf},  {"dir.pdf/file", false, PageFormat::Pdf}};
    for (const Case& c : cases) {
        PageFormat format = PageFormat::Pdf;
        EXPECT_EQ(pageFormatOf(c.path, format), c.known) << c.path;
        if (c.known) {
            EXPECT_EQ(format, c.format) << c.path;
        }
    }
}

TEST(PageSurface, PngIsThePrintableAreaOnWhite) {
    auto page = PageSurface::create(PageFormat::Png, 600);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->deviceContext().logPixelsY(), 600);
    cairo_surface_t* image = page->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 4754);
    EXPECT_EQ(cairo_image_surface_get_height(image), 6807);
    const auto* data = cairo_image_surface_get_data(image);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(data)[0] & 0xFFFFFF, 0xFFFFFFu);
    std::vector<uint8_t> png;
    ASSERT_TRUE(page->finish(png));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(asText(std::vector<uint8_t>(png.begin() + 1, png.begin() + 4)), "PNG");
    EXPECT_EQ(be32(png, 16), 4754u);
    EXPECT_EQ(be32(png, 20), 6807u);
    std::vector<uint8_t> again;
    EXPECT_FALSE(page->finish(again)) << "a page is finished once";

    auto small = PageSurface::create(PageFormat::Png, 300);
    ASSERT_TRUE(small);
    EXPECT_EQ(cairo_image_surface_get_width(small->image()), 2377);
    EXPECT_EQ(cairo_image_surface_get_height(small->image()), 3404);
    EXPECT_FALSE(PageSurface::create(PageFormat::Png, 0));
    EXPECT_FALSE(PageSurface::create(PageFormat::Png, 2401));
}

TEST(PageSurface, PdfIsAnA4PageWithTheFontsEmbedded) {
    auto page = PageSurface::create(PageFormat::Pdf, 600);
    ASSERT_TRUE(page);
    drawSomeText(page->deviceContext());
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(page->finish(pdf));
    const std::string text = asText(pdf);
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    EXPECT_NE(text.find("/MediaBox [ 0 0 595.27"), std::string::npos);
    EXPECT_NE(text.find("841.8"), std::string::npos);
    EXPECT_NE(text.find("/FontFile"), std::string::npos) << "the font travels with the page";
    EXPECT_NE(text.find("NotoSerifCJK"), std::string::npos);
    EXPECT_EQ(text.find("/Count 2"), std::string::npos) << "one page";
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Pages drawn on the surface and pages drawn apart as recordings make one document
// that embeds each face once, subset over all pages.
TEST(PageSurface, PdfPagesShareOneEmbeddingOfEachFont) {
    auto page = PageSurface::create(PageFormat::Pdf, 600);
    ASSERT_TRUE(page);
    drawSomeText(page->deviceContext());
    ASSERT_TRUE(page->startPage());
    drawSomeText(page->deviceContext(), "\xBA\xDA\xCC\xE5" /* 黑体 */);
    ASSERT_TRUE(page->startPage());
    auto recording = PageRecording::create(600);
    ASSERT_TRUE(recording);
    drawSomeText(recording->deviceContext());
    ASSERT_TRUE(page->placeRecording(*recording));
    EXPECT_FALSE(page->placeRecording(*recording)) << "a recording is placed once";
    EXPECT_EQ(page->pageCount(), 3);
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(page->finish(pdf));
    const std::string text = asText(pdf);
    EXPECT_NE(text.find("/Count 3"), std::string::npos);
    EXPECT_EQ(occurrences(text, "/FontFile"), 2u) << "the serif and the sans face, once each";
    EXPECT_EQ(occurrences(text, "/MediaBox [ 0 0 595.27"), 3u);
    EXPECT_FALSE(page->startPage()) << "nothing after the end";
}

TEST(PageSurface, PngAndSvgPagesAreFilesOfTheirOwn) {
    for (PageFormat format : {PageFormat::Png, PageFormat::Svg}) {
        auto page = PageSurface::create(format, 100);
        ASSERT_TRUE(page);
        drawSomeText(page->deviceContext());
        ASSERT_TRUE(page->startPage());
        std::vector<std::vector<uint8_t>> files;
        ASSERT_TRUE(page->finish(files));
        ASSERT_EQ(files.size(), 2u);
        EXPECT_NE(files[0], files[1]) << "the second page is blank";
        auto blank = PageSurface::create(format, 100);
        std::vector<uint8_t> single;
        ASSERT_TRUE(blank->finish(single));
        // Cairo numbers its SVG surfaces through the process.
        const std::regex surfaceId("id=\"surface[0-9]+\"");
        EXPECT_EQ(std::regex_replace(asText(files[1]), surfaceId, ""), std::regex_replace(asText(single), surfaceId, ""))
            << "a new page is as fresh as the first";
    }
}

TEST(PageSurface, PageFilesAreNamedToSortInPageOrder) {
    struct Case {
        const char* path;
        int index, count;
        const char* file;
    };
    const Case cases[] = {{"job.png", 0, 1, "job.png"},           {"job.png", 0, 2, "job-1.png"},
                          {"out/job.png", 11, 12, "out/job-12.png"}, {"out/job.png", 0, 12, "out/job-01.png"},
                          {"a.b/job", 2, 100, "a.b/job-003"},       {"x.y.svg", 8, 9, "x.y-9.svg"}};
    for (const Case& c : cases) EXPECT_EQ(pageFilePath(c.path, c.index, c.count), c.file);

    const auto dir = std::filesystem::temp_directory_path() / ("page_surface_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto page = PageSurface::create(PageFormat::Svg, 100);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(page->startPage());
    ASSERT_TRUE(page->finishToFile((dir / "job.svg").string()));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"job-1.svg", "job-2.svg", "job-3.svg"})) << "and no temporary file";
    std::filesystem::remove_all(dir);
}

// Bold 黑体 is the regular sans emboldened: the page embeds no bold face, and the
// emboldened font keeps its text.
TEST(PageSurface, PdfBoldIsTheRegularFaceEmboldened) {
    auto page = PageSurface::create(PageFormat::Pdf, 600);
    ASSERT_TRUE(page);
    drawSomeText(page->deviceContext(), "\xBA\xDA\xCC\xE5", 700);
    std::vector<uint8_t> pdf;
    ASSERT_TRUE(page->finish(pdf));
    const std::string text = asText(pdf);
    EXPECT_EQ(text.find("CJKsc-Bold"), std::string::npos);
    EXPECT_NE(text.find("/FontFile"), std::string::npos);
    EXPECT_NE(text.find("/ToUnicode"), std::string::npos);
}

// A JPEG picture goes into a PDF as the JPEG it is; other pictures as pixels.
TEST(PageSurface, PdfEmbedsAJpegAsItIs) {
    class Jpeg final : public Picture {
    public:
        int widthHimetric() const override { return 26; }
        int heightHimetric() const override { return 26; }
        bool saveToBytes(std::vector<uint8_t>&) const override { return false; }
        bool toPixels(PixelImage& out) const override {
            out.width = out.height = 1;
            out.pixels = {0xFF808080u};
            out.jpeg = jpeg;
            return true;
        }
        std::vector<uint8_t> jpeg;
    } picture;
    auto pdfWith = [&](const std::vector<uint8_t>& jpeg) {
        picture.jpeg = jpeg;
        auto page = PageSurface::create(PageFormat::Pdf, 600);
        EXPECT_TRUE(page->deviceContext().drawPicture(picture, {100, 100, 900, 1000}));
        std::vector<uint8_t> pdf;
        EXPECT_TRUE(page->finish(pdf));
        return asText(pdf);
    };
    // A 1 x 1 baseline JPEG, its markers enough for the PDF writer to read its size.
    const std::vector<uint8_t> jpeg = {
        0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00,
        0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xC4, 0x00,
        0x14, 0x10, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01,
        0x00, 0x00, 0x3F, 0x00, 0x00, 0xFF, 0xD9};
    EXPECT_NE(pdfWith(jpeg).find("/DCTDecode"), std::string::npos);
    EXPECT_EQ(pdfWith({}).find("/DCTDecode"), std::string::npos);
}

// A PDF embeds a loaded JPEG file without its pixels ever being decoded; a PNG needs them.
TEST(PageSurface, PdfDrawsAJpegWithoutDecodingIt) {
    GdkPixbuf* grey = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 40, 30);
    gdk_pixbuf_fill(grey, 0x808080FFu);
    gchar* buffer = nullptr;
    gsize size = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(grey, &buffer, &size, "jpeg", nullptr, nullptr));
    const std::vector<uint8_t> file(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(grey);
    LoadedPicture loaded = loadPicture(file.data(), file.size());
    ASSERT_TRUE(loaded.picture);

    const size_t before = pixbufJpegDecodes();
    auto pdf = PageSurface::create(PageFormat::Pdf, 600);
    EXPECT_TRUE(pdf->deviceContext().drawPicture(*loaded.picture, {100, 100, 900, 700}));
    std::vector<uint8_t> out;
    ASSERT_TRUE(pdf->finish(out));
    EXPECT_NE(asText(out).find("/DCTDecode"), std::string::npos);
    EXPECT_EQ(pixbufJpegDecodes(), before);

    auto png = PageSurface::create(PageFormat::Png, 600);
    EXPECT_TRUE(png->deviceContext().drawPicture(*loaded.picture, {100, 100, 900, 700}));
    EXPECT_EQ(pixbufJpegDecodes(), before + 1);
}

TEST(PageSurface, SvgAndFilesOnDisk) {
    auto page = PageSurface::create(PageFormat::Svg, 600);
    ASSERT_TRUE(page);
    drawSomeText(page->deviceContext());
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "page_surface_test.svg";
    ASSERT_TRUE(page->finishToFile(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"570.48"), std::string::npos) << "4754 dots at 600 dpi in points";
    std::filesystem::remove(path);

    auto another = PageSurface::create(PageFormat::Pdf, 600);
    EXPECT_FALSE(another->finishToFile("/nonexistent-directory/page.pdf"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-directory/page.pdf"));
}

}  // namespace
