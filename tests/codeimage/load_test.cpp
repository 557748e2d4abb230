// SPDX-License-Identifier: MIT
// Under load: objects in 32 apartment threads, created through the registry, 1000 calls
// each. Every answer is the single-threaded one, and at the end the module may unload.
#include "tests/codeimage/com_support.h"
#include "tavelock_idl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using testsupport::Bstr;
using testsupport::Ref;

namespace {

constexpr int kThreads = 32;
constexpr int kCalls = 1000;

struct Request {
    bool base64;
    std::wstring text;
};

std::wstring ask(ICCodeGene* gene, const Request& request) {
    Bstr argument(request.text), result;
    HRESULT hr = request.base64 ? gene->GetCodeImageB(argument.get(), result.put())
                                : gene->GetCodeImage(argument.get(), result.put());
    return hr == S_OK ? result.text() : L"<failed>";
}

TEST(TavelockLoad, ApartmentsCallAtOnceAndGetTheSingleThreadedAnswers) {
    // Our own reference keeps the library loaded while COM's apartments come and go.
    testsupport::TavelockDll dll;
    ASSERT_TRUE(dll.load());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ASSERT_EQ(dll.registerServer(), S_OK);

    const std::vector<Request> requests = {
        {false, L"Hello World"}, {true, L"QUJD"},      {false, L"0123456789012345678901234567890"},
        {false, L""},            {true, L"QUJDR"},     {false, std::wstring(3000, L'x')},
        {false, L"A|b|C$d"},     {true, L"SGVsbG8="},
    };
    std::vector<std::wstring> expected;
    {
        Ref<ICCodeGene> gene;
        ASSERT_EQ(CoCreateInstance(CLSID_CCodeGene, nullptr, CLSCTX_INPROC_SERVER, IID_ICCodeGene, gene.putVoid()),
                  S_OK);
        for (const Request& request : requests) expected.push_back(ask(gene.get(), request));
    }

    std::atomic<int> created{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
            {
                Ref<ICCodeGene> gene;
                if (CoCreateInstance(CLSID_CCodeGene, nullptr, CLSCTX_INPROC_SERVER, IID_ICCodeGene,
                                     gene.putVoid()) == S_OK) {
                    ++created;
                    for (int i = 0; i < kCalls; ++i) {
                        size_t k = size_t(t + i) % requests.size();
                        if (ask(gene.get(), requests[k]) != expected[k]) ++wrong;
                    }
                }
            }
            CoUninitialize();
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(created.load(), kThreads);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
    CoUninitialize();
}

}  // namespace
