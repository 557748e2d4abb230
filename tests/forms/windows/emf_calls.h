// SPDX-License-Identifier: MIT
// A form's drawing as a list of calls, read from an enhanced metafile or from the
// recording device context, in one form so that the two can be compared. Texts are
// UTF-8 without white space: GDI records the lines DrawText made, not its call.
#pragma once

#include "platform/draw/record/recording_dc.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hosttest {

// One line of text as the metafile holds it.
struct TextLine {
    POINTL reference;
    int width;  // the sum of the advances
    RECTL clip;
    bool clipped;
};

struct Call {
    std::string line;  // e.g. "font #1 黑体 183 0 0 0 700 0 0 0 134 3 2 1 34", "text 0 1150 4754 6807 因公护照申请表"
    std::vector<TextLine> textLines;  // metafile texts
    unsigned flags = 0;               // recorded texts: the DrawText format
    platform::Rect rect{};            // texts and blits
    std::vector<uint8_t> bits;        // blits: the source pixels, when the metafile holds them
    int bitCount = 0;
};

// Fonts count from #1 in the order they are created; #0 is the device context's own.
// Consecutive text records with the same clipping rectangle are one text; consecutive
// blits onto the same rectangle (a picture with a mask) are one blit.
std::vector<Call> metafileCalls(HENHMETAFILE metafile);
// The same from the recording device context; texts of no bytes draw nothing.
std::vector<Call> recordedCalls(const std::vector<platform::RecordedCall>& calls);

std::vector<std::string> lines(const std::vector<Call>& calls);

}  // namespace hosttest
