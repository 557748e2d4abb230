// SPDX-License-Identifier: MIT
#include "platform/com/empty_connection_points.h"

#include <new>

namespace platform {
namespace {

class EmptyConnectionPoints final : public IEnumConnectionPoints {
public:
    explicit EmptyConnectionPoints(ModuleLock& module) : module_(module), hold_(module) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IEnumConnectionPoints) {
            *out = static_cast<IEnumConnectionPoints*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
        if (!points || (count > 1 && !fetched)) return E_POINTER;
        if (fetched) *fetched = 0;
        return count == 0 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return count == 0 ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) override {
        return createEmptyConnectionPointEnum(module_, out);
    }

private:
    ModuleLock& module_;
    ModuleLockHolder hold_;
    ULONG refs_ = 1;
};

}  // namespace

HRESULT createEmptyConnectionPointEnum(ModuleLock& module, IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    *out = new (std::nothrow) EmptyConnectionPoints(module);
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform
