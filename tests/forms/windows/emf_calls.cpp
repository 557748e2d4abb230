// SPDX-License-Identifier: MIT
#include "tests/forms/windows/emf_calls.h"

#include "platform/codepage.h"

#include <cstring>
#include <map>

namespace hosttest {
namespace {

std::string withoutSpace(const std::string& utf8) {
    std::string out;
    for (char c : utf8)
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') out += c;
    return out;
}

std::string ints(std::initializer_list<long> values) {
    std::string s;
    for (long v : values) s += " " + std::to_string(v);
    return s;
}

std::string rectText(const char* kind, const platform::Rect& r) {
    return kind + ints({r.left, r.top, r.right, r.bottom});
}

template <class T>
T recordAt(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

Call called(std::string line) {
    Call call;
    call.line = std::move(line);
    return call;
}

void addBlit(std::vector<Call>& calls, const platform::Rect& r) {
    if (!calls.empty() && calls.back().line.rfind("blit", 0) == 0 &&
        std::memcmp(&calls.back().rect, &r, sizeof r) == 0)
        return;
    Call call;
    call.line = rectText("blit", r);
    call.rect = r;
    calls.push_back(call);
}

}  // namespace

std::vector<Call> metafileCalls(HENHMETAFILE metafile) {
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
    std::vector<Call> calls;
    std::map<DWORD, int> fontOf;  // metafile object index -> font number
    int nextFont = 1;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        const auto head = recordAt<EMR>(&bytes[at]);
        if (head.nSize < 8 || at + head.nSize > bytes.size()) break;
        const uint8_t* r = &bytes[at];
        switch (head.iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
            const auto rec = recordAt<EMREXTCREATEFONTINDIRECTW>(r);
            const LOGFONTW& f = rec.elfw.elfLogFont;
            const int id = nextFont++;
            fontOf[rec.ihFont] = id;
            const std::u16string face(reinterpret_cast<const char16_t*>(f.lfFaceName));
            calls.push_back(called("font #" + std::to_string(id) + " " +
                             platform::utf16ToUtf8(face.c_str()) +
                             ints({f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight,
                                   f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                                   f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                                   f.lfPitchAndFamily})));
            break;
        }
        case EMR_SELECTOBJECT: {
            const DWORD index = recordAt<EMRSELECTOBJECT>(r).ihObject;
            if (index & 0x80000000u) {
                const DWORD stock = index & 0x7FFFFFFFu;
                if (stock >= OEM_FIXED_FONT && stock <= DEFAULT_GUI_FONT && stock != DEFAULT_PALETTE)
                    calls.push_back(called("select #0"));
            } else if (fontOf.count(index)) {
                calls.push_back(called("select #" + std::to_string(fontOf[index])));
            }
            break;
        }
        case EMR_DELETEOBJECT: {
            const DWORD index = recordAt<EMRDELETEOBJECT>(r).ihObject;
            auto font = fontOf.find(index);
            if (font != fontOf.end()) {
                calls.push_back(called("release #" + std::to_string(font->second)));
                fontOf.erase(font);
            }
            break;
        }
        case EMR_EXTTEXTOUTW: {
            const auto rec = recordAt<EMREXTTEXTOUTW>(r);
            const EMRTEXT& t = rec.emrtext;
            std::u16string text(t.nChars, u'\0');
            std::memcpy(&text[0], r + t.offString, 2 * size_t(t.nChars));
            TextLine line{t.ptlReference, 0, t.rcl, (t.fOptions & ETO_CLIPPED) != 0};
            for (DWORD i = 0; t.offDx && i < t.nChars; ++i) line.width += recordAt<INT>(r + t.offDx + 4 * i);
            const platform::Rect clip{int(t.rcl.left), int(t.rcl.top), int(t.rcl.right), int(t.rcl.bottom)};
            const std::string utf8 = withoutSpace(platform::utf16ToUtf8(text));
            Call* last = calls.empty() ? nullptr : &calls.back();
            if (last && last->line.rfind("text", 0) == 0 && std::memcmp(&last->rect, &clip, sizeof clip) == 0) {
                last->line += utf8;
            } else {
                calls.push_back(called(rectText("text", clip) + " " + utf8));
                calls.back().rect = clip;
            }
            calls.back().textLines.push_back(line);
            break;
        }
        case EMR_MOVETOEX: {
            const POINTL p = recordAt<EMRMOVETOEX>(r).ptl;
            calls.push_back(called("moveto" + ints({p.x, p.y})));
            break;
        }
        case EMR_LINETO: {
            const POINTL p = recordAt<EMRLINETO>(r).ptl;
            calls.push_back(called("lineto" + ints({p.x, p.y})));
            break;
        }
        case EMR_RECTANGLE: {
            // The record keeps the box inclusive-inclusive: one less than Rectangle's right and bottom.
            const RECTL b = recordAt<EMRRECTANGLE>(r).rclBox;
            calls.push_back(called("rectangle" + ints({b.left, b.top, b.right + 1, b.bottom + 1})));
            break;
        }
        case EMR_SETSTRETCHBLTMODE:
            calls.push_back(called("stretchmode" + ints({long(recordAt<EMRSETSTRETCHBLTMODE>(r).iMode)})));
            break;
        case EMR_STRETCHBLT: {
            const auto rec = recordAt<EMRSTRETCHBLT>(r);
            addBlit(calls, {int(rec.xDest), int(rec.yDest), int(rec.xDest + rec.cxDest), int(rec.yDest + rec.cyDest)});
            if (rec.cbBmiSrc >= sizeof(BITMAPINFOHEADER) && calls.back().bits.empty()) {
                calls.back().bitCount = recordAt<BITMAPINFOHEADER>(r + rec.offBmiSrc).biBitCount;
                calls.back().bits.assign(r + rec.offBitsSrc, r + rec.offBitsSrc + rec.cbBitsSrc);
            }
            break;
        }
        case EMR_BITBLT: {
            const auto rec = recordAt<EMRBITBLT>(r);
            addBlit(calls, {int(rec.xDest), int(rec.yDest), int(rec.xDest + rec.cxDest), int(rec.yDest + rec.cyDest)});
            break;
        }
        case EMR_STRETCHDIBITS: {
            const auto rec = recordAt<EMRSTRETCHDIBITS>(r);
            addBlit(calls, {int(rec.xDest), int(rec.yDest), int(rec.xDest + rec.cxDest), int(rec.yDest + rec.cyDest)});
            break;
        }
        default:
            break;
        }
        at += head.nSize;
    }
    return calls;
}

std::vector<Call> recordedCalls(const std::vector<platform::RecordedCall>& recorded) {
    std::vector<Call> calls;
    for (const platform::RecordedCall& c : recorded) {
        const auto& a = c.args;
        if (c.kind == "font") {
            std::string line = "font #" + std::to_string(a[0]) + " " + platform::gbkToUtf8(c.text);
            for (size_t i = 1; i < a.size(); ++i) line += " " + std::to_string(a[i]);
            calls.push_back(called(line));
        } else if (c.kind == "select") {
            calls.push_back(called("select #" + std::to_string(a[0])));
        } else if (c.kind == "release") {
            calls.push_back(called("release #" + std::to_string(a[0])));
        } else if (c.kind == "text") {
            if (c.text.empty()) continue;
            const platform::Rect r{a[0], a[1], a[2], a[3]};
            calls.push_back(called(rectText("text", r) + " " + withoutSpace(platform::gbkToUtf8(c.text))));
            calls.back().flags = unsigned(a[4]);
            calls.back().rect = r;
        } else if (c.kind == "moveto" || c.kind == "lineto") {
            calls.push_back(called(c.kind + ints({a[0], a[1]})));
        } else if (c.kind == "rectangle") {
            calls.push_back(called("rectangle" + ints({a[0], a[1], a[2], a[3]})));
        } else if (c.kind == "stretchmode") {
            calls.push_back(called("stretchmode" + ints({a[0]})));
        } else if (c.kind == "stretchdib") {
            addBlit(calls, {a[0], a[1], a[0] + a[2], a[1] + a[3]});
            calls.back().bits = c.bytes;
            calls.back().bitCount = a[8];
        } else if (c.kind == "picture") {
            addBlit(calls, {a[0], a[1], a[2], a[3]});
        }
    }
    return calls;
}

std::vector<std::string> lines(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.line);
    return out;
}

}  // namespace hosttest
