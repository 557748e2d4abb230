// SPDX-License-Identifier: MIT
// Objects of different apartments encode at the same time and share nothing writable:
// every thread gets the answers of a single thread.
#include "codeimage/code_image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace codeimage;

TEST(CodeImageThreads, ConcurrentCallsGiveTheSingleThreadedAnswers) {
    const std::u16string texts[] = {u"Hello World", u"因公护照申请表", u"", std::u16string(400, u'9'), u"QUJD"};
    std::vector<std::u16string> expected;
    {
        CCodeImageMaker maker;
        for (const auto& text : texts) expected.push_back(getCodeImage(maker, text));
        expected.push_back(getCodeImageB(maker, u"QUJD"));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            CCodeImageMaker maker;
            for (int i = 0; i < 30; ++i) {
                size_t k = size_t(t + i) % expected.size();
                std::u16string got = k < std::size(texts) ? getCodeImage(maker, texts[k]) : getCodeImageB(maker, u"QUJD");
                if (got != expected[k]) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
