// SPDX-License-Identifier: MIT
// The Linux side of the Windows host test: reads what the DLL drew and encrypted under
// Wine and compares it with libzxing and with the Linux build of the library.
//   harlune_windows_outputs_check <output directory of the host test> <des_cases.txt>
#include "forms/harlune.h"
#include "tests/support/zxing_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string outputs;
std::string table;

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PageSymbol : public testing::TestWithParam<const char*> {};

TEST_P(PageSymbol, DecodesToTheRecordText) {
    const std::string stem = outputs + "/" + GetParam() + "-600";
    const std::vector<uint8_t> pgm = readFile(stem + ".pgm");
    const std::vector<uint8_t> text = readFile(stem + ".txt");
    ASSERT_FALSE(text.empty()) << stem << ".txt";
    std::istringstream header(std::string(pgm.begin(), pgm.begin() + std::min<size_t>(pgm.size(), 32)));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    ASSERT_EQ(magic, "P5");
    const size_t offset = size_t(header.tellg()) + 1;
    ASSERT_EQ(pgm.size(), offset + size_t(width) * size_t(height));
    const auto read = testsupport::readPdf417(pgm.data() + offset, width, height);
    ASSERT_TRUE(read.has_value()) << "no symbol found on the page";
    EXPECT_EQ(*read, text);
}

INSTANTIATE_TEST_SUITE_P(Forms, PageSymbol, testing::Values("person", "group"));

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    if (hex == "-") return out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(Crypto, SharedTableOfCases) {
    std::ifstream in(table);
    ASSERT_TRUE(in) << table;
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string plainHex, cipherHex;
        fields >> plainHex >> cipherHex;
        const std::vector<uint8_t> plain = fromHex(plainHex), cipher = fromHex(cipherHex);
        std::vector<uint8_t> out(plain.size() + 8);
        ASSERT_EQ(Encrypt(plain.data(), int(plain.size()), out.data()), int(cipher.size())) << line;
        EXPECT_TRUE(std::equal(cipher.begin(), cipher.end(), out.begin())) << line;
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

TEST(Crypto, WindowsSweepIsByteIdentical) {
    const std::vector<uint8_t> sweep = readFile(outputs + "/crypto-sweep.bin");
    ASSERT_FALSE(sweep.empty());
    auto get32 = [&sweep](size_t at) {
        return uint32_t(sweep[at]) | uint32_t(sweep[at + 1]) << 8 | uint32_t(sweep[at + 2]) << 16 |
               uint32_t(sweep[at + 3]) << 24;
    };
    int cases = 0;
    for (size_t at = 0; at < sweep.size(); ++cases) {
        ASSERT_LE(at + 4, sweep.size());
        const uint32_t plainLength = get32(at);
        const uint8_t* plain = &sweep[at + 4];
        at += 4 + plainLength;
        ASSERT_LE(at + 4, sweep.size());
        const uint32_t cipherLength = get32(at);
        const uint8_t* cipher = &sweep[at + 4];
        at += 4 + cipherLength;
        ASSERT_LE(at, sweep.size());
        std::vector<uint8_t> mine(plainLength + 8);
        ASSERT_EQ(Encrypt(plain, int(plainLength), mine.data()), int(cipherLength)) << "case " << cases;
        ASSERT_TRUE(std::equal(mine.begin(), mine.begin() + cipherLength, cipher)) << "case " << cases;
        std::vector<uint8_t> back(cipherLength);
        ASSERT_EQ(Decrypt(cipher, int(cipherLength), back.data()), int(plainLength)) << "case " << cases;
        ASSERT_TRUE(std::equal(back.begin(), back.begin() + plainLength, plain)) << "case " << cases;
    }
    EXPECT_EQ(cases, 300);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY DES-CASES\n", argv[0]);
        return 2;
    }
    outputs = argv[1];
    table = argv[2];
    // The key text the Windows test gave its DLL, in Harlune.ini beside it.
    setenv("HARLUNE_CONFIG", (outputs + "/../Harlune.ini").c_str(), 1);
    return RUN_ALL_TESTS();
}
