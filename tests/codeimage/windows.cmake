# The COM server under Wine, driven by Wine's own programs (regsvr32, reg, cscript)
# and by our C++ clients. The tests that register the server take turns with the
# prefix's registry.
set(tavelock_registry_lock tavelock_registration)
set(tavelock_wine_prefix "HT_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
# The methods' logic with the ANSI code page 936, as on a Simplified-Chinese system.
set(tavelock_chinese_locale "HT_WINE_LC_ALL=zh_CN.UTF-8")

set_tests_properties(codeimage_methods_test PROPERTIES ENVIRONMENT "${tavelock_chinese_locale}")

foreach(client com_client load)
  ht_add_test(NAME tavelock_${client}_test SOURCES ${client}_test.cpp
    LIBS tavelock_idl ole32 oleaut32 uuid version TIMEOUT 120)
  # Beside Tavelock.dll, which the clients load from their own folder.
  set_target_properties(tavelock_${client}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_dependencies(tavelock_${client}_test tavelock_com)
  set_tests_properties(tavelock_${client}_test PROPERTIES RESOURCE_LOCK ${tavelock_registry_lock})
endforeach()

add_test(NAME tavelock_regsvr32_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/register_test.sh ${HT_WINE_ARCH}
          $<TARGET_FILE:tavelock_com> ${CMAKE_SOURCE_DIR}/codeimage/tavelock.idl)

# The script clients' answers are compared with the Linux build's tool.
set(HT_LINUX_TAVELOCK ${CMAKE_SOURCE_DIR}/build/linux/bin/tavelock CACHE FILEPATH
  "The tavelock tool of a Linux build, for comparing the script clients' results")
add_test(NAME tavelock_script_clients_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/script_clients_test.sh ${HT_WINE_ARCH}
          $<TARGET_FILE:tavelock_com> ${HT_LINUX_TAVELOCK})

set_tests_properties(tavelock_regsvr32_test tavelock_script_clients_test PROPERTIES
  TIMEOUT 120 ENVIRONMENT "${tavelock_wine_prefix}" RESOURCE_LOCK ${tavelock_registry_lock})
