// SPDX-License-Identifier: MIT
// GetErrorMessage, the form export that needs no device context.
#include "forms/form_tables.h"
#include "forms/harlune.h"

extern "C" const char* HARLUNE_CALL GetErrorMessage(const char* code) { return forms::errorMessage(code); }
