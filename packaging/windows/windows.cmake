# The Windows distribution of one width (dist/win32 or dist/win64 in the build tree:
# what to ship, and what a host's developer builds against) and its NSIS installer.
set(here ${CMAKE_CURRENT_SOURCE_DIR}/windows)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WIDTH win64)
  set(WIDTH_NAME 64-bit)
  set(machine i386:x86-64)
else()
  set(WIDTH win32)
  set(WIDTH_NAME 32-bit)
  set(machine i386)
  set(kill_at -k)
endif()
# Harlune.lib is a library of short import entries, as Microsoft's own tools make
# them: MinGW dlltool's long form lacks the SafeSEH marks that an x86 link with
# /SAFESEH (Visual Studio's default) requires of every object.
find_program(HT_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
set(VERSION ${PROJECT_VERSION})
set(dist ${CMAKE_BINARY_DIR}/dist/${WIDTH})
get_target_property(harlune_def harlune HT_MODULE_DEFINITION)
get_target_property(idl_dir tavelock_idl BINARY_DIR)
configure_file(${here}/shipping.txt ${CMAKE_CURRENT_BINARY_DIR}/shipping.txt @ONLY)

set(dist_files Harlune.dll Tavelock.dll libharlune.dll.a Harlune.lib Harlune.def harlune.h
  tavelock.h tavelock_i.c tavelock.tlb Harlune.ini.sample SHIPPING.txt)
list(TRANSFORM dist_files PREPEND ${dist}/ OUTPUT_VARIABLE dist_outputs)
add_custom_command(OUTPUT ${dist_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:harlune> $<TARGET_FILE:tavelock_com> ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_LINKER_FILE:harlune> ${dist}/libharlune.dll.a
  COMMAND ${CMAKE_COMMAND} -E copy ${harlune_def} ${dist}/Harlune.def
  COMMAND ${HT_LLVM_DLLTOOL} -m ${machine} ${kill_at} -d ${harlune_def} -D Harlune.dll -l ${dist}/Harlune.lib
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/forms/harlune.h ${here}/Harlune.ini.sample ${idl_dir}/tavelock.tlb ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy ${idl_dir}/tavelock_idl.h ${dist}/tavelock.h
  COMMAND ${CMAKE_COMMAND} -E copy ${idl_dir}/tavelock_idl_i.c ${dist}/tavelock_i.c
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/shipping.txt ${dist}/SHIPPING.txt
  DEPENDS harlune tavelock_com tavelock_idl ${harlune_def} ${CMAKE_SOURCE_DIR}/forms/harlune.h
          ${here}/Harlune.ini.sample ${CMAKE_CURRENT_BINARY_DIR}/shipping.txt
  COMMENT "Windows distribution in dist/${WIDTH}"
  VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_outputs})

find_program(MAKENSIS makensis REQUIRED)
set(HT_INSTALLER ${CMAKE_BINARY_DIR}/Harlune-${PROJECT_VERSION}-${WIDTH}-setup.exe)
set(HT_INSTALLER ${HT_INSTALLER} PARENT_SCOPE)
add_custom_command(OUTPUT ${HT_INSTALLER}
  COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DWIDTH=${WIDTH} -DDIST=${dist}
          -DOUTFILE=${HT_INSTALLER} ${here}/installer.nsi
  DEPENDS ${here}/installer.nsi ${dist_outputs}
  COMMENT "makensis: Harlune-${PROJECT_VERSION}-${WIDTH}-setup.exe"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${HT_INSTALLER})
