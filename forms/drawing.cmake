# The forms drawn: text styles, the two layouts, barcode placement, the pictures and
# the form exports. The logic is portable; the build picks the drawing backends
# (Cairo/Pango and gdk-pixbuf outside Windows, GDI and OLE on Windows).
add_library(forms_drawing STATIC
  form_style.cpp form_layouts.cpp form_draw.cpp barcode.cpp pictures.cpp picture_header.cpp form_tables.cpp)
target_link_libraries(forms_drawing PUBLIC forms_record pdf417)

if(WIN32)
  set(forms_draw_backends platform_gdi platform_picture platform_message)
  set(forms_draw_exports ${CMAKE_CURRENT_SOURCE_DIR}/draw_exports_win32.cpp)
else()
  set(forms_draw_backends platform_draw_cairo platform_picture platform_message platform_settings)
  set(forms_draw_exports ${CMAKE_CURRENT_SOURCE_DIR}/draw_exports_linux.cpp)
endif()

# A backend the platform should have and has not is an error, not a library without
# its drawing exports.
foreach(backend ${forms_draw_backends})
  if(NOT TARGET ${backend})
    message(FATAL_ERROR "forms: the drawing backend ${backend} is missing")
  endif()
endforeach()
list(APPEND HARLUNE_EXPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/form_exports.cpp ${forms_draw_exports})
list(APPEND HARLUNE_PARTS forms_drawing ${forms_draw_backends})
