// SPDX-License-Identifier: MIT
// The enumeration of a connection point container that has no connection points.
#pragma once

#include "platform/com/module_lock.h"

#include <ocidl.h>

namespace platform {

// A new enumerator with one reference; it holds a lock on the module while it lives.
HRESULT createEmptyConnectionPointEnum(ModuleLock& module, IEnumConnectionPoints** out);

}  // namespace platform
