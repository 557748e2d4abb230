// SPDX-License-Identifier: MIT
// The draw exports on Windows: the caller's HDC, wrapped for the call and never
// released.
#include "forms/form_tables.h"
#include "forms/harlune.h"
#include "platform/gdi/gdi_dc.h"

extern "C" {

const char* HARLUNE_CALL DrawPersonTable(const char* record, HarluneDC dc) {
    try {
        platform::GdiDeviceContext device(dc);
        return forms::drawPersonTable(record, device);
    } catch (...) {
        return forms::RESULT_BARCODE_FAILED;
    }
}

const char* HARLUNE_CALL DrawGroupTable(const char* record, HarluneDC dc) {
    try {
        platform::GdiDeviceContext device(dc);
        return forms::drawGroupTable(record, device);
    } catch (...) {
        return forms::RESULT_BARCODE_FAILED;
    }
}

}  // extern "C"
