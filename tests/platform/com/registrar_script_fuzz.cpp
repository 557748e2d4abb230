// SPDX-License-Identifier: MIT
// Any text: the parser either fails with a message or gives a script that can be
// registered and unregistered.
#include "platform/com/registrar_script.h"
#include "tests/platform/com/memory_registry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = platform::parseRegistrarScript(text, {{"MODULE", "C:\\it's {here}\\%x%.dll"}}, &error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    testsupport::MemoryRegistry registry;
    platform::applyRegistrarScript(*script, registry, platform::RegistrarMode::Register);
    platform::applyRegistrarScript(*script, registry, platform::RegistrarMode::Unregister);
    return 0;
}
