// The Format menu (bold and underline of a rich-text field's selection) and
// the Select Form commands of the contract forms.
#include "host/hub/FormSubs.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/menus/MenuServices.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {

// Bold or Underline: the entry's check mark turns over and the selection
// takes the new state. Only a rich-text field has either.
void toggleFormat(FormSubs& hub, QObject* MyForm, const QString& entryName, void (*apply)(QObject*, bool)) {
    try {
        QWidget* field = menucmds::activeField(hub);
        if (!menucmds::isRichTextBox(field)) return;
        MenuEntry* entry = menucmds::menuEntry(MyForm, entryName);
        const bool on = !entry->Checked();
        entry->setChecked(on);
        apply(field, on);
    } catch (const VbError&) {
        // Nothing to format.
    }
}

// The contract forms of the FAR/BAR sub-menu other than the addendum name
// no form to show: the command validates the field and stops there.
void selectUnnamedForm(FormSubs& hub) { (void)menucmds::guardRefuses(hub); }

}  // namespace

void FormSubs::ClickMenuFormat(QObject* MyForm) {
    try {
        QWidget* field = menucmds::activeField(*this);
        MenuEntry* bold = menucmds::menuEntry(MyForm, QStringLiteral("mnuFormatBold"));
        MenuEntry* underline = menucmds::menuEntry(MyForm, QStringLiteral("mnuFormatUnderline"));
        if (menucmds::isRichTextBox(field)) {
            bold->setEnabled(true);
            underline->setEnabled(true);
            bold->setChecked(menucmds::selBold(field));
            underline->setChecked(menucmds::selUnderline(field));
        } else {
            bold->setEnabled(false);
            underline->setEnabled(false);
        }
    } catch (const VbError&) {
        // A window without the Format menu: nothing to prepare.
    }
}

void FormSubs::ClickMenuFormatBold(QObject* MyForm) {
    toggleFormat(*this, MyForm, QStringLiteral("mnuFormatBold"), &menucmds::setSelBold);
}

void FormSubs::ClickMenuFormatUnderline(QObject* MyForm) {
    toggleFormat(*this, MyForm, QStringLiteral("mnuFormatUnderline"), &menucmds::setSelUnderline);
}

void FormSubs::ClickMenuSelectFarBarFront(QObject* MyForm) {
    Q_UNUSED(MyForm);
    selectUnnamedForm(*this);
}

void FormSubs::ClickMenuSelectFarBarBack(QObject* MyForm) {
    Q_UNUSED(MyForm);
    selectUnnamedForm(*this);
}

void FormSubs::ClickMenuSelectFarBarRider(QObject* MyForm) {
    Q_UNUSED(MyForm);
    selectUnnamedForm(*this);
}

void FormSubs::ClickMenuSelectFarBarAddendum(QObject* MyForm) {
    Q_UNUSED(MyForm);
    if (menucmds::guardRefuses(*this)) return;
    // The switch reports its own failures.
    menus::switchForm(*this, pubActiveForm(), QStringLiteral("frmFarBarAddendum"), QString());
}

void FormSubs::ClickMenuSelectFarResRider(QObject* MyForm) {
    Q_UNUSED(MyForm);
    if (menucmds::guardRefuses(*this)) return;
    try {
        menus::switchForm(*this, pubActiveForm(), QStringLiteral("frmFarResRider"), QString());
    } catch (...) {
        MsgBox(QStringLiteral("Error selecting form. [CMSFRR]."), vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
