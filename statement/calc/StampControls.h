#pragma once
// Which statement amounts are instruments taxed by stamps (the deed of the
// sale, the mortgages), and on which amount.
//
// An instrument box carries a CalculateType, a packed text (PackedValues.h)
// of three values: the instrument type ("deed" or "mortgage"), "yes" or
// "no" (subject to stamps or taxes), and the basis to tax in place of the
// box's own amount (empty: the amount itself). Whatever follows the third
// "»" (the design values end in "‡") is kept by every change. Values are
// read without regard to case.
//
// The statement's instruments subject to stamps are Module1().StampFields,
// clsStampControl records keyed by field name (case ignored) in the order
// of adding; absent means not loaded yet. They are kept in the statement
// value "StampControls" as a FieldAttributeList.
#include "platform/core/Collection.h"

#include <QString>

class QWidget;

namespace brindle::ledra {

class clsCalculateType {
public:
    clsCalculateType() = default;
    explicit clsCalculateType(QString text) : CalculateType(std::move(text)) {}

    QString InstrumentType() const;
    void setInstrumentType(const QString& value);
    QString YesOrNo() const;
    void setYesOrNo(const QString& value);
    QString TaxBasis() const;
    void setTaxBasis(const QString& value);

    QString CalculateType;
};

struct clsStampControl : CollectionObject {
    QString ZtName;
    QString CalculateType;
};

// The design values of the instrument boxes: the sales price (L101) is the
// deed, the new loan (L202, and L1600 on a HUD-1A) a mortgage, each taxed
// on its own amount.
inline constexpr char16_t kDeedInstrument[] = u"deed»yes»»‡";
inline constexpr char16_t kMortgageInstrument[] = u"mortgage»yes»»‡";
// "StampControls" of a new statement: those three boxes, so that a new
// statement taxes its sales price and its new loan at once.
QString NewStatementStampControls();

// A deed or a mortgage subject to stamps: the text, in lower case, holds
// "deed»yes»" or "mortgage»yes»".
bool IsStampBearing(const QString& calculateType);

// The statement's collection, made empty when absent.
Collection& EnsureStampFields();
// Adds or updates the field's record (when the text is stamp-bearing) or
// removes it (when not); a missing record is not an error.
void RecordStampField(const QString& ztName, const QString& calculateType);

// Writes "StampControls" from the collection (an absent one writes "").
void SaveStampControls();
// Gives the boxes of `form` (frmHud1 or frmHud1B) that "StampControls"
// places on it their stored CalculateType (by the line's page-1 form);
// while frmHud1 is prepared, every stamp-bearing record is also added to
// the collection (made when absent) under its field name.
void RestoreStampControls(QWidget* form);
// The CalculateType of every record of the collection that lies on `form`
// put back on its box.
void ApplyStampFields(QWidget* form);

}  // namespace brindle::ledra
