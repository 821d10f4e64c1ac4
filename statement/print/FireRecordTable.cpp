/*
 * Holds the column layout of five kinds of fixed-width record as one constant table and offers it
 * in two forms. Code that wants the raw positions gets a read-only view straight onto the table;
 * code that fills in a filing gets the same rows copied into a keyed collection, with the
 * positions turned into text. Both forms draw on the single array, so a change to a row reaches
 * both. Nothing here pads, cuts or checks a field's value, and the only value given is the letter
 * that opens a record.
 */
#include "statement/print/FireRecordTable.h"

#include "statement/print/clsFireValue.h"

#include <QString>

namespace brindle::ledra {

namespace {

// Columns count from 1 and both ends belong to the field, so its width is endPos - startPos + 1:
// PaymentAmount1, 55 to 66, is 12 wide, and ControlTotal1, 16 to 33, is 18. A field that changes
// width moves every later start in its record, as each starts one past the end before it.
// RecordSequenceNumber sits at 500 to 507 in all five records. The names go letter for letter into
// the collection's keys, so a respelled name is a different key.
constexpr FireFieldDefinition kFireFields[] = {
    // Transmitter.
    {'T', "RecordType", 1, 1}, {'T', "PaymentYear", 2, 5}, {'T', "PriorYearDataIndicator", 6, 6},
    {'T', "TransimittersTin", 7, 15}, {'T', "TransmitterControlCode", 16, 20}, {'T', "Blank", 21, 27},
    {'T', "TestFileIndicator", 28, 28}, {'T', "ForeignEntityIndicator", 29, 29}, {'T', "TransmitterName", 30, 69},
    {'T', "TransmitterName(Continuation)", 70, 109}, {'T', "CompanyName", 110, 149},
    {'T', "CompanyName(Continuation)", 150, 189}, {'T', "CompanyMailingAddress", 190, 229},
    {'T', "CompanyCity", 230, 269}, {'T', "CompanyState", 270, 271}, {'T', "CompanyZIPCode", 272, 280},
    {'T', "Blank", 281, 295}, {'T', "TotalNumberofPayees", 296, 303}, {'T', "ContactName", 304, 343},
    {'T', "ContactPhoneNumber&Extension", 344, 358}, {'T', "ContactEmailAddress", 359, 408},
    {'T', "CartridgeTapeFileIndicator", 409, 410}, {'T', "TransmittersMediaNumber", 411, 416},
    {'T', "Blank", 417, 499}, {'T', "RecordSequenceNumber", 500, 507}, {'T', "Blank", 508, 517},
    {'T', "VendorIndicator", 518, 518}, {'T', "VendorName", 519, 558}, {'T', "VendorMailingAddress", 559, 598},
    {'T', "VendorCity", 599, 638}, {'T', "VendorState", 639, 640}, {'T', "VendorZIPCode", 641, 649},
    {'T', "VendorContactName", 650, 689}, {'T', "VendorContactPhoneNumber&Extension", 690, 704},
    {'T', "Blank", 705, 739}, {'T', "VendorForeignEntityIndicator", 740, 740}, {'T', "Blank", 741, 748},
    {'T', "Blank", 749, 750},
    // Payer.
    {'A', "RecordType", 1, 1}, {'A', "PaymentYear", 2, 5}, {'A', "Blank", 6, 11},
    {'A', "PayersTaxpayerIdentificationNumber(TIN)", 12, 20}, {'A', "PayerNameControl", 21, 24},
    {'A', "LastFilingIndicator", 25, 25}, {'A', "CombinedFederal/StateFiler", 26, 26}, {'A', "TypeofReturn", 27, 27},
    {'A', "AmountCodes", 28, 41}, {'A', "Blank", 42, 47}, {'A', "OriginalFileIndicator", 48, 48},
    {'A', "ReplacementFileIndicator", 49, 49}, {'A', "CorrectionFileIndicator", 50, 50}, {'A', "Blank", 51, 51},
    {'A', "ForeignEntityIndicator", 52, 52}, {'A', "FirstPayerNameLine", 53, 92},
    {'A', "SecondPayerNameLine", 93, 132}, {'A', "TransferAgentIndicator", 133, 133},
    {'A', "PayerShippingAdress", 134, 173}, {'A', "PayerCity", 174, 213}, {'A', "PayerState", 214, 215},
    {'A', "PayerZIPCode", 216, 224}, {'A', "PayersPhoneNumber&Extension", 225, 239}, {'A', "Blank", 240, 499},
    {'A', "RecordSequenceNumber", 500, 507}, {'A', "Blank", 508, 748}, {'A', "Blank", 749, 750},
    // Payee.
    {'B', "RecordType", 1, 1}, {'B', "PaymentYear", 2, 5}, {'B', "CorrectedReturnIndicator", 6, 6},
    {'B', "NameControl", 7, 10}, {'B', "TypeofTIN", 11, 11}, {'B', "PayeesTaxpayerIdentificationNumber(TIN)", 12, 20},
    {'B', "PayersAccountNumberforPayee", 21, 40}, {'B', "PayersOfficeCode", 41, 44}, {'B', "Blank", 45, 54},
    {'B', "PaymentAmount1", 55, 66}, {'B', "PaymentAmount2", 67, 78}, {'B', "PaymentAmount3", 79, 90},
    {'B', "PaymentAmount4", 91, 102}, {'B', "PaymentAmount5", 103, 114}, {'B', "PaymentAmount6", 115, 126},
    {'B', "PaymentAmount7", 127, 138}, {'B', "PaymentAmount8", 139, 150}, {'B', "PaymentAmount9", 151, 162},
    {'B', "PaymentAmountA", 163, 174}, {'B', "PaymentAmountB", 175, 186}, {'B', "PaymentAmountC", 187, 198},
    {'B', "PaymentAmountD", 199, 210}, {'B', "PaymentAmountE", 211, 222}, {'B', "Reserved", 223, 246},
    {'B', "ForeignCountryIndicator", 247, 247}, {'B', "FirstPayeeNameLine", 248, 287},
    {'B', "SecondPayeeNameLine", 288, 327}, {'B', "Blank", 328, 367}, {'B', "PayeeMailingAddress", 368, 407},
    {'B', "Blank", 408, 447}, {'B', "PayeeCity", 448, 487}, {'B', "PayeeState", 488, 489},
    {'B', "PayeeZIPCode", 490, 498}, {'B', "Blank", 499, 499}, {'B', "RecordSequenceNumber", 500, 507},
    {'B', "Blank", 508, 543}, {'B', "Blank", 544, 546}, {'B', "PropertyorServicesIndicator", 547, 547},
    {'B', "DateofClosing", 548, 555}, {'B', "AddressorLegalDescription", 556, 594}, {'B', "Blank", 595, 662},
    {'B', "SpecialDataEntries", 663, 722}, {'B', "StateIncomeTaxWithheld", 723, 734},
    {'B', "LocalIncomeTaxWithheld", 735, 746}, {'B', "Blank", 747, 748}, {'B', "Blank", 749, 750},
    // End of payer.
    {'C', "RecordType", 1, 1}, {'C', "NumberofPayees", 2, 9}, {'C', "Blank", 10, 15}, {'C', "ControlTotal1", 16, 33},
    {'C', "ControlTotal2", 34, 51}, {'C', "ControlTotal3", 52, 69}, {'C', "ControlTotal4", 70, 87},
    {'C', "ControlTotal5", 88, 105}, {'C', "ControlTotal6", 106, 123}, {'C', "ControlTotal7", 124, 141},
    {'C', "ControlTotal8", 142, 159}, {'C', "ControlTotal9", 160, 177}, {'C', "ControlTotalA", 178, 195},
    {'C', "ControlTotalB", 196, 213}, {'C', "ControlTotalC", 214, 231}, {'C', "ControlTotalD", 232, 249},
    {'C', "ControlTotalE", 250, 267}, {'C', "Blank", 268, 499}, {'C', "RecordSequenceNumber", 500, 507},
    {'C', "Blank", 508, 748}, {'C', "Blank", 749, 750},
    // End of transmission.
    {'F', "RecordType", 1, 1}, {'F', "NumberofARecords", 2, 9}, {'F', "Zero", 10, 30}, {'F', "Blank", 31, 49},
    {'F', "TotalNumberofPayees", 50, 57}, {'F', "Blank", 58, 499}, {'F', "RecordSequenceNumber", 500, 507},
    {'F', "Blank", 508, 748}, {'F', "Blank", 749, 750},
};

}  // namespace

// The array has static storage, so the view stays valid for the whole run and the caller owns
// nothing. Its length comes from the array itself and follows when rows are added or removed.
std::span<const FireFieldDefinition> FireRecordTable() { return kFireFields; }

// Adds the rows in table order, T first and F last. The keys are the same on each call, so a
// second load into the same collection meets T-RecordType again at its first row.
void LoadFireRecordTable(clsFireValues& fields) {
    for (const FireFieldDefinition& d : kFireFields) {
        // This one letter serves three times below: as the key's prefix, as the record type passed
        // on, and as the value of the RecordType field.
        const QString type(QLatin1Char(d.recordType));
        const QString name = QString::fromLatin1(d.fieldName);
        int uses = 0;
        // Counts the rows of the same record that bear this name, the row itself included, so a
        // unique name gives 1. The record letter must match too, otherwise RecordType, present in
        // all five records, would count as repeated. The names are compared by content, not by
        // pointer.
        for (const FireFieldDefinition& other : kFireFields)
            if (other.recordType == d.recordType && qstrcmp(other.fieldName, d.fieldName) == 0) ++uses;
        QString key = type + QLatin1Char('-') + name;
        // Every holder of a repeated name gets the suffix, the first one too: the blank at column
        // 21 of the transmitter becomes T-Blank-21, while its PaymentYear stays T-PaymentYear.
        // Giving a second field an existing name therefore changes the key of the first as well,
        // and moving a repeated field changes its own.
        if (uses > 1) key += QLatin1Char('-') + QString::number(d.startPos);
        fields.addUnder(key, type, name, QString::number(d.startPos), QString::number(d.endPos),
                        name == QLatin1String("RecordType") ? type : QString());
    }
}

}  // namespace brindle::ledra
