// SPDX-License-Identifier: MIT
// Harlune.dll as a host sees it: loaded with LoadLibrary, called through GetProcAddress,
// drawing on real GDI device contexts. The form checks compare the calls the DLL made
// on an enhanced metafile with the calls the same record makes on the recording device
// context. Drawings at 600 and 300 dots per inch are made by child processes of this
// program, since Wine fixes a process's display resolution when it starts.
#include "forms/form_tables.h"
#include "platform/draw/record/recording_dc.h"
#include "tests/forms/windows/emf_calls.h"
#include "tests/forms/windows/host_cases.h"
#include "ht_version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

using hosttest::Call;

struct Harlune {
    using Draw = const char*(WINAPI*)(const char*, HDC);
    using Message = const char*(WINAPI*)(const char*);
    using Crypt = int(WINAPI*)(const unsigned char*, int, unsigned char*);
    HMODULE module = nullptr;
    Draw drawPerson = nullptr;
    Draw drawGroup = nullptr;
    Message errorMessage = nullptr;
    Crypt encrypt = nullptr;
    Crypt decrypt = nullptr;
};

template <class F>
F entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string programDirectory() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1);
}

std::string outputDirectory() {
    std::string dir = programDirectory() + "out\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string messageLogPath() { return outputDirectory() + "messages.txt"; }

// The DLL beside this program, with its Harlune.ini.
const Harlune& harlune() {
    static Harlune h = [] {
        Harlune d;
        d.module = LoadLibraryA((programDirectory() + "Harlune.dll").c_str());
        if (!d.module) return d;
        d.drawPerson = entry<Harlune::Draw>(d.module, "DrawPersonTable");
        d.drawGroup = entry<Harlune::Draw>(d.module, "DrawGroupTable");
        d.errorMessage = entry<Harlune::Message>(d.module, "GetErrorMessage");
        d.encrypt = entry<Harlune::Crypt>(d.module, "Encrypt");
        d.decrypt = entry<Harlune::Crypt>(d.module, "Decrypt");
        return d;
    }();
    return h;
}

// The messages the DLL showed since the last call (one line each: type, language,
// caption, text).
std::vector<std::string> takeMessages() {
    std::vector<std::string> out;
    std::ifstream in(messageLogPath(), std::ios::binary);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    in.close();
    DeleteFileA(messageLogPath().c_str());
    return out;
}

HENHMETAFILE drawMetafile(Harlune::Draw draw, const std::string& record, const char* path,
                          std::string* result = nullptr) {
    HDC reference = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateEnhMetaFileA(reference, path, nullptr, nullptr);
    const char* text = draw(record.c_str(), dc);
    if (result) *result = text;
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    DeleteDC(reference);
    return metafile;
}

// What the same records give on the recording device context, drawn in the same order
// into a FormRecord of their own.
std::vector<std::vector<Call>> expectedCalls(int dpi, const std::vector<std::pair<bool, std::string>>& draws) {
    forms::FormRecord record;
    std::vector<std::vector<Call>> out;
    for (const auto& [person, text] : draws) {
        platform::RecordingDeviceContext dc(dpi);
        if (person)
            forms::drawPersonTable(text.c_str(), dc, record);
        else
            forms::drawGroupTable(text.c_str(), dc, record);
        out.push_back(hosttest::recordedCalls(dc.calls()));
    }
    return out;
}

std::vector<std::pair<bool, std::string>> childDraws() {
    return {{true, hostcase::fullPersonRecord()}, {false, hostcase::groupRecord()}};
}

// A page of 4754 x 6807 dots, 24 bits, white, top row first.
class Page {
public:
    Page() {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), WIDTH, -HEIGHT, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint8_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, WIDTH, HEIGHT, WHITENESS);
    }
    ~Page() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    bool ok() const { return bits_ != nullptr; }
    uint32_t rgb(int x, int y) const {
        GdiFlush();
        const uint8_t* p = bits_ + size_t(y) * STRIDE + 3 * size_t(x);
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    // The page in 8-bit grey, for the Linux side's reader.
    bool savePgm(const std::string& path) const {
        GdiFlush();
        std::ofstream out(path, std::ios::binary);
        out << "P5\n" << WIDTH << " " << HEIGHT << "\n255\n";
        std::vector<char> row(WIDTH);
        for (int y = 0; y < HEIGHT; ++y) {
            const uint8_t* p = bits_ + size_t(y) * STRIDE;
            for (int x = 0; x < WIDTH; ++x) row[x] = char((p[3 * x] + 6 * p[3 * x + 1] + 3 * p[3 * x + 2]) / 10);
            out.write(row.data(), WIDTH);
        }
        return bool(out);
    }

    static constexpr int WIDTH = 4754;
    static constexpr int HEIGHT = 6807;
    static constexpr size_t STRIDE = (WIDTH * 3 + 3) / 4 * 4;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint8_t* bits_ = nullptr;
};

// ---- Child processes at a given display resolution ------------------------------------

int childMain(const std::string& mode, int dpi) {
    HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int actual = GetDeviceCaps(display, LOGPIXELSY);
    DeleteDC(display);
    if (actual != dpi || !harlune().drawPerson) return 3;
    const std::string out = outputDirectory();
    const auto draws = childDraws();
    const char* names[] = {"person", "group"};
    for (size_t i = 0; i < draws.size(); ++i) {
        const auto& [person, text] = draws[i];
        const Harlune::Draw draw = person ? harlune().drawPerson : harlune().drawGroup;
        const std::string stem = out + names[i] + "-" + std::to_string(dpi);
        if (mode == "emf") {
            std::string result;
            HENHMETAFILE metafile = drawMetafile(draw, text, (stem + ".emf").c_str(), &result);
            DeleteEnhMetaFile(metafile);
            if (result != "0") return 4;
        } else {
            Page page;
            if (!page.ok() || std::string(draw(text.c_str(), page.dc())) != "0") return 4;
            std::ofstream(stem + ".txt", std::ios::binary) << hostcase::barcodeText(text, person);
            if (!page.savePgm(stem + ".pgm")) return 5;
        }
    }
    return 0;
}

// Sets the display resolution of the processes started while it lives.
class SystemDpi {
public:
    explicit SystemDpi(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        DWORD size = sizeof old_;
        had_ = RegQueryValueExA(key_, "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&old_), &size) == 0;
        RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~SystemDpi() {
        if (had_)
            RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
        else
            RegDeleteValueA(key_, "LogPixels");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

int runChild(const std::string& mode, int dpi) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = "\"" + std::string(exe) + "\" --child " + mode + " " + std::to_string(dpi);
    SystemDpi resolution(dpi);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

// ---- The library surface ----------------------------------------------------------------

TEST(HarluneDll, LoadsAndExportsPlainNames) {
    const Harlune& h = harlune();
    ASSERT_NE(h.module, nullptr);
    EXPECT_NE(h.drawPerson, nullptr);
    EXPECT_NE(h.drawGroup, nullptr);
    EXPECT_NE(h.errorMessage, nullptr);
    EXPECT_NE(h.encrypt, nullptr);
    EXPECT_NE(h.decrypt, nullptr);
    EXPECT_NE(GetProcAddress(h.module, "Sign"), nullptr);
    for (const char* decorated : {"_GetErrorMessage@4", "GetErrorMessage@4", "_DrawPersonTable@8", "Sign@12"})
        EXPECT_EQ(GetProcAddress(h.module, decorated), nullptr) << decorated;
}

TEST(HarluneDll, ImportsOnlySystemLibraries) {
    auto* base = reinterpret_cast<const uint8_t*>(harlune().module);
    ASSERT_NE(base, nullptr);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
        std::string name = reinterpret_cast<const char*>(base + d->Name);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    EXPECT_FALSE(names.empty());
    const std::vector<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll",
                                             "oleaut32.dll", "advapi32.dll", "msvcrt.dll", "crypt32.dll"};
    for (const std::string& name : names)
        EXPECT_NE(std::find(system.begin(), system.end(), name), system.end()) << name;
}

TEST(HarluneDll, VersionResource) {
    char path[MAX_PATH];
    GetModuleFileNameA(harlune().module, path, MAX_PATH);
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeA(path, &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, DWORD(info.size()), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
    // The project version: 1.0.0.1 is 0x00010000, 0x00000001.
    constexpr DWORD versionMS = HT_VERSION_MAJOR << 16 | HT_VERSION_MINOR, versionLS = HT_VERSION_PATCH << 16 | HT_VERSION_TWEAK;
    EXPECT_EQ(fixed->dwFileVersionMS, versionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, versionLS);
    EXPECT_EQ(fixed->dwProductVersionMS, versionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, versionLS);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
    const std::pair<const char*, const char*> strings[] = {
        {"FileDescription", "Harlune Module"}, {"ProductName", "Harlune Module"},
        {"InternalName", "Harlune"},           {"OriginalFilename", "Harlune.DLL"},
        {"FileVersion", HT_VERSION_RESOURCE_TEXT}, {"ProductVersion", HT_VERSION_RESOURCE_TEXT},
        {"CompanyName", ""}};
    for (const auto& [name, value] : strings) {
        char* text = nullptr;
        const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &size)) << name;
        EXPECT_STREQ(text, value) << name;
    }
}

TEST(HarluneDll, ErrorMessagesAndResultTexts) {
    const Harlune& h = harlune();
    ASSERT_NE(h.errorMessage, nullptr);
    const std::string message = hostcase::gbk("数据太长，组织二维码失败");
    for (const char* code : {"-201", "  -201", "-201abc"}) EXPECT_EQ(h.errorMessage(code), message) << code;
    const char* zero = h.errorMessage("0");
    for (const char* code : {"0", "-111", "abc", "", "201"}) {
        EXPECT_STREQ(h.errorMessage(code), "0") << code;
        EXPECT_EQ(h.errorMessage(code), zero) << "one constant text";
    }
    EXPECT_EQ(h.errorMessage("-201"), h.errorMessage(" -201"));
}

// ---- Forms on real GDI --------------------------------------------------------------

void expectTextsPlaced(const std::vector<Call>& got, const std::vector<Call>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (want[i].line.rfind("text", 0) != 0) continue;
        const platform::Rect& r = want[i].rect;
        const unsigned flags = want[i].flags;
        const auto& textLines = got[i].textLines;
        ASSERT_FALSE(textLines.empty()) << want[i].line;
        if (flags & platform::TEXT_SINGLELINE) {
            EXPECT_EQ(textLines.size(), 1u) << want[i].line;
        }
        EXPECT_EQ(textLines.front().reference.y, r.top) << want[i].line;
        for (const hosttest::TextLine& line : textLines) {
            EXPECT_TRUE(line.clipped) << want[i].line;
            if (flags & platform::TEXT_CENTER) {
                EXPECT_NEAR(2 * line.reference.x + line.width, r.left + r.right, 2) << want[i].line;
            } else {
                EXPECT_EQ(line.reference.x, r.left) << want[i].line;
            }
        }
    }
}

std::vector<int> fontHeights(const std::vector<Call>& calls) {
    std::vector<int> heights;
    for (const Call& c : calls) {
        if (c.line.rfind("font", 0) != 0) continue;
        std::istringstream in(c.line);
        std::string word, face;
        int height = 0;
        in >> word >> word >> face >> height;
        heights.push_back(height);
    }
    return heights;
}

class FormsAtResolution : public testing::TestWithParam<int> {};

TEST_P(FormsAtResolution, MetafileCallsAreThoseOfTheRecordingDeviceContext) {
    const int dpi = GetParam();
    ASSERT_EQ(runChild("emf", dpi), 0);
    const auto expected = expectedCalls(dpi, childDraws());
    const char* names[] = {"person", "group"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string path = outputDirectory() + names[i] + "-" + std::to_string(dpi) + ".emf";
        HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
        ASSERT_NE(metafile, nullptr);
        const std::vector<Call> got = hosttest::metafileCalls(metafile);
        DeleteEnhMetaFile(metafile);
        EXPECT_EQ(hosttest::lines(got), hosttest::lines(expected[i]));
        expectTextsPlaced(got, expected[i]);
        // The symbol reaches the device as painted, through a 16-bit DIB.
        ASSERT_FALSE(got.empty());
        const auto barcode = std::find_if(got.begin(), got.end(), [](const Call& c) { return c.line.rfind("blit", 0) == 0; });
        ASSERT_NE(barcode, got.end());
        EXPECT_EQ(barcode->line, "blit 2523 600 4180 1073");
        const auto want = std::find_if(expected[i].begin(), expected[i].end(), [](const Call& c) { return !c.bits.empty(); });
        ASSERT_NE(want, expected[i].end());
        EXPECT_EQ(barcode->bitCount, 16);
        EXPECT_TRUE(barcode->bits == want->bits) << "symbol pixels differ";
    }
    EXPECT_TRUE(takeMessages().empty());
}

TEST_P(FormsAtResolution, FontHeightsFollowTheDeviceResolution) {
    const int dpi = GetParam();
    const std::string path = outputDirectory() + "person-" + std::to_string(dpi) + ".emf";
    HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
    ASSERT_NE(metafile, nullptr) << "made by the metafile test";
    const std::vector<int> heights = fontHeights(hosttest::metafileCalls(metafile));
    DeleteEnhMetaFile(metafile);
    ASSERT_GE(heights.size(), 5u);
    // Title, label, note, value, then the fitted values: 12 points, or 8 for a long value.
    const std::vector<int> styles = dpi == 600 ? std::vector<int>{183, 100, 75, 100} : std::vector<int>{92, 50, 38, 50};
    EXPECT_EQ(std::vector<int>(heights.begin(), heights.begin() + 4), styles);
    const int small = dpi == 600 ? 67 : 33;
    EXPECT_NE(std::find(heights.begin() + 4, heights.end(), small), heights.end());
}

INSTANTIATE_TEST_SUITE_P(Dpi, FormsAtResolution, testing::Values(600, 300));

TEST(Forms, PagesAt600DotsPerInchForTheLinuxReader) {
    ASSERT_EQ(runChild("page", 600), 0);
    for (const char* name : {"person", "group"}) {
        std::ifstream page(outputDirectory() + name + "-600.pgm", std::ios::binary | std::ios::ate);
        EXPECT_EQ(size_t(page.tellg()), size_t(Page::WIDTH) * Page::HEIGHT + 17) << name;
    }
}

TEST(Forms, TooLongRecordDrawsNothing) {
    std::vector<std::string> fields = hostcase::groupFields();
    fields[14] = std::string(6000, 'A');
    const std::string record = recordtest::record("1", "groupInfo", fields);
    std::string result;
    HENHMETAFILE metafile = drawMetafile(harlune().drawGroup, record, nullptr, &result);
    EXPECT_EQ(result, "-201");
    EXPECT_TRUE(hosttest::metafileCalls(metafile).empty());
    DeleteEnhMetaFile(metafile);
    EXPECT_TRUE(takeMessages().empty());
}

TEST(Forms, SymbolThatCannotBeDrawnShowsTheImageMessage) {
    // A device context the system no longer knows takes no drawing: the stretch fails.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_STREQ(harlune().drawGroup(hostcase::groupRecord().c_str(), gone), "-201");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"0x0\t0\t\t" + std::string("图片加载失败！")});
}

TEST(Forms, CallerDeviceContextKeepsItsFontAndStaysUsable) {
    Page page;
    HFONT own = CreateFontA(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ before = SelectObject(page.dc(), own);
    EXPECT_STREQ(harlune().drawGroup(hostcase::groupRecord().c_str(), page.dc()), "0");
    EXPECT_EQ(GetCurrentObject(page.dc(), OBJ_FONT), own);
    EXPECT_TRUE(Rectangle(page.dc(), 0, 0, 10, 10));
    SelectObject(page.dc(), before);
    EXPECT_TRUE(DeleteObject(own));
}

// A host drawing from several threads at once: the draws wait for each other on the
// library's one record, and every metafile is its record's form drawn alone (each
// record fills all that its form shows).
TEST(Forms, DrawsFromSeveralThreadsAtOnceGiveEachRecordsOwnForm) {
    const Harlune& h = harlune();
    HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    const int dpi = GetDeviceCaps(display, LOGPIXELSY);
    DeleteDC(display);
    const std::vector<std::pair<bool, std::string>> draws = {
        {true, hostcase::fullPersonRecord()},
        {true, hostcase::personRecord(hostcase::gbk("李"), recordtest::pictureTail(hostcase::blueGif(), "",
                                                                                   hostcase::redBmp()))},
        {false, hostcase::groupRecord()}};
    std::vector<std::vector<std::string>> alone;
    for (const auto& draw : draws) alone.push_back(hosttest::lines(expectedCalls(dpi, {draw}).front()));

    constexpr int THREADS = 6, ROUNDS = 3;
    std::vector<std::vector<std::string>> got(THREADS * ROUNDS);
    std::vector<std::string> results(THREADS * ROUNDS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < ROUNDS; ++r) {
                const int i = t * ROUNDS + r;
                const auto& [person, text] = draws[size_t(t + r) % draws.size()];
                HENHMETAFILE metafile = drawMetafile(person ? h.drawPerson : h.drawGroup, text, nullptr, &results[i]);
                got[i] = hosttest::lines(hosttest::metafileCalls(metafile));
                DeleteEnhMetaFile(metafile);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < THREADS * ROUNDS; ++i) {
        EXPECT_EQ(results[i], "0") << "draw " << i;
        EXPECT_TRUE(got[i] == alone[size_t(i / ROUNDS + i % ROUNDS) % draws.size()]) << "draw " << i;
    }
    EXPECT_TRUE(takeMessages().empty());
}

std::vector<std::string> blits(HENHMETAFILE metafile) {
    std::vector<std::string> out;
    for (const Call& c : hosttest::metafileCalls(metafile))
        if (c.line.rfind("blit", 0) == 0) out.push_back(c.line);
    DeleteEnhMetaFile(metafile);
    return out;
}

const std::string BARCODE = "blit 2523 600 4180 1073";
const std::string PHOTO = "blit 3150 3970 3950 4880";
const std::string SIGNATURE = "blit 3200 5120 4155 5475";
const std::string ID_CARD = "blit 610 4280 2700 5530";

TEST(Forms, SuccessiveDrawsKeepPicturesUntilARecordBringsItsOwn) {
    const Harlune& h = harlune();
    const std::string first = hostcase::personRecord(hostcase::gbk("王"),
        recordtest::pictureTail(hostcase::redBmp(), hostcase::redBmp(), hostcase::blueGif()));
    const std::string second = hostcase::personRecord(hostcase::gbk("李"), "");
    const std::string third = hostcase::personRecord(hostcase::gbk("赵"), "$||");
    const std::vector<std::string> all = {BARCODE, PHOTO, SIGNATURE, ID_CARD};
    EXPECT_EQ(blits(drawMetafile(h.drawPerson, first, nullptr)), all);

    HENHMETAFILE metafile = drawMetafile(h.drawPerson, second, nullptr);
    std::string surnames;
    for (const Call& c : hosttest::metafileCalls(metafile))
        if (c.line.rfind("text 1015 1809 1485 2030", 0) == 0) surnames += c.line.substr(25);
    EXPECT_EQ(surnames, "李");
    EXPECT_EQ(blits(metafile), all) << "a record without pictures keeps the earlier ones";

    EXPECT_EQ(blits(drawMetafile(h.drawPerson, third, nullptr)), std::vector<std::string>{BARCODE});
    EXPECT_TRUE(takeMessages().empty());
}

TEST(Pictures, NonPictureIsLeftOutSilently) {
    const std::string record = hostcase::personRecord(hostcase::gbk("王"),
        recordtest::pictureTail("no picture at all", hostcase::redBmp(), recordtest::photoJpeg()));
    EXPECT_EQ(blits(drawMetafile(harlune().drawPerson, record, nullptr)),
              (std::vector<std::string>{BARCODE, SIGNATURE, ID_CARD}));
    EXPECT_TRUE(takeMessages().empty());
}

struct PictureCase {
    const char* name;
    std::string photo, signature, idCard;
    uint32_t photoColour, idCardColour;                          // at the boxes' centres
    std::vector<std::pair<int, uint32_t>> signatureColumns;      // column count, then colours
};

TEST(Pictures, DrawnIntoTheirBoxesAndTheSignatureWhitened) {
    const std::string bmpSignature = hostcase::stripedBmp(hostcase::SIGNATURE_COLUMNS);
    const std::string gifSignature = hostcase::stripedGif(hostcase::GIF_SIGNATURE_COLUMNS);
    const PictureCase cases[] = {
        {"BMP photo, 24-bit BMP signature, GIF copy", hostcase::redBmp(), bmpSignature, hostcase::blueGif(),
         0xFF0000, 0x0000FF,
         {{5, 0xFFFFFF}, {5, 0xFFFFFF}, {5, 0xFFFFFF}, {5, 0xBFFFFF}, {5, 0xBFBFBF}}},
        {"GIF photo, GIF signature (whitened as pixels), BMP copy", hostcase::blueGif(), gifSignature,
         hostcase::redBmp(), 0x0000FF, 0xFF0000, {{2, 0xFFFFFF}, {2, 0x202020}}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        ASSERT_TRUE(page.ok());
        const std::string record = hostcase::personRecord(hostcase::gbk("王"),
            recordtest::pictureTail(c.photo, c.signature, c.idCard));
        ASSERT_STREQ(harlune().drawPerson(record.c_str(), page.dc()), "0");
        EXPECT_EQ(page.rgb(3550, 4425), c.photoColour);
        EXPECT_EQ(page.rgb(1655, 4905), c.idCardColour);
        const int columns = int(c.signatureColumns.size());
        for (int i = 0; i < columns; ++i) {
            const int x = 3200 + (2 * i + 1) * (4155 - 3200) / (2 * columns);
            EXPECT_EQ(page.rgb(x, 5297), c.signatureColumns[i].second) << "signature column " << i;
        }
    }
    EXPECT_TRUE(takeMessages().empty());
}

TEST(Pictures, JpegPhotoFillsItsBox) {
    Page page;
    const std::string record = hostcase::personRecord(hostcase::gbk("王"),
        recordtest::pictureTail(recordtest::photoJpeg(), "", ""));
    ASSERT_STREQ(harlune().drawPerson(record.c_str(), page.dc()), "0");
    // The box is covered corner to corner; just outside it the page stays as the form left it.
    for (auto [x, y] : {std::pair{3152, 3972}, {3948, 3972}, {3152, 4878}, {3948, 4878}, {3550, 4425}})
        EXPECT_NE(page.rgb(x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(page.rgb(3140, 4425), 0xFFFFFFu);
    EXPECT_TRUE(takeMessages().empty());
}

// ---- Encrypt and Decrypt --------------------------------------------------------------

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    if (hex == "-") return out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(Crypto, SharedTableOfCases) {
    const Harlune& h = harlune();
    std::ifstream table(programDirectory() + "des_cases.txt");
    ASSERT_TRUE(table) << "copied beside the program by the build";
    int cases = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string plainHex, cipherHex;
        in >> plainHex >> cipherHex;
        const std::vector<uint8_t> plain = fromHex(plainHex), cipher = fromHex(cipherHex);
        std::vector<uint8_t> out(plain.size() + 8, 0xEE);
        ASSERT_EQ(h.encrypt(plain.data(), int(plain.size()), out.data()), int(cipher.size())) << line;
        EXPECT_TRUE(std::equal(cipher.begin(), cipher.end(), out.begin())) << line;
        std::vector<uint8_t> back(cipher.size(), 0xEE);
        ASSERT_EQ(h.decrypt(cipher.data(), int(cipher.size()), back.data()), int(plain.size())) << line;
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), back.begin())) << line;
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

// Random data of random lengths, written with its cipher text for the Linux build to compare.
TEST(Crypto, RandomSweepForTheLinuxBuild) {
    const Harlune& h = harlune();
    std::mt19937 random(20240506);
    std::ofstream sweep(outputDirectory() + "crypto-sweep.bin", std::ios::binary);
    auto put32 = [&sweep](uint32_t v) { sweep.write(reinterpret_cast<const char*>(&v), 4); };
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> plain(random() % (i < 200 ? 40 : 2000));
        for (uint8_t& b : plain) b = uint8_t(random() % 4 == 0 ? 0x80 : random());
        std::vector<uint8_t> cipher(plain.size() + 8);
        const int n = h.encrypt(plain.data(), int(plain.size()), cipher.data());
        ASSERT_EQ(n, int(plain.size() / 8 + 1) * 8);
        std::vector<uint8_t> back(cipher.size());
        ASSERT_EQ(h.decrypt(cipher.data(), n, back.data()), int(plain.size()));
        ASSERT_TRUE(std::equal(plain.begin(), plain.end(), back.begin()));
        put32(uint32_t(plain.size()));
        sweep.write(reinterpret_cast<const char*>(plain.data()), std::streamsize(plain.size()));
        put32(uint32_t(n));
        sweep.write(reinterpret_cast<const char*>(cipher.data()), n);
    }
    EXPECT_TRUE(bool(sweep));
}

}  // namespace

int main(int argc, char** argv) {
    SetEnvironmentVariableA("HARLUNE_MESSAGE_LOG", messageLogPath().c_str());
    if (argc == 4 && std::string(argv[1]) == "--child") return childMain(argv[2], std::atoi(argv[3]));
    // Nothing of an earlier run may stand in for this run's outputs.
    for (const char* name : {"messages.txt", "crypto-sweep.bin", "person-600.pgm", "person-600.txt", "group-600.pgm",
                             "group-600.txt", "person-600.emf", "group-600.emf", "person-300.emf", "group-300.emf"})
        DeleteFileA((outputDirectory() + name).c_str());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
