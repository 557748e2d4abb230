// SPDX-License-Identifier: MIT
// The draw exports on Linux: a HarluneDC is one of our page surfaces, with a record
// of its own when the host asked for one.
#include "forms/form_record.h"
#include "forms/form_tables.h"
#include "forms/harlune.h"
#include "platform/draw/cairo/page_surface.h"
#include "platform/draw/message_box.h"
#include "platform/settings/settings.h"

#include <memory>
#include <string>

struct HarluneDeviceContext {
    std::unique_ptr<platform::PageSurface> page;
    std::string path;
    std::unique_ptr<forms::FormRecord> ownRecord;  // null: the library's one record
};

extern "C" {

const char* HARLUNE_CALL DrawPersonTable(const char* record, HarluneDC dc) {
    if (!dc) return forms::RESULT_BARCODE_FAILED;
    if (dc->ownRecord) return forms::drawPersonTable(record, dc->page->deviceContext(), *dc->ownRecord);
    return forms::drawPersonTable(record, dc->page->deviceContext());
}

const char* HARLUNE_CALL DrawGroupTable(const char* record, HarluneDC dc) {
    if (!dc) return forms::RESULT_BARCODE_FAILED;
    if (dc->ownRecord) return forms::drawGroupTable(record, dc->page->deviceContext(), *dc->ownRecord);
    return forms::drawGroupTable(record, dc->page->deviceContext());
}

HarluneDC HARLUNE_CALL HarluneCreateSurface(const char* path, int dpi) {
    return HarluneCreateSurfaceEx(path, dpi, 0);
}

HarluneDC HARLUNE_CALL HarluneCreateSurfaceEx(const char* path, int dpi, unsigned int options) {
    if (options & ~HARLUNE_SURFACE_OWN_RECORD) return nullptr;
    try {
        platform::PageFormat format;
        if (!path || !platform::pageFormatOf(path, format)) return nullptr;
        // A settings file that is there but cannot be read holds the fonts meant.
        if (!platform::harluneSettings().problem.empty()) return nullptr;
        auto page = platform::PageSurface::create(format, dpi == 0 ? 600 : dpi,
                                                  platform::FontMap::withEntries(platform::harluneSettings().fontMap));
        if (!page) return nullptr;
        auto dc = std::make_unique<HarluneDeviceContext>();
        dc->page = std::move(page);
        dc->path = path;
        if (options & HARLUNE_SURFACE_OWN_RECORD) dc->ownRecord = std::make_unique<forms::FormRecord>();
        return dc.release();
    } catch (...) {
        return nullptr;
    }
}

int HARLUNE_CALL HarluneNewPage(HarluneDC dc) {
    if (!dc) return -1;
    try {
        return dc->page->startPage() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

int HARLUNE_CALL HarluneFinishSurface(HarluneDC dc, int save) {
    std::unique_ptr<HarluneDeviceContext> owned(dc);
    if (!owned || !save) return 0;
    try {
        return owned->page->finishToFile(owned->path) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

void HARLUNE_CALL HarluneSetMessageSink(HarluneMessageSink sink, void* context) {
    platform::setMessageSink(sink, context);
}

}  // extern "C"
