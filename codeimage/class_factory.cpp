// SPDX-License-Identifier: MIT
#include "codeimage/class_factory.h"

#include "codeimage/code_gene.h"

namespace codeimage {

HRESULT CCodeGeneFactory::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CCodeGeneFactory::AddRef() { return refs_.addRef(); }
ULONG CCodeGeneFactory::Release() { return refs_.release(); }

HRESULT CCodeGeneFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return CCodeGene::create(outer, iid, out);
}

HRESULT CCodeGeneFactory::LockServer(BOOL lock) {
    if (lock) {
        module_.lock();
    } else {
        module_.unlock();
    }
    return S_OK;
}

}  // namespace codeimage
