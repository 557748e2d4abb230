// SPDX-License-Identifier: MIT
// The text fields of the record being drawn. Harlune has one instance for its whole
// life: it is built empty at load, the parser overwrites the fields each record fills,
// and nothing ever clears it, so fields a record does not fill keep earlier values.
#pragma once

#include <array>
#include <mutex>

#include "forms/form_style.h"
#include "forms/gbk_text.h"
#include "platform/draw/device_context.h"

namespace forms {

// Every field of the record once, in declaration order: its name, its group, and the
// payload field the parser takes it from (person or group field n, counted after the
// record's kind; 0: filled another way, as the note says). The members, the field
// table, its counts and the parser's field orders are all made from this list.
#define FORMS_RECORD_FIELDS(FIELD) \
    /* Person fields */                                                                          \
    FIELD(serialPrefix, PERSON, 1)                                                               \
    FIELD(fillDate, PERSON, 25)                 /* date of filling in */                         \
    FIELD(unitName, PERSON, 4)                                                                   \
    FIELD(personField03, PERSON, 3)             /* not shown */                                  \
    FIELD(personSerial, PERSON, 2)              /* then serialPrefix "_" field 2 */              \
    FIELD(surnameCn, PERSON, 5)                                                                  \
    FIELD(givenNameCn, PERSON, 6)                                                                \
    FIELD(sex, PERSON, 9)                                                                        \
    FIELD(ethnicity, PERSON, 0)                 /* person field 26: the rest of the payload */   \
    FIELD(birthPlace, PERSON, 12)                                                                \
    FIELD(surnamePinyin, PERSON, 7)                                                              \
    FIELD(givenNamePinyin, PERSON, 8)                                                            \
    FIELD(birthDate, PERSON, 13)                                                                 \
    FIELD(idDocKind, PERSON, 10)                                                                 \
    FIELD(idDocNumber, PERSON, 11)                                                               \
    FIELD(workUnit, PERSON, 14)                                                                  \
    FIELD(post, PERSON, 15)                                                                      \
    FIELD(occupationType, PERSON, 16)                                                            \
    FIELD(identityNote, PERSON, 18)                                                              \
    FIELD(unitAbroad, PERSON, 17)                                                                \
    FIELD(titleAbroad, PERSON, 19)                                                               \
    FIELD(prevPassportPart1, PERSON, 20)                                                         \
    FIELD(prevPassportPart2, PERSON, 21)                                                         \
    FIELD(photoNumber, PERSON, 22)                                                               \
    FIELD(approvalFilingNo, PERSON, 23)                                                          \
    FIELD(personRemarks, PERSON, 24)                                                             \
    /* Group fields */                                                                           \
    FIELD(groupSerial, GROUP, 1)                                                                 \
    FIELD(groupField02, GROUP, 2)               /* not shown */                                  \
    FIELD(groupField03, GROUP, 3)               /* not shown */                                  \
    FIELD(groupUnitName, GROUP, 4)                                                               \
    FIELD(groupFillDate, GROUP, 18)                                                              \
    FIELD(approvalDocNo, GROUP, 5)                                                               \
    FIELD(approvalSignDate, GROUP, 6)                                                            \
    FIELD(dispatchDept, GROUP, 7)                                                                \
    FIELD(leaderName, GROUP, 8)                                                                  \
    FIELD(applicantCount, GROUP, 9)                                                              \
    FIELD(visitPurpose, GROUP, 11)                                                               \
    FIELD(visitType, GROUP, 10)                                                                  \
    FIELD(visitCountries, GROUP, 0)             /* the country list, joined by "," */            \
    FIELD(dualCrossing, GROUP, 12)                                                               \
    FIELD(organizerApprovalNo, GROUP, 13)                                                        \
    FIELD(dualCrossingRemarks, GROUP, 14)                                                        \
    FIELD(groupRemarks, GROUP, 15)                                                               \
    FIELD(contactPerson, GROUP, 16)                                                              \
    FIELD(contactMobile, GROUP, 17)                                                              \
    /* Picture fields: base64 picture files from the record's "$" tail */                        \
    FIELD(photoData, PICTURE, 0)                /* the photo */                                  \
    FIELD(signatureData, PICTURE, 0)            /* the signature */                              \
    FIELD(idCardCopyData, PICTURE, 0)           /* the identity-card copy */

enum class FieldGroup { PERSON, GROUP, PICTURE };

class FormRecord {
public:
    FormRecord() = default;
    virtual ~FormRecord();
    FormRecord(const FormRecord&) = delete;
    FormRecord& operator=(const FormRecord&) = delete;

    // ---- Drawing operations --------------------------------------------------------
    // drawPersonForm, drawGroupForm, drawBarcode, drawPictures and fitFont are declared
    // here by the forms drawing piece, which also defines them.

    // The forms: 0, or the barcode's non-zero result with nothing drawn. The person
    // form's barcode text is the record cut at its first "$", the group form's the
    // whole record.
    int drawPersonForm(const char* barcodeText, platform::DeviceContext& dc) const;
    int drawGroupForm(const char* barcodeText, platform::DeviceContext& dc) const;
    // The symbol of text stretched into the barcode box: 0, the encoder's status when
    // the text cannot be encoded, or -111 when the image cannot be loaded or drawn.
    int drawBarcode(const char* text, platform::DeviceContext& dc) const;
    // The photo, the whitened signature and the identity-card copy; always 0.
    int drawPictures(platform::DeviceContext* dc) const;
    // Selects the value font in 12 points, or in 8 when 29 x textLength > boxWidth.
    FittedFont fitFont(int textLength, int boxWidth, platform::DeviceContext& dc) const;
    // ---- End of drawing operations -------------------------------------------------

#define FORMS_DECLARE_FIELD(name, group, payloadField) GbkText name;
    FORMS_RECORD_FIELDS(FORMS_DECLARE_FIELD)
#undef FORMS_DECLARE_FIELD
};

// The library's one FormRecord, constructed when the library is loaded. Whoever
// parses into it or draws from it holds libraryRecordLock() meanwhile, so that calls
// from several threads run one after the other, each on the fields the calls before
// it left.
FormRecord& theFormRecord();
std::mutex& libraryRecordLock();

// The fields by name, in declaration order (for parsing, printing and comparing records).
struct FormRecordField {
    const char* name;
    GbkText FormRecord::*text;
    FieldGroup group;
    int payloadField;  // 0: not a plain payload field
};

#define FORMS_FIELD_ENTRY(name, group, payloadField) \
    FormRecordField{#name, &FormRecord::name, FieldGroup::group, payloadField},
inline constexpr std::array formRecordFields = {FORMS_RECORD_FIELDS(FORMS_FIELD_ENTRY)};
#undef FORMS_FIELD_ENTRY

}  // namespace forms
