# Encrypt, Decrypt and Sign: thin exports over crypto/ and the settings.
list(APPEND HARLUNE_EXPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/crypto_exports.cpp)
list(APPEND HARLUNE_PARTS crypto platform_settings platform_signer)
