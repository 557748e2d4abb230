// SPDX-License-Identifier: MIT
#include "tests/scan/bad_scans.h"

#include "tests/scan/scan_corpus.h"

#include <leptonica/allheaders.h>

#include <cstdio>

namespace scantest {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> firstHalf(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

void putBig(std::vector<uint8_t>& b, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * (count - 1 - i)));
}

void putLittle(std::vector<uint8_t>& b, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// A 24-bit BMP header that claims width x height pixels and holds none of them.
std::vector<uint8_t> bmpClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    putLittle(b, 2, 54, 4);
    putLittle(b, 10, 54, 4);
    putLittle(b, 14, 40, 4);
    putLittle(b, 18, width, 4);
    putLittle(b, 22, height, 4);
    putLittle(b, 26, 1, 2);
    putLittle(b, 28, 24, 2);
    return b;
}

uint32_t crc32Of(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG with its header's size changed (and its checksum made right again).
std::vector<uint8_t> pngClaiming(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    putBig(png, 16, width, 4);
    putBig(png, 20, height, 4);
    putBig(png, 29, crc32Of(&png[12], 17), 4);
    return png;
}

// A real JPEG with its frame header's size changed.
std::vector<uint8_t> jpegClaiming(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 < jpeg.size();) {
        const uint8_t marker = jpeg[i + 1];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            putBig(jpeg, i + 5, height, 2);
            putBig(jpeg, i + 7, width, 2);
            break;
        }
        i += 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    }
    return jpeg;
}

}  // namespace

std::vector<uint8_t> pdfOf(const std::vector<std::string>& objects, const std::string& trailerExtra) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return bytesOf(pdf);
}

std::vector<BadScan> badScans() {
    PixPtr page(pixCreate(300, 200, 8));
    pixSetAll(page.get());
    const std::vector<uint8_t> png = pngFile(page.get()), jpeg = jpegFile(page.get(), 80);
    const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const std::string hex32(64, 'A');
    return {
        {"empty.png", {}, "empty file"},
        {"notes.txt", bytesOf("Scanned on Monday; the forms follow.\n"), "not an image or PDF file"},
        {"cut.png", firstHalf(png), "truncated or damaged PNG file"},
        {"cut.jpg", firstHalf(jpeg), "truncated or damaged JPEG file"},
        {"huge.bmp", bmpClaiming(100000, 100000), "above the limit of"},
        {"huge.png", pngClaiming(png, 100000, 100000), "above the limit of"},
        {"huge.jpg", jpegClaiming(jpeg, 60000, 60000), "above the limit of"},
        {"broken.pdf", bytesOf("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 9 0 R\nendobj\n"), "damaged PDF file"},
        {"encrypted.pdf",
         pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", pages, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
                "<< /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <" + hex32 + "> /P -4 >>"},
               "/Encrypt 4 0 R /ID [<00112233445566778899AABBCCDDEEFF> <00112233445566778899AABBCCDDEEFF>]"),
         "encrypted PDF file"},
        {"no-pages.pdf", pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}),
         "PDF file with no pages"},
        {"huge-page.pdf",
         pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", pages,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"}),
         "above the limit of"},
    };
}

}  // namespace scantest
