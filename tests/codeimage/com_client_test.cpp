// SPDX-License-Identifier: MIT
// A C++ client of Tavelock.dll: what scripts cannot see. Interfaces, aggregation,
// connection points, the module's unload rule, the type information and library, the
// vtable slots of the two methods, and the version resource.
#include "tests/codeimage/com_support.h"
#include "tavelock_idl.h"
#include "ht_version.h"

#include <gtest/gtest.h>

#include <ocidl.h>
#include <olectl.h>

#include <string>

using testsupport::Bstr;
using testsupport::Ref;

namespace {

testsupport::TavelockDll dll;

using Method = HRESULT(STDMETHODCALLTYPE*)(ICCodeGene*, BSTR, BSTR*);

// Slots count from 1: three of IUnknown, four of IDispatch, then the two methods.
Method slot(ICCodeGene* gene, int number) { return (*reinterpret_cast<Method* const*>(gene))[number - 1]; }

class Tavelock : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ASSERT_TRUE(dll.load()) << "Tavelock.dll is not beside the test program";
        // Dispatch needs the registered type library.
        ASSERT_EQ(dll.registerServer(), S_OK);
    }

    void SetUp() override {
        ASSERT_EQ(dll.getClassObject(CLSID_CCodeGene, IID_IClassFactory, factory_.putVoid()), S_OK);
    }

    void TearDown() override {
        factory_.reset();
        EXPECT_EQ(dll.canUnloadNow(), S_OK) << "a test left an object or a lock behind";
    }

    Ref<ICCodeGene> create() {
        Ref<ICCodeGene> gene;
        EXPECT_EQ(factory_->CreateInstance(nullptr, IID_ICCodeGene, gene.putVoid()), S_OK);
        return gene;
    }

    Ref<IClassFactory> factory_;
};

std::wstring call(ICCodeGene* gene, int slotNumber, const std::wstring& text) {
    Bstr argument(text), result;
    EXPECT_EQ(slot(gene, slotNumber)(gene, argument.get(), result.put()), S_OK);
    return result.text();
}

TEST_F(Tavelock, TheClassObjectIsHandedOutForTheClassOnly) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(dll.getClassObject(IID_ICCodeGene, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(dll.getClassObject(CLSID_CCodeGene, IID_IClassFactory, nullptr), E_POINTER);
    Ref<IUnknown> unknown;
    EXPECT_EQ(dll.getClassObject(CLSID_CCodeGene, IID_IUnknown, unknown.putVoid()), S_OK);
    Ref<IClassFactory2> licensed;
    EXPECT_EQ(factory_->QueryInterface(IID_IClassFactory2, licensed.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(licensed);
    EXPECT_EQ(factory_->CreateInstance(nullptr, IID_ICCodeGene, nullptr), E_POINTER);
}

TEST_F(Tavelock, TheInterfaceMapAndTheObjectsIdentity) {
    Ref<ICCodeGene> gene = create();
    ASSERT_TRUE(gene);
    const std::pair<const IID*, HRESULT> interfaces[] = {
        {&IID_IUnknown, S_OK},
        {&IID_ICCodeGene, S_OK},
        {&IID_IDispatch, S_OK},
        {&IID_ISupportErrorInfo, S_OK},
        {&IID_IConnectionPointContainer, S_OK},
        {&IID_IProvideClassInfo, E_NOINTERFACE},
        {&IID_IPersistStreamInit, E_NOINTERFACE},
        {&IID_IConnectionPoint, E_NOINTERFACE},
        {&IID_IClassFactory, E_NOINTERFACE},
        {&IID_IMarshal, E_NOINTERFACE},
        {&DIID__ICCodeGeneEvents, E_NOINTERFACE},
    };
    Ref<IUnknown> identity;
    ASSERT_EQ(gene->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
    EXPECT_EQ(static_cast<void*>(identity.get()), static_cast<void*>(gene.get()));
    for (const auto& [iid, expected] : interfaces) {
        Ref<IUnknown> asked;
        EXPECT_EQ(gene->QueryInterface(*iid, asked.putVoid()), expected);
        if (expected != S_OK) {
            EXPECT_FALSE(asked);
            continue;
        }
        Ref<IUnknown> back;
        ASSERT_EQ(asked->QueryInterface(IID_IUnknown, back.putVoid()), S_OK);
        EXPECT_EQ(back.get(), identity.get());
    }
    Ref<IDispatch> dispatch;
    ASSERT_EQ(gene->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
    EXPECT_EQ(static_cast<void*>(dispatch.get()), static_cast<void*>(gene.get()));
    EXPECT_EQ(gene->QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

// An aggregate that hands out the inner object's interfaces as its own.
class Outer final : public IUnknown {
public:
    IUnknown* inner = nullptr;
    ULONG refs = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown) {
            *out = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST_F(Tavelock, AggregationGivesTheInnerUnknownOnly) {
    Outer outer;
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory_->CreateInstance(&outer, IID_ICCodeGene, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "the test holds the class object";

    ASSERT_EQ(factory_->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
    EXPECT_EQ(outer.refs, 1u) << "the inner object holds no reference on its outer";
    {
        Ref<ICCodeGene> gene;
        ASSERT_EQ(outer.QueryInterface(IID_ICCodeGene, gene.putVoid()), S_OK);
        EXPECT_EQ(outer.refs, 2u) << "the inner object's interfaces count on the outer";
        Ref<IUnknown> identity;
        ASSERT_EQ(gene->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
        EXPECT_EQ(identity.get(), &outer);
        identity.reset();
        EXPECT_EQ(call(gene.get(), 9, L"QUJD"), call(gene.get(), 8, L"ABC"));
    }
    EXPECT_EQ(outer.refs, 1u);
    EXPECT_EQ(outer.inner->Release(), 0u);
    outer.inner = nullptr;
}

TEST_F(Tavelock, AnObjectWithoutTheAskedInterfaceIsDestroyedAgain) {
    Ref<IPersist> persist;
    EXPECT_EQ(factory_->CreateInstance(nullptr, IID_IPersist, persist.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(persist);
    factory_.reset();
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

TEST_F(Tavelock, TheModuleUnloadsOnlyWithoutObjectsLocksOrClientReferences) {
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "the client's reference to the class object";
    Ref<ICCodeGene> gene = create();
    factory_->LockServer(TRUE);
    factory_.reset();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE);
    gene.reset();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "the lock";
    ASSERT_EQ(dll.getClassObject(CLSID_CCodeGene, IID_IClassFactory, factory_.putVoid()), S_OK);
    EXPECT_EQ(factory_->LockServer(FALSE), S_OK);
    factory_.reset();
    EXPECT_EQ(dll.canUnloadNow(), S_OK);
}

TEST_F(Tavelock, ConnectionPointsThereAreNone) {
    Ref<IConnectionPointContainer> container;
    {
        Ref<ICCodeGene> gene = create();
        ASSERT_EQ(gene->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    }
    for (const IID* iid : {&DIID__ICCodeGeneEvents, &IID_IPropertyNotifySink}) {
        IConnectionPoint* point = reinterpret_cast<IConnectionPoint*>(1);
        EXPECT_EQ(container->FindConnectionPoint(*iid, &point), CONNECT_E_NOCONNECTION);
        EXPECT_EQ(point, nullptr);
    }
    EXPECT_EQ(container->FindConnectionPoint(DIID__ICCodeGeneEvents, nullptr), E_POINTER);
    EXPECT_EQ(container->EnumConnectionPoints(nullptr), E_POINTER);

    Ref<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.put()), S_OK);
    container.reset();
    IConnectionPoint* got[2] = {};
    ULONG fetched = 7;
    EXPECT_EQ(points->Next(2, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(points->Next(2, got, nullptr), E_POINTER);
    EXPECT_EQ(points->Skip(1), S_FALSE);
    EXPECT_EQ(points->Reset(), S_OK);
    Ref<IEnumConnectionPoints> clone;
    ASSERT_EQ(points->Clone(clone.put()), S_OK);
    EXPECT_EQ(clone->Next(1, got, nullptr), S_FALSE);
    factory_.reset();
    EXPECT_EQ(dll.canUnloadNow(), S_FALSE) << "live enumerators keep the module";
}

TEST_F(Tavelock, ErrorInfoIsAnsweredForICCodeGeneButNeverFilled) {
    Ref<ICCodeGene> gene = create();
    Ref<ISupportErrorInfo> support;
    ASSERT_EQ(gene->QueryInterface(IID_ISupportErrorInfo, support.putVoid()), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ICCodeGene), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    EXPECT_EQ(call(gene.get(), 8, std::wstring(3000, L'x')), L"1");
    Ref<IErrorInfo> error;
    EXPECT_EQ(GetErrorInfo(0, error.put()), S_FALSE);
    EXPECT_FALSE(error);
}

TEST_F(Tavelock, MethodsThroughVtableSlotsEightAndNine) {
    Ref<ICCodeGene> gene = create();
    const std::wstring hello = call(gene.get(), 8, L"Hello World");
    // "0," and the base64 of an 8310-byte BMP file.
    EXPECT_EQ(hello.size(), 2u + 11080u);
    EXPECT_EQ(hello.substr(0, 4), L"0,Qk");
    EXPECT_EQ(hello.find(L',', 2), std::wstring::npos);
    EXPECT_EQ(call(gene.get(), 9, L"SGVsbG8gV29ybGQ="), hello);
    EXPECT_EQ(call(gene.get(), 9, L"QUJD"), call(gene.get(), 8, L"ABC"));
    EXPECT_EQ(call(gene.get(), 9, L"QUJDR"), call(gene.get(), 8, L"0"));
    EXPECT_EQ(call(gene.get(), 8, std::wstring(L"Hello World\0tail", 16)), hello);
    EXPECT_EQ(call(gene.get(), 8, std::wstring(3000, L'x')), L"1");

    // A null BSTR is the empty text.
    const std::wstring empty = call(gene.get(), 8, L"");
    for (int number : {8, 9}) {
        Bstr result;
        EXPECT_EQ(slot(gene.get(), number)(gene.get(), nullptr, result.put()), S_OK);
        EXPECT_EQ(result.text(), empty);
        Bstr argument(L"QUJD");
        EXPECT_EQ(slot(gene.get(), number)(gene.get(), argument.get(), nullptr), E_POINTER);
    }
    EXPECT_EQ(slot(gene.get(), 8), slot(gene.get(), 8));
}

TEST_F(Tavelock, DispatchFromTheRegisteredTypeInformation) {
    Ref<ICCodeGene> gene = create();
    UINT count = 0;
    EXPECT_EQ(gene->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(gene->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(gene->GetTypeInfo(0, 0, nullptr), E_POINTER);
    for (UINT index : {0u, 3u}) {
        Ref<ITypeInfo> info;
        ASSERT_EQ(gene->GetTypeInfo(index, 0, info.put()), S_OK);
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_TRUE(IsEqualGUID(attributes->guid, IID_ICCodeGene));
        info->ReleaseTypeAttr(attributes);
    }

    const std::pair<const wchar_t*, DISPID> names[] = {{L"GetCodeImage", 1}, {L"GetCodeImageB", 2}, {L"getcodeimageb", 2}};
    for (const auto& [name, id] : names) {
        LPOLESTR asked = const_cast<LPOLESTR>(name);
        DISPID got = 0;
        EXPECT_EQ(gene->GetIDsOfNames(IID_NULL, &asked, 1, 0, &got), S_OK) << name;
        EXPECT_EQ(got, id) << name;
    }
    LPOLESTR unknown = const_cast<LPOLESTR>(L"GetCodeImageC");
    DISPID got = 0;
    EXPECT_EQ(gene->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &got), DISP_E_UNKNOWNNAME);

    for (DISPID id : {1, 2}) {
        VARIANT argument, result;
        VariantInit(&result);
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocString(id == 1 ? L"ABC" : L"QUJD");
        DISPPARAMS params = {&argument, nullptr, 1, 0};
        EXPECT_EQ(gene->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
        ASSERT_EQ(result.vt, VT_BSTR);
        EXPECT_EQ(std::wstring(result.bstrVal, SysStringLen(result.bstrVal)), call(gene.get(), 8, L"ABC"));
        VariantClear(&result);
        VariantClear(&argument);
    }
}

std::wstring documentation(ITypeInfo* info, MEMBERID id, std::wstring* help = nullptr) {
    BSTR name = nullptr, doc = nullptr;
    info->GetDocumentation(id, &name, &doc, nullptr, nullptr);
    std::wstring result = name ? name : L"";
    if (help) *help = doc ? doc : L"";
    SysFreeString(name);
    SysFreeString(doc);
    return result;
}

TEST_F(Tavelock, TheTypeLibrary) {
    Ref<ITypeLib> library;
    ASSERT_EQ(LoadRegTypeLib(LIBID_TAVELOCKLib, 1, 0, 0, library.put()), S_OK);
    TLIBATTR* libraryAttributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&libraryAttributes), S_OK);
    EXPECT_TRUE(IsEqualGUID(libraryAttributes->guid, LIBID_TAVELOCKLib));
    EXPECT_EQ(libraryAttributes->wMajorVerNum, 1);
    EXPECT_EQ(libraryAttributes->wMinorVerNum, 0);
    library->ReleaseTLibAttr(libraryAttributes);
    BSTR name = nullptr, help = nullptr;
    ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
    EXPECT_STREQ(name, L"TAVELOCKLib");
    EXPECT_STREQ(help, L"Tavelock 1.0 Type Library");
    SysFreeString(name);
    SysFreeString(help);

    struct Type {
        const GUID* guid;
        TYPEKIND kind;
        const wchar_t* name;
        const wchar_t* help;
        WORD flags;
    };
    const Type types[] = {
        {&CLSID_CCodeGene, TKIND_COCLASS, L"CCodeGene", L"CCodeGene Class", TYPEFLAG_FCANCREATE},
        {&IID_ICCodeGene, TKIND_DISPATCH, L"ICCodeGene", L"ICCodeGene Interface",
         TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE},
        {&DIID__ICCodeGeneEvents, TKIND_DISPATCH, L"_ICCodeGeneEvents", L"_ICCodeGeneEvents Interface",
         TYPEFLAG_FDISPATCHABLE},
    };
    for (const Type& type : types) {
        Ref<ITypeInfo> info;
        ASSERT_EQ(library->GetTypeInfoOfGuid(*type.guid, info.put()), S_OK) << type.name;
        TYPEATTR* attributes = nullptr;
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, type.kind) << type.name;
        EXPECT_EQ(attributes->wTypeFlags & ~TYPEFLAG_FHIDDEN, type.flags) << type.name;
        EXPECT_EQ(attributes->wMajorVerNum, 0) << type.name;
        EXPECT_EQ(attributes->wMinorVerNum, 0) << type.name;
        if (type.guid == &DIID__ICCodeGeneEvents) {
            EXPECT_EQ(attributes->cFuncs, 0) << type.name;
            EXPECT_EQ(attributes->cVars, 0) << type.name;
        }
        if (type.guid == &CLSID_CCodeGene) {
            ASSERT_EQ(attributes->cImplTypes, 2);
            const std::pair<const wchar_t*, INT> implemented[] = {
                {L"ICCodeGene", IMPLTYPEFLAG_FDEFAULT},
                {L"_ICCodeGeneEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
            };
            for (UINT i = 0; i < 2; ++i) {
                INT flags = 0;
                HREFTYPE ref = 0;
                Ref<ITypeInfo> implementedInfo;
                ASSERT_EQ(info->GetImplTypeFlags(i, &flags), S_OK);
                EXPECT_EQ(flags, implemented[i].second);
                ASSERT_EQ(info->GetRefTypeOfImplType(i, &ref), S_OK);
                ASSERT_EQ(info->GetRefTypeInfo(ref, implementedInfo.put()), S_OK);
                EXPECT_EQ(documentation(implementedInfo.get(), MEMBERID_NIL), implemented[i].first);
            }
        }
        info->ReleaseTypeAttr(attributes);
        std::wstring typeHelp;
        EXPECT_EQ(documentation(info.get(), MEMBERID_NIL, &typeHelp), type.name);
        EXPECT_EQ(typeHelp, type.help);
    }

    // The vtable side of the dual interface: the two methods in slots 8 and 9.
    Ref<ITypeInfo> dispatchInfo, vtableInfo;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_ICCodeGene, dispatchInfo.put()), S_OK);
    HREFTYPE ref = 0;
    ASSERT_EQ(dispatchInfo->GetRefTypeOfImplType(-1, &ref), S_OK);
    ASSERT_EQ(dispatchInfo->GetRefTypeInfo(ref, vtableInfo.put()), S_OK);
    TYPEATTR* vtableAttributes = nullptr;
    ASSERT_EQ(vtableInfo->GetTypeAttr(&vtableAttributes), S_OK);
    EXPECT_EQ(vtableAttributes->typekind, TKIND_INTERFACE);
    EXPECT_EQ(vtableAttributes->wTypeFlags, TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE);
    EXPECT_EQ(vtableAttributes->cFuncs, 2);
    vtableInfo->ReleaseTypeAttr(vtableAttributes);
    const struct {
        const wchar_t* name;
        const wchar_t* help;
        const wchar_t* argument;
    } methods[] = {
        {L"GetCodeImage", L"method GetCodeImage", L"OriData"},
        {L"GetCodeImageB", L"method GetCodeImageB", L"Base64OriData"},
    };
    for (UINT i = 0; i < 2; ++i) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(vtableInfo->GetFuncDesc(i, &function), S_OK);
        EXPECT_EQ(function->memid, MEMBERID(i + 1));
        EXPECT_EQ(function->oVft, SHORT((7 + i) * sizeof(void*)));
        EXPECT_EQ(function->cParams, 2);
        EXPECT_EQ(function->elemdescFunc.tdesc.vt, VT_HRESULT);
        EXPECT_EQ(function->lprgelemdescParam[0].tdesc.vt, VT_BSTR);
        EXPECT_EQ(function->lprgelemdescParam[0].paramdesc.wParamFlags, PARAMFLAG_FIN);
        EXPECT_EQ(function->lprgelemdescParam[1].tdesc.vt, VT_PTR);
        EXPECT_EQ(function->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
        BSTR names[3] = {};
        UINT got = 0;
        ASSERT_EQ(vtableInfo->GetNames(function->memid, names, 3, &got), S_OK);
        EXPECT_EQ(got, 3u);
        EXPECT_STREQ(names[0], methods[i].name);
        EXPECT_STREQ(names[1], methods[i].argument);
        EXPECT_STREQ(names[2], L"CodeImage");
        for (BSTR n : names) SysFreeString(n);
        std::wstring methodHelp;
        documentation(vtableInfo.get(), function->memid, &methodHelp);
        EXPECT_EQ(methodHelp, methods[i].help);
        vtableInfo->ReleaseFuncDesc(function);
    }
}

std::wstring versionString(const std::vector<BYTE>& block, const wchar_t* name) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length)) return L"<missing>";
    return length ? std::wstring(static_cast<const wchar_t*>(value)) : std::wstring();
}

TEST_F(Tavelock, TheVersionResourceAndTheResourceLanguages) {
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(dll.module, path, MAX_PATH), 0u);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The project version: 1.0.0.1 is 0x00010000, 0x00000001.
    constexpr DWORD versionMS = HT_VERSION_MAJOR << 16 | HT_VERSION_MINOR, versionLS = HT_VERSION_PATCH << 16 | HT_VERSION_TWEAK;
    EXPECT_EQ(fixed->dwFileVersionMS, versionMS);
    EXPECT_EQ(fixed->dwFileVersionLS, versionLS);
    EXPECT_EQ(fixed->dwProductVersionMS, versionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, versionLS);
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"FileDescription", L"Tavelock Module"}, {L"ProductName", L"Tavelock Module"},
        {L"FileVersion", L"" HT_VERSION_RESOURCE_TEXT}, {L"ProductVersion", L"" HT_VERSION_RESOURCE_TEXT},
        {L"InternalName", L"Tavelock"},           {L"OriginalFilename", L"Tavelock.DLL"},
        {L"CompanyName", L""},                    {L"OLESelfRegister", L""},
    };
    for (const auto& [name, value] : strings) EXPECT_EQ(versionString(block, name), value) << name;

    const WORD chinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    EXPECT_TRUE(FindResourceExW(dll.module, L"TYPELIB", MAKEINTRESOURCEW(1), chinese));
    EXPECT_TRUE(FindResourceExW(dll.module, L"REGISTRY", MAKEINTRESOURCEW(102), chinese));
    EXPECT_TRUE(FindResourceExW(dll.module, MAKEINTRESOURCEW(16) /* RT_VERSION */, MAKEINTRESOURCEW(1), chinese));
}

}  // namespace
