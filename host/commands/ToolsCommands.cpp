// The Tools menu: its opening (which entries the active field allows), the
// two symbols, Strikeout, the word-processor addendum, the preferences window
// and the maker's web site.
#include "controls/ztTextControl.h"
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "host/hub/ProgramWindows.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldStates.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/menus/MenuPlan.h"
#include "host/menus/clsMenuItem.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {

const QString kDegree = QString(QChar(0x00BA));    // º, Windows-1252 186
const QString kSectionSign = QString(QChar(0x00A7));   // §, Windows-1252 167

// Spell checking is offered for an open text field that holds a word.
bool spellCheckAllowed(QWidget* field) {
    try {
        if (!field) return false;
        const QString type = vbctl::controlTypeName(field);
        if (!fieldstate::get(field, QStringLiteral("Enabled")).toBool()) return false;
        if (fieldstate::get(field, QStringLiteral("Locked")).toBool()) return false;
        if (!type.contains(QLatin1String("text"), Qt::CaseInsensitive) && type.toUpper() != QLatin1String("RICHTEXTBOX"))
            return false;
        return !fieldstate::trimBlanks(fieldstate::text(field)).isEmpty();
    } catch (...) {
        return false;
    }
}

// Symbols go into text fields whose capacity rule stands in their Tag, and
// into our text-box controls unless they hold amounts (BoxStyle 2) or
// figures (BoxStyle 5). A figure box's text must read as a number when it
// is left: a symbol in it would be refused there, and with it every command
// (File > Save among them) that validates the box first.
bool insertSymbolAllowed(FormSubs& hub, QWidget* field) {
    if (!field) raiseVb(vberr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    // A box kept to amounts, dates, days or rates takes no symbol.
    if (entry::entryKindOfBox(field)) return false;
    const bool zt = hub.ztControlType(field);
    const int style = zt ? getRequired(field, u"BoxStyle").toInt() : 0;
    if (style == static_cast<int>(zttext::BoxStyle2::Numbers)) return false;
    const QString type = vbctl::controlTypeName(field);
    if (!entry::tagText(field).isEmpty() && type.contains(QLatin1String("text"), Qt::CaseInsensitive)) return true;
    return zt && style != static_cast<int>(zttext::BoxStyle2::Dollars);
}

// Enables or disables a menu entry of the window.
void setEntryEnabled(QObject* form, const QString& name, bool enabled) {
    try {
        menucmds::menuEntry(form, name)->setEnabled(enabled);
    } catch (...) {
        // A window without the entry has nothing to change.
    }
}

void insertSymbol(FormSubs& hub, const QString& symbol) {
    try {
        QWidget* field = menucmds::activeField(hub);
        if (!field) raiseVb(vberr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        if (const auto kind = entry::entryKindOfBox(field)) {
            vbctl::FieldRouter::beep();
            entry::sayFieldMessage(field, entry::entryOnlyMessage(*kind, symbol));
            return;
        }
        menucmds::replaceSelection(field, symbol);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("An error occurred; try again. If that does not help, then reinstall this software. "
                              "Error: ") +
                   e.description() + QStringLiteral(" No. ") + QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace

void FormSubs::ClickMenuTools(QObject* MyForm) {
    QWidget* field = menucmds::activeField(*this);
    // 1. What the field allows.
    const bool spelling = spellCheckAllowed(field);
    int step = 2;
    try {
        // 2. The spell-check entries of the run-time Tools array.
        if (const MenuModel* model = MenuModel::of(MyForm); model && model->isArray(menus::ToolsSubMenu)) {
            for (MenuEntry* e : model->elements(menus::ToolsSubMenu))
                if (e->Caption().contains(QLatin1String("spell"), Qt::CaseInsensitive)) e->setEnabled(spelling);
        } else {
            menucmds::menuElement(MyForm, menus::ToolsSubMenu, 0);   // raises for the window that lacks it
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error choosing Tools menu: ") + QString::number(e.number()) + QLatin1Char(' ') +
                   e.description() + QStringLiteral(" line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error"));
        try {
            menucmds::menuEntry(MyForm, QStringLiteral("mnuToolsInsertSymbol"))->setEnabled(false);
        } catch (...) {
        }
        return;
    }
    // Each entry is enabled only where the form and the field have what its
    // command needs, each decided on its own: a step that fails for one
    // entry leaves no other entry in the state an earlier field gave it.
    // 3. Insert Symbol.
    bool symbols = false;
    try {
        symbols = insertSymbolAllowed(*this, field);
    } catch (...) {
        // No field to insert into: no symbol.
    }
    setEntryEnabled(MyForm, QStringLiteral("mnuToolsInsertSymbol"), symbols);
    // 4. Strikeout: only a form with a strike-out editor.
    menucmds::enableStrikeOut(MyForm, pubActiveForm());
    // 5. Generate: only forms that generate a word-processor addendum.
    bool generates = false;
    try {
        if (QWidget* active = pubActiveForm()) generates = getRequired(active, u"GeneratesAddendum").toBool();
    } catch (...) {
        // A form that cannot say generates none.
    }
    setEntryEnabled(MyForm, QStringLiteral("mnuToolsGenerate"), generates);
    // 6. The clause library.
    try {
        menucmds::menuElement(MyForm, menus::ToolsSubMenu, MenuIndexes().ClauseLibIndex)->setEnabled(true);
    } catch (...) {
        // A window whose Tools menu lacks the item has nothing to enable.
    }
}

void FormSubs::ClickMenuToolsInsertSymbolDegree() { insertSymbol(*this, kDegree); }

void FormSubs::ClickMenuToolsInsertSymbolSection() { insertSymbol(*this, kSectionSign); }

void FormSubs::ClickMenuToolsStrikeout(QObject* MyForm) {
    Q_UNUSED(MyForm);
    if (menucmds::guardRefuses(*this)) return;
    try {
        QObject* editor = menucmds::objectProperty(pubActiveForm(), QStringLiteral("StrikeOutForm"));
        if (!editor) raiseVb(vberr::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        callRequired(editor, u"Preprocess");
        commandwindows::showModal(editor);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error using strikout. Please reinstall this software. If that does not help then call "
                              "technical support\r\nError: ") +
                   e.description() + QStringLiteral(" Error Number: ") + QString::number(e.number()),
               vbCritical, QStringLiteral("Error"));
    }
}

void FormSubs::ClickMenuToolsGenerate(QObject* MyForm) {
    Q_UNUSED(MyForm);
    try {
        // The untitled file is the template of new files: it has no addendum
        // of its own. Asked before the field is validated.
        if (OpenFile().toUpper() == UntitledFileUC()) {
            MsgBox(QStringLiteral("The Untitled file cannot have a custom addendum.\r\n"), vbExclamation,
                   QStringLiteral("Addendum Help"));
            return;
        }
        if (menucmds::guardRefuses(*this)) return;
        if (FileChanged()) {
            MsgBox(QStringLiteral("You must first save your file before using this feature\r\n"), vbExclamation,
                   QStringLiteral("File Changed"));
            return;
        }
        commandwindows::NamedWindow window = commandwindows::findWindow(QStringLiteral("frmOle"));
        if (!window) raiseVb(vberr::CantCreateObject);
        commandwindows::showModal(window.get());
    } catch (const VbError&) {
        MsgBox(QStringLiteral("A error occured in attempting to generate an addendum.\r\n"), vbExclamation,
               QStringLiteral("File Changed"));
    }
}

void FormSubs::ClickMenuToolsSetUserPreferences(QObject* MyForm) {
    if (menucmds::guardRefuses(*this)) return;
    try {
        if (!programwindows::showUserPreferences(qobject_cast<QWidget*>(MyForm))) raiseVb(vberr::CantCreateObject);
    } catch (...) {
        MsgBox(QStringLiteral("An error occurred while accessing user preferences."), vbExclamation,
               QStringLiteral("Restore Error"));
        return;
    }
    menucmds::refocusEndPoint(MyForm);
}

void FormSubs::ClickMenuToolsWeb(QObject* MyForm) {
    Q_UNUSED(MyForm);
    if (menucmds::guardRefuses(*this)) return;
    const QString site = QLatin1String(sites::MakerSite);
    int step = 2;
    try {
        // The desktop's answer is not examined: a browser that cannot be
        // started says so itself.
        ui().openWithDesktop(site + QLatin1Char('/'));
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to launch web site in your default browser. Perhaps you have not set a default "
                              "browser on your system. Instead, you can load your internet browser and go to ") +
                   site + QStringLiteral(".\r\n\r\nOtherwise, check Corvane's web site for more information.") +
                   QLatin1Char(' ') + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()) +
                   QStringLiteral(" Line ") + QString::number(step),
               vbExclamation, QStringLiteral("Error browsing."));
    }
}

}  // namespace brindle
