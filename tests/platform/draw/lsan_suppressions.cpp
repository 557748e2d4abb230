// SPDX-License-Identifier: MIT
// LeakSanitizer in the tests that draw with Cairo and Pango: fontconfig's pattern
// caches (filled on Pango's loader thread) keep memory until the process ends, and
// Cairo 1.16's CFF font subsetter loses 768 bytes per CID-keyed face (the CJK faces)
// and finished PDF document, which nothing outside Cairo can free
// (harlune_memory_test holds it to that). Our own leaks still show. The system
// libraries have no frame pointers: full stacks are needed to tell whose a leak is.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:cairo_surface_finish\n";
}
