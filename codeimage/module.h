// SPDX-License-Identifier: MIT
// The state that Tavelock.dll's objects share: the module's lock count and the type
// information of ICCodeGene.
#pragma once

#include "platform/com/module_lock.h"

#include <oaidl.h>

namespace codeimage {

platform::ModuleLock& moduleLock();

// ICCodeGene's type information from the registered type library (TAVELOCKLib 1.0),
// loaded once and kept until the module ends. *out gets a new reference.
HRESULT codeGeneTypeInfo(ITypeInfo** out);

}  // namespace codeimage
