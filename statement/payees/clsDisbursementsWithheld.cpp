#include "statement/payees/clsDisbursementsWithheld.h"

#include "platform/core/Codec.h"
#include "platform/core/VbConv.h"
#include "platform/grid/FlexGridModel.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"

#include <vector>

namespace brindle::ledra {

namespace {

const QChar kWithheldFieldEnd(cp1252::FieldEndYen);
const QChar kWithheldRecordEnd(cp1252::RecordEndOE);

}  // namespace

QString WithheldStateText(const FlexGridModel& grid, int checkBoxColumn, int nameColumn) {
    std::vector<std::pair<QString, bool>> marks;
    for (int r = FlexGridModel::FixedRows; r < grid.rows(); ++r) {
        const FlexGridModel::CheckBox box = grid.checkBox(r, checkBoxColumn);
        if (box == FlexGridModel::CheckBox::None) continue;
        const QString name = grid.text(r, nameColumn);
        if (name.trimmed().isEmpty()) continue;
        const bool checked = box == FlexGridModel::CheckBox::Checked;
        bool repeated = false;
        for (auto& m : marks)
            if (m.first.compare(name, Qt::CaseInsensitive) == 0) {
                m.second = checked;
                repeated = true;
            }
        if (!repeated) marks.emplace_back(name, checked);
    }
    QString text = clsDisbursementsWithheld::CheckBoxesSavedIndicator();
    for (const auto& [name, checked] : marks)
        text += name + kWithheldFieldEnd + (checked ? QStringLiteral("True") : QStringLiteral("False")) +
                kWithheldFieldEnd + kWithheldRecordEnd + QStringLiteral("\r\n");
    return text;
}

bool clsDisbursementsWithheld::ChecksWereSaved() const {
    return FieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld)).startsWith(CheckBoxesSavedIndicator());
}

void clsDisbursementsWithheld::SaveCheckedBoxesToControl(const FlexGridModel& MyFg, int CheckBoxColumn,
                                                         int ColumnZtName) {
    bool written = false;
    SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld),
                  WithheldStateText(MyFg, CheckBoxColumn, ColumnZtName), written);
}

void clsDisbursementsWithheld::GetDisbursementsWithheldFromControlToCol() {
    readText(FieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld)));
}

void clsDisbursementsWithheld::readText(const QString& stored) {
    m_saved.clear();
    QString text = stored;
    if (text.startsWith(CheckBoxesSavedIndicator())) text.remove(0, CheckBoxesSavedIndicator().size());
    text.replace(QString(kWithheldRecordEnd) + QStringLiteral("\r\n"), QString(kWithheldRecordEnd));
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(kWithheldRecordEnd); end >= 0; end = text.indexOf(kWithheldRecordEnd, start)) {
        const QString record = text.mid(start, end - start + 1);
        start = end + 1;
        const QStringList parts = record.split(kWithheldFieldEnd);
        clsDisbursement d;
        d.ztName = parts.value(0);
        d.Checked = vb::CBool(parts.value(1));
        m_saved[d.ztName.toCaseFolded()] = d;
    }
}

bool clsDisbursementsWithheld::Checked(const QString& MyZtName, bool& CbFound) const {
    const auto it = m_saved.find(MyZtName.toCaseFolded());
    CbFound = it != m_saved.end();
    return CbFound && it->second.Checked;
}

}  // namespace brindle::ledra
