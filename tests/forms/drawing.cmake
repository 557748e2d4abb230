# The forms drawn (the drawing piece of forms/): layouts against the recorder,
# fonts, barcode, pictures, the form exports; on Linux also real pages and the tools.
ht_add_test(NAME forms_drawing_test
  SOURCES form_layout_test.cpp fit_font_test.cpp barcode_test.cpp pictures_test.cpp form_tables_test.cpp
  LIBS forms_drawing platform_draw_record platform_picture platform_message platform_codepage
  TIMEOUT 120)
ht_add_test(NAME forms_barcode_threads_test SOURCES barcode_threads_test.cpp
  LIBS forms_drawing platform_draw_record platform_picture platform_message platform_codepage
  LABELS threads TIMEOUT 120)

# Real pages (Cairo/Pango, gdk-pixbuf), read back with libzxing.
if(NOT WIN32)
  ht_add_test(NAME forms_render_test
    SOURCES render_test.cpp ${CMAKE_SOURCE_DIR}/tests/platform/draw/lsan_suppressions.cpp
    LIBS forms_drawing platform_draw_cairo platform_picture platform_message test_zxing platform_codepage
    TIMEOUT 300)
endif()

# libharlune.so as a host uses it (the harlune program's commands: tests/tools/harlune).
if(NOT WIN32)
  ht_add_test(NAME harlune_api_test
    SOURCES harlune_api_test.cpp ${CMAKE_SOURCE_DIR}/tests/platform/draw/lsan_suppressions.cpp LIBS harlune platform_codepage TIMEOUT 120)
endif()
if(NOT WIN32)
  ht_add_test(NAME harlune_threads_test
    SOURCES harlune_threads_test.cpp ${CMAKE_SOURCE_DIR}/tests/platform/draw/lsan_suppressions.cpp
            ${CMAKE_SOURCE_DIR}/tests/platform/draw/tsan_suppressions.cpp
    LIBS harlune platform_picture test_zxing platform_codepage LABELS threads TIMEOUT 300)
endif()
if(NOT WIN32)
  ht_add_test(NAME harlune_memory_test
    SOURCES harlune_memory_test.cpp ${CMAKE_SOURCE_DIR}/tests/platform/draw/lsan_suppressions.cpp
    LIBS harlune platform_codepage TIMEOUT 300)
endif()

# Fuzz targets (linux-fuzz preset): picture bytes through the forms' holder, the saving
# and the whitening; whole records drawn as both forms on the recorder.
ht_add_fuzzer(NAME picture_fuzz SOURCES picture_fuzz.cpp
  LIBS forms_drawing platform_draw_record platform_picture platform_message platform_codepage MAX_LEN 16384)
ht_add_fuzzer(NAME form_fuzz SOURCES form_fuzz.cpp
  LIBS forms_drawing platform_draw_record platform_picture platform_message platform_codepage MAX_LEN 16384)
