// SPDX-License-Identifier: MIT
// Builds application records from field lists, as a host would send them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "tests/forms/record_photo_jpeg.h"

namespace recordtest {

// Field values are written in UTF-8 here and sent in GBK, as hosts send them.
inline std::string gbk(std::string_view utf8) { return platform::utf8ToGbk(utf8); }

// Standard base64 with "=" padding; a lineLength breaks the text into CRLF lines.
inline std::string base64(std::string_view bytes, size_t lineLength = 0) {
    static const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string flat;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= std::uint8_t(bytes[i + 2]);
        flat += letters[(group >> 18) & 63];
        flat += letters[(group >> 12) & 63];
        flat += i + 1 < bytes.size() ? letters[(group >> 6) & 63] : '=';
        flat += i + 2 < bytes.size() ? letters[group & 63] : '=';
    }
    if (lineLength == 0) return flat;
    std::string lines;
    for (size_t i = 0; i < flat.size(); i += lineLength) {
        if (i) lines += "\r\n";
        lines += flat.substr(i, lineLength);
    }
    return lines;
}

inline std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// typeCode "|" base64(kind "|" fields...) "|" then the tail ("$" pictures or nothing).
inline std::string record(const std::string& typeCode, const std::string& kind,
                          const std::vector<std::string>& fields, const std::string& tail = "",
                          size_t lineLength = 0) {
    std::vector<std::string> all{kind};
    all.insert(all.end(), fields.begin(), fields.end());
    return typeCode + "|" + base64(join(all, "|"), lineLength) + "|" + tail;
}

// "$" photo "|" signature "|" identity-card copy, each picture base64 in 76-column lines.
inline std::string pictureTail(std::string_view photo, std::string_view signature,
                               std::string_view idCard) {
    return "$" + base64(photo, 76) + "|" + base64(signature, 76) + "|" + base64(idCard, 76);
}

// A 24-bit bottom-up BMP file of width x height pixels in a colour ramp.
inline std::string tinyBmp(int width, int height) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    std::string bmp;
    auto put = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += char((value >> (8 * i)) & 0xFF);
    };
    bmp += "BM";
    put(14 + 40 + pixelBytes, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(std::uint32_t(width), 4);
    put(std::uint32_t(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);  // no compression
    put(std::uint32_t(pixelBytes), 4);
    put(23622, 4);  // 600 dots per inch
    put(23622, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bmp += char(x * 40);
            bmp += char(y * 40);
            bmp += char(200);
        }
        bmp.append(size_t(rowBytes - width * 3), '\0');
    }
    return bmp;
}

inline std::string photoJpeg() {
    return std::string(reinterpret_cast<const char*>(kPhotoJpeg), kPhotoJpegSize);
}

// GBK characters whose second byte is "|" (0x7C): 鍇 E5 7C, 晐 95 7C, 皘 B0 7C, 鱸 F7 7C.
inline const std::string kKai = "\xE5\x7C";
inline const std::string kGai = "\x95\x7C";
inline const std::string kQian = "\xB0\x7C";
inline const std::string kLu = "\xF7\x7C";

}  // namespace recordtest
