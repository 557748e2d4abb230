// SPDX-License-Identifier: MIT
// libharlune.so as a Linux host loads it: its page surfaces and the form exports.
#include "forms/harlune.h"
#include "tests/forms/record_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("harlune_api_" + std::to_string(::getpid()) + "_" + name);
}

// The library reads its settings once, when first needed: the file is there before
// any test runs. The values are drawn in the sans face.
class FontMapSettings : public ::testing::Environment {
public:
    void SetUp() override {
        std::ofstream(path_, std::ios::binary) << "[harlune]\nfontMap.宋体 = Noto Sans CJK SC\n";
        setenv("HARLUNE_CONFIG", path_.c_str(), 1);
    }
    void TearDown() override { fs::remove(path_); }

private:
    const fs::path path_ = scratch("settings.ini");
};
const auto* const fontMapSettings = ::testing::AddGlobalTestEnvironment(new FontMapSettings);

TEST(HarluneApi, APageIsWrittenOnlyWhenSaved) {
    const std::string record = recordtest::record("1", "group", std::vector<std::string>(19, "x"));
    const fs::path pdf = scratch("group.pdf"), dropped = scratch("dropped.png");
    HarluneDC dc = HarluneCreateSurface(pdf.c_str(), 0);
    ASSERT_NE(dc, nullptr);
    EXPECT_FALSE(fs::exists(pdf)) << "nothing before the page is finished";
    EXPECT_STREQ(DrawGroupTable(record.c_str(), dc), "0");
    EXPECT_EQ(HarluneFinishSurface(dc, 1), 0);
    EXPECT_EQ(slurp(pdf).rfind("%PDF-", 0), 0u);
    fs::remove(pdf);

    dc = HarluneCreateSurface(dropped.c_str(), 600);
    ASSERT_NE(dc, nullptr);
    EXPECT_STREQ(DrawPersonTable(("2|" + std::string(6000, 'A') + "|").c_str(), dc), "-201");
    EXPECT_EQ(HarluneFinishSurface(dc, 0), 0);
    EXPECT_FALSE(fs::exists(dropped));

    dc = HarluneCreateSurface("/nonexistent-directory/form.svg", 600);
    ASSERT_NE(dc, nullptr);
    EXPECT_STREQ(DrawGroupTable(record.c_str(), dc), "0");
    EXPECT_EQ(HarluneFinishSurface(dc, 1), -1);
}

// One surface, several forms: a PDF of as many pages, or one PNG file per page.
TEST(HarluneApi, ASurfaceTakesOneFormPerPage) {
    const std::string group = recordtest::record("1", "group", std::vector<std::string>(19, "x"));
    const fs::path pdf = scratch("job.pdf"), png = scratch("job.png");
    HarluneDC dc = HarluneCreateSurface(pdf.c_str(), 600);
    ASSERT_NE(dc, nullptr);
    for (int page = 0; page < 3; ++page) {
        if (page) {
            EXPECT_EQ(HarluneNewPage(dc), 0);
        }
        EXPECT_STREQ(DrawGroupTable(group.c_str(), dc), "0");
    }
    ASSERT_EQ(HarluneFinishSurface(dc, 1), 0);
    EXPECT_NE(slurp(pdf).find("/Count 3"), std::string::npos);
    fs::remove(pdf);

    dc = HarluneCreateSurface(png.c_str(), 60);
    ASSERT_NE(dc, nullptr);
    EXPECT_STREQ(DrawGroupTable(group.c_str(), dc), "0");
    EXPECT_EQ(HarluneNewPage(dc), 0);
    ASSERT_EQ(HarluneFinishSurface(dc, 1), 0);
    const fs::path first = scratch("job-1.png"), second = scratch("job-2.png");
    EXPECT_FALSE(fs::exists(png));
    EXPECT_EQ(slurp(first).rfind("\x89PNG", 0), 0u);
    EXPECT_LT(slurp(second).size(), slurp(first).size()) << "the second page is blank";
    fs::remove(first);
    fs::remove(second);
    EXPECT_EQ(HarluneNewPage(nullptr), -1);
}

TEST(HarluneApi, SurfacesAreMadeOnlyForKnownFormatsAndResolutions) {
    EXPECT_EQ(HarluneCreateSurface("form.jpg", 600), nullptr);
    EXPECT_EQ(HarluneCreateSurface(nullptr, 600), nullptr);
    EXPECT_EQ(HarluneCreateSurface("form.pdf", -1), nullptr);
    EXPECT_EQ(HarluneCreateSurface("form.pdf", 9600), nullptr);
    EXPECT_EQ(HarluneFinishSurface(nullptr, 1), 0);
    EXPECT_STREQ(DrawPersonTable("2|x|", nullptr), "-201");
    EXPECT_STREQ(GetErrorMessage("-201"), "\xCA\xFD\xBE\xDD\xCC\xAB\xB3\xA4\xA3\xAC\xD7\xE9\xD6\xAF\xB6\xFE\xCE\xAC\xC2\xEB\xCA\xA7\xB0\xDC");
}

void collect(const char* caption, const char* text, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(std::string(caption) + "|" + text);
}

// The fonts named in the settings' font map are the ones the page uses.
TEST(HarluneApi, TheFontMapSettingChoosesTheFamilies) {
    std::vector<std::string> messages;
    HarluneSetMessageSink(collect, &messages);
    const fs::path pdf = scratch("fonts.pdf");
    HarluneDC dc = HarluneCreateSurface(pdf.c_str(), 600);
    ASSERT_NE(dc, nullptr);
    const std::string record = recordtest::record("1", "group", std::vector<std::string>(19, recordtest::gbk("值")));
    EXPECT_STREQ(DrawGroupTable(record.c_str(), dc), "0");
    ASSERT_EQ(HarluneFinishSurface(dc, 1), 0);
    const std::string bytes = slurp(pdf);
    fs::remove(pdf);
    EXPECT_NE(bytes.find("NotoSansCJK"), std::string::npos);
    EXPECT_EQ(bytes.find("NotoSerifCJK"), std::string::npos);
    EXPECT_TRUE(messages.empty());
    HarluneSetMessageSink(nullptr, nullptr);
}

}  // namespace
