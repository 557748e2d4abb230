// SPDX-License-Identifier: MIT
// PDF files as pages rendered by poppler onto Cairo image surfaces.
#pragma once

#include "platform/scanfile/scan_document.h"

namespace platform {

OpenedScan openPdfDocument(std::shared_ptr<const std::vector<uint8_t>> bytes, int dpi);

}  // namespace platform
