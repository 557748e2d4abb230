// SPDX-License-Identifier: MIT
// tavelock symbol: the PDF417 symbol of a text as the encoder builds it, as one line
// of JSON, and optionally its BMP file.
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "tools/common/cli.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kName = "symbol";
constexpr const char* kUsage =
    "symbol [--flags N] [--rows R] [--columns C] [--level L] [--ratio F] [--row-height F] [--bmp FILE] "
    "(TEXT | --stdin)";

// Decimal, or hexadecimal after 0x; the whole argument, within int32.
bool parseInt(const char* s, int32_t& out) {
    const bool negative = *s == '-';
    const char* digits = negative || *s == '+' ? s + 1 : s;
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (*digits == '\0' || (!hex && (*digits < '0' || *digits > '9'))) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

// Any float, nan and inf included.
bool parseFloat(const char* s, float& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtof(s, &end);
    return *s != '\0' && *end == '\0';
}

std::string json(const pdf417::SymbolParams& p) {
    if (p.status != pdf417::SYM_OK) return "{\"status\":" + std::to_string(p.status) + "}";
    std::string out = "{\"status\":0,\"rowCount\":" + std::to_string(p.rowCount) +
                      ",\"dataColumns\":" + std::to_string(p.dataColumns) + ",\"rowWidth\":" + std::to_string(p.rowWidth) +
                      ",\"eccLevel\":" + std::to_string(p.eccLevel) + ",\"codewordCount\":" + std::to_string(p.codewordCount) +
                      ",\"codewords\":[";
    for (int i = 0; i < p.codewordCount; ++i) out += (i ? "," : "") + std::to_string(p.codewordList[i]);
    return out + "]}";
}

int runSymbol(int argc, char** argv) {
    pdf417::SymbolParams p{};  // grid, level and codewords start at 0 where no option sets them
    pdf417::initSymbolParams(&p);
    p.flags = pdf417::SYM_INVERT;  // what both libraries use

    const char* text = nullptr;
    const char* bmpPath = nullptr;
    bool fromStdin = false;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnd || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (text) return cli::usageError(kName, "more than one TEXT");
            text = argv[i];
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "--stdin") {
            fromStdin = true;
            continue;
        }
        if (arg == "--version") {
            std::printf("tavelock %s\n", HT_VERSION);
            return 0;
        }
        if (i + 1 >= argc) return cli::usageError(kName, ("missing value after " + std::string(arg)).c_str());
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--flags") {
            ok = parseInt(value, p.flags);
        } else if (arg == "--rows") {
            ok = parseInt(value, p.rowCount);
        } else if (arg == "--columns") {
            ok = parseInt(value, p.dataColumns);
        } else if (arg == "--level") {
            ok = parseInt(value, p.eccLevel);
        } else if (arg == "--ratio") {
            ok = parseFloat(value, p.shapeRatio);
        } else if (arg == "--row-height") {
            ok = parseFloat(value, p.rowHeight);
        } else if (arg == "--bmp") {
            bmpPath = value;
        } else {
            return cli::usageError(kName, ("unknown option " + std::string(arg)).c_str());
        }
        if (!ok) return cli::usageError(kName, ("bad value for " + std::string(arg)).c_str());
    }
    if (fromStdin == (text != nullptr)) return cli::usageError(kName, "give either TEXT or --stdin");

    std::vector<unsigned char> input;
    if (fromStdin) {
        std::string why;
        if (!cli::readAll("-", input, &why)) {
            std::fprintf(stderr, "tavelock: cannot read standard input: %s\n", why.c_str());
            return 1;
        }
    } else {
        input.assign(text, text + std::strlen(text));
    }
    input.push_back(0);  // a valid pointer also for empty input
    p.input = input.data();
    p.inputLength = input.size() - 1 > size_t(INT32_MAX) ? INT32_MAX : int32_t(input.size() - 1);

    pdf417::encodeSymbol(&p);
    const std::string description = json(p);

    // The description is printed once the symbol's file is complete.
    int exitStatus = 0;
    if (bmpPath && p.status == pdf417::SYM_OK) {
        const std::vector<unsigned char> file = pdf417::makeSymbolBmp(p);
        std::string error = "out of memory";
        if (file.empty() || !cli::writeAll(bmpPath, file, &error)) {
            std::fprintf(stderr, "tavelock: cannot write %s: %s\n", bmpPath, error.c_str());
            exitStatus = 1;
        }
    }
    if (exitStatus == 0) {
        std::printf("%s\n", description.c_str());
        std::fflush(stdout);
    }
    pdf417::releaseSymbolParams(&p);
    return exitStatus;
}

const cli::CliCommand symbolCommand(kName, kUsage, runSymbol);

}  // namespace
