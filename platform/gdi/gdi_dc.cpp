// SPDX-License-Identifier: MIT
#include "platform/gdi/gdi_dc.h"

#include "platform/gdi/display_dib.h"
#include "platform/olepicture/ole_picture.h"

#include <cstring>

namespace platform {

class GdiDeviceContext::GdiFont final : public Font {
public:
    // owned: a font of ours, deleted here; otherwise the caller's font.
    GdiFont(HDC dc, HFONT handle, HGDIOBJ restore, const FontSpec& spec, bool owned)
        : dc_(dc), handle_(handle), restore_(restore), spec_(spec), owned_(owned) {}
    ~GdiFont() override {
        if (!owned_ || !handle_) return;
        if (GetCurrentObject(dc_, OBJ_FONT) == handle_) SelectObject(dc_, restore_);
        DeleteObject(handle_);
    }
    const FontSpec& spec() const override { return spec_; }
    HFONT handle() const { return handle_; }

private:
    HDC dc_;
    HFONT handle_;
    HGDIOBJ restore_;
    FontSpec spec_;
    bool owned_;
};

GdiDeviceContext::GdiDeviceContext(HDC dc) : dc_(dc) {
    HGDIOBJ own = GetCurrentObject(dc, OBJ_FONT);
    if (!own) own = GetStockObject(SYSTEM_FONT);
    ownFont_ = std::make_unique<GdiFont>(dc, static_cast<HFONT>(own), nullptr, FontSpec{}, false);
    current_ = ownFont_.get();
    currentHandle_ = own;
}

GdiDeviceContext::~GdiDeviceContext() = default;

int GdiDeviceContext::logPixelsY() { return GetDeviceCaps(dc_, LOGPIXELSY); }

std::unique_ptr<Font> GdiDeviceContext::createFont(const FontSpec& s) {
    HFONT font = CreateFontA(s.height, s.width, s.escapement, s.orientation, s.weight, s.italic,
                             s.underline, s.strikeOut, DWORD(s.charSet), DWORD(s.outPrecision),
                             DWORD(s.clipPrecision), DWORD(s.quality), DWORD(s.pitchAndFamily),
                             s.face.c_str());
    if (!font) return nullptr;
    return std::make_unique<GdiFont>(dc_, font, ownFont_->handle(), s, true);
}

Font* GdiDeviceContext::selectFont(Font* font) {
    auto* gdi = dynamic_cast<GdiFont*>(font);
    if (!gdi || !gdi->handle()) return nullptr;
    HGDIOBJ displaced = SelectObject(dc_, gdi->handle());
    if (!displaced) return nullptr;
    // Only this wrapper selects fonts while a form draws, so the displaced font is the
    // one it selected last, or the caller's own once a selected font was destroyed.
    Font* previous = displaced == currentHandle_ ? current_ : ownFont_.get();
    current_ = gdi;
    currentHandle_ = gdi->handle();
    return previous;
}

int GdiDeviceContext::drawText(const char* text, int count, const Rect& r, unsigned format) {
    RECT rect{r.left, r.top, r.right, r.bottom};
    return DrawTextA(dc_, text, count, &rect, format);
}

bool GdiDeviceContext::moveTo(int x, int y) { return MoveToEx(dc_, x, y, nullptr) != 0; }

bool GdiDeviceContext::lineTo(int x, int y) { return LineTo(dc_, x, y) != 0; }

bool GdiDeviceContext::rectangle(const Rect& r) {
    return Rectangle(dc_, r.left, r.top, r.right, r.bottom) != 0;
}

int GdiDeviceContext::setStretchMode(int mode) { return SetStretchBltMode(dc_, mode); }

int GdiDeviceContext::stretchDib(int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                                 int ySrc, int srcWidth, int srcHeight, const Dib& dib,
                                 uint32_t rop) {
    // Without a colour table only the direct-colour depths can be described.
    const bool direct = dib.bitCount == 16 || dib.bitCount == 24 || dib.bitCount == 32;
    if (!dib.bits || !direct || dib.compression != BI_RGB || dib.width <= 0 || dib.height == 0)
        return 0;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = dib.width;
    header.biHeight = dib.height;
    header.biPlanes = 1;
    header.biBitCount = dib.bitCount;
    header.biCompression = BI_RGB;
    DisplayDib bitmap(header);
    if (!bitmap.ok() || dib.bitsSize < bitmap.size()) return 0;
    std::memcpy(bitmap.bits(), dib.bits, bitmap.size());
    if (!StretchBlt(dc_, xDest, yDest, destWidth, destHeight, bitmap.dc(), xSrc, ySrc, srcWidth,
                    srcHeight, rop))
        return 0;
    return srcHeight < 0 ? -srcHeight : srcHeight;
}

bool GdiDeviceContext::drawPicture(const Picture& picture, const Rect& rect) {
    return renderOlePicture(dc_, picture, rect);
}

}  // namespace platform
