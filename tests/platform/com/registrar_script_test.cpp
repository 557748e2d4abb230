// SPDX-License-Identifier: MIT
#include "platform/com/registrar_script.h"
#include "tests/platform/com/memory_registry.h"

#include <gtest/gtest.h>

using platform::RegistrarMode;
using platform::RegistryRoot;
using testsupport::MemoryRegistry;

namespace {

using Lines = std::set<std::string>;

platform::RegistrarScript parse(const std::string& text, const platform::Replacements& replacements = {}) {
    std::string error;
    auto script = platform::parseRegistrarScript(text, replacements, &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : platform::RegistrarScript{};
}

long apply(const std::string& text, MemoryRegistry& registry, RegistrarMode mode,
           const platform::Replacements& replacements = {}) {
    return platform::applyRegistrarScript(parse(text, replacements), registry, mode);
}

TEST(RegistrarScript, RegistersKeysValuesAndReplacements) {
    const std::string script = R"(
HKCR
{
    Sample.Thing = s 'Thing ''One'''
    {
        CLSID = s '%CLSID%'
    }
    NoRemove CLSID
    {
        %CLSID% = s 'Thing'
        {
            'InprocServer32' = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
                val Count = d 42
                val Mask = d 0xFFFFFFFF
            }
            Percent = s '100%%'
        }
    }
}
HKCU { Software { Sample } }
)";
    // A replacement is data only: its quotes and braces are never read as script.
    const platform::Replacements replacements = {{"CLSID", "{0000-AB}"}, {"MODULE", "C:\\it's { here }.dll"}};
    MemoryRegistry registry;
    ASSERT_EQ(apply(script, registry, RegistrarMode::Register, replacements), 0);
    EXPECT_EQ(registry.dump(), (Lines{
        "HKCR\\Sample.Thing",
        "HKCR\\Sample.Thing|=s:Thing 'One'",
        "HKCR\\Sample.Thing\\CLSID",
        "HKCR\\Sample.Thing\\CLSID|=s:{0000-AB}",
        "HKCR\\CLSID",
        "HKCR\\CLSID\\{0000-AB}",
        "HKCR\\CLSID\\{0000-AB}|=s:Thing",
        "HKCR\\CLSID\\{0000-AB}\\InprocServer32",
        "HKCR\\CLSID\\{0000-AB}\\InprocServer32|=s:C:\\it's { here }.dll",
        "HKCR\\CLSID\\{0000-AB}\\InprocServer32|ThreadingModel=s:Apartment",
        "HKCR\\CLSID\\{0000-AB}\\InprocServer32|Count=d:42",
        "HKCR\\CLSID\\{0000-AB}\\InprocServer32|Mask=d:4294967295",
        "HKCR\\CLSID\\{0000-AB}\\Percent",
        "HKCR\\CLSID\\{0000-AB}\\Percent|=s:100%",
        "HKCU\\Software",
        "HKCU\\Software\\Sample",
    }));
}

TEST(RegistrarScript, ForceRemoveClearsAnOldKeyBeforeWritingIt) {
    MemoryRegistry registry;
    registry.createKey(RegistryRoot::ClassesRoot, "Thing\\Old\\Deeper");
    registry.setValue(RegistryRoot::ClassesRoot, "Thing", "Stale", {platform::RegistryValue::Type::String, "x", 0});
    ASSERT_EQ(apply("HKCR { ForceRemove Thing = s 'new' { New } }", registry, RegistrarMode::Register), 0);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\Thing", "HKCR\\Thing|=s:new", "HKCR\\Thing\\New"}));
}

TEST(RegistrarScript, UnregisterFollowsTheRemovalRules) {
    const std::string script = R"(
HKCR
{
    NoRemove CLSID
    {
        ForceRemove {C1} = s 'Mine'
        {
            InprocServer32 = s 'a.dll' { val ThreadingModel = s 'Apartment' }
        }
    }
    Shared = s 'shared'
    {
        val Named = s 'mine'
        Sub
    }
    Missing { Deeper }
}
)";
    MemoryRegistry registry;
    ASSERT_EQ(apply(script, registry, RegistrarMode::Register), 0);
    // What others added: a foreign class, a subkey below our ForceRemove key, a subkey
    // and a value in a key that is ours but shared.
    registry.createKey(RegistryRoot::ClassesRoot, "CLSID\\{OTHER}");
    registry.createKey(RegistryRoot::ClassesRoot, "CLSID\\{C1}\\Added");
    registry.createKey(RegistryRoot::ClassesRoot, "Shared\\Foreign");
    registry.setValue(RegistryRoot::ClassesRoot, "Shared", "Theirs", {platform::RegistryValue::Type::Dword, "", 7});
    registry.deleteTree(RegistryRoot::ClassesRoot, "Missing");

    ASSERT_EQ(apply(script, registry, RegistrarMode::Unregister), 0);
    EXPECT_EQ(registry.dump(), (Lines{
        "HKCR\\CLSID",
        "HKCR\\CLSID\\{OTHER}",
        "HKCR\\Shared",
        "HKCR\\Shared|=s:shared",
        "HKCR\\Shared|Theirs=d:7",
        "HKCR\\Shared\\Foreign",
    }));

    // Once the foreign subkeys are gone, the shared key goes too; CLSID stays, empty.
    registry.deleteKey(RegistryRoot::ClassesRoot, "Shared\\Foreign");
    registry.deleteKey(RegistryRoot::ClassesRoot, "CLSID\\{OTHER}");
    ASSERT_EQ(apply(script, registry, RegistrarMode::Unregister), 0);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\CLSID"}));
}

TEST(RegistrarScript, RegisterStopsAtTheFirstFailureAndUnregisterGoesOn) {
    const std::string script = "HKCR { First = s '1' Second = s '2' Third = s '3' }";
    MemoryRegistry registry;
    registry.failingKey = "Second";
    EXPECT_EQ(apply(script, registry, RegistrarMode::Register), MemoryRegistry::kAccessDenied);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\First", "HKCR\\First|=s:1"}));

    registry.failingKey.clear();
    ASSERT_EQ(apply(script, registry, RegistrarMode::Register), 0);
    registry.createKey(RegistryRoot::ClassesRoot, "First\\Keep");
    registry.createKey(RegistryRoot::ClassesRoot, "Third\\Keep");
    // First is kept for its subkey, which is no failure; Second and Third's values go.
    EXPECT_EQ(apply(script, registry, RegistrarMode::Unregister), 0);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\First", "HKCR\\First|=s:1", "HKCR\\First\\Keep", "HKCR\\Third",
                                      "HKCR\\Third|=s:3", "HKCR\\Third\\Keep"}));
}

TEST(RegistrarScript, RejectsMalformedScriptsNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"HKCR {\n Key = s 'x'\n", "line 3: missing '}'"},
        {"HKCR\n{\n  Key = s 'open\n}\n", "line 3: a quoted text without its closing quote"},
        {"HKXX { }", "line 1: unknown root key 'HKXX'"},
        {"HKCR Key", "line 1: expected '{' after the root key"},
        {"HKCR {\n Key = s '%NOPE%'\n}", "line 2: unknown replacement %NOPE%"},
        {"HKCR { Key = s '50%' }", "line 1: a '%' without its closing '%'"},
        {"HKCR { Key = b '00' }", "line 1: value type 'b' is not supported (s or d)"},
        {"HKCR { Key = d 12x }", "line 1: bad number '12x'"},
        {"HKCR { Key = d 4294967296 }", "line 1: number '4294967296' is too large"},
        {"HKCR { Key = s }", "line 1: expected the value's data"},
        {"HKCR { Delete Key }", "line 1: 'Delete' is not supported here"},
        {"HKCR { val Name = s 'x' }", "line 1: 'val' is not supported here"},
        {"HKCR { NoRemove ForceRemove Key }", "line 1: a key takes one removal rule"},
        {"HKCR { Key { val = s 'x' } }", "line 1: expected a value name after 'val'"},
        {"HKCR { '' }", "line 1: empty key name"},
        {"HKCR { = }", "line 1: expected a key name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::parseRegistrarScript(c.script, {{"KNOWN", "x"}}, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(RegistrarScript, KeywordsIgnoreCaseAndQuotedNamesAreNeverKeywords) {
    MemoryRegistry registry;
    ASSERT_EQ(apply("hkey_classes_root { noremove 'val' { VAL 'NoRemove' = S 'x' } }", registry,
                    RegistrarMode::Register),
              0);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\val", "HKCR\\val|NoRemove=s:x"}));
    ASSERT_EQ(apply("HKCR { NoRemove 'val' { val 'NoRemove' = s 'x' } }", registry, RegistrarMode::Unregister), 0);
    EXPECT_EQ(registry.dump(), (Lines{"HKCR\\val"}));
}

}  // namespace
