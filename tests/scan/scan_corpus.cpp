// SPDX-License-Identifier: MIT
#include "tests/scan/scan_corpus.h"

#include "forms/form_record.h"
#include "forms/form_tables.h"
#include "platform/draw/cairo/page_surface.h"
#include "tests/forms/record_test_support.h"

#include <leptonica/allheaders.h>
#include <cairo.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace scantest {

void PixFree::operator()(PIX* pix) const { pixDestroy(&pix); }

namespace {

using recordtest::gbk;

constexpr int DRAWN_DPI = 600;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CorpusRecord made(const std::string& name, const std::string& record) {
    const bool person = record.rfind("2|", 0) == 0;
    return {name, record, person ? record.substr(0, record.find('$')) : record, person};
}

std::vector<std::string> personFields(const std::string& serial, const std::string& surname) {
    return {gbk("2026"), serial, gbk("B") + serial, gbk("江州市对外友好协会"), gbk(surname), gbk("晓明"),
            gbk("ZHAO"), gbk("XIAOMING"), gbk("女"), gbk("居民身份证"), gbk("000000199001010000"), gbk("江州"),
            gbk("1990-01-01"), gbk("江州市外事办公室"), gbk("科员"), gbk("公务员"), gbk("江州市外事办公室"),
            gbk("无"), gbk("科员"), gbk("无"), "", gbk("PH2026122400521"), gbk("江外审〔2026〕第0521号"),
            gbk("随团出访。"), gbk("2026年12月24日"), gbk("汉族")};
}

std::vector<std::string> groupFields(const std::string& serial) {
    return {serial, "", "", gbk("江州市外事办公室"), gbk("江外批〔2026〕131号"), gbk("2026年12月11日"),
            gbk("江州市人民政府"), gbk("赵晓明"), "3", gbk("考察"), gbk("考察港口建设"), gbk("否"),
            gbk("江外协〔2026〕60号"), gbk("无"), gbk("团组一行三人。"), gbk("孙丽"), "13900000000",
            gbk("2026年12月24日"), gbk("1,NL,荷兰#2,BE,比利时#")};
}

PixPtr greyPixOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    PixPtr pix(pixCreate(width, height, 8));
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    l_uint32* out = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        l_uint32* line = out + size_t(y) * size_t(wpl);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            SET_DATA_BYTE(line, x, ((p >> 16 & 255) * 299 + (p >> 8 & 255) * 587 + (p & 255) * 114) / 1000);
        }
    }
    return pix;
}

PixPtr checked(PIX* pix, const char* step) {
    if (!pix) throw std::runtime_error(std::string("scan corpus: ") + step + " failed");
    return PixPtr(pix);
}

// Dim paper, lit more from the left than the right.
void darken(PIX* grey) {
    const int width = pixGetWidth(grey), height = pixGetHeight(grey), wpl = pixGetWpl(grey);
    l_uint32* data = pixGetData(grey);
    for (int y = 0; y < height; ++y) {
        l_uint32* line = data + size_t(y) * size_t(wpl);
        for (int x = 0; x < width; ++x) {
            const double light = 0.75 - 0.35 * x / width;
            SET_DATA_BYTE(line, x, int(GET_DATA_BYTE(line, x) * light));
        }
    }
}

// A dark, soft-edged stain over the lower half of the page.
void stain(PIX* grey) {
    const int width = pixGetWidth(grey), height = pixGetHeight(grey), wpl = pixGetWpl(grey);
    const double cx = width * 0.45, cy = height * 0.68, rx = width * 0.18, ry = height * 0.07;
    l_uint32* data = pixGetData(grey);
    for (int y = int(cy - ry); y < int(cy + ry); ++y) {
        l_uint32* line = data + size_t(y) * size_t(wpl);
        for (int x = int(cx - rx); x < int(cx + rx); ++x) {
            const double d = std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2);
            if (d < 1) SET_DATA_BYTE(line, x, int(GET_DATA_BYTE(line, x) * (0.2 + 0.6 * d)));
        }
    }
}

std::vector<uint8_t> taken(l_uint8* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    lept_free(data);
    return bytes;
}

}  // namespace

std::vector<CorpusRecord> corpusRecords(const std::string& examplesDir) {
    // The group form's symbol carries its pictures: small ones keep its modules large.
    const std::string smallPictures =
        recordtest::pictureTail(recordtest::tinyBmp(2, 2), "", recordtest::tinyBmp(1, 1));
    return {
        made("example-person", slurp(examplesDir + "/person-record.txt")),
        made("example-group", slurp(examplesDir + "/group-record.txt")),
        made("person-no-pictures", recordtest::record("2", "groupMember", personFields("0521", "赵"))),
        made("person-pictures", recordtest::record("2", "groupMember", personFields("0522", "钱")) +
                                    recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(30, 10),
                                                            recordtest::tinyBmp(40, 24))),
        made("group-no-pictures", recordtest::record("1", "group", groupFields("T2026-0051"))),
        made("group-pictures", recordtest::record("1", "group", groupFields("T2026-0052")) + smallPictures),
    };
}

const std::vector<CorpusRecord>& exampleCorpusRecords() {
    static const std::vector<CorpusRecord> records = corpusRecords(HT_EXAMPLES_DIR);
    return records;
}

const CorpusRecord& corpusRecord(const std::string& name) {
    for (const CorpusRecord& r : exampleCorpusRecords())
        if (r.name == name) return r;
    throw std::runtime_error("scan corpus: no record " + name);
}

PixPtr drawnPage(const CorpusRecord& record) {
    auto page = platform::PageSurface::create(platform::PageFormat::Png, DRAWN_DPI);
    if (!page) throw std::runtime_error("scan corpus: no page surface");
    forms::FormRecord store;
    const char* result = record.person ? forms::drawPersonTable(record.record.c_str(), page->deviceContext(), store)
                                       : forms::drawGroupTable(record.record.c_str(), page->deviceContext(), store);
    if (std::string(result) != "0") throw std::runtime_error("scan corpus: " + record.name + " not drawn");
    return greyPixOf(page->image());
}

PixPtr drawnSymbolPage(const std::string& text) {
    auto page = platform::PageSurface::create(platform::PageFormat::Png, DRAWN_DPI);
    if (!page) throw std::runtime_error("scan corpus: no page surface");
    forms::FormRecord store;
    if (store.drawBarcode(text.c_str(), page->deviceContext()) != 0) throw std::runtime_error("scan corpus: no symbol");
    return greyPixOf(page->image());
}

std::string Scan::name() const {
    std::string n = std::to_string(dpi) + "dpi";
    if (degrees != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "_%+.1fdeg", degrees);
        n += text;
    }
    if (noise > 0) n += "_noise" + std::to_string(int(noise));
    if (blur) n += "_blur";
    if (jpegQuality) n += "_q" + std::to_string(jpegQuality);
    if (bilevel) n += "_1bit";
    if (shiftX || shiftY) n += "_shift" + std::to_string(shiftX) + "," + std::to_string(shiftY);
    if (cropMargin) n += "_crop" + std::to_string(cropMargin);
    if (smudge) n += "_smudge";
    if (dark) n += "_dark";
    return n;
}

PixPtr scanned(PIX* page600, const Scan& scan) {
    PixPtr page(pixCopy(nullptr, page600));
    if (scan.shiftX || scan.shiftY) page = checked(pixTranslate(nullptr, page.get(), scan.shiftX, scan.shiftY, L_BRING_IN_WHITE), "shift");
    if (scan.cropMargin) {
        const int m = scan.cropMargin;
        BOX* box = boxCreate(m, m, pixGetWidth(page.get()) - 2 * m, pixGetHeight(page.get()) - 2 * m);
        page = checked(pixClipRectangle(page.get(), box, nullptr), "crop");
        boxDestroy(&box);
    }
    if (scan.smudge) stain(page.get());
    // The scanner's optics: about a pixel of blur at 200 dpi.
    if (scan.blur) page = checked(pixBlockconvGray(page.get(), nullptr, 3, 3), "blur");
    if (scan.dpi != DRAWN_DPI) {
        const float f = float(scan.dpi) / DRAWN_DPI;
        page = checked(pixScaleAreaMap(page.get(), f, f), "scale");
    }
    // The nearest quarter turn, then the skew that remains (within 45 degrees).
    const int quarters = int(std::lround(scan.degrees / 90.0f));
    const float skew = scan.degrees - 90.0f * float(quarters);
    if (skew != 0) {
        page = checked(pixRotate(page.get(), skew * float(M_PI / 180.0), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0),
                       "rotate");
    }
    if (quarters % 4) page = checked(pixRotateOrth(page.get(), (quarters % 4 + 4) % 4), "turn");
    if (scan.dark) darken(page.get());
    if (scan.noise > 0) page = checked(pixAddGaussianNoise(page.get(), scan.noise), "noise");
    if (scan.jpegQuality) {
        const std::vector<uint8_t> file = jpegFile(page.get(), scan.jpegQuality);
        page = checked(pixReadMemJpeg(file.data(), file.size(), 0, 1, nullptr, 0), "jpeg");
    }
    if (scan.bilevel) page = checked(pixConvertTo1(page.get(), 128), "threshold");
    return page;
}

std::vector<uint8_t> pngFile(PIX* page) {
    l_uint8* data = nullptr;
    size_t size = 0;
    if (pixWriteMemPng(&data, &size, page, 0) != 0) throw std::runtime_error("scan corpus: PNG not written");
    return taken(data, size);
}

std::vector<uint8_t> jpegFile(PIX* page, int quality) {
    l_uint8* data = nullptr;
    size_t size = 0;
    if (pixWriteMemJpeg(&data, &size, page, quality, 0) != 0) throw std::runtime_error("scan corpus: JPEG not written");
    return taken(data, size);
}

std::vector<uint8_t> tiffFile(const std::vector<PIX*>& pages) {
    PIXA* pixa = pixaCreate(int(pages.size()));
    for (PIX* page : pages) pixaAddPix(pixa, page, L_COPY);
    l_uint8* data = nullptr;
    size_t size = 0;
    const l_ok status = pixaWriteMemMultipageTiff(&data, &size, pixa);
    pixaDestroy(&pixa);
    if (status != 0) throw std::runtime_error("scan corpus: TIFF not written");
    return taken(data, size);
}

std::vector<uint8_t> pdfFile(const std::vector<PIX*>& pages, int dpi) {
    PIXA* pixa = pixaCreate(int(pages.size()));
    for (PIX* page : pages) pixaAddPix(pixa, page, L_COPY);
    l_uint8* data = nullptr;
    size_t size = 0;
    const l_ok status = pixaConvertToPdfData(pixa, dpi, 1.0f, 0, 75, nullptr, &data, &size);
    pixaDestroy(&pixa);
    if (status != 0) throw std::runtime_error("scan corpus: PDF not written");
    return taken(data, size);
}

std::vector<Scan> fullCorpusScans() {
    std::vector<Scan> scans;
    for (int dpi : {150, 200, 300}) {
        for (float degrees : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f, 3.0f, -3.0f, 4.0f, -4.0f, 5.0f,
                              -5.0f, 90.0f, 180.0f, 270.0f, 92.0f, 178.5f}) {
            Scan s;
            s.dpi = dpi;
            s.degrees = degrees;
            scans.push_back(s);
        }
        for (int quality : {30, 40, 50, 70, 90}) {
            Scan s;
            s.dpi = dpi;
            s.degrees = 2.0f;
            s.jpegQuality = quality;
            scans.push_back(s);
        }
        auto add = [&](auto change) {
            Scan s;
            s.dpi = dpi;
            s.degrees = -1.5f;
            change(s);
            scans.push_back(s);
        };
        add([](Scan& s) { s.noise = 12; });
        add([](Scan& s) { s.noise = 25; });
        add([](Scan& s) { s.blur = true; });
        add([](Scan& s) { s.bilevel = true; });
        add([](Scan& s) { s.bilevel = true; s.degrees = 3.5f; });
        add([](Scan& s) { s.shiftX = 90; s.shiftY = -70; });
        add([](Scan& s) { s.cropMargin = 60; });
        add([](Scan& s) { s.smudge = true; });
        add([](Scan& s) { s.dark = true; });
        // The scan of the issue: 2 degrees, grey, light noise, JPEG 70.
        add([](Scan& s) { s.degrees = 2.0f; s.noise = 8; s.jpegQuality = 70; });
        add([](Scan& s) { s.degrees = -4.5f; s.noise = 8; s.blur = true; s.jpegQuality = 50; s.dark = true; });
    }
    return scans;
}

}  // namespace scantest
