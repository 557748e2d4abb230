// SPDX-License-Identifier: MIT
// tavelock image: what GetCodeImage (or GetCodeImageB) answers for a UTF-8 text.
#include "codeimage/base64.h"
#include "codeimage/code_image.h"
#include "platform/codepage.h"
#include "tools/common/cli.h"

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kName = "image";

// The BMP file of a successful result text ("0," and the image text).
std::vector<unsigned char> bmpOf(const std::string& result) {
    std::string_view imageText = std::string_view(result).substr(2);
    std::vector<unsigned char> file(imageText.size());
    int length = codeimage::decodeBase64Groups(file.data(), imageText.data(), int(imageText.size()));
    size_t pads = imageText.size() - imageText.find_last_not_of('=') - 1;
    file.resize(length > 0 ? size_t(length) - pads : 0);
    return file;
}

int runImage(int argc, char** argv) {
    bool base64 = false;
    bool fromStdin = false;
    bool optionsEnd = false;
    const char* text = nullptr;
    const char* bmpPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!optionsEnd && arg.substr(0, 2) == "--") {
            if (arg == "--") {
                optionsEnd = true;
            } else if (arg == "--base64") {
                base64 = true;
            } else if (arg == "--stdin") {
                fromStdin = true;
            } else if (arg == "--bmp") {
                if (++i == argc) return cli::usageError(kName, "--bmp needs a file name");
                bmpPath = argv[i];
            } else {
                return cli::usageError(kName, ("unknown option " + std::string(arg)).c_str());
            }
        } else if (text) {
            return cli::usageError(kName, "give one text");
        } else {
            text = argv[i];
        }
    }
    if (!text == !fromStdin) return cli::usageError(kName, "give a text or --stdin");

    try {
        std::string utf8;
        if (fromStdin) {
            std::vector<unsigned char> bytes;
            std::string why;
            if (!cli::readAll("-", bytes, &why)) {
                std::fprintf(stderr, "tavelock image: cannot read standard input: %s\n", why.c_str());
                return 1;
            }
            utf8.assign(bytes.begin(), bytes.end());
        } else {
            utf8 = text;
        }
        codeimage::CCodeImageMaker maker;
        std::u16string argument = platform::utf8ToUtf16(utf8);
        std::u16string answer =
            base64 ? codeimage::getCodeImageB(maker, argument) : codeimage::getCodeImage(maker, argument);
        std::string result = platform::utf16ToUtf8(answer);
        // The answer is printed once its file is complete.
        std::string error;
        if (bmpPath && result.rfind("0,", 0) == 0 && !cli::writeAll(bmpPath, bmpOf(result), &error)) {
            std::fprintf(stderr, "tavelock image: cannot write %s: %s\n", bmpPath, error.c_str());
            return 1;
        }
        std::printf("%s\n", result.c_str());
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "tavelock image: out of memory\n");
        return 1;
    }
}

const cli::CliCommand command(kName, "image [--base64] (TEXT | --stdin) [--bmp FILE]", runImage);

}  // namespace
