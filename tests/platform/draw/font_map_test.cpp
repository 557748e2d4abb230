// SPDX-License-Identifier: MIT
// Which family draws a face: the standard map and the settings' entries over it.
#include "platform/draw/cairo/font_map.h"

#include <gtest/gtest.h>

namespace {

using platform::FontMap;

const std::string HEITI = "\xBA\xDA\xCC\xE5";
const std::string SONGTI = "\xCB\xCE\xCC\xE5";

TEST(FontMap, SettingsEntriesReplaceOrAddFaces) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        Entries entries;
        const char* heiti;
        const char* songti;
    } cases[] = {
        {"none", {}, "Noto Sans CJK SC", "Noto Serif CJK SC"},
        {"one face replaced", {{"宋体", "Noto Sans CJK SC"}}, "Noto Sans CJK SC", "Noto Sans CJK SC"},
        {"both, and a face of another name", {{"黑体", "A"}, {"宋体", "B"}, {"楷体", "C"}}, "A", "B"},
        {"empty face or family ignored", {{"", "X"}, {"黑体", ""}}, "Noto Sans CJK SC", "Noto Serif CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontMap map = FontMap::withEntries(c.entries);
        EXPECT_EQ(map.familyFor(HEITI), c.heiti);
        EXPECT_EQ(map.familyFor(SONGTI), c.songti);
    }
    // Faces are GBK where they are looked up; an added one is found by its GBK name.
    EXPECT_EQ(FontMap::withEntries({{"楷体", "C"}}).familyFor("\xBF\xAC\xCC\xE5"), "C");
    // A face without an entry is taken as a family name.
    EXPECT_EQ(FontMap::standard().familyFor("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(FontMap::standard().familyFor("\xBF\xAC\xCC\xE5"), "楷体");
}

}  // namespace
