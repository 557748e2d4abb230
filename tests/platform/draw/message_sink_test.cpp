// SPDX-License-Identifier: MIT
// Messages outside Windows: to the host's sink, else to standard error; never waiting.
#include "platform/draw/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void collect(const char* caption, const char* text, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(std::string(caption) + "|" + text);
}

TEST(MessageSink, TheHostsSinkGetsUtf8AndStandardErrorTheRest) {
    std::vector<std::string> got;
    platform::setMessageSink(collect, &got);
    platform::showMessage(nullptr, "\xCD\xBC\xC6\xAC\xBC\xD3\xD4\xD8\xCA\xA7\xB0\xDC\xA3\xA1", false);
    platform::showMessage("CPicture Error", "Can not allocate enough memory\t", true);
    EXPECT_EQ(got, (std::vector<std::string>{"|图片加载失败！", "CPicture Error|Can not allocate enough memory\t"}));

    platform::setMessageSink(nullptr, nullptr);
    testing::internal::CaptureStderr();
    platform::showMessage("CPicture Error", "IPicture interface is not supported\t", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CPicture Error: IPicture interface is not supported\n");
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
