#include "statement/calc/StampControls.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/PackedValues.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"

#include <QWidget>

namespace brindle::ledra {

namespace {

constexpr int kInstrumentTypeAt = 1, kYesOrNoAt = 2, kTaxBasisAt = 3;
const QString kStampControlsField = QStringLiteral("StampControls");

// The field's box on the form, or nullptr after the field access's "control
// not found" message.
QWidget* stampBoxOnForm(QWidget* form, const QString& ztName) {
    QString problem;
    try {
        const std::shared_ptr<clsField> record = FieldRecord(ztName);
        if (QWidget* box = vbctl::findControl(form, record->ControlName, record->Index)) return box;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        problem = QStringLiteral(". Error ") + QString::number(f.number) + QStringLiteral(": ") + f.description;
    }
    ledra::MsgBox(ztName + QStringLiteral(": control not found") + problem, vbCritical, QStringLiteral("Error"));
    return nullptr;
}

// True when the field's line belongs to the page-1 form of that name. The
// name itself is never rewritten ("L1600" stays the record's key).
bool stampFieldOnForm(const QString& ztName, const QString& formName) {
    QString line = ztName;
    return PageOneFormOfLine(line).compare(formName, Qt::CaseInsensitive) == 0;
}

void setBoxCalculateType(QWidget* form, const QString& ztName, const QString& calculateType) {
    if (QWidget* box = stampBoxOnForm(form, ztName)) letRequired(box, u"CalculateType", calculateType);
}

}  // namespace

QString clsCalculateType::InstrumentType() const { return PackedValue(CalculateType, kInstrumentTypeAt); }
void clsCalculateType::setInstrumentType(const QString& value) { SetPackedValue(CalculateType, kInstrumentTypeAt, value); }
QString clsCalculateType::YesOrNo() const { return PackedValue(CalculateType, kYesOrNoAt); }
void clsCalculateType::setYesOrNo(const QString& value) { SetPackedValue(CalculateType, kYesOrNoAt, value); }
QString clsCalculateType::TaxBasis() const { return PackedValue(CalculateType, kTaxBasisAt); }
void clsCalculateType::setTaxBasis(const QString& value) { SetPackedValue(CalculateType, kTaxBasisAt, value); }

QString NewStatementStampControls() {
    const QString deed = QString::fromUtf16(kDeedInstrument);
    const QString mortgage = QString::fromUtf16(kMortgageInstrument);
    return FieldAttributeListText({{QStringLiteral("L101"), deed},
                                   {QStringLiteral("L202"), mortgage},
                                   {QStringLiteral("L1600"), mortgage}});
}

bool IsStampBearing(const QString& calculateType) {
    const QString lower = calculateType.toLower();
    return lower.contains(QStringLiteral("deed»yes»")) || lower.contains(QStringLiteral("mortgage»yes»"));
}

Collection& EnsureStampFields() {
    std::shared_ptr<Collection>& fields = Module1().StampFields;
    if (!fields) fields = std::make_shared<Collection>();
    return *fields;
}

void RecordStampField(const QString& ztName, const QString& calculateType) {
    Collection& fields = EnsureStampFields();
    if (!IsStampBearing(calculateType)) {
        if (fields.Contains(ztName)) fields.Remove(ztName);
        return;
    }
    if (const CollItem* item = fields.Find(ztName)) {
        if (auto record = item->as<clsStampControl>()) {
            record->CalculateType = calculateType;
            return;
        }
    }
    auto record = std::make_shared<clsStampControl>();
    record->ZtName = ztName;
    record->CalculateType = calculateType;
    fields.Add(record, ztName);
}

void SaveStampControls() {
    QList<FieldAttribute> list;
    if (const std::shared_ptr<Collection>& fields = Module1().StampFields) {
        for (const Collection::Entry& e : *fields)
            if (const auto record = e.item.as<clsStampControl>()) list.append({record->ZtName, record->CalculateType});
    }
    bool written = false;
    SetFieldValue(kStampControlsField, FieldAttributeListText(list), written);
}

void RestoreStampControls(QWidget* form) {
    const QString formName = vbctl::formName(form);
    const bool fillsFields = formName == QLatin1String("frmHud1");
    for (const FieldAttribute& r : ReadFieldAttributeList(FieldValue(kStampControlsField))) {
        if (stampFieldOnForm(r.FieldName, formName)) setBoxCalculateType(form, r.FieldName, r.Value);
        if (!fillsFields || !IsStampBearing(r.Value)) continue;
        Collection& fields = EnsureStampFields();
        if (fields.Contains(r.FieldName)) continue;
        auto record = std::make_shared<clsStampControl>();
        record->ZtName = r.FieldName;
        record->CalculateType = r.Value;
        fields.Add(record, r.FieldName);
    }
}

void ApplyStampFields(QWidget* form) {
    const std::shared_ptr<Collection> fields = Module1().StampFields;
    if (!fields) return;
    const QString formName = vbctl::formName(form);
    for (const Collection::Entry& e : *fields) {
        const auto record = e.item.as<clsStampControl>();
        if (record && stampFieldOnForm(record->ZtName, formName))
            setBoxCalculateType(form, record->ZtName, record->CalculateType);
    }
}

}  // namespace brindle::ledra
