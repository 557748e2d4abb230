# The installer of this width under Wine, in a prefix of its own made fresh by the test.
add_executable(installed_host windows/installed_host.c)
target_link_libraries(installed_host PRIVATE gdi32)
# The Linux build's tools give the answers the installed DLLs must give.
get_filename_component(linux_bin ${HT_LINUX_TAVELOCK} DIRECTORY)
add_test(NAME installer_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installer_test.sh ${HT_WINE_ARCH} ${HT_INSTALLER}
          $<TARGET_FILE:installed_host> ${linux_bin}
          ${CMAKE_SOURCE_DIR}/examples/group-record.txt ${CMAKE_BINARY_DIR}/wineprefix-installer)
set_tests_properties(installer_test PROPERTIES TIMEOUT 180 LABELS install)

add_test(NAME msvc_import_library_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/msvc_link_test.sh ${HT_WINE_ARCH} ${CMAKE_BINARY_DIR}/dist/${HT_WINE_ARCH})
set_tests_properties(msvc_import_library_test PROPERTIES TIMEOUT 120 LABELS install)
