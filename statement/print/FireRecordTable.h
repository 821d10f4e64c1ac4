#pragma once
// The field layout of the 750-column records of the IRS electronic filing
// of the 1099-S, as this library carries it (an older edition of the IRS
// publication; current editions differ in places): transmitter "T", payer
// "A", payee "B", end of payer "C" and end of transmission "F". Each
// record's fields run from column 1 to 750 without gaps.
#include <cstddef>
#include <span>

namespace brindle::ledra {

class clsFireValues;

struct FireFieldDefinition {
    char recordType;
    const char* fieldName;
    int startPos;
    int endPos;
};

// The 141 field definitions, record by record, in column order.
std::span<const FireFieldDefinition> FireRecordTable();

// Adds every field of the table to `fields`, its value empty but for the
// RecordType field, which holds the record's letter. A name that repeats
// within a record ("Blank") is keyed RecordType-FieldName-StartPos, every
// other RecordType-FieldName. Fails (457) when a key is present already.
void LoadFireRecordTable(clsFireValues& fields);

}  // namespace brindle::ledra
