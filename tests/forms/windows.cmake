# Harlune.dll under Wine, loaded as a host loads it; then the Linux build of the
# library, made beside the Windows one, reads what the DLL drew and encrypted.
set(harlune_host_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(harlune_des_cases ${CMAKE_CURRENT_SOURCE_DIR}/windows/des_cases.txt)

if(WIN32)
  # The DLL, its Harlune.ini and the shared table of cases, beside the test programs.
  file(WRITE ${harlune_host_dir}/Harlune.ini "[harlune]\ndesKeyText = 3141592653589793\n")
  add_custom_target(harlune_host_files
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:harlune> ${harlune_des_cases} ${harlune_host_dir}
    DEPENDS harlune ${harlune_des_cases})

  ht_add_test(NAME harlune_host_test SOURCES windows/host_test.cpp windows/emf_calls.cpp
    LIBS forms_drawing platform_draw_record platform_gdi platform_picture platform_message
         platform_codepage version
    TIMEOUT 240)
  ht_add_test(NAME harlune_import_test SOURCES windows/import_test.cpp LIBS harlune TIMEOUT 60)
  foreach(test harlune_host_test harlune_import_test)
    set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${harlune_host_dir})
    add_dependencies(${test} harlune_host_files)
    # Hosts of the DLL run with the Chinese (PRC) ANSI code page, 936, in which the
    # DLL's GBK texts reach DrawTextA; the test's own key text, not a developer's.
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT_MODIFICATION "HT_WINE_LC_ALL=set:zh_CN.UTF-8;HARLUNE_CONFIG=unset:")
  endforeach()
  # The host test changes the prefix's screen resolution for its 600- and 300-dpi
  # children; a prefix of its own keeps that from the tests that run beside it.
  set_tests_properties(harlune_host_test PROPERTIES FIXTURES_SETUP harlune_windows_outputs
    ENVIRONMENT_MODIFICATION "HT_WINE_LC_ALL=set:zh_CN.UTF-8;HARLUNE_CONFIG=unset:;HT_WINEPREFIX=set:${CMAKE_BINARY_DIR}/wineprefix-host")

  # The DLL's exports, its module-definition file and harlune.h name the same functions.
  get_target_property(harlune_def harlune HT_MODULE_DEFINITION)
  add_test(NAME harlune_exports_test
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/exports_test.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:harlune>
            ${CMAKE_SOURCE_DIR}/forms/harlune.h ${harlune_def})

  include(ExternalProject)
  ExternalProject_Add(harlune_linux_side
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/linux-side
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHT_WINDOWS_OUTPUTS_CHECK=ON
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target harlune_windows_outputs_check
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME harlune_windows_outputs_check
    COMMAND ${CMAKE_BINARY_DIR}/linux-side/tests/forms/harlune_windows_outputs_check
            ${harlune_host_dir}/out ${harlune_des_cases})
  set_tests_properties(harlune_windows_outputs_check PROPERTIES
    FIXTURES_REQUIRED harlune_windows_outputs TIMEOUT 120 ENVIRONMENT_MODIFICATION "HARLUNE_CONFIG=unset:")
elseif(HT_WINDOWS_OUTPUTS_CHECK)
  add_executable(harlune_windows_outputs_check windows/linux_side_check.cpp)
  target_link_libraries(harlune_windows_outputs_check PRIVATE harlune test_zxing ${HT_GTEST_LIBS})
endif()
