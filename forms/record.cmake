# Record intake: the GBK text type, the base64 decoder, FormRecord and the parser.
add_library(forms_record STATIC
  gbk_text.cpp base64_decoder.cpp form_record.cpp record_parser.cpp)
list(APPEND HARLUNE_PARTS forms_record)
set_property(GLOBAL APPEND PROPERTY HARLUNE_CLI_LIBS forms_record)
