# Windows side of Harlune.dll: plain export names from the module-definition file,
# the version resource, and the GDI, OLE picture and message-box backends.
if(NOT TARGET harlune)
  return()
endif()
enable_language(RC)

# harlune.def carries the x86 stdcall decorations; --kill-at drops them from the export
# names. The import library must keep them, so that hosts declaring the functions
# WINAPI link against it: on x86 dlltool remakes it from the def. x64 has no
# decoration. An export no piece defines yet is left out: the def lists the whole
# surface of the library.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/harlune.def def_text)
set(export_sources "")
foreach(source ${HARLUNE_EXPORT_SOURCES})
  file(READ ${source} text)
  string(APPEND export_sources "${text}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/harlune.def ${HARLUNE_EXPORT_SOURCES})
string(REGEX MATCHALL "\n    [A-Za-z]+@[0-9]+" entries "${def_text}")
foreach(entry ${entries})
  string(REGEX REPLACE "^\n    ([A-Za-z]+)@[0-9]+$" "\\1" name "${entry}")
  if(NOT export_sources MATCHES "HARLUNE_CALL ${name}\\(")
    string(REPLACE "${entry}" "" def_text "${def_text}")
  endif()
endforeach()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  string(REGEX REPLACE "@[0-9]+" "" def_text "${def_text}")
endif()
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/Harlune.def CONTENT "${def_text}")
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  target_link_options(harlune PRIVATE -Wl,--kill-at)
  add_custom_command(TARGET harlune POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${CMAKE_CURRENT_BINARY_DIR}/Harlune.def
            --dllname Harlune.dll --output-lib $<TARGET_LINKER_FILE:harlune>
    VERBATIM)
endif()

target_sources(harlune PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Harlune.def
  ${CMAKE_CURRENT_SOURCE_DIR}/harlune.rc)
target_link_libraries(harlune PRIVATE platform_gdi platform_picture platform_message)
