// SPDX-License-Identifier: MIT
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace platform;

namespace {

TEST(Settings, ParsesTheHarluneSection) {
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        const char* provider;
    } cases[] = {
        {"plain", "[harlune]\ndesKeyText=1234567890123456\ncspProviderName=My CSP\n", "1234567890123456", "My CSP"},
        {"blanks, CRLF, BOM", "\xEF\xBB\xBF [harlune] \r\n  desKeyText =  1234567890123456 \r\n", "1234567890123456",
         DEFAULT_CSP_PROVIDER_NAME},
        {"names ignore case", "[HARLUNE]\nDESKEYTEXT=abc\ncspprovidername=X\n", "abc", "X"},
        {"other sections do not count", "desKeyText=1\n[other]\ndesKeyText=2\n[harlune]\ncspProviderName=P\n[x]\n"
         "desKeyText=3\n", "", "P"},
        {"comments", "[harlune]\n;desKeyText=1\n# cspProviderName=2\n", "", DEFAULT_CSP_PROVIDER_NAME},
        {"first occurrence counts", "[harlune]\ndesKeyText=first\ndesKeyText=second\n", "first",
         DEFAULT_CSP_PROVIDER_NAME},
        {"empty provider keeps the default", "[harlune]\ncspProviderName=\n", "", DEFAULT_CSP_PROVIDER_NAME},
        {"values keep ';', '=' and '?'",
         "[harlune]\ncspProviderName=pkcs11:token=a;object=b?module-path=/m.so&pin-source=file:/p\n", "",
         "pkcs11:token=a;object=b?module-path=/m.so&pin-source=file:/p"},
        {"no final newline", "[harlune]\ndesKeyText=k", "k", DEFAULT_CSP_PROVIDER_NAME},
        {"lines without '=' are skipped", "[harlune]\ngarbage\ndesKeyText=k\n", "k", DEFAULT_CSP_PROVIDER_NAME},
        {"empty file", "", "", DEFAULT_CSP_PROVIDER_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarluneSettings s;
        parseSettings(c.text, s);
        EXPECT_EQ(s.desKeyText, c.key);
        EXPECT_EQ(s.cspProviderName, c.provider);
    }
}

TEST(Settings, FontMapKeysNameTheFamilyOfAFace) {
    using Map = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        const char* text;
        Map expected;
    } cases[] = {
        {"both faces, in file order",
         "[harlune]\nfontMap.宋体 = Noto Serif CJK SC\nfontMap.黑体=WenQuanYi Zen Hei\n",
         {{"宋体", "Noto Serif CJK SC"}, {"黑体", "WenQuanYi Zen Hei"}}},
        {"prefix ignores case, the face is kept as written, blanks around it go",
         "[harlune]\nFONTMAP. Arial  = Liberation Sans\nfontmap.arial = Other\n",
         {{"Arial", "Liberation Sans"}, {"arial", "Other"}}},
        {"first occurrence of a face counts, an empty one too",
         "[harlune]\nfontMap.宋体=\nfontMap.宋体=Late\nfontMap.黑体=A\nfontMap.黑体=B\n", {{"黑体", "A"}}},
        {"no face, another section, a comment",
         "[harlune]\nfontMap.=X\nfontMap=Y\n;fontMap.黑体=Z\n[other]\nfontMap.宋体=W\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarluneSettings s;
        parseSettings(c.text, s);
        EXPECT_EQ(s.fontMap, c.expected);
    }
    HarluneSettings s;
    parseSettings("[harlune]\nfontMap.黑体=A\ncspProviderName=P\n", s);
    EXPECT_EQ(s.cspProviderName, "P") << "the other keys read as before";
}

TEST(Settings, KeyTextMustBeSixteenPrintableCharacters) {
    EXPECT_TRUE(isValidDesKeyText("1234567890123456"));
    EXPECT_TRUE(isValidDesKeyText("abcdefgh 2345678"));
    EXPECT_FALSE(isValidDesKeyText(""));
    EXPECT_FALSE(isValidDesKeyText("123456789012345"));
    EXPECT_FALSE(isValidDesKeyText("12345678901234567"));
    EXPECT_FALSE(isValidDesKeyText(std::string("12345678\0" "1234567", 16)));
    EXPECT_FALSE(isValidDesKeyText("1234567890123\xC3\xA9"));
}

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("harlune-settings-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(SettingsFiles, FirstReadableCandidateWins) {
    std::string missing = (dir_ / "missing.conf").string();
    std::string first = write("first.conf", "[harlune]\ndesKeyText=1111111111111111\n");
    std::string second = write("second.conf", "[harlune]\ndesKeyText=2222222222222222\ncspProviderName=Two\n");

    HarluneSettings s = readSettings({missing, first, second});
    EXPECT_EQ(s.file, first);
    EXPECT_EQ(s.desKeyText, "1111111111111111");
    EXPECT_EQ(s.cspProviderName, DEFAULT_CSP_PROVIDER_NAME);
    EXPECT_EQ(s.searched, (std::vector<std::string>{missing, first, second}));

    HarluneSettings none = readSettings({missing});
    EXPECT_EQ(none.file, "");
    EXPECT_EQ(none.desKeyText, "");
    EXPECT_EQ(none.cspProviderName, DEFAULT_CSP_PROVIDER_NAME);
    EXPECT_EQ(none.problem, "") << "no file is no problem";
}

// A file that is there but cannot be read is the one meant: the search ends there,
// and says why, rather than take another file's settings.
TEST_F(SettingsFiles, AFileThatCannotBeReadEndsTheSearchAndSaysSo) {
    const std::string folder = (dir_ / "folder.conf").string();
    std::filesystem::create_directory(folder);
    const std::string large = write("large.conf", "[harlune]\n" + std::string(MAX_SETTINGS_BYTES, ';'));
    const std::string good = write("good.conf", "[harlune]\ndesKeyText=1111111111111111\n");
    for (const std::string& bad : {folder, large}) {
        HarluneSettings s = readSettings({bad, good});
        EXPECT_EQ(s.file, "");
        EXPECT_EQ(s.desKeyText, "");
        EXPECT_EQ(s.problem.rfind("cannot read " + bad + ": ", 0), 0u) << s.problem;
    }
}

}  // namespace
