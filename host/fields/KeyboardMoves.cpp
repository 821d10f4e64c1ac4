// Keyboard moves in fields: the arrows move along the tab order, Escape
// undoes the typing in the field, Enter on check boxes and tab strips moves
// on, and picture-fill forms jump with Ctrl to their first tab or last field.
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "platform/core/VbError.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/HubHooks.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

namespace brindle {
namespace {

constexpr qint16 kEscape = 27;
constexpr qint16 kEnd = 35;
constexpr qint16 kHome = 36;
constexpr qint16 kUp = 38;
constexpr qint16 kDown = 40;
constexpr qint16 kEnterChar = 13;
constexpr qint16 kBackslashChar = 92;

// Multi-line fields that keep the arrows for moving inside their text.
bool keepsArrows(const QObject* field, bool multiLine) {
    if (multiLine) return true;
    const QString name = field->objectName();
    QString withoutMarker = name;
    const int marker = static_cast<int>(withoutMarker.indexOf(QLatin1String("COM")));
    if (marker >= 0) withoutMarker.remove(marker, 3);
    return withoutMarker == QLatin1String("txtLegal") || withoutMarker == QLatin1String("txtPersonalProperty") ||
           name == QLatin1String("txtCondoName") || name == QLatin1String("txtRiderDescription");
}

// Escape: the field gets back the text it had on entry. While OldVal holds
// the "no field entered" marker (after a save or an open with the focus in
// the field) there is nothing to restore.
void restoreOldVal(FormSubs& hub, QObject* field) {
    const QString old = hub.OldVal();
    if (old == hub.OldValRandomString()) return;
    if (entry::fieldText(field) != old) entry::setFieldText(field, old);
}

// The form the focus is in, else the active form.
QWidget* focusedForm(FormSubs& hub) {
    if (QWidget* w = QApplication::focusWidget()) {
        if (QWidget* form = vbctl::controlForm(w)) return form;
    }
    return hub.pubActiveForm();
}

// Selects the tab at a 1-based position of a form's tab strip; 0 means the last.
void selectFormTabByKey(QObject* form, int position) {
    QObject* strip = objectOf(getRequired(form, u"tbsOptions"));
    if (!strip) raiseVb(vberr::ObjectRequired);
    if (auto* bar = qobject_cast<QTabBar*>(strip)) {
        bar->setCurrentIndex(position == 0 ? bar->count() - 1 : position - 1);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(strip)) {
        tabs->setCurrentIndex(position == 0 ? tabs->count() - 1 : position - 1);
        return;
    }
    QObject* list = objectOf(getRequired(strip, u"Tabs"));
    if (!list) raiseVb(vberr::ObjectRequired);
    const int which = position == 0 ? getRequired(list, u"Count").toInt() : position;
    QObject* tab = objectOf(callRequired(list, u"Item", {CallArg(which)}));
    setRequired(strip, u"SelectedItem", tab);
}

// The 1-based position of the selected tab of a form's tab strip.
int selectedTabIndex(QObject* form) {
    QObject* strip = objectOf(getRequired(form, u"tbsOptions"));
    if (!strip) raiseVb(vberr::ObjectRequired);
    if (auto* bar = qobject_cast<QTabBar*>(strip)) return bar->currentIndex() + 1;
    if (auto* tabs = qobject_cast<QTabWidget*>(strip)) return tabs->currentIndex() + 1;
    QObject* tab = objectOf(getRequired(strip, u"SelectedItem"));
    if (!tab) raiseVb(vberr::ObjectRequired);
    return getRequired(tab, u"Index").toInt();
}

void giveFocus(QObject* control) {
    if (auto* w = qobject_cast<QWidget*>(control)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    callRequired(control, u"SetFocus");
}

}  // namespace

void FormSubs::MyKeyDown(QObject* MyTextBox, qint16& KeyCode, qint16& Shift, bool MultiLine) {
    try {
        QWidget* form = entry::formOf(MyTextBox);
        const bool ctrl = (Shift & 2) != 0;
        const bool picFill = picfill::formFlag(form, u"PicFillForm");
        const bool picFillCtrl = ctrl && picFill;

        auto arrowMove = [&](bool forward) {
            if (keepsArrows(MyTextBox, MultiLine)) return;
            KeyCode = 0;
            vbctl::FieldRouter::instance().queueTab(form, forward);
        };
        auto firstTabMove = [&]() {
            if (MyCancel(OldVal(), form)) return;
            if (!getRequired(form, u"XORestored").toBool()) return;
            selectFormTabByKey(form, 1);
        };
        auto lastFieldMove = [&]() {
            if (MyCancel(OldVal(), form)) return;
            QObject* last = nullptr;
            try {
                last = objectOf(getRequired(form, u"lastcontrol"));
            } catch (const VbError&) {
                last = nullptr;
            }
            if (!getRequired(form, u"XORestored").toBool()) return;
            if (last)
                giveFocus(last);
            else
                selectFormTabByKey(form, 0);
        };

        switch (KeyCode) {
        case kEscape:
            try {
                restoreOldVal(*this, MyTextBox);
            } catch (...) {
            }
            break;
        case kUp:
            picFillCtrl ? firstTabMove() : arrowMove(false);
            break;
        case kDown:
            picFillCtrl ? lastFieldMove() : arrowMove(true);
            break;
        case kHome:
            if (picFillCtrl) firstTabMove();
            break;
        case kEnd:
            if (picFillCtrl) lastFieldMove();
            break;
        default:   // Page Up, Page Down and every other key keep their meaning
            break;
        }
    } catch (const VbError&) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyDown")));
    }
}

void FormSubs::MyKeyDownMultiLine(QObject* MyTextBox, qint16& KeyCode, qint16& /*Shift*/) {
    try {
        if (KeyCode == kEscape) restoreOldVal(*this, MyTextBox);
    } catch (const VbError&) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyDownMulti")));
    }
}

void FormSubs::MyComboBoxKeyDown(QObject* MyComboBox, qint16& KeyCode) {
    try {
        if (KeyCode == kEscape) restoreOldVal(*this, MyComboBox);
    } catch (const VbError&) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyDown")));
    }
}

void FormSubs::MyKeyDownTbs(qint16& KeyCode) {
    try {
        if (KeyCode == kDown || KeyCode == kUp) {
            vbctl::FieldRouter::instance().queueTab(focusedForm(*this), KeyCode == kDown);
            return;
        }
        if (UseScroller()) hubhooks::scrollPanels(KeyCode);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("There was a system error [KeyDownTbs]. Try again. If that does not work then please "
                              "reinstall this software.\r\nError: ") +
                   e.description() + QStringLiteral(" Error Number: ") + QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::MyChkKeypress(qint16& KeyAscii, QObject* MyControl) {
    try {
        if (KeyAscii == kBackslashChar && !IsExe()) {
            KeyAscii = 0;
            if (!MyControl) raiseVb(vberr::ObjectRequired);
            MsgBox(MyControl->objectName() + IndexNo(MyControl) + QStringLiteral(" -- Tag: ") +
                       entry::tagText(MyControl),
                   vbOKOnly);
            return;
        }
        if (KeyAscii == kEnterChar) {
            KeyAscii = 0;
            QWidget* form = MyControl ? entry::formOf(MyControl) : focusedForm(*this);
            vbctl::FieldRouter::instance().queueTab(form, true);
        }
    } catch (...) {
        // A check box's keys never stop the user.
    }
}

void FormSubs::MytbsKeypress(QObject* MyForm, qint16& KeyAscii) {
    try {
        if (KeyAscii != kEnterChar) return;
        KeyAscii = 0;
        if (vbctl::formName(MyForm) == QLatin1String("frmGroupA") && selectedTabIndex(MyForm) == 1) {
            auto* form = qobject_cast<QWidget*>(MyForm);
            if (!form) raiseVb(vberr::ObjectRequired);
            giveFocus(vbctl::findControl(form, QStringLiteral("txtSellerName")));
            return;
        }
        vbctl::FieldRouter::instance().queueTab(qobject_cast<QWidget*>(MyForm), true);
    } catch (const VbError&) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("TbsKeyPress")));
    }
}

void FormSubs::MyKeyDownx(QObject* /*MyTextBox*/, qint16& /*KeyCode*/, qint16& /*Shift*/) {}

}  // namespace brindle
