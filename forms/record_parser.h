// SPDX-License-Identifier: MIT
// The application record text and its parser.
//
// A record is: type code "|" base64 payload "|" [unread text] ["$" photo "|" signature
// "|" identity-card copy], in GBK. The payload decodes to "|"-separated fields: a kind,
// then the 26 person fields (when the type code is "2" and the kind "groupMember") or
// the 18 group fields and a country list of "#"-closed entries.
#pragma once

#include "forms/form_record.h"

namespace forms {

// Parses the zero-terminated record text into `into` and returns the index of the
// first "$" in it, or 0 when there is none. It never fails: a malformed record gives
// empty or shifted fields. Only the fields the record fills are written: the 26 person
// or the 19 group fields, and the 3 picture fields when the record has a "$".
// Records are shorter than 2 GiB.
int parseRecord(const char* record, FormRecord& into);

// The form a record is drawn on, by the parser's rule: the person form when the type
// code is "2" and the kind "groupMember", else the group form.
enum class RecordKind { Person, Group };
RecordKind recordKind(const char* record);

// Why a text is no record worth drawing, for callers that check before they draw (the
// exports do not): no second "|", a payload with characters outside base64 (line
// breaks, blanks and "=" allowed), or one that decodes to nothing. Null for a record.
const char* recordProblem(const char* record);

// The same, into the library's one FormRecord, under its lock.
int parseRecord(const char* record);

}  // namespace forms
