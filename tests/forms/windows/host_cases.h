// SPDX-License-Identifier: MIT
// The records and pictures the Windows host test draws, and the shared files it
// writes for the Linux side.
#pragma once

#include "tests/forms/record_test_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hostcase {

using recordtest::gbk;

constexpr const char* KEY_TEXT = "3141592653589793";

// Stripes of `repeat` pixels: column x shows stripe x / repeat. Sampled at a stripe's
// middle, a stretched picture shows the stripe's colour, whatever the interpolation.
inline size_t stripeOf(int x, int repeat, size_t stripes) { return size_t(x / repeat) % stripes; }

// A 24-bit BMP of `columns.size()` stripes, each stored as the bytes B, G, R of
// 0xBBGGRR... that is, of the value byte0 << 16 | byte1 << 8 | byte2.
inline std::string stripedBmp(const std::vector<uint32_t>& columns, int repeat = 4, int height = 2) {
    const int width = int(columns.size()) * repeat;
    std::string bmp = recordtest::tinyBmp(width, height);
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t bgr = columns[stripeOf(x, repeat, columns.size())];
            char* p = &bmp[54 + size_t(y) * stride + 3 * size_t(x)];
            p[0] = char(bgr >> 16);
            p[1] = char(bgr >> 8);
            p[2] = char(bgr);
        }
    return bmp;
}

// A GIF of stripes of colours 0xRRGGBB (at most 4), as stripedBmp. LZW codes are
// written as literals with a clear code every second one, so that the code width
// stays at 3 bits.
inline std::string stripedGif(const std::vector<uint32_t>& columns, int repeat = 4, int height = 2) {
    const int width = int(columns.size()) * repeat;
    std::string gif = "GIF89a";
    auto put16 = [&gif](int v) {
        gif += char(v & 0xFF);
        gif += char(v >> 8);
    };
    put16(width);
    put16(height);
    gif += char(0x81);  // global colour table of 4 entries
    gif += '\0';
    gif += '\0';
    for (size_t i = 0; i < 4; ++i) {
        const uint32_t c = i < columns.size() ? columns[i] : 0;
        gif += char(c >> 16);
        gif += char(c >> 8);
        gif += char(c);
    }
    gif += ',';
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    gif += '\0';
    gif += char(2);  // minimum code size
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](uint32_t c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (sinceClear % 2 == 0) code(4);
            code(uint32_t(stripeOf(x, repeat, columns.size())));
            ++sinceClear;
        }
    code(5);
    if (count > 0) data += char(bits & 0xFF);
    for (size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

// Colours as a BMP stores them (B << 16 | G << 8 | R read from bytes 0, 1, 2).
constexpr uint32_t RED_BGR = 0x0000FF;
constexpr uint32_t BLUE_RGB = 0x0000FF;

inline std::string redBmp() { return stripedBmp({RED_BGR}); }
inline std::string blueGif() { return stripedGif({BLUE_RGB}); }

// Signature columns as stored bytes B G R: C0 C0 C0, BF FF FF and 00 00 C1 turn white;
// FF FF BF and BF BF BF stay.
inline const std::vector<uint32_t> SIGNATURE_COLUMNS = {0xC0C0C0, 0xBFFFFF, 0x0000C1, 0xFFFFBF, 0xBFBFBF};
// The same colours as 0xRRGGBB, for a GIF signature (whitened as pixels, not bytes).
inline const std::vector<uint32_t> GIF_SIGNATURE_COLUMNS = {0xC8C8C8, 0x202020};

inline std::vector<std::string> personFields(const std::string& surname) {
    return {"G2024051", "007", "1", gbk("外交部"), surname, gbk("凯"), "WANG", "KAI", gbk("男"),
            gbk("身份证"), "110101198001010011", gbk("北京"), "1980-01-01", gbk("外交部亚洲司"),
            gbk("处长"), gbk("公务员"), gbk("中华人民共和国外交部驻外使馆经济商务处"), gbk("无"),
            gbk("外交官"), "P123", "4567", "ZP000001", "SP-2024-01", gbk("备注：无"), "2024-05-06",
            gbk("汉族")};
}

inline std::vector<std::string> groupFields() {
    return {"T2024-015", "x2", "x3", gbk("国家发展和改革委员会"), gbk("发改外事[2024]12号"),
            "2024-04-01", gbk("外事司"), gbk("李明"), "5", gbk("考察"), gbk("经贸合作"), gbk("否"),
            "ZT-88", "", gbk("无"), gbk("张三"), "13800138000", "2024-04-15",
            gbk("001,FR,法国#002,DE,德国#003,GB,英国#004,US,美国#005,JP,日本#")};
}

inline std::string personRecord(const std::string& surname, const std::string& tail) {
    return recordtest::record("2", "groupMember", personFields(surname), tail, 76);
}

// The person record of the drawing checks: a BMP photo, a 24-bit BMP signature to be
// whitened and a JPEG identity-card copy.
inline std::string fullPersonRecord() {
    return personRecord(gbk("王"), recordtest::pictureTail(redBmp(), stripedBmp(SIGNATURE_COLUMNS),
                                                             recordtest::photoJpeg()));
}

inline std::string groupRecord() { return recordtest::record("1", "groupInfo", groupFields(), "", 76); }

// What a form's symbol encodes: the person record up to its first "$", a group record whole.
inline std::string barcodeText(const std::string& record, bool person) {
    const size_t dollar = record.find('$');
    return person && dollar != std::string::npos && dollar > 0 ? record.substr(0, dollar) : record;
}

}  // namespace hostcase
