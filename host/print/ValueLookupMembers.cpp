// FormSubs::MyValueAfterPreProcess: the stored value of a field of any form
// of the transaction, as printing and the form libraries look it up.
#include "host/data/FormDataNames.h"
#include "host/hub/FormSubs.h"
#include "host/fields/QuillonMod.h"
#include "host/forms/PrintOnlyValues.h"
#include "host/print/clsPrint.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>

namespace brindle {

namespace {

// The value stored under the key, when there is one.
bool lookUp(const Collection& col, const QString& key, QString& value) {
    bool found = false;
    std::shared_ptr<DataItem> item;
    QuillonMod::GetDataItem(col, key, found, item);
    if (found) value = item->DataValue;
    return found;
}

}  // namespace

QString FormSubs::MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType) {
    bool searchUntitled = false;
    return MyValueAfterPreProcess(ThisField, MyDataType, searchUntitled, false);
}

QString FormSubs::MyValueAfterPreProcess(const QString& ThisField, const QString& MyDataType, bool& SearchUntitled,
                                         bool NoNotFoundMessage) {
    using namespace formdata;
    QString result;
    int step = 1;
    try {
        const Collection& col = *DataCol();
        const bool common = isCommonName(ThisField);
        // 2. The field under its own form.
        step = 2;
        bool hit = lookUp(col, MyDataType + ThisField, result);
        // A form prepared for printing without being stored: what it showed.
        if (!hit) {
            if (const std::optional<QString> taken = printonly::find(*this, MyDataType, ThisField)) {
                result = *taken;
                hit = true;
            }
        }
        // 3.-4. The forms used in the transaction: a common field under its
        // common or its plain name, a plain field under its common name.
        if (!hit) {
            step = 3;
            if (!MyValueFormsUsed()) PrintSubs()->InitilizeFormsUsed();
            const CollectionPtr used = MyValueFormsUsed();
            for (const Collection::Entry& e : *used) {
                const QString form = e.item.text();
                if (form == MyDataType) continue;
                if (common)
                    hit = lookUp(col, form + ThisField, result) || lookUp(col, form + plainName(ThisField), result);
                else
                    hit = lookUp(col, form + commonName(ThisField), result);
                if (hit) break;
            }
        }
        // 5. Any form's record, scanned in order.
        if (!hit) {
            step = 5;
            const QString withoutCom = ThisField.left(3) + ThisField.mid(6);
            const QString asCommon = commonName(ThisField);
            for (const Collection::Entry& e : col) {
                const auto* item = e.item.peek<DataItem>();
                if (!item || !isFormRecordType(item->DataType)) continue;
                const QString name = item->DataName + item->DataIndex;
                if (common ? (name == ThisField || name == withoutCom) : name == asCommon) {
                    result = item->DataValue;
                    hit = true;
                    break;
                }
            }
        }
        // 6.-7.
        step = 6;
        if (hit) SearchUntitled = false;
        if (result == QLatin1String(".00")) result.clear();
        // 8. A missing value, unless the caller looks for it itself.
        step = 8;
        if (!hit && !SuppressErrorMessages() && !SearchUntitled && !ShowUseNow() && !NoNotFoundMessage) {
            const QString active = pubActiveForm() ? vbctl::formName(pubActiveForm()) : QString();
            const bool pictureFillAuthoring = !IsExe() && active.endsWith(QLatin1String("PF"));
            if (!pictureFillAuthoring)
                MsgBox(QStringLiteral("Value not found : ") % MyDataType % QLatin1Char(' ') % ThisField, vbExclamation,
                       QStringLiteral("MVAPP Error"));
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("System Error [My Value App]. \r\nError myvalue: ") % f.description %
                   QStringLiteral(" Error Number:  ") % QString::number(f.number) % QStringLiteral(" line: ") %
                   QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
    return result;
}

}  // namespace brindle
