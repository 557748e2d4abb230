// SPDX-License-Identifier: MIT
// Helpers of the form drawing tests: records whose values name their fields, the
// recorded call stream as text, and a message catcher.
#pragma once

#include "forms/form_record.h"
#include "pdf417/bitmap.h"
#include "pdf417/symbol.h"
#include "platform/codepage.h"
#include "platform/draw/message_box.h"
#include "platform/draw/record/recording_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace drawtest {

// Every field of the record holds its own name, so the call stream shows which value
// went into which box.
inline void nameEveryField(forms::FormRecord& record) {
    for (const forms::FormRecordField& f : forms::formRecordFields) record.*f.text = forms::GbkText(f.name);
}

// The lines of a stream written in the test, with {KEY} replaced; blank lines and
// lines starting with '#' are left out.
inline std::vector<std::string> expandStream(const std::string& stream,
                                             const std::map<std::string, std::string>& values) {
    std::vector<std::string> lines;
    std::istringstream in(stream);
    std::string line;
    while (std::getline(in, line)) {
        size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#') continue;
        line = line.substr(first);
        for (const auto& [key, value] : values) {
            for (size_t at; (at = line.find("{" + key + "}")) != std::string::npos;)
                line.replace(at, key.size() + 2, value);
        }
        lines.push_back(line);
    }
    return lines;
}

// Compares line by line and names the first difference.
inline void expectSameCalls(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        if (expected[i] != actual[i]) {
            ADD_FAILURE() << "call " << i << ":\n  expected: " << expected[i] << "\n  actual:   " << actual[i];
            return;
        }
    }
    EXPECT_EQ(expected.size(), actual.size()) << "first extra call: "
                                              << (expected.size() > n ? expected[n] : actual[n]);
}

// The BMP file of a text's symbol as drawBarcode makes it, and its pixel rows alone.
inline std::vector<uint8_t> symbolBmp(const std::string& text) {
    pdf417::EncodedSymbol symbol;
    symbol.params.input = reinterpret_cast<const uint8_t*>(text.c_str());
    symbol.params.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&symbol.params);
    return pdf417::makeSymbolBmp(symbol.params);
}

inline std::vector<uint8_t> symbolPixels(const std::string& text) {
    std::vector<uint8_t> bmp = symbolBmp(text);
    bmp.erase(bmp.begin(), bmp.begin() + std::min<size_t>(pdf417::BMP_HEADERS_SIZE, bmp.size()));
    return bmp;
}

// The width and height of the symbol picture of a text, as drawBarcode stretches it.
inline std::pair<int, int> symbolSize(const std::string& text) {
    pdf417::SymbolParams p;
    pdf417::initSymbolParams(&p);
    p.input = reinterpret_cast<const uint8_t*>(text.c_str());
    p.inputLength = -1;
    p.flags = pdf417::SYM_INVERT;
    pdf417::encodeSymbol(&p);
    std::pair<int, int> size{pdf417::symbolImageWidth(p), pdf417::symbolImageHeight(p)};
    pdf417::releaseSymbolParams(&p);
    return size;
}

// Catches the messages shown while it lives.
class MessageCatcher {
public:
    MessageCatcher() { platform::setMessageSink(&MessageCatcher::take, this); }
    ~MessageCatcher() { platform::setMessageSink(nullptr, nullptr); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    // "caption|text" per message, in UTF-8.
    std::vector<std::string> messages;

private:
    static void take(const char* caption, const char* text, void* self) {
        static_cast<MessageCatcher*>(self)->messages.push_back(std::string(caption) + "|" + text);
    }
};

// The recorded calls of one kind.
inline std::vector<platform::RecordedCall> callsOf(const platform::RecordingDeviceContext& dc, const std::string& kind) {
    std::vector<platform::RecordedCall> out;
    for (const platform::RecordedCall& c : dc.calls()) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

}  // namespace drawtest
