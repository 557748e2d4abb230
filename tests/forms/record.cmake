# Record intake: the text rules, the base64 decoder, the parser and FormRecord.
ht_add_test(NAME record_test
  SOURCES record_text_test.cpp record_base64_test.cpp record_parser_test.cpp
  LIBS forms_record platform_codepage TIMEOUT 60)
