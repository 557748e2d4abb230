// SPDX-License-Identifier: MIT
// What the gdk-pixbuf picture backend tells beyond the Picture interface.
#pragma once

#include <cstddef>

namespace platform {

// The JPEG files decoded to pixels so far in this process. A JPEG picture is decoded
// on its first need of pixels, not when it is loaded.
size_t pixbufJpegDecodes();

}  // namespace platform
