// SPDX-License-Identifier: MIT
// The scan corpus: form pages drawn at 600 dpi from the example records and a few made
// here, then scanned the ways offices scan them (resolution, skew, quarter turns,
// noise, blur, JPEG, grey or 1-bit, shifted or cropped, a smudge), and written as
// the files scanners write (PNG, JPEG, TIFF of several frames, PDF of several pages).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct Pix PIX;

namespace scantest {

struct PixFree {
    void operator()(PIX* pix) const;
};
using PixPtr = std::unique_ptr<PIX, PixFree>;

// A record and the text its form's symbol carries.
struct CorpusRecord {
    std::string name;
    std::string record;
    std::string symbolText;  // the person record up to its "$", the group record whole
    bool person;
};

// The example person and group records and four made here: both kinds, with and
// without pictures.
std::vector<CorpusRecord> corpusRecords(const std::string& examplesDir);

// Those of the project's examples folder, made once, and one of them by name.
const std::vector<CorpusRecord>& exampleCorpusRecords();
const CorpusRecord& corpusRecord(const std::string& name);

// The form of the record drawn on a 600-dpi page, in 8-bit grey.
PixPtr drawnPage(const CorpusRecord& record);

// A page with nothing but a symbol of `text`, drawn where the forms draw theirs.
PixPtr drawnSymbolPage(const std::string& text);

// How one page is scanned.
struct Scan {
    int dpi = 200;
    float degrees = 0;        // skew, clockwise; multiples of 90 turn the page
    float noise = 0;          // Gaussian noise's standard deviation, in grey levels
    bool blur = false;        // a slight blur (a 3 x 3 average)
    int jpegQuality = 0;      // 0: no JPEG coding
    bool bilevel = false;     // 1-bit, as fax-like scanners give
    int shiftX = 0;           // the page moved on the glass, in 600-dpi dots (+ right, down)
    int shiftY = 0;
    int cropMargin = 0;       // dots cut from every edge
    bool smudge = false;      // a dark stain across the lower page, away from the symbol
    bool dark = false;        // dim, unevenly lit paper
    std::string name() const;
};

// The drawn page as that scan gives it (8-bit grey, or 1-bit when bilevel).
PixPtr scanned(PIX* page600, const Scan& scan);

// Files of scanned pages.
std::vector<uint8_t> pngFile(PIX* page);
std::vector<uint8_t> jpegFile(PIX* page, int quality);
std::vector<uint8_t> tiffFile(const std::vector<PIX*>& pages);  // one frame a page
std::vector<uint8_t> pdfFile(const std::vector<PIX*>& pages, int dpi);  // one image a page

// The read-rate corpus of the goals: every scan of each record.
std::vector<Scan> fullCorpusScans();

}  // namespace scantest
