# Windows side of Harlune.dll: plain export names from the module-definition file,
# the version resource, and the GDI, OLE picture and message-box backends.
enable_language(RC)

# One module-definition file per width, written out; the linker checks each name
# against the sources. On x86 the import library is remade from the def, so that
# it keeps the stdcall decorations that --kill-at drops from the export names.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(HARLUNE_DEF ${CMAKE_CURRENT_SOURCE_DIR}/harlune_x64.def)
else()
  set(HARLUNE_DEF ${CMAKE_CURRENT_SOURCE_DIR}/harlune_x86.def)
  target_link_options(harlune PRIVATE -Wl,--kill-at)
  add_custom_command(TARGET harlune POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${HARLUNE_DEF}
            --dllname Harlune.dll --output-lib $<TARGET_LINKER_FILE:harlune>
    VERBATIM)
endif()
# The distribution makes the MSVC import library from the same file.
set_target_properties(harlune PROPERTIES HT_MODULE_DEFINITION ${HARLUNE_DEF})

target_sources(harlune PRIVATE ${HARLUNE_DEF}
  ${CMAKE_CURRENT_SOURCE_DIR}/harlune.rc)
target_link_libraries(harlune PRIVATE platform_gdi platform_picture platform_message)
