// SPDX-License-Identifier: MIT
#include "platform/cp936_windows.h"

#include <algorithm>

namespace platform {

unsigned windowsOnlyCode(char16_t unit) {
    const uint16_t* end = CP936_WINDOWS_UNITS + CP936_WINDOWS_SIZE;
    const uint16_t* at = std::lower_bound(CP936_WINDOWS_UNITS, end, uint16_t(unit));
    return at != end && *at == unit ? CP936_WINDOWS_CODES[at - CP936_WINDOWS_UNITS] : 0;
}

}  // namespace platform
