// SPDX-License-Identifier: MIT
// Owned Cairo, Pango, FontConfig and HarfBuzz objects: each handle frees its object
// with the library's own function when it goes, on every path.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <hb.h>
#include <pango/pango.h>

#include <memory>

namespace platform {

template <class T, void (*Free)(T*)>
struct FreeWith {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, FreeWith<T, Free>>;

using CairoSurface = Owned<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = Owned<cairo_t, cairo_destroy>;
using CairoFontFace = Owned<cairo_font_face_t, cairo_font_face_destroy>;
using CairoScaledFont = Owned<cairo_scaled_font_t, cairo_scaled_font_destroy>;
using CairoFontOptions = Owned<cairo_font_options_t, cairo_font_options_destroy>;
using PangoDescription = Owned<PangoFontDescription, pango_font_description_free>;
using PangoAttributes = Owned<PangoAttrList, pango_attr_list_unref>;
using PangoMetrics = Owned<PangoFontMetrics, pango_font_metrics_unref>;
using PangoGlyphs = Owned<PangoGlyphString, pango_glyph_string_free>;
using FcPatternRef = Owned<FcPattern, FcPatternDestroy>;
using HbBlob = Owned<hb_blob_t, hb_blob_destroy>;

// A GObject (a Pango context, layout or font), unreferenced when it goes.
struct GObjectUnref {
    void operator()(void* p) const {
        if (p) g_object_unref(p);
    }
};
template <class T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

}  // namespace platform
