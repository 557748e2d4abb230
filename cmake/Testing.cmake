# Test helpers shared by every folder of tests/.
#
#   ht_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...] [LABELS l ...] [TIMEOUT s])
#     A GoogleTest program. Natively every test case becomes its own CTest test;
#     under Wine the program runs as one CTest test, since starting a Windows
#     process costs far more than a test case.
#
#   ht_add_fuzzer(NAME name SOURCES a.cpp ... [LIBS lib ...] [TIMEOUT s])
#     A libFuzzer target (HT_FUZZ builds only). CTest runs it briefly on its
#     corpus directory tests/<folder>/corpus/<name> when that exists. TIMEOUT is
#     libFuzzer's limit per input in seconds (default 10).

if(HT_TESTS)
  if(WIN32)
    # Debian ships GoogleTest as sources; build them for the target.
    if(NOT TARGET gtest)
      set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    endif()
    set(HT_GTEST_LIBS gmock gtest_main gtest)
  else()
    find_package(GTest REQUIRED)
    set(HT_GTEST_LIBS GTest::gmock GTest::gtest_main GTest::gtest)
  endif()
  include(GoogleTest)
endif()

function(ht_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${HT_GTEST_LIBS})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  endif()
endfunction()

function(ht_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT HT_FUZZ)
    return()
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 10)
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  # A short run in the test suite; long runs are made by hand (see README).
  set(seconds $ENV{HT_FUZZ_SECONDS})
  if(NOT seconds)
    set(seconds 20)
  endif()
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${F_NAME})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${F_NAME}
    COMMAND ${F_NAME} -max_total_time=${seconds} -timeout=${F_TIMEOUT} -rss_limit_mb=2048 ${corpus})
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 600 LABELS fuzz)
endfunction()
