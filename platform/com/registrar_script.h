// SPDX-License-Identifier: MIT
// Registrar scripts: the text form in which a COM server keeps its registry entries.
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove %CLSID% = s 'Example Class'
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'
//               }
//           }
//       }
//   }
//
// Tokens are separated by white space; 'quoted' texts may hold any character, with ''
// for a quote. A key may have a default value ("= s 'text'" or "= d 42") and a body of
// named values ("val Name = ...") and subkeys. %NAME% is replaced from the caller's
// table in names and texts (%% is a percent sign); a replacement is never read as script.
//
// Register mode creates every key and value; a ForceRemove key is first deleted with
// its subkeys. Unregister mode deletes the values the script names, and each key that
// has no subkeys left, except NoRemove keys; a ForceRemove key goes with all its subkeys.
#pragma once

#include "platform/com/registry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptValue {
    std::string name;
    RegistryValue value;
};

struct ScriptKey {
    enum class Removal { Normal, NoRemove, ForceRemove };
    std::string name;
    Removal removal = Removal::Normal;
    std::optional<RegistryValue> defaultValue;
    std::vector<ScriptValue> values;
    std::vector<ScriptKey> subkeys;
};

struct ScriptRoot {
    RegistryRoot root;
    std::vector<ScriptKey> keys;
};

struct RegistrarScript {
    std::vector<ScriptRoot> roots;
};

using Replacements = std::map<std::string, std::string>;

// Fails with a message that names the line.
std::optional<RegistrarScript> parseRegistrarScript(std::string_view text, const Replacements& replacements,
                                                    std::string* error);

enum class RegistrarMode { Register, Unregister };

// Returns 0 or the first failure. Registering stops at the first failure; unregistering
// goes on with the other keys, so that one stuck key leaves no more behind than itself.
long applyRegistrarScript(const RegistrarScript& script, Registry& registry, RegistrarMode mode);

}  // namespace platform
