// SPDX-License-Identifier: MIT
// The class object of CCodeGene. The module keeps one for its whole life; a client's
// reference to it keeps the module locked.
#pragma once

#include "platform/com/cached_ref_count.h"

#include <unknwn.h>

namespace codeimage {

class CCodeGeneFactory final : public IClassFactory {
public:
    explicit CCodeGeneFactory(platform::ModuleLock& module) : module_(module), refs_(module) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    platform::ModuleLock& module_;
    platform::CachedRefCount refs_;
};

}  // namespace codeimage
