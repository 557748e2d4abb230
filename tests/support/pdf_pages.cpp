// SPDX-License-Identifier: MIT
#include "tests/support/pdf_pages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace testsupport {

std::optional<GrayImage> decodePgm(const std::vector<uint8_t>& file) {
    const std::string head(file.begin(), file.begin() + std::min<size_t>(file.size(), 64));
    std::istringstream in(head);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P5" || maximum != 255 || width <= 0 || height <= 0)
        return std::nullopt;
    const size_t start = size_t(in.tellg()) + 1;  // one white-space byte ends the header
    const size_t size = size_t(width) * size_t(height);
    if (file.size() < start + size) return std::nullopt;
    GrayImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(file.begin() + std::ptrdiff_t(start), file.begin() + std::ptrdiff_t(start + size));
    return image;
}

std::vector<GrayImage> renderPdfPages(const std::string& pdf, int dpi) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "pdf_pages_XXXXXX").string();
    if (!mkdtemp(folder.data())) return {};
    const std::string command = "timeout 120 pdftoppm -r " + std::to_string(dpi) + " -gray '" + pdf + "' '" + folder +
                                "/page' >/dev/null 2>&1";
    std::vector<GrayImage> pages;
    if (std::system(command.c_str()) == 0) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());  // pdftoppm pads the page numbers
        for (const std::string& name : files) {
            std::ifstream in(name, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (auto page = decodePgm(bytes)) pages.push_back(std::move(*page));
        }
    }
    fs::remove_all(folder);
    return pages;
}

}  // namespace testsupport
