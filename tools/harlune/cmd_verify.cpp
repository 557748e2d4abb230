// SPDX-License-Identifier: MIT
// harlune verify IMAGE_FILE: reads the PDF417 symbol of a scanned or rendered form
// page, parses its bytes as a record and prints the record as harlune parse does.
// Exit status 1 when the page has no readable symbol.
#include "forms/record_parser.h"
#include "platform/draw/picture.h"
#include "tools/common/cli.h"
#include "tools/harlune/record_json.h"

#include <ZXing/ReadBarcode.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The page in 8-bit grey, transparent parts on white paper.
bool greyPage(const platform::Picture& picture, std::vector<uint8_t>& grey, int& width, int& height) {
    platform::PixelImage image;
    if (!picture.toPixels(image)) return false;
    width = image.width;
    height = image.height;
    grey.resize(image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint32_t p = image.pixels[i], a = p >> 24;
        uint32_t luma = ((p >> 16 & 255) * 299 + (p >> 8 & 255) * 587 + (p & 255) * 114) / 1000;
        grey[i] = uint8_t((luma * a + 255 * (255 - a)) / 255);
    }
    return true;
}

int runVerify(int argc, char** argv) {
    if (argc != 2) return cli::usageError("verify", argc < 2 ? "no image file given" : "one image file only");
    const std::string path = argv[1];
    std::vector<unsigned char> file;
    std::error_code error;
    if ((path != "-" && std::filesystem::is_directory(path, error)) || !cli::readAll(path, file)) {
        std::fprintf(stderr, "harlune verify: cannot read %s\n", path.c_str());
        return cli::EXIT_USAGE;
    }
    platform::LoadedPicture loaded = platform::loadPicture(file.data(), file.size());
    if (loaded.status == platform::PictureLoad::TooLarge) {
        std::fprintf(stderr, "harlune verify: %s has more than %llu pixels, the most a page may have\n", path.c_str(),
                     static_cast<unsigned long long>(platform::MAX_PICTURE_PIXELS));
        return 1;
    }
    std::vector<uint8_t> grey;
    int width = 0, height = 0;
    if (!loaded.picture || !greyPage(*loaded.picture, grey, width, height)) {
        std::fprintf(stderr, "harlune verify: %s is no picture\n", path.c_str());
        return 1;
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(grey.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) {
        std::fprintf(stderr, "harlune verify: no PDF417 symbol found in %s\n", path.c_str());
        return 1;
    }
    std::string record(result.bytes().begin(), result.bytes().end());
    const int parsed = forms::parseRecord(record.c_str());
    const std::string line =
        harlune_tool::recordJson(parsed, forms::theFormRecord(), harlune_tool::ValueCoding::Utf8) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return 0;
}

const cli::CliCommand verifyCommand("verify", "verify IMAGE_FILE", runVerify);

}  // namespace
