// SPDX-License-Identifier: MIT
// Pictures loaded by OleLoadPicture (platform::loadPicture on Windows) and their drawing.
#pragma once

#include "platform/draw/device_context.h"
#include "platform/draw/picture.h"

#include <windows.h>

namespace platform {

// IPicture::Render of a picture loadPicture made: the whole picture stretched to fill
// rect on dc, upright. False for any other picture or when Render fails.
bool renderOlePicture(HDC dc, const Picture& picture, const Rect& rect);

}  // namespace platform
