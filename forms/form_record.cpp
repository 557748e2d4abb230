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

#define FIELD(name) FormRecordField{#name, &FormRecord::name}
const std::array<FormRecordField, 48> formRecordFields = {
    FIELD(serialPrefix),      FIELD(fillDate),          FIELD(unitName),
    FIELD(personField03),     FIELD(personSerial),      FIELD(surnameCn),
    FIELD(givenNameCn),       FIELD(sex),               FIELD(ethnicity),
    FIELD(birthPlace),        FIELD(surnamePinyin),     FIELD(givenNamePinyin),
    FIELD(birthDate),         FIELD(idDocKind),         FIELD(idDocNumber),
    FIELD(workUnit),          FIELD(post),              FIELD(occupationType),
    FIELD(identityNote),      FIELD(unitAbroad),        FIELD(titleAbroad),
    FIELD(prevPassportPart1), FIELD(prevPassportPart2), FIELD(photoNumber),
    FIELD(approvalFilingNo),  FIELD(personRemarks),

    FIELD(groupSerial),         FIELD(groupField02),        FIELD(groupField03),
    FIELD(groupUnitName),       FIELD(groupFillDate),       FIELD(approvalDocNo),
    FIELD(approvalSignDate),    FIELD(dispatchDept),        FIELD(leaderName),
    FIELD(applicantCount),      FIELD(visitPurpose),        FIELD(visitType),
    FIELD(visitCountries),      FIELD(dualCrossing),        FIELD(organizerApprovalNo),
    FIELD(dualCrossingRemarks), FIELD(groupRemarks),        FIELD(contactPerson),
    FIELD(contactMobile),

    FIELD(photoData), FIELD(signatureData), FIELD(idCardCopyData),
};
#undef FIELD

}  // namespace forms
