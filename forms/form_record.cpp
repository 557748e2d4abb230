// SPDX-License-Identifier: MIT
#include "forms/form_record.h"

namespace forms {
namespace {

// Built with the library's other static objects at load, released at unload.
FormRecord libraryRecord;
std::mutex libraryRecordMutex;

}  // namespace

FormRecord::~FormRecord() = default;

FormRecord& theFormRecord() { return libraryRecord; }
std::mutex& libraryRecordLock() { return libraryRecordMutex; }

}  // namespace forms
