// SPDX-License-Identifier: MIT
// libFuzzer target: a whole record drawn as both forms on the recording device
// context, as the form exports draw it. Each form answers "0" or "-201"; "-201" draws
// nothing; "0" draws the symbol of its text first, releases every font it made and
// leaves the device context's own font selected; only the person form has pictures,
// at most three, drawn last.
#include "forms/form_layout.h"
#include "forms/form_record.h"
#include "forms/form_tables.h"
#include "forms/record_parser.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/draw/message_box.h"
#include "platform/draw/record/recording_dc.h"
#include "tests/forms/record_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Between the parts of a built record (see recordOf).
const std::string PART_SEPARATOR = "\n--part--\n";

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string> partsOf(const std::string& input) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = input.find(PART_SEPARATOR, from)) != std::string::npos; from = at + PART_SEPARATOR.size())
        parts.push_back(input.substr(from, at - from));
    parts.push_back(input.substr(from));
    return parts;
}

// Byte 0 bit 0 set: the rest is the record as it is. Else the rest is up to six parts
// (type code, the payload's fields, the unread text, then photo, signature and
// identity-card copy as picture files), coded here into a record, so that random
// bytes reach the fields and the pictures; byte 0's upper half breaks the base64
// texts into lines of that length.
std::string recordOf(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) return input;
    const size_t line = data[0] >> 4;
    const std::vector<std::string> parts = partsOf(input);
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    std::string record = part(0) + "|" + recordtest::base64(part(1), line) + "|" + part(2);
    if (parts.size() > 3) {
        record += "$" + recordtest::base64(part(3), line) + "|" + recordtest::base64(part(4), line) + "|" +
                  recordtest::base64(part(5), line);
    }
    return record;
}

// The width and height of the symbol picture of text, as the form stretches it;
// false when the text cannot be encoded.
bool symbolSize(const std::string& text, int& width, int& height) {
    pdf417::SymbolParams p;
    pdf417::initSymbolParams(&p);
    p.input = reinterpret_cast<const uint8_t*>(text.c_str());
    p.inputLength = -1;
    p.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&p);
    const bool ok = p.status == pdf417::SYM_OK;
    if (ok) {
        width = pdf417::symbolImageWidth(p);
        height = pdf417::symbolImageHeight(p);
    }
    pdf417::releaseSymbolParams(&p);
    return ok;
}

void checkForm(const char* result, const platform::RecordingDeviceContext& dc, const std::string& barcodeText,
               bool person) {
    const std::vector<platform::RecordedCall>& calls = dc.calls();
    int width = 0, height = 0;
    const bool encodable = symbolSize(barcodeText, width, height);
    if (std::strcmp(result, forms::RESULT_BARCODE_FAILED) == 0) {
        check(!encodable && calls.empty());
        return;
    }
    check(std::strcmp(result, forms::RESULT_OK) == 0 && encodable);
    check(calls.size() >= 2 && calls[0].kind == "stretchmode" && calls[1].kind == "stretchdib");
    const platform::Rect& box = forms::BARCODE_BOX;
    check(calls[1].args == std::vector<int>({box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0,
                                             width, height, 16, int(platform::ROP_SRCCOPY), width, height}));
    check(dc.badReleases() == 0 && dc.liveFonts() == 0 && dc.selectedFontId() == 0);

    size_t pictures = 0;
    while (pictures < calls.size() && calls[calls.size() - 1 - pictures].kind == "picture") ++pictures;
    check(pictures <= (person ? 3u : 0u));
    for (size_t i = 0; i + pictures < calls.size(); ++i) check(calls[i].kind != "picture");
    for (size_t i = calls.size() - pictures; i < calls.size(); ++i) {
        const platform::PixelImage& p = calls[i].pixels;
        check(p.pixels.size() == size_t(p.width) * size_t(p.height));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setMessageSink([](const char*, const char*, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string record = recordOf(data, size);
    const std::string text = record.c_str();  // the export sees the text up to a zero byte
    forms::FormRecord into;

    // The person form's symbol carries the record up to the "$" the parser finds.
    forms::FormRecord scratch;
    const int cut = forms::parseRecord(text.c_str(), scratch);
    platform::RecordingDeviceContext personPage;
    const char* person = forms::drawPersonTable(text.c_str(), personPage, into);
    checkForm(person, personPage, cut > 0 ? text.substr(0, size_t(cut)) : text, true);

    platform::RecordingDeviceContext groupPage;
    const char* group = forms::drawGroupTable(text.c_str(), groupPage, into);
    checkForm(group, groupPage, text, false);
    return 0;
}
