// SPDX-License-Identifier: MIT
// The text styles of the forms and how fonts are made, selected and released.
#pragma once

#include "platform/draw/device_context.h"

#include <memory>

namespace forms {

enum class TextStyle { Title, Label, Note, Value, SmallValue };

// MulDiv: number * numerator / denominator rounded to the nearest integer (halves
// away from zero); -1 when the denominator is 0 or the result overflows.
int mulDiv(int number, int numerator, int denominator);

// The CreateFontA arguments of a style on a device of `dpi` dots per inch.
platform::FontSpec styleFont(TextStyle style, int dpi);

// The font fitFont selected and the one it displaced, which the caller selects again
// once the value is drawn; the fitted font is released after that.
struct FittedFont {
    std::unique_ptr<platform::Font> font;
    platform::Font* displaced = nullptr;
};

// Changes a form's style font by font. Each new font replaces the one before, which
// is released once it is no longer selected; at the end the device context gets its
// own font back, so that no font of the form is released while selected.
class StyleFonts {
public:
    explicit StyleFonts(platform::DeviceContext& dc) : dc_(dc) {}
    ~StyleFonts();
    StyleFonts(const StyleFonts&) = delete;
    StyleFonts& operator=(const StyleFonts&) = delete;

    void use(TextStyle style);

private:
    platform::DeviceContext& dc_;
    platform::Font* original_ = nullptr;
    std::unique_ptr<platform::Font> current_;
};

}  // namespace forms
