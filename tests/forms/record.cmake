# Record intake: the text rules, the base64 decoder, the parser and FormRecord.
ht_add_test(NAME record_test
  SOURCES record_text_test.cpp record_base64_test.cpp record_parser_test.cpp
  LIBS forms_record platform_codepage TIMEOUT 60)

# Fuzz targets (linux-fuzz preset). Every parse ends fast, so a second per input is long.
# Records as long as those with pictures.
ht_add_fuzzer(NAME record_parse_fuzz SOURCES record_parse_fuzz.cpp
  LIBS forms_record platform_codepage TIMEOUT 1 MAX_LEN 16384)
ht_add_fuzzer(NAME record_base64_fuzz SOURCES record_base64_fuzz.cpp
  LIBS forms_record platform_codepage)
