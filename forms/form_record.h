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

    // Person fields (person field n is the n-th field after the kind in the payload).
    GbkText serialPrefix;       // 1
    GbkText fillDate;           // 25
    GbkText unitName;           // 4
    GbkText personField03;      // 3
    GbkText personSerial;       // 2, then serialPrefix "_" field 2
    GbkText surnameCn;          // 5
    GbkText givenNameCn;        // 6
    GbkText sex;                // 9
    GbkText ethnicity;          // 26: the rest of the payload
    GbkText birthPlace;         // 12
    GbkText surnamePinyin;      // 7
    GbkText givenNamePinyin;    // 8
    GbkText birthDate;          // 13
    GbkText idDocKind;          // 10
    GbkText idDocNumber;        // 11
    GbkText workUnit;           // 14
    GbkText post;               // 15
    GbkText occupationType;     // 16
    GbkText identityNote;       // 18
    GbkText unitAbroad;         // 17
    GbkText titleAbroad;        // 19
    GbkText prevPassportPart1;  // 20
    GbkText prevPassportPart2;  // 21
    GbkText photoNumber;        // 22
    GbkText approvalFilingNo;   // 23
    GbkText personRemarks;      // 24

    // Group fields.
    GbkText groupSerial;          // 1
    GbkText groupField02;         // 2
    GbkText groupField03;         // 3
    GbkText groupUnitName;        // 4
    GbkText groupFillDate;        // 18
    GbkText approvalDocNo;        // 5
    GbkText approvalSignDate;     // 6
    GbkText dispatchDept;         // 7
    GbkText leaderName;           // 8
    GbkText applicantCount;       // 9
    GbkText visitPurpose;         // 11
    GbkText visitType;            // 10
    GbkText visitCountries;       // the country list, joined by ","
    GbkText dualCrossing;         // 12
    GbkText organizerApprovalNo;  // 13
    GbkText dualCrossingRemarks;  // 14
    GbkText groupRemarks;         // 15
    GbkText contactPerson;        // 16
    GbkText contactMobile;        // 17

    // Picture fields: base64 picture files from the record's "$" tail.
    GbkText photoData;
    GbkText signatureData;
    GbkText idCardCopyData;
};

// The library's one FormRecord, constructed when the library is loaded. Whoever
// parses into it or draws from it holds libraryRecordLock() meanwhile, so that calls
// from several threads run one after the other, each on the fields the calls before
// it left.
FormRecord& theFormRecord();
std::mutex& libraryRecordLock();

// The 48 fields by name, in declaration order (for printing and comparing records).
struct FormRecordField {
    const char* name;
    GbkText FormRecord::*text;
};
extern const std::array<FormRecordField, 48> formRecordFields;

}  // namespace forms
