// SPDX-License-Identifier: MIT
#include "codeimage/code_gene.h"

#include "codeimage/code_image.h"
#include "codeimage/module.h"
#include "platform/com/com_ref.h"
#include "platform/com/empty_connection_points.h"

#include <olectl.h>

#include <climits>
#include <new>
#include <stdexcept>
#include <string>

namespace codeimage {
namespace {

using Method = void (*)(const CCodeImageMaker&, std::u16string_view, AnswerBuffer&);

// The answer is written straight into the BSTR handed to the client.
class BstrBuffer final : public AnswerBuffer {
public:
    ~BstrBuffer() { SysFreeString(text_); }
    char16_t* allocate(size_t length) override {
        if (length > UINT_MAX / sizeof(OLECHAR)) throw std::bad_alloc();
        SysFreeString(text_);
        text_ = SysAllocStringLen(nullptr, UINT(length));
        if (!text_) throw std::bad_alloc();
        return reinterpret_cast<char16_t*>(text_);
    }
    BSTR release() {
        BSTR text = text_;
        text_ = nullptr;
        return text;
    }

private:
    BSTR text_ = nullptr;
};

HRESULT answer(const CCodeImageMaker& maker, Method method, BSTR argument, BSTR* result) {
    if (!result) return E_POINTER;
    // A failure leaves no result text.
    *result = nullptr;
    try {
        const std::u16string_view text(reinterpret_cast<const char16_t*>(argument), argument ? SysStringLen(argument) : 0);
        BstrBuffer out;
        method(maker, text, out);
        *result = out.release();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

CCodeGene::CCodeGene(IUnknown* outer)
    : controlling_(outer ? outer : &inner_), moduleHold_(moduleLock()) {}

HRESULT CCodeGene::create(IUnknown* outer, REFIID iid, void** out) {
    auto* object = new (std::nothrow) CCodeGene(outer);
    if (!object) return E_OUTOFMEMORY;
    // The object's first reference: a failed QueryInterface frees it.
    platform::ComRef<IUnknown> first(&object->inner_);
    return first->QueryInterface(iid, out);
}

HRESULT CCodeGene::Inner::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) {
        // Alone, the object's identity is its ICCodeGene; in an aggregate, this unknown.
        bool aggregated = self->controlling_ != this;
        *out = aggregated ? static_cast<IUnknown*>(this) : static_cast<ICCodeGene*>(self);
    } else if (iid == IID_ICCodeGene || iid == IID_IDispatch) {
        *out = static_cast<ICCodeGene*>(self);
    } else if (iid == IID_ISupportErrorInfo) {
        *out = static_cast<ISupportErrorInfo*>(self);
    } else if (iid == IID_IConnectionPointContainer) {
        *out = static_cast<IConnectionPointContainer*>(self);
    } else {
        return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
}

ULONG CCodeGene::Inner::AddRef() { return ++self->refs_; }

ULONG CCodeGene::Inner::Release() {
    ULONG left = --self->refs_;
    if (left == 0) delete self;
    return left;
}

HRESULT CCodeGene::QueryInterface(REFIID iid, void** out) { return controlling_->QueryInterface(iid, out); }
ULONG CCodeGene::AddRef() { return controlling_->AddRef(); }
ULONG CCodeGene::Release() { return controlling_->Release(); }

HRESULT CCodeGene::InterfaceSupportsErrorInfo(REFIID iid) { return iid == IID_ICCodeGene ? S_OK : S_FALSE; }

HRESULT CCodeGene::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return platform::createEmptyConnectionPointEnum(moduleLock(), out);
}

HRESULT CCodeGene::FindConnectionPoint(REFIID, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return CONNECT_E_NOCONNECTION;
}

HRESULT CCodeGene::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT CCodeGene::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return codeGeneTypeInfo(out);
}

HRESULT CCodeGene::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    platform::ComRef<ITypeInfo> info;
    HRESULT hr = codeGeneTypeInfo(info.put());
    if (FAILED(hr)) return hr;
    return info->GetIDsOfNames(names, count, ids);
}

HRESULT CCodeGene::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* argumentError) {
    platform::ComRef<ITypeInfo> info;
    HRESULT hr = codeGeneTypeInfo(info.put());
    if (FAILED(hr)) return hr;
    return info->Invoke(static_cast<ICCodeGene*>(this), id, flags, params, result, exception, argumentError);
}

HRESULT CCodeGene::GetCodeImage(BSTR oriData, BSTR* codeImage) {
    return answer(maker_, &writeCodeImage, oriData, codeImage);
}

HRESULT CCodeGene::GetCodeImageB(BSTR base64OriData, BSTR* codeImage) {
    return answer(maker_, &writeCodeImageB, base64OriData, codeImage);
}

}  // namespace codeimage
