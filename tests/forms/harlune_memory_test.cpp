// SPDX-License-Identifier: MIT
// Many pages drawn in one process, as a long-running host draws them: the memory in
// use stays flat. The one loss left is Cairo's own (1.16): its CFF font subsetter
// drops the index of a CID-keyed font's dictionaries, 768 bytes per CJK face and PDF
// document (not per page), which nothing outside Cairo can free.
#include "forms/harlune.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The heap's bytes in use (the sanitizer's allocator keeps its own count).
size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

struct PageCase {
    const char* name;
    const char* extension;
    int dpi;
    size_t lossPerDocument;  // bytes: Cairo's 768 for each of the two faces, with the heap's header
};

class ManyPages : public testing::TestWithParam<PageCase> {};

TEST_P(ManyPages, KeepTheMemoryInUseFlat) {
    const PageCase& c = GetParam();
    std::vector<std::string> fields(26, recordtest::gbk("值"));
    const std::string record = recordtest::record(
        "2", "groupMember", fields,
        recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(30, 10), recordtest::tinyBmp(40, 24)));
    const fs::path path = fs::temp_directory_path() / ("harlune_memory_" + std::to_string(getpid()) + c.extension);
    auto draw = [&](int pages) {
        for (int i = 0; i < pages; ++i) {
            HarluneDC dc = HarluneCreateSurfaceEx(path.c_str(), c.dpi, HARLUNE_SURFACE_OWN_RECORD);
            ASSERT_NE(dc, nullptr);
            ASSERT_STREQ(DrawPersonTable(record.c_str(), dc), "0");
            ASSERT_EQ(HarluneFinishSurface(dc, 1), 0);
        }
    };
    // The first pages fill the fonts' caches and the pictures' loaders; after them
    // each page adds nothing that stays.
    constexpr int PAGES = 40;
    draw(PAGES);
    malloc_trim(0);
    const size_t before = heapInUse();
    draw(PAGES);
    malloc_trim(0);
    const size_t after = heapInUse();
    fs::remove(path);
    const size_t allowed = PAGES * c.lossPerDocument + 32 * 1024;  // and the allocator's own rounding
    EXPECT_LE(after, before + allowed) << after - before << " bytes more after " << PAGES << " more pages";
}

// The pages of one PDF document add nothing that stays after it, however many.
TEST(ManyPagesOfOneDocument, KeepTheMemoryInUseFlat) {
    const std::string record = recordtest::record("1", "group", std::vector<std::string>(19, recordtest::gbk("团")));
    const fs::path path = fs::temp_directory_path() / ("harlune_memory_" + std::to_string(getpid()) + "_job.pdf");
    auto document = [&](int pages) {
        HarluneDC dc = HarluneCreateSurfaceEx(path.c_str(), 600, HARLUNE_SURFACE_OWN_RECORD);
        ASSERT_NE(dc, nullptr);
        for (int i = 0; i < pages; ++i) {
            if (i > 0) {
                ASSERT_EQ(HarluneNewPage(dc), 0);
            }
            ASSERT_STREQ(DrawGroupTable(record.c_str(), dc), "0");
        }
        ASSERT_EQ(HarluneFinishSurface(dc, 1), 0);
    };
    for (int i = 0; i < 30; ++i) document(2);
    malloc_trim(0);
    const size_t before = heapInUse();
    document(100);
    malloc_trim(0);
    const size_t after = heapInUse();
    fs::remove(path);
    EXPECT_LE(after, before + 2 * 800 + 8 * 1024) << after - before << " bytes more after a document of 100 pages";
}

INSTANTIATE_TEST_SUITE_P(Formats, ManyPages,
                         testing::Values(PageCase{"Pdf", ".pdf", 600, 2 * 800}, PageCase{"Svg", ".svg", 600, 0},
                                         PageCase{"Png", ".png", 60, 0}),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
