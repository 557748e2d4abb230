// SPDX-License-Identifier: MIT
// Forms drawn at the same time: no file lies between the encoder and the device.
#include "forms/form_record.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/draw/record/recording_dc.h"
#include "tests/forms/drawing_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// No temporary file: two forms drawn at once each get their own record's symbol, and
// the current directory is never touched.
TEST(Barcode, FormsDrawnAtOnceKeepTheirOwnSymbolsAndWriteNoFile) {
    namespace fs = std::filesystem;
    const fs::path before = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() /
        ("barcode_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    fs::current_path(dir);
    forms::FormRecord record;
    const std::string texts[2] = {"2|Zmlyc3QgcmVjb3Jk|", "2|c2Vjb25kIHJlY29yZCwgbG9uZ2VyIHRoYW4gdGhlIGZpcnN0|"};
    const std::vector<uint8_t> expected[2] = {drawtest::symbolPixels(texts[0]), drawtest::symbolPixels(texts[1])};
    std::atomic<int> wrong{0}, failed{0};
    auto draw = [&](int k) {
        for (int round = 0; round < 20; ++round) {
            platform::RecordingDeviceContext dc;
            if (record.drawBarcode(texts[k].c_str(), dc) != 0) ++failed;
            else if (dc.calls().back().bytes != expected[k]) ++wrong;
        }
    };
    std::thread a(draw, 0), b(draw, 1);
    a.join();
    b.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(fs::is_empty(dir));
    fs::current_path(before);
    fs::remove_all(dir);
}

}  // namespace
