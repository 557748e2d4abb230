// SPDX-License-Identifier: MIT
// Picture sizes read from the first bytes of a JPEG, PNG or GIF file, so that a file
// claiming more pixels than may be decoded is refused before any platform loader
// allocates for it (GDI's as much as gdk-pixbuf's).
#pragma once

namespace forms {

// True when the bytes begin a JPEG, PNG or GIF file whose header claims more than
// platform::MAX_PICTURE_PIXELS: a JPEG's first frame header, a PNG's IHDR chunk, a
// GIF's logical screen or any of its image descriptors before the end of the bytes.
// False for other files and for headers that are cut short (the loader refuses those).
bool pictureHeaderClaimsTooMany(const unsigned char* bytes, int count);

}  // namespace forms
