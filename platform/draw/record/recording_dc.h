// SPDX-License-Identifier: MIT
// A device context that draws nothing and keeps every call with its arguments, so
// that tests can compare what a form did with what its layout says.
#pragma once

#include "platform/draw/device_context.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RecordedCall {
    std::string kind;        // "font", "select", "release", "text", "moveto", "lineto",
                             // "rectangle", "stretchmode", "stretchdib", "picture"
    std::vector<int> args;
    std::string text;        // GBK: the text drawn, or the face of a font
    std::vector<uint8_t> bytes;  // stretchdib: the DIB's pixel rows
    PixelImage pixels;       // picture: the pixels drawn
    int fontId = -1;         // text: the font selected when it was drawn
};

class RecordingDeviceContext final : public DeviceContext {
public:
    explicit RecordingDeviceContext(int logPixelsY = 600);
    ~RecordingDeviceContext() override;

    const std::vector<RecordedCall>& calls() const { return calls_; }
    // One line per call, texts in UTF-8, e.g.
    //   font #1 "黑体" 183 0 0 0 700 0 0 0 134 3 2 1 34    (CreateFontA's arguments)
    //   select #1 (was #0) | release #1 | text "姓名" 580 1870 4754 6807 0x20
    //   moveto 485 2026 | lineto 4269 2026 | rectangle 485 1789 4269 5987
    //   stretchmode 4 | stretchdib 2523 600 1657 473 0 0 86 48 16 0xcc0020
    //   picture 3150 3970 3950 4880
    std::vector<std::string> lines() const;
    static std::string describe(const RecordedCall& call);

    // Font #0 is the device context's own; created fonts count from #1.
    int selectedFontId() const { return selected_; }
    // Fonts deleted while selected, and fonts created but not yet deleted.
    int badReleases() const { return badReleases_; }
    int liveFonts() const { return liveFonts_; }

    // Failures to play, for the error paths of callers.
    bool failStretch = false;
    bool failPictures = false;

    int logPixelsY() override { return logPixelsY_; }
    std::unique_ptr<Font> createFont(const FontSpec& spec) override;
    Font* selectFont(Font* font) override;
    int drawText(const char* text, int count, const Rect& rect, unsigned format) override;
    bool moveTo(int x, int y) override;
    bool lineTo(int x, int y) override;
    bool rectangle(const Rect& rect) override;
    int setStretchMode(int mode) override;
    int stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                   int srcWidth, int srcHeight, const Dib& dib, uint32_t rop) override;
    bool drawPicture(const Picture& picture, const Rect& rect) override;

private:
    class RecordedFont;
    void fontReleased(int id);

    int logPixelsY_;
    std::vector<RecordedCall> calls_;
    std::unique_ptr<RecordedFont> ownFont_;
    Font* current_;
    int selected_ = 0;
    int nextFontId_ = 1;
    int badReleases_ = 0;
    int liveFonts_ = 0;
    int stretchMode_ = 1;  // BLACKONWHITE, GDI's default
};

}  // namespace platform
