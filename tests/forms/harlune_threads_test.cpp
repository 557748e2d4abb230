// SPDX-License-Identifier: MIT
// libharlune.so drawn from many threads at once, each thread with its own surfaces and
// records: every page is the page its record gives when drawn alone, on surfaces with
// a record of their own (no waiting) and on surfaces sharing the library's record
// (the draws wait for each other).
#include "forms/harlune.h"
#include "tests/forms/record_test_support.h"
#include "tests/support/zxing_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using recordtest::gbk;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Record {
    bool person;
    std::string text;
    std::string barcodeText() const { return person ? text.substr(0, text.find('$')) : text; }
};

// Each record fills every field its form shows, so that a page cannot depend on the
// records drawn before it, even on the shared record.
std::vector<Record> records() {
    auto person = [](const char* surname, const std::string& tail) {
        std::vector<std::string> fields(26, gbk("值"));
        fields[4] = gbk(surname);
        fields[5] = gbk(std::string(surname) + "名");
        return Record{true, recordtest::record("2", "groupMember", fields, tail)};
    };
    auto group = [](const char* leader) {
        std::vector<std::string> fields(18, gbk("团"));
        fields[7] = gbk(leader);
        fields.push_back(gbk("1,FR,法国#2,DE,德国#"));
        return Record{false, recordtest::record("1", "group", fields)};
    };
    return {person("王", recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(30, 10),
                                                 recordtest::tinyBmp(40, 24))),
            person("李", recordtest::pictureTail(recordtest::tinyBmp(8, 9), recordtest::tinyBmp(12, 5),
                                                 recordtest::photoJpeg())),
            group("赵建国"), group("钱敏")};
}

// The PNG file of one record's page, or a text that names what went wrong.
std::string drawPage(const Record& r, const fs::path& path, unsigned options) {
    HarluneDC dc = HarluneCreateSurfaceEx(path.c_str(), 600, options);
    if (!dc) return "(no surface)";
    const std::string result = r.person ? DrawPersonTable(r.text.c_str(), dc) : DrawGroupTable(r.text.c_str(), dc);
    if (result != "0") {
        HarluneFinishSurface(dc, 0);
        return "(result " + result + ")";
    }
    if (HarluneFinishSurface(dc, 1) != 0) return "(not written)";
    std::string bytes = slurp(path);
    fs::remove(path);
    return bytes;
}

// The symbol read from the page's barcode box and the white around it.
std::string symbolOf(const std::string& png) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
    gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* page = gdk_pixbuf_loader_get_pixbuf(loader);
    std::string symbol = "(no picture)";
    constexpr int LEFT = 2400, TOP = 480, WIDTH = 1900, HEIGHT = 720;
    if (page && gdk_pixbuf_get_width(page) >= LEFT + WIDTH && gdk_pixbuf_get_height(page) >= TOP + HEIGHT) {
        const int stride = gdk_pixbuf_get_rowstride(page), channels = gdk_pixbuf_get_n_channels(page);
        const guchar* pixels = gdk_pixbuf_read_pixels(page);
        std::vector<uint8_t> grey(size_t(WIDTH) * HEIGHT);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                grey[size_t(y) * WIDTH + x] = pixels[size_t(TOP + y) * stride + size_t(LEFT + x) * channels + 1];
        auto bytes = testsupport::readPdf417(grey.data(), WIDTH, HEIGHT);
        symbol = bytes ? std::string(bytes->begin(), bytes->end()) : "(no symbol)";
    }
    g_object_unref(loader);
    return symbol;
}

struct Sharing {
    const char* name;
    unsigned options;
};
std::ostream& operator<<(std::ostream& out, const Sharing& s) { return out << s.name; }

class FormsDrawnAtOnce : public testing::TestWithParam<Sharing> {};

TEST_P(FormsDrawnAtOnce, EachPageIsItsRecordDrawnAlone) {
    const fs::path dir = fs::temp_directory_path() / ("harlune_threads_" + std::to_string(getpid()) + GetParam().name);
    fs::create_directories(dir);
    const std::vector<Record> all = records();
    std::vector<std::string> alone;
    for (size_t k = 0; k < all.size(); ++k) {
        alone.push_back(drawPage(all[k], dir / ("alone" + std::to_string(k) + ".png"), HARLUNE_SURFACE_OWN_RECORD));
        ASSERT_EQ(alone[k].rfind("\x89PNG", 0), 0u) << alone[k].substr(0, 40);
        EXPECT_EQ(symbolOf(alone[k]), all[k].barcodeText()) << "record " << k;
    }

    // Each page is 130 MB of pixels while it is drawn: 4 at once keep the test within
    // a shared machine's memory, also under ThreadSanitizer.
    constexpr int THREADS = 4, PAGES = 4;
    std::vector<std::string> pages(THREADS * PAGES);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int p = 0; p < PAGES; ++p) {
                const int i = t * PAGES + p;
                pages[i] = drawPage(all[size_t(t + p) % all.size()], dir / ("page" + std::to_string(i) + ".png"),
                                    GetParam().options);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < THREADS * PAGES; ++i) {
        const size_t k = size_t(i / PAGES + i % PAGES) % all.size();
        EXPECT_TRUE(pages[i] == alone[k]) << "page " << i << " (record " << k << ") differs from its record drawn alone"
                                          << (pages[i].size() < 40 ? ": " + pages[i] : "");
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FormsDrawnAtOnce,
                         testing::Values(Sharing{"OwnRecords", HARLUNE_SURFACE_OWN_RECORD},
                                         Sharing{"TheLibraryRecord", 0}),
                         [](const testing::TestParamInfo<Sharing>& info) { return std::string(info.param.name); });

TEST(HarluneSurfaceOptions, UnknownOptionsMakeNoSurface) {
    EXPECT_EQ(HarluneCreateSurfaceEx("form.pdf", 600, 0x2), nullptr);
    HarluneDC dc = HarluneCreateSurfaceEx("form.pdf", 600, HARLUNE_SURFACE_OWN_RECORD);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(HarluneFinishSurface(dc, 0), 0);
}

// A surface's own record starts empty, and what is parsed into it never reaches the
// library's record.
TEST(HarluneSurfaceOptions, AnOwnRecordIsTheSurfacesAlone) {
    const Record withPictures = records()[0];
    const std::string bare = withPictures.text.substr(0, withPictures.text.find('$'));
    const fs::path dir = fs::temp_directory_path() / ("harlune_own_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string none = drawPage(Record{true, bare + "$||"}, dir / "none.png", 0);
    ASSERT_EQ(none.rfind("\x89PNG", 0), 0u);
    EXPECT_FALSE(drawPage(withPictures, dir / "own.png", HARLUNE_SURFACE_OWN_RECORD) == none);
    EXPECT_TRUE(drawPage(Record{true, bare}, dir / "fresh.png", HARLUNE_SURFACE_OWN_RECORD) == none)
        << "a new own record has no pictures";
    EXPECT_TRUE(drawPage(Record{true, bare}, dir / "shared.png", 0) == none)
        << "the library's record never saw the own record's pictures";
    fs::remove_all(dir);
}

}  // namespace
