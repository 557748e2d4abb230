# The forms drawn (the drawing piece of forms/): layouts against the recorder,
# fonts, barcode, pictures, the form exports; on Linux also real pages and the tools.
if(NOT TARGET forms_drawing OR NOT TARGET platform_picture OR NOT TARGET platform_message)
  return()
endif()

ht_add_test(NAME forms_drawing_test
  SOURCES form_layout_test.cpp fit_font_test.cpp barcode_test.cpp pictures_test.cpp form_tables_test.cpp
  LIBS forms_drawing platform_draw_record platform_picture platform_message platform_codepage
  TIMEOUT 120)
