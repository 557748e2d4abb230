// SPDX-License-Identifier: MIT
#include "platform/olepicture/ole_picture.h"

#include "pdf417/dib.h"
#include "platform/com/com_ref.h"

#include <ole2.h>
#include <olectl.h>

#include <climits>
#include <cstring>

namespace platform {
namespace {

using platform::ComRef;

// A DIB section in a memory device context, to render a picture into.
class RenderTarget {
public:
    RenderTarget(long width, long height, int bitCount) {
        dc_ = CreateCompatibleDC(nullptr);
        if (!dc_) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = WORD(bitCount);
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_ || !bits) return;
        previous_ = SelectObject(dc_, bitmap_);
        if (previous_) bits_ = static_cast<uint8_t*>(bits);
    }
    ~RenderTarget() {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    HDC dc() const { return dc_; }
    const uint8_t* bits() const { return bits_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint8_t* bits_ = nullptr;
};

class OlePicture final : public Picture {
public:
    explicit OlePicture(ComRef<IPicture> picture) : picture_(std::move(picture)) {}

    IPicture* get() const { return picture_.get(); }

    int widthHimetric() const override {
        OLE_XSIZE_HIMETRIC width = 0;
        return SUCCEEDED(picture_->get_Width(&width)) ? int(width) : 0;
    }
    int heightHimetric() const override {
        OLE_YSIZE_HIMETRIC height = 0;
        return SUCCEEDED(picture_->get_Height(&height)) ? int(height) : 0;
    }

    // The picture's own saved bytes when they are a 24-bit uncompressed BMP with its
    // pixels at offset 54. A JPEG saves its JPEG bytes and a bitmap may save at another
    // depth: those are rendered into a 24-bit DIB and written as such a BMP instead, so
    // that whoever treats the bytes as 24-bit pixels does not corrupt them.
    bool saveToBytes(std::vector<uint8_t>& out) const override {
        std::vector<uint8_t> saved;
        if (savedBytes(saved) && isPlainBmp24(saved)) {
            out = std::move(saved);
            return true;
        }
        return renderedBmp24(out);
    }

    bool toPixels(PixelImage& out) const override {
        SIZE size = pixelSize();
        if (size.cx <= 0 || size.cy <= 0) return false;
        RenderTarget target(size.cx, -size.cy, 32);
        if (!render(target, size)) return false;
        out.width = size.cx;
        out.height = size.cy;
        out.pixels.resize(size_t(size.cx) * size_t(size.cy));
        std::memcpy(out.pixels.data(), target.bits(), out.pixels.size() * 4);
        for (uint32_t& pixel : out.pixels) pixel |= 0xFF000000u;
        return true;
    }

private:
    bool savedBytes(std::vector<uint8_t>& out) const {
        ComRef<IStream> stream;
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return false;
        LONG size = 0;
        if (FAILED(picture_->SaveAsFile(stream.get(), TRUE, &size))) return false;
        HGLOBAL block = nullptr;
        STATSTG stat{};
        if (FAILED(GetHGlobalFromStream(stream.get(), &block)) ||
            FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
            return false;
        const void* at = GlobalLock(block);
        if (!at) return false;
        const auto* bytes = static_cast<const uint8_t*>(at);
        out.assign(bytes, bytes + size_t(stat.cbSize.QuadPart));
        GlobalUnlock(block);
        return true;
    }

    static bool isPlainBmp24(const std::vector<uint8_t>& b) {
        pdf417::BmpHeaders headers;
        if (!pdf417::readBmpHeaders(b.data(), b.size(), headers)) return false;
        if (headers.pixelOffset != pdf417::BMP_HEADERS_SIZE || headers.infoSize != pdf417::BMP_INFO_HEADER_SIZE)
            return false;
        if (headers.bitCount != 24 || headers.compression != BI_RGB || headers.width <= 0 || headers.height == 0)
            return false;
        return pdf417::BMP_HEADERS_SIZE + pdf417::dibRowStride(headers.width, 24) * pdf417::dibRows(headers.height) <=
               b.size();
    }

    bool renderedBmp24(std::vector<uint8_t>& out) const {
        SIZE size = pixelSize();
        if (size.cx <= 0 || size.cy <= 0) return false;
        RenderTarget target(size.cx, size.cy, 24);
        if (!render(target, size)) return false;
        const size_t pixelBytes = size_t(pdf417::dibRowStride(size.cx, 24)) * size_t(size.cy);
        if (pixelBytes > 0xFFFFFFFFu - pdf417::BMP_HEADERS_SIZE) return false;
        out.assign(pdf417::BMP_HEADERS_SIZE, 0);
        pdf417::writeBmpHeaders(out.data(), size.cx, size.cy, 24);
        out.insert(out.end(), target.bits(), target.bits() + pixelBytes);
        return true;
    }

    // On white, so that transparent parts come out white.
    bool render(const RenderTarget& target, SIZE size) const {
        if (!target.bits()) return false;
        PatBlt(target.dc(), 0, 0, size.cx, size.cy, WHITENESS);
        const int width = widthHimetric();
        const int height = heightHimetric();
        if (FAILED(picture_->Render(target.dc(), 0, 0, size.cx, size.cy, 0, height, width, -height,
                                    nullptr)))
            return false;
        GdiFlush();
        return true;
    }

    // A bitmap's own pixels; any other kind of picture at 96 dots per inch.
    SIZE pixelSize() const {
        SIZE size{0, 0};
        SHORT type = PICTYPE_UNINITIALIZED;
        OLE_HANDLE handle = 0;
        BITMAP bitmap{};
        if (SUCCEEDED(picture_->get_Type(&type)) && type == PICTYPE_BITMAP &&
            SUCCEEDED(picture_->get_Handle(&handle)) &&
            GetObjectA(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap,
                       &bitmap)) {
            size.cx = bitmap.bmWidth;
            size.cy = bitmap.bmHeight;
            return size;
        }
        size.cx = MulDiv(widthHimetric(), 96, 2540);
        size.cy = MulDiv(heightHimetric(), 96, 2540);
        return size;
    }

    ComRef<IPicture> picture_;
};

}  // namespace

LoadedPicture loadPicture(const uint8_t* bytes, size_t count) {
    LoadedPicture result;
    if (!bytes || count == 0 || count > size_t(LONG_MAX)) return result;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count);
    void* at = block ? GlobalLock(block) : nullptr;
    if (!at) {
        if (block) GlobalFree(block);
        result.status = PictureLoad::OutOfMemory;
        return result;
    }
    std::memcpy(at, bytes, count);
    GlobalUnlock(block);
    ComRef<IStream> stream;  // frees the block once it holds it
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.put()))) {
        GlobalFree(block);
        result.status = PictureLoad::NoStream;
        return result;
    }
    ComRef<IPicture> picture;
    HRESULT hr = OleLoadPicture(stream.get(), LONG(count), FALSE, IID_IPicture, picture.putVoid());
    if (hr == E_NOINTERFACE) {
        result.status = PictureLoad::NotSupported;
        return result;
    }
    if (FAILED(hr) || !picture) return result;
    result.status = PictureLoad::Loaded;
    result.picture = std::make_unique<OlePicture>(std::move(picture));
    return result;
}

bool renderOlePicture(HDC dc, const Picture& picture, const Rect& r) {
    const auto* ole = dynamic_cast<const OlePicture*>(&picture);
    if (!dc || !ole) return false;
    const int width = ole->widthHimetric();
    const int height = ole->heightHimetric();
    RECT bounds{r.left, r.top, r.right, r.bottom};
    return SUCCEEDED(ole->get()->Render(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0,
                                        height, width, -height, &bounds));
}

}  // namespace platform
