// SPDX-License-Identifier: MIT
// harlune verify, run as a program on scans made from the corpus: one JSON line a page
// in input order, a status for every page and every bad input, the exit status, the
// summary, and a batch that goes on past a broken file.
#include "scan/scan_batch.h"
#include "tests/scan/bad_scans.h"
#include "tests/scan/scan_corpus.h"
#include "tests/tools/harlune/program_test_support.h"

#include <leptonica/allheaders.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using scantest::Scan;

using scantest::corpusRecord;

scantest::PixPtr scannedPage(const std::string& name, float degrees, int dpi = 200) {
    static std::map<std::string, scantest::PixPtr> drawn;
    auto& page = drawn[name];
    if (!page) page = scantest::drawnPage(corpusRecord(name));
    Scan scan;
    scan.dpi = dpi;
    scan.degrees = degrees;
    return scantest::scanned(page.get(), scan);
}

// The symbol's rows speckled past what its error correction mends; its start and stop
// columns are left whole.
scantest::PixPtr speckledSymbol(PIX* page200) {
    scantest::PixPtr page(pixCopy(nullptr, page200));
    std::srand(7);
    for (int y = 200; y < 358; ++y)
        for (int x = 901; x < 1333; ++x)
            if (std::rand() % 100 < 15) pixSetPixel(page.get(), x, y, std::rand() % 2 ? 255 : 0);
    return page;
}

class VerifyCommand : public programtest::ProgramTest {
protected:
    std::string file(const std::string& name, const Bytes& bytes) const {
        fs::create_directories((dir_ / name).parent_path());
        return ProgramTest::file(name, std::string(bytes.begin(), bytes.end()));
    }
    // The "fields" object harlune parse prints for a record text.
    std::string parsedFields(const std::string& text) const {
        const std::string out = run("parse " + ProgramTest::file("record.txt", text)).out;
        const size_t at = out.find("\"fields\": ");
        return at == std::string::npos ? "(parse failed)" : out.substr(at + 10, out.size() - at - 10 - 2);
    }
};

struct Line {
    std::string file, status, rest;
    int page;
};

std::vector<Line> linesOf(const std::string& out) {
    static const std::regex line(R"re(\{"file": "([^"]*)", "page": (\d+), "status": "([a-z-]+)"(.*)\})re");
    std::vector<Line> lines;
    size_t from = 0;
    for (size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1) {
        std::smatch m;
        const std::string text = out.substr(from, end - from);
        if (std::regex_match(text, m, line)) lines.push_back({m[1], m[3], m[4], std::stoi(m[2])});
        else lines.push_back({"(not a page line) " + text, "", "", 0});
    }
    return lines;
}

std::string readRest(const scantest::CorpusRecord& r, const std::string& fields) {
    return std::string(", \"kind\": \"") + (r.person ? "person" : "group") + "\", \"length\": " +
           std::to_string(r.symbolText.size()) + ", \"fields\": " + fields;
}

// An office's stack: single pages, a TIFF of two frames, a PDF of two pages, a folder,
// and among them a broken file, a blank page, a spoilt symbol and a symbol of no record.
TEST_F(VerifyCommand, ABatchReadsEveryPageInOrderPastABrokenFile) {
    scantest::PixPtr a = scannedPage("example-group", 2.0f), b = scannedPage("person-no-pictures", -3.0f),
                     c = scannedPage("group-pictures", 180.0f), d = scannedPage("person-pictures", 1.0f);
    scantest::PixPtr blank(pixCreate(1600, 2300, 8));
    pixSetAll(blank.get());
    scantest::PixPtr spoilt = speckledSymbol(a.get());
    scantest::PixPtr hello = scantest::drawnSymbolPage("Hello World");
    scantest::PixPtr hello200(pixScaleAreaMap(hello.get(), 1 / 3.0f, 1 / 3.0f));

    const std::vector<std::string> inputs = {
        file("1-group.png", scantest::pngFile(a.get())),
        file("2-broken.pdf", scantest::badScans()[7].bytes),
        file("3-stack.tif", scantest::tiffFile({b.get(), c.get()})),
        file("4-stack.pdf", scantest::pdfFile({d.get(), blank.get()}, 200)),
        file("5-spoilt.png", scantest::pngFile(spoilt.get())),
        file("6-hello.jpg", scantest::jpegFile(hello200.get(), 90)),
        path("7-folder"),
    };
    file("7-folder/b.jpg", scantest::jpegFile(b.get(), 60));
    file("7-folder/a.png", scantest::pngFile(a.get()));

    struct Expected {
        std::string file;
        int page;
        std::string status, rest;
    };
    const auto& group = corpusRecord("example-group");
    const std::vector<Expected> expected = {
        {inputs[0], 1, "read", readRest(group, parsedFields(group.symbolText))},
        {inputs[1], 1, "error", ", \"message\": \"damaged PDF file\""},
        {inputs[2], 1, "read", readRest(corpusRecord("person-no-pictures"), parsedFields(corpusRecord("person-no-pictures").symbolText))},
        {inputs[2], 2, "read", readRest(corpusRecord("group-pictures"), parsedFields(corpusRecord("group-pictures").symbolText))},
        {inputs[3], 1, "read", readRest(corpusRecord("person-pictures"), parsedFields(corpusRecord("person-pictures").symbolText))},
        {inputs[3], 2, "no-symbol", ""},
        {inputs[4], 1, "unreadable", ""},
        {inputs[5], 1, "error", ", \"message\": \"the symbol holds no application record (11 bytes): no payload: the record has no second \\\"|\\\"\""},
        {inputs[6] + "/a.png", 1, "read", readRest(group, parsedFields(group.symbolText))},
        {inputs[6] + "/b.jpg", 1, "read", readRest(corpusRecord("person-no-pictures"), parsedFields(corpusRecord("person-no-pictures").symbolText))},
    };
    std::string args = "--dpi 200";
    for (const std::string& input : inputs) args += " " + input;
    std::string firstOut;
    for (const char* jobs : {"1", "4"}) {
        const programtest::Outcome r = run("verify --jobs " + std::string(jobs) + " " + args);
        EXPECT_EQ(r.status, 2) << r.err;  // an input error among the pages
        const std::vector<Line> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), expected.size()) << r.out;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(lines[i].file, expected[i].file) << i;
            EXPECT_EQ(lines[i].page, expected[i].page) << i;
            EXPECT_EQ(lines[i].status, expected[i].status) << i << " " << lines[i].file;
            EXPECT_EQ(lines[i].rest, expected[i].rest) << i << " " << lines[i].file;
        }
        EXPECT_TRUE(std::regex_match(r.err, std::regex("harlune verify: 10 pages, 6 read, 4 not read, [0-9.]+ s\n")))
            << r.err;
        if (firstOut.empty()) firstOut = r.out;
        else EXPECT_EQ(r.out, firstOut) << "--jobs changes the output";
    }
}

// The round trip of the forms as drawn by harlune person and group, and the exit
// status of pages all read, and of a page not read.
TEST_F(VerifyCommand, ReadsTheFormsHarluneDrawsAndExitsByWhatItRead) {
    const std::string examples = HT_EXAMPLES_DIR;
    ASSERT_EQ(run("person " + examples + "/person-record.txt -o " + path("person.png")).status, 0);
    ASSERT_EQ(run("group " + examples + "/group-record.txt -o " + path("group.pdf")).status, 0);
    programtest::Outcome r = run("verify " + path("person.png") + " " + path("group.pdf"));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Line> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].rest, readRest(corpusRecord("example-person"), parsedFields(corpusRecord("example-person").symbolText)));
    EXPECT_EQ(lines[1].rest, readRest(corpusRecord("example-group"), parsedFields(corpusRecord("example-group").symbolText)));
    EXPECT_NE(lines[0].rest.find("\"surnameCn\": \"王\""), std::string::npos);

    // Standard input, and a page without a symbol among read ones: exit status 1.
    scantest::PixPtr blank(pixCreate(800, 1100, 8));
    pixSetAll(blank.get());
    r = run("verify " + path("person.png") + " - < " + file("blank.png", scantest::pngFile(blank.get())));
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(linesOf(r.out).size(), 2u);
    EXPECT_EQ(linesOf(r.out)[1].file, "-");
    EXPECT_EQ(linesOf(r.out)[1].status, "no-symbol");
}

TEST_F(VerifyCommand, EveryBadInputHasItsErrorLineAndTheRestGoesOn) {
    scantest::PixPtr good = scannedPage("group-no-pictures", -1.0f);
    const std::string goodFile = file("good.png", scantest::pngFile(good.get()));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directories(path("empty-folder"));
    struct Case {
        std::string input;
        std::string message;
    };
    std::vector<Case> cases;
    for (const scantest::BadScan& bad : scantest::badScans()) cases.push_back({file(bad.name, bad.bytes), bad.message});
    cases.push_back({path("missing.png"), "cannot open: No such file or directory"});
    cases.push_back({path("fifo"), "is not a regular file"});
    cases.push_back({path("empty-folder"), "the folder holds no files"});
    // Sparse: it takes no room, and its size alone refuses it.
    { std::ofstream(path("vast.tif")); }
    fs::resize_file(path("vast.tif"), scan::MAX_SCAN_FILE_BYTES + 1);
    cases.push_back({path("vast.tif"), "the most a scan file may have"});
    for (const Case& c : cases) {
        const programtest::Outcome r = run("verify " + c.input + " " + goodFile);
        EXPECT_EQ(r.status, 2) << c.input;
        const std::vector<Line> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), 2u) << c.input << "\n" << r.out;
        EXPECT_EQ(lines[0].file, c.input);
        EXPECT_EQ(lines[0].status, "error") << c.input;
        EXPECT_NE(lines[0].rest.find(c.message), std::string::npos) << c.input << ": " << lines[0].rest;
        EXPECT_EQ(lines[1].status, "read") << c.input;
    }
}

TEST_F(VerifyCommand, UsageErrors) {
    for (const char* args : {"", "--jobs 0 x.png", "--jobs", "--dpi 10 x.pdf", "--dpi 5000 x.pdf", "--fast x.png"}) {
        const programtest::Outcome r = run(std::string("verify ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_NE(r.err.find("usage: "), std::string::npos) << args;
    }
}

}  // namespace
