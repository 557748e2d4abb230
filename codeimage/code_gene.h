// SPDX-License-Identifier: MIT
// CCodeGene, the component's one class: ICCodeGene (dual, IDispatch from the registered
// type information), ISupportErrorInfo and a connection point container without
// connection points. It can be created alone or as part of an aggregate.
#pragma once

#include "codeimage/image_maker.h"
#include "platform/com/module_lock.h"
#include "tavelock_idl.h"

namespace codeimage {

class CCodeGene final : public ISupportErrorInfo, public IConnectionPointContainer, public ICCodeGene {
public:
    // A new object, inside `outer` when that is given, asked for `iid`. The object is
    // destroyed again when it does not have that interface.
    static HRESULT create(IUnknown* outer, REFIID iid, void** out);

    // IUnknown: the controlling unknown's (the aggregate's, or the object's own).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ISupportErrorInfo
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // ICCodeGene
    HRESULT STDMETHODCALLTYPE GetCodeImage(BSTR oriData, BSTR* codeImage) override;
    HRESULT STDMETHODCALLTYPE GetCodeImageB(BSTR base64OriData, BSTR* codeImage) override;

private:
    // The object's own IUnknown, which does not delegate; an aggregate holds it.
    struct Inner final : IUnknown {
        CCodeGene* self;
        explicit Inner(CCodeGene* owner) : self(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
    };

    explicit CCodeGene(IUnknown* outer);
    ~CCodeGene() = default;

    Inner inner_{this};
    IUnknown* controlling_;
    // One apartment thread owns the object, so a plain count will do.
    ULONG refs_ = 1;
    platform::ModuleLockHolder moduleHold_;
    CCodeImageMaker maker_;
};

}  // namespace codeimage
