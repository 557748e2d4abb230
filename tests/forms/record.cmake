# Record intake: the text rules, the base64 decoder, the parser and FormRecord.
ht_add_test(NAME record_test
  SOURCES record_text_test.cpp record_base64_test.cpp record_parser_test.cpp
  LIBS forms_record platform_codepage TIMEOUT 60)

# The harlune program and its JSON are Linux tools.
if(NOT WIN32)
  ht_add_test(NAME record_cli_test SOURCES record_json_test.cpp record_cli_test.cpp
    LIBS forms_record harlune_record_json platform_codepage TIMEOUT 60)
  target_compile_definitions(record_cli_test PRIVATE HARLUNE_PROGRAM="$<TARGET_FILE:harlune_cli>"
    HT_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
  add_dependencies(record_cli_test harlune_cli)
endif()

# Fuzz targets (linux-fuzz preset). Every parse ends fast, so a second per input is long.
# Records as long as those with pictures.
ht_add_fuzzer(NAME record_parse_fuzz SOURCES record_parse_fuzz.cpp
  LIBS forms_record platform_codepage TIMEOUT 1 MAX_LEN 16384)
ht_add_fuzzer(NAME record_base64_fuzz SOURCES record_base64_fuzz.cpp
  LIBS forms_record platform_codepage)
