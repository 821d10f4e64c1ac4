#pragma once
// The loan-type options of frmHud1 and the payer boxes of the page-2 screens
// come with those screens' own work. Where the forms do not carry them yet,
// a printing test gives the statement what they will hold: in the
// transaction a stored value for each option and for the payer box of every
// line with a POC, and on the forms made so far the five options of frmHud1
// and the payer boxes, holding what the transaction says. Where the forms
// and the transaction have them, nothing changes.
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "statement/print/PrintDisplay.h"
#include "statement/shell/FieldAccess.h"
#include "statement/shell/FieldNames.h"
#include "statement/shell/Module1.h"

#include <QComboBox>
#include <QRadioButton>
#include <memory>

namespace brindle::test {

// Puts the entry into the transaction data, in place of the one it holds
// unless `keep`.
inline void storeEntry(FormSubs& hub, const QString& form, const QString& control, const QString& index,
                       const QString& value, bool keep = false) {
    auto item = std::make_shared<DataItem>();
    item->DataType = form;
    item->DataName = control;
    item->DataIndex = index;
    item->DataValue = value;
    const QString key = EntryKey(*item);
    if (!hub.DataCol()->Contains(key))
        hub.DataCol()->Add(item, key);
    else if (!keep)
        hub.DataCol()->Replace(key, item);
}

inline void storeEntryIfMissing(FormSubs& hub, const QString& form, const QString& control, const QString& index,
                                const QString& value) {
    storeEntry(hub, form, control, index, value, true);
}

inline void provideStatementScreenBoxes(FormSubs& hub) {
    const QString hud1Name = QStringLiteral("frmHud1");
    const QString options = QStringLiteral("optLoanType");
    for (int i = 0; i < 5; ++i) storeEntryIfMissing(hub, hud1Name, options, QString::number(i), QStringLiteral("False"));
    for (int line : ledra::fieldname::pocLines())
        storeEntryIfMissing(hub, ledra::PrintDisplay::LineForm(line), QStringLiteral("cmbPoc"), QString::number(line),
                            QString());
    auto carries = [](QWidget* form, const QString& control, const QString& index) {
        for (QWidget* c : vbctl::formControls(form))
            if (c->objectName().compare(control, Qt::CaseInsensitive) == 0 && vbctl::indexText(c) == index) return true;
        return false;
    };
    QWidget* hud1 = ledra::Module1().forms[static_cast<size_t>(ledra::StatementFormId::Hud1)];
    if (hud1 && !carries(hud1, options, QStringLiteral("0"))) {
        for (int i = 0; i < 5; ++i) {
            const bool ticked =
                ledra::ControlValueOnForm(hud1Name, options, QString::number(i)) == QLatin1String("True");
            auto* option = new QRadioButton(hud1);
            option->setObjectName(options);
            option->setProperty("Index", i);
            option->setAutoExclusive(false);
            option->hide();
            option->setChecked(ticked);
        }
    }
    const QString payer = QStringLiteral("cmbPoc");
    for (int line : ledra::fieldname::pocLines()) {
        const QString formName = ledra::PrintDisplay::LineForm(line);
        QWidget* form = nullptr;
        for (size_t i = 0; i < ledra::kStatementFormNames.size(); ++i)
            if (formName == QLatin1String(ledra::kStatementFormNames[i])) form = ledra::Module1().forms[i];
        const QString index = QString::number(line);
        if (!form || carries(form, payer, index)) continue;
        const QString value = ledra::ControlValueOnForm(formName, payer, index);
        auto* box = new QComboBox(form);
        box->setObjectName(payer);
        box->setProperty("Index", line);
        box->setEditable(true);
        box->hide();
        box->setEditText(value);
    }
}

}  // namespace brindle::test
