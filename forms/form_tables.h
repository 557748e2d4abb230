// SPDX-License-Identifier: MIT
// What the form exports do, on our device-context interface; the exported
// functions only find the device context behind the host's handle.
#pragma once

#include "forms/form_record.h"
#include "platform/draw/device_context.h"

namespace forms {

// The result texts, owned by the library.
extern const char RESULT_OK[];              // "0"
extern const char RESULT_BARCODE_FAILED[];  // "-201"
extern const char MESSAGE_BARCODE_FAILED[];  // 数据太长，组织二维码失败 (GBK)

// Parse the record into `into` and draw its form: RESULT_OK, or RESULT_BARCODE_FAILED
// when the barcode step failed (nothing drawn). The person form's barcode gets the
// record cut at its first "$", the group form's the whole record. The record is
// never written to. No exception leaves these functions: one (memory) gives
// RESULT_BARCODE_FAILED. Calls on different records may run at once.
const char* drawPersonTable(const char* record, platform::DeviceContext& dc, FormRecord& into);
const char* drawGroupTable(const char* record, platform::DeviceContext& dc, FormRecord& into);

// The same on the library's one FormRecord, holding its lock for the whole call:
// calls from several threads run one at a time.
const char* drawPersonTable(const char* record, platform::DeviceContext& dc);
const char* drawGroupTable(const char* record, platform::DeviceContext& dc);

// MESSAGE_BARCODE_FAILED for a code text reading as -201 (leading white space, a
// sign, digits up to the first other character), else RESULT_OK.
const char* errorMessage(const char* code);

}  // namespace forms
