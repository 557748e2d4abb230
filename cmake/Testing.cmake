# Test helpers shared by every folder of tests/.
#
#   ht_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...] [LABELS l ...] [TIMEOUT s])
#     A GoogleTest program. Natively every test case becomes its own CTest test;
#     under Wine the program runs as one CTest test, since starting a Windows
#     process costs far more than a test case.
#
#   ht_add_fuzzer(NAME name SOURCES a.cpp ... [LIBS lib ...] [TIMEOUT s] [MAX_LEN n]
#                 [SEEDS_ONLY reason])
#     A libFuzzer target (HT_FUZZ builds only). CTest runs it briefly from its seeds,
#     tests/<folder>/corpus/<name> (written by tests/make_fuzz_seeds.py), and keeps
#     what it finds in the build tree's fuzz-corpus/<name>. TIMEOUT is libFuzzer's
#     limit per input in seconds (default 10), MAX_LEN the longest input it makes
#     (default 4096). SEEDS_ONLY: CTest runs the seeds and makes no new inputs, for
#     the reason given (a known fault outside the project that new inputs soon find).
#     The build tree's fuzz-targets/<name> holds the target's program, folders and
#     options, for the long runs of scripts/fuzz_campaign.sh.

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

# Each fuzz target's command line, for scripts/fuzz_campaign.sh; made anew at each configure.
if(HT_FUZZ)
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/fuzz-targets)
endif()

function(ht_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;TIMEOUT;MAX_LEN;SEEDS_ONLY" "SOURCES;LIBS" ${ARGN})
  if(NOT HT_FUZZ)
    return()
  endif()
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 10)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${F_NAME})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "${F_NAME}: no seeds in ${seeds} (python3 tests/make_fuzz_seeds.py writes them)")
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  # A short run in the test suite; long runs are made by hand (see README).
  set(seconds $ENV{HT_FUZZ_SECONDS})
  if(NOT seconds)
    set(seconds 20)
  endif()
  # New inputs go to the first folder, the build tree's; the seeds are only read.
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${F_NAME})
  file(MAKE_DIRECTORY ${corpus})
  set(options -timeout=${F_TIMEOUT} -max_len=${F_MAX_LEN} -rss_limit_mb=2048)
  if(F_SEEDS_ONLY)
    message(STATUS "${F_NAME}: the tests run its seeds only: ${F_SEEDS_ONLY}")
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} -runs=0 ${options} ${seeds})
  else()
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} -max_total_time=${seconds} ${options} ${corpus} ${seeds})
  endif()
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 600 LABELS fuzz)
  string(JOIN " " line $<TARGET_FILE:${F_NAME}> ${corpus} ${seeds} ${options})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets/${F_NAME} CONTENT "${line}\n")
endfunction()
