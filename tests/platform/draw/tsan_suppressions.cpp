// SPDX-License-Identifier: MIT
// ThreadSanitizer in the tests that draw with Cairo and Pango, or read scans with
// libzxing, Leptonica and poppler, from several threads.
// The system libraries are not built for ThreadSanitizer: it sees their memcpy and
// string calls but not the atomic operations and locks that order them, and so
// reports their shared caches (Cairo's fonts, fontconfig's patterns, libzxing's
// tables made on first use) as races. Races
// with those libraries on a stack are left out; races between our own accesses still
// show. The dynamic loader is one of them: iconv loads and unloads its code page
// modules under the loader's own lock, unseen, so one thread's dlopen and another's
// dlclose look like a race on the loader's memory.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcairo.so.2\n"
           "race:libpango-1.0.so.0\n"
           "race:libpangoft2-1.0.so.0\n"
           "race:libpangocairo-1.0.so.0\n"
           "race:libfontconfig.so.1\n"
           "race:libharfbuzz.so.0\n"
           "race:libglib-2.0.so.0\n"
           "race:libgobject-2.0.so.0\n"
           "race:libgio-2.0.so.0\n"
           "race:libgdk_pixbuf-2.0.so.0\n"
           "race:libpixman-1.so.0\n"
           "race:libfreetype.so.6\n"
           "race:libZXing.so.2\n"
           "race:liblept.so.5\n"
           "race:libpoppler.so\n"
           "race:libpoppler-glib.so.8\n"
           "race:ld-linux-x86-64.so.2\n";
}
