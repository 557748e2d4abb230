// SPDX-License-Identifier: MIT
// The component's registrar script gives the registry entries that clients rely on,
// and takes back all of them but CLSID.
#include "platform/com/registrar_script.h"
#include "tests/platform/com/memory_registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using platform::RegistrarMode;
using platform::RegistryRoot;

namespace {

constexpr const char* kClsid = "{4B0D3C77-4EA5-459A-9B59-F4248CA329FD}";
constexpr const char* kLibid = "{C08E25BE-4A78-4982-AFE4-172CF2764CD5}";
constexpr const char* kModule = "C:\\Program Files\\Tavelock's\\Tavelock.dll";

platform::RegistrarScript componentScript() {
    std::ifstream in(TAVELOCK_RGS_PATH);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = platform::parseRegistrarScript(
        text.str(), {{"MODULE", kModule}, {"CLSID", kClsid}, {"LIBID", kLibid}}, &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : platform::RegistrarScript{};
}

TEST(ComponentScript, RegistersTheClassEntries) {
    testsupport::MemoryRegistry registry;
    // A key left over from an older registration of the class.
    registry.createKey(RegistryRoot::ClassesRoot, std::string("CLSID\\") + kClsid + "\\LocalServer32");
    ASSERT_EQ(platform::applyRegistrarScript(componentScript(), registry, RegistrarMode::Register), 0);
    const std::string key = std::string("HKCR\\CLSID\\") + kClsid;
    EXPECT_EQ(registry.dump(), (std::set<std::string>{
        "HKCR\\Tavelock.CCodeGene.1",
        "HKCR\\Tavelock.CCodeGene.1|=s:CCodeGene Class",
        "HKCR\\Tavelock.CCodeGene.1\\CLSID",
        "HKCR\\Tavelock.CCodeGene.1\\CLSID|=s:" + std::string(kClsid),
        "HKCR\\Tavelock.CCodeGene",
        "HKCR\\Tavelock.CCodeGene|=s:CCodeGene Class",
        "HKCR\\Tavelock.CCodeGene\\CLSID",
        "HKCR\\Tavelock.CCodeGene\\CLSID|=s:" + std::string(kClsid),
        "HKCR\\Tavelock.CCodeGene\\CurVer",
        "HKCR\\Tavelock.CCodeGene\\CurVer|=s:Tavelock.CCodeGene.1",
        "HKCR\\CLSID",
        key,
        key + "|=s:CCodeGene Class",
        key + "\\ProgID",
        key + "\\ProgID|=s:Tavelock.CCodeGene.1",
        key + "\\VersionIndependentProgID",
        key + "\\VersionIndependentProgID|=s:Tavelock.CCodeGene",
        key + "\\Programmable",
        key + "\\InprocServer32",
        key + "\\InprocServer32|=s:" + kModule,
        key + "\\InprocServer32|ThreadingModel=s:Apartment",
        key + "\\TypeLib",
        key + "\\TypeLib|=s:" + std::string(kLibid),
    }));
}

TEST(ComponentScript, UnregisteringLeavesOnlyClsidAndOtherClasses) {
    testsupport::MemoryRegistry registry;
    registry.createKey(RegistryRoot::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}");
    const auto script = componentScript();
    ASSERT_EQ(platform::applyRegistrarScript(script, registry, RegistrarMode::Register), 0);
    // Something else below the class's key goes with it: the key is force-removed.
    registry.createKey(RegistryRoot::ClassesRoot, std::string("CLSID\\") + kClsid + "\\Implemented Categories");
    ASSERT_EQ(platform::applyRegistrarScript(script, registry, RegistrarMode::Unregister), 0);
    EXPECT_EQ(registry.dump(), (std::set<std::string>{
        "HKCR\\CLSID", "HKCR\\CLSID\\{00000000-0000-0000-0000-000000000001}"}));
}

}  // namespace
