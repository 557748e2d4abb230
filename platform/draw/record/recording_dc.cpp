// SPDX-License-Identifier: MIT
#include "platform/draw/record/recording_dc.h"

#include "platform/codepage.h"

#include <cstdio>

namespace platform {
namespace {

RecordedCall makeCall(const char* kind, std::vector<int> args, std::string text = {}) {
    RecordedCall call;
    call.kind = kind;
    call.args = std::move(args);
    call.text = std::move(text);
    return call;
}

}  // namespace

class RecordingDeviceContext::RecordedFont final : public Font {
public:
    RecordedFont(RecordingDeviceContext* owner, int id, const FontSpec& spec)
        : owner_(owner), id_(id), spec_(spec) {}
    ~RecordedFont() override {
        if (owner_) owner_->fontReleased(id_);
    }
    const FontSpec& spec() const override { return spec_; }
    int id() const { return id_; }

private:
    RecordingDeviceContext* owner_;  // null for the device context's own font
    int id_;
    FontSpec spec_;
};

RecordingDeviceContext::RecordingDeviceContext(int logPixelsY)
    : logPixelsY_(logPixelsY),
      ownFont_(std::make_unique<RecordedFont>(nullptr, 0, FontSpec{})),
      current_(ownFont_.get()) {}

RecordingDeviceContext::~RecordingDeviceContext() = default;

std::unique_ptr<Font> RecordingDeviceContext::createFont(const FontSpec& s) {
    int id = nextFontId_++;
    RecordedCall call = makeCall("font", {id, s.height, s.width, s.escapement, s.orientation, s.weight,
                               s.italic, s.underline, s.strikeOut, s.charSet, s.outPrecision,
                               s.clipPrecision, s.quality, s.pitchAndFamily},
                                   s.face);
    calls_.push_back(std::move(call));
    ++liveFonts_;
    return std::make_unique<RecordedFont>(this, id, s);
}

Font* RecordingDeviceContext::selectFont(Font* font) {
    auto* recorded = dynamic_cast<RecordedFont*>(font);
    if (!recorded) {
        calls_.push_back(makeCall("select", {-1, selected_}));
        return nullptr;
    }
    calls_.push_back(makeCall("select", {recorded->id(), selected_}));
    Font* displaced = current_;
    current_ = font;
    selected_ = recorded->id();
    return displaced;
}

void RecordingDeviceContext::fontReleased(int id) {
    calls_.push_back(makeCall("release", {id}));
    --liveFonts_;
    if (id == selected_) ++badReleases_;
}

int RecordingDeviceContext::drawText(const char* text, int count, const Rect& r, unsigned format) {
    RecordedCall call = makeCall("text", {r.left, r.top, r.right, r.bottom, int(format)},
                                   std::string(text, count > 0 ? size_t(count) : 0));
    call.fontId = selected_;
    calls_.push_back(std::move(call));
    return count > 0 ? current_->spec().height : 0;
}

bool RecordingDeviceContext::moveTo(int x, int y) {
    calls_.push_back(makeCall("moveto", {x, y}));
    return true;
}

bool RecordingDeviceContext::lineTo(int x, int y) {
    calls_.push_back(makeCall("lineto", {x, y}));
    return true;
}

bool RecordingDeviceContext::rectangle(const Rect& r) {
    calls_.push_back(makeCall("rectangle", {r.left, r.top, r.right, r.bottom}));
    return true;
}

int RecordingDeviceContext::setStretchMode(int mode) {
    calls_.push_back(makeCall("stretchmode", {mode}));
    int previous = stretchMode_;
    stretchMode_ = mode;
    return previous;
}

int RecordingDeviceContext::stretchDib(int xDest, int yDest, int destWidth, int destHeight,
                                       int xSrc, int ySrc, int srcWidth, int srcHeight,
                                       const Dib& dib, uint32_t rop) {
    RecordedCall call = makeCall("stretchdib", {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                                     srcHeight, dib.bitCount, int(rop)});
    if (dib.bits) call.bytes.assign(dib.bits, dib.bits + dib.bitsSize);
    call.args.push_back(dib.width);
    call.args.push_back(dib.height);
    calls_.push_back(std::move(call));
    return failStretch ? 0 : (dib.height < 0 ? -dib.height : dib.height);
}

bool RecordingDeviceContext::drawPicture(const Picture& picture, const Rect& r) {
    RecordedCall call = makeCall("picture", {r.left, r.top, r.right, r.bottom});
    picture.toPixels(call.pixels);
    calls_.push_back(std::move(call));
    return !failPictures;
}

std::string RecordingDeviceContext::describe(const RecordedCall& c) {
    auto ints = [&](size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to && i < c.args.size(); ++i) s += " " + std::to_string(c.args[i]);
        return s;
    };
    char hex[16];
    if (c.kind == "font") return "font #" + std::to_string(c.args[0]) + " \"" + gbkToUtf8(c.text) + "\"" + ints(1, 14);
    if (c.kind == "select") {
        std::string target = c.args[0] < 0 ? "null" : "#" + std::to_string(c.args[0]);
        return "select " + target + " (was #" + std::to_string(c.args[1]) + ")";
    }
    if (c.kind == "release") return "release #" + std::to_string(c.args[0]);
    if (c.kind == "text") {
        std::snprintf(hex, sizeof hex, " 0x%x", unsigned(c.args[4]));
        return "text \"" + gbkToUtf8(c.text) + "\"" + ints(0, 4) + hex;
    }
    if (c.kind == "stretchdib") {
        std::snprintf(hex, sizeof hex, " 0x%x", unsigned(c.args[9]));
        return "stretchdib" + ints(0, 9) + hex;
    }
    return c.kind + ints(0, c.args.size());
}

std::vector<std::string> RecordingDeviceContext::lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const RecordedCall& c : calls_) out.push_back(describe(c));
    return out;
}

}  // namespace platform
