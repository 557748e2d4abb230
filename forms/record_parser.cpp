// SPDX-License-Identifier: MIT
#include "forms/record_parser.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "forms/base64_decoder.h"

namespace forms {
namespace {

using Index = GbkText::Index;
using Field = GbkText FormRecord::*;

// The fields of a group in payload order: field n of the payload is element n - 1.
template <FieldGroup group>
constexpr auto payloadOrder() {
    constexpr size_t count = [] {
        size_t n = 0;
        for (const FormRecordField& f : formRecordFields) n += f.group == group && f.payloadField > 0;
        return n;
    }();
    std::array<Field, count> order{};
    for (const FormRecordField& f : formRecordFields) {
        if (f.group == group && f.payloadField > 0) order[size_t(f.payloadField - 1)] = f.text;
    }
    return order;
}

template <size_t n>
constexpr bool everyPositionOnce(const std::array<Field, n>& order) {
    for (Field f : order) {
        if (!f) return false;
    }
    return true;
}

// Person fields 1 to 25; field 26 is the rest of the payload.
constexpr auto kPersonFields = payloadOrder<FieldGroup::PERSON>();
static_assert(kPersonFields.size() == 25 && everyPositionOnce(kPersonFields));

// Group fields 1 to 18; the country list follows.
constexpr auto kGroupFields = payloadOrder<FieldGroup::GROUP>();
static_assert(kGroupFields.size() == 18 && everyPositionOnce(kGroupFields));

// The field that begins at s and ends before the next "|"; s moves behind that "|".
// Without a closing "|" the field is empty and s goes back to 0.
GbkText nextField(const GbkText& fields, Index& s) {
    const Index e = fields.find('|', s);
    GbkText value = fields.sub(s, e - s);
    s = e + 1;
    return value;
}

// The bytes of the decoded payload up to its first zero byte.
GbkText decodePayload(const GbkText& payload) {
    const int n = int(payload.length());
    std::vector<unsigned char> bytes(size_t(base64DecodedSize(n)) + 1, 0);
    base64Decode(payload.c_str(), n, bytes.data());
    return GbkText(reinterpret_cast<const char*>(bytes.data()));
}

// Keeps the part of the entry scanned from p that follows its second ","; returns the
// position behind its "#". Missing delimiters send the searches back to index 0.
Index takeCountry(const GbkText& list, Index p, GbkText& kept) {
    const Index a = list.find(',', p);
    const Index b = list.find(',', a + 1);
    const Index c = b + 1;
    const Index h = list.find('#', c);
    kept += list.sub(c, h - c);
    return h + 1;
}

// The next entry depends only on where its scan starts, so a scan that comes back to
// a start it has had would cycle forever: the list ends there instead.
GbkText countryList(const GbkText& list) {
    std::vector<bool> started(size_t(list.length()) + 1, false);
    GbkText countries;
    started[0] = true;
    Index p = takeCountry(list, 0, countries);
    while (!started[size_t(p)] && list.find('#', p) > 0) {
        started[size_t(p)] = true;
        countries += ",";
        p = takeCountry(list, p, countries);
    }
    return countries;
}

// The type code and the payload, between the record's first and second "|" (u is -1
// when there is no second one), and the decoded fields with the end of their kind.
struct RecordHead {
    Index t, u;
    GbkText typeCode, payload, fields;
    Index k;
    GbkText kind;
    bool isPerson() const { return typeCode == "2" && kind == "groupMember"; }
};

RecordHead headOf(const GbkText& text) {
    RecordHead head;
    head.t = text.find('|', 0);
    head.typeCode = text.left(head.t);
    head.u = text.find('|', head.t + 1);
    head.payload = text.sub(head.t + 1, head.u - head.t - 1);
    head.fields = decodePayload(head.payload);
    // The kind's search starts where the record's first "|" was, not at 0: a kind
    // shorter than the type code takes in the next field.
    head.k = head.fields.find('|', head.t + 1);
    head.kind = head.fields.left(head.k);
    return head;
}

bool isBase64Text(std::string_view text) {
    for (unsigned char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter && c != '+' && c != '/' && c != '=' && c != '\r' && c != '\n' && c != ' ' && c != '\t') return false;
    }
    return true;
}

}  // namespace

RecordKind recordKind(const char* record) {
    return headOf(GbkText(record)).isPerson() ? RecordKind::Person : RecordKind::Group;
}

const char* recordProblem(const char* record) {
    const RecordHead head = headOf(GbkText(record));
    if (head.t < 0 || head.u < 0) return "no payload: the record has no second \"|\"";
    if (!isBase64Text(head.payload.view())) return "the payload is not base64";
    if (head.fields.empty()) return "the payload decodes to nothing";
    return nullptr;
}

int parseRecord(const char* record, FormRecord& into) {
    const GbkText text(record);
    const RecordHead head = headOf(text);

    const Index d = text.find('$', 0);
    if (d >= 0) {
        const Index j1 = text.find('|', d);
        into.photoData = text.sub(d + 1, j1 - d - 1);
        const Index j2 = text.find('|', j1 + 1);
        into.signatureData = text.sub(j1 + 1, j2 - j1 - 1);
        into.idCardCopyData = text.sub(j2 + 1);
    }

    const GbkText& fields = head.fields;
    Index s = head.k + 1;
    if (head.isPerson()) {
        for (Field f : kPersonFields) into.*f = nextField(fields, s);
        into.ethnicity = fields.sub(s);
        GbkText serial = into.serialPrefix;
        serial += "_";
        serial += into.personSerial;
        into.personSerial = std::move(serial);
    } else {
        for (Field f : kGroupFields) into.*f = nextField(fields, s);
        into.visitCountries = countryList(fields.sub(s));
    }
    return d < 0 ? 0 : int(d);
}

int parseRecord(const char* record) {
    std::lock_guard<std::mutex> hold(libraryRecordLock());
    return parseRecord(record, theFormRecord());
}

}  // namespace forms
