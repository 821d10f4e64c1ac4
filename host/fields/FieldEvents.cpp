// Field focus, change and validation events: the remembered value of the
// field that has the focus (OldVal), its help on the status line, amounts
// formatted and capacities checked on leaving, and the changed marks of the
// form and the open transaction.
#include "host/data/Formats.h"
#include "host/hub/FormSubs.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "platform/controls/AcceptedEntry.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/SpellChecker.h"
#include "platform/ui/UiServices.h"

#include <QPointer>

#include <cmath>

namespace brindle {
namespace {

bool g_noGotFocus = false;
// The field whose focus event set OldVal: OldVal is that field's held text
// only.
QPointer<QObject> g_oldValField;


bool isRateField(const QString& name) {
    return name == QLatin1String("txtNewLoanRate") || name == QLatin1String("txtAssumedLoanRateIncrease") ||
           name == QLatin1String("txtDiscount") || name == QLatin1String("txtAssumedCharges");
}

// A form's Boolean member read by name; anything but a True answer is False.
bool formMemberTrue(QObject* form, const char16_t* name) {
    const CallResult r = getByName(form, name);
    return r.done() && r.value.toBool();
}

bool readsAsZero(const QString& text) {
    return formats::ItsANumber(text) && formats::TTN(text).isZero();
}

QString ztTypeName(QObject* field) { return vbctl::controlTypeName(field); }

}  // namespace

bool FormSubs::NoGotFocus() const { return g_noGotFocus; }
void FormSubs::setNoGotFocus(bool value) { g_noGotFocus = value; }

void FormSubs::MyGotFocus(QObject* MyTextBox, const QString& Category) {
    int step = 1;
    try {
        if (g_noGotFocus) return;
        step = 2;
        // The field keeps what it held on entry, whatever has the focus
        // meanwhile.
        vbctl::holdEntry(MyTextBox);
        setOldVal(entry::fieldText(MyTextBox));
        g_oldValField = MyTextBox;
        step = 3;
        try {
            if (isRateField(MyTextBox->objectName())) {
                entry::writeStatusLine(QStringLiteral("Enter P to interlineate P=PREVAILING RATES on printed form"));
            } else {
                QString tip = entry::toolTipText(MyTextBox);
                if (!tip.isEmpty()) tip[0] = tip.at(0).toUpper();
                entry::writeStatusLine(tip);
            }
        } catch (...) {
        }
        step = 4;
        if (Category.contains(QLatin1String("dollars")) && readsAsZero(entry::fieldText(MyTextBox))) SelectMe(MyTextBox);
        step = 5;
        TypeAsYouGo(MyTextBox);
    } catch (const VbError& e) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("Gf")) + QLatin1Char(' ') + e.description() +
                            QStringLiteral(" Line: ") + QString::number(step) + QStringLiteral(" Error Number: ") +
                            QString::number(e.number()));
    }
}

void FormSubs::SelectMe(QObject* MyTextBox) {
    try {
        if (g_noGotFocus) return;
        if (entry::fieldText(MyTextBox).isEmpty()) return;
        entry::selectAll(MyTextBox);
    } catch (const VbError& e) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("SelectME")) + QStringLiteral(" Error: ") +
                            e.description());
    }
}

void FormSubs::MyLostFocus(const QVariant& /*Category*/) {
    entry::writeStatusLine(QString());
    try {
        setOldVal(OldValRandomString());
        SpellChecker::background().setMyActiveControl(nullptr);
    } catch (const VbError&) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("LF")));
    }
    // The font-size box of forms that show one; other forms are left alone.
    try {
        QWidget* form = pubActiveForm();
        if (!form) return;
        const CallResult size = getByName(form, u"UserFontSize");
        if (!size.done()) return;
        QWidget* box = vbctl::findControl(form, QStringLiteral("txtFontSize"));
        vbctl::setText(box, QStringLiteral("Font size: ") + size.value.toString());
        letByName(box, u"BackColor", 0x80FF80);
    } catch (...) {
    }
}

QString FormSubs::heldText(QObject* MyTextBox) const {
    // OldVal while it is this field's; once another field's focus, or the
    // focus leaving the fields for another window, took it, the field's own.
    if (OldVal() != OldValRandomString() && g_oldValField == MyTextBox) return OldVal();
    if (const std::optional<QString> held = vbctl::heldEntry(MyTextBox)) return *held;
    return OldVal();
}

void FormSubs::putBackHeldText(QObject* MyTextBox) {
    // Without a held text (the field keeps none and was entered without its
    // focus event) the field keeps what it shows.
    const QString held = heldText(MyTextBox);
    if (held == OldValRandomString()) return;
    if (entry::fieldText(MyTextBox) != held) entry::setFieldText(MyTextBox, held);
}

void FormSubs::MyValidate(QObject* MyTextBox, bool& Cancel, const QString& Category) {
    int step = 1;
    try {
        QString text;
        try {
            text = entry::fieldText(MyTextBox);
        } catch (const VbError& e) {
            if (e.number() == vberr::NoSuchMember) return;   // a field without a text has nothing to validate
            throw;
        }
        if (text != heldText(MyTextBox)) {
            if (Category.contains(QLatin1String("dollars"))) {
                step = 2;
                // A minus where the box's kind takes none (an older file's
                // figure edited) is refused once, the held text put back.
                if (entry::minusRefused(MyTextBox, text)) {
                    Cancel = true;
                    MsgBox(entry::belowZeroMessage(), vbOKOnly, applicationTitle());
                    putBackHeldText(MyTextBox);
                    entry::setSelStart(MyTextBox, 0);
                    return;
                }
                // A sign or a point alone is no figure: it reads as 0 and the
                // box shows, stores and prints 0 as it formats it.
                if (vbctl::isLoneSign(text)) entry::setFieldText(MyTextBox, QStringLiteral("0"));
                bool isNumber = false;
                const QVariant formatted = FormatIfNumber2(MyTextBox, Cancel, isNumber);
                if (Cancel) {
                    // A refused amount leaves what the field held before the
                    // edit, never the empty result: the figure it was to
                    // replace stays, and so does the focus.
                    putBackHeldText(MyTextBox);
                    entry::setSelStart(MyTextBox, 0);
                    return;
                }
                const QString result = formatted.isValid() ? formatted.toString() : QString();
                if (entry::fieldText(MyTextBox) != result) entry::setFieldText(MyTextBox, result);
                step = 3;
                bool zeroStyle = false;
                if (ztTypeName(MyTextBox).contains(QLatin1String("zttext"), Qt::CaseInsensitive) && !Cancel) {
                    const CallResult boxStyle = getByName(MyTextBox, u"BoxStyle");
                    zeroStyle = boxStyle.done() && boxStyle.value.toInt() == 3;
                }
                const QString trimmed = entry::fieldText(MyTextBox).trimmed();
                if (zeroStyle && trimmed == QLatin1String(".00")) entry::setFieldText(MyTextBox, QStringLiteral("-0-"));
                if (trimmed.isEmpty() && !Cancel && !zeroStyle) entry::setFieldText(MyTextBox, QStringLiteral(".00"));
            } else if (const auto kind = entry::entryKindOf(Category); kind && *kind != entry::EntryKind::Amount) {
                // A date, days or rate box: what it does not take is
                // refused with a word saying what it takes, and the text it
                // held comes back with the focus kept there.
                step = 6;
                const std::optional<QString> shown = entry::takenWhenLeft(*kind, text);
                if (!shown) {
                    Cancel = true;
                    MsgBox(entry::refusedEntryMessage(*kind), vbInformation, QStringLiteral("Error"));
                    putBackHeldText(MyTextBox);
                    entry::setSelStart(MyTextBox, 0);
                    return;
                }
                if (*shown != text) entry::setFieldText(MyTextBox, *shown);
            } else if (Category.contains(QLatin1String("text"))) {
                step = 4;
                if (entry::fieldText(MyTextBox).size() >= formats::LeadingNumber(entry::tagText(MyTextBox)))
                    entry::writeStatusLine(entry::fullFieldMessage());
            }
        }
        step = 5;
        entry::setSelStart(MyTextBox, 0);
    } catch (const VbError& e) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("Valid")) + kCrLf + kCrLf +
                            QStringLiteral("Error Number: ") + QString::number(e.number()) + QLatin1Char(' ') +
                            e.description() + QStringLiteral(" Line: ") + QString::number(step));
    }
}

void FormSubs::MyValidateConvertToIntegerIfNumber(QObject* MyControl, bool& Cancel, const QString& Category) {
    int step = 1;
    try {
        MyValidate(MyControl, Cancel, Category);
        if (Cancel) return;
        step = 2;
        // Grouping commas are part of a number text: "1,250" is 1250.
        QString text = entry::fieldText(MyControl).trimmed();
        if (!formats::ItsANumber(text)) return;
        text.remove(QLatin1Char(','));
        const double value = formats::LeadingNumber(text);
        step = 3;
        const double rounded = std::nearbyint(value);   // the default rounding is half to even
        entry::setFieldText(MyControl, QString::number(rounded, 'f', 0));
    } catch (const VbError& e) {
        entry::showErrorBox(QStringLiteral("Error converting to integer. ") + kCrLf + kCrLf +
                            QStringLiteral("Error Number: ") + QString::number(e.number()) + QLatin1Char(' ') +
                            e.description() + QStringLiteral(" Line: ") + QString::number(step));
    }
}

void FormSubs::MyValidateMaxNumberMaxDigits(QObject* MyControl, bool& Cancel, qint16 NoOfDigits,
                                            const QVariant& MaxNumber) {
    const QString typed = entry::fieldText(MyControl);
    if (typed == heldText(MyControl)) return;
    QVariant entryValue = typed;
    bool refused = false;
    const QVariant result = formats::MyNumberFormat(entryValue, refused, NoOfDigits, MaxNumber);
    // A refused or unreadable entry leaves what the field held before the
    // edit, and the focus.
    if (refused || !result.isValid()) {
        Cancel = true;
        putBackHeldText(MyControl);
        return;
    }
    Cancel = false;
    entry::setFieldText(MyControl, result.toString());
    if (entry::fieldText(MyControl).trimmed().isEmpty() && !Cancel)
        entry::setFieldText(MyControl, QStringLiteral(".00"));
}

void FormSubs::MyChangeEvent(QObject* MyForm, bool NoFileAndFormChange, bool NoChangeEvent) {
    int step = 1;
    try {
        if (NoChangeEvent) return;
        if (!formMemberTrue(MyForm, u"FormActivated")) return;
        step = 2;
        QWidget* control = vbctl::activeControl(qobject_cast<QWidget*>(MyForm));
        if (control) {
            const QString type = vbctl::controlTypeName(control);
            if ((ztControlType(control) || type == QLatin1String("TextBox")) && !isRateField(control->objectName())) {
                QString rule = entry::capacityRule(control);
                if (rule.isEmpty()) rule = QStringLiteral("14");
                bool tooLong = false;
                if (entry::ruleKind(rule) != entry::RuleKind::Characters) {
                    step = 3;
                    tooLong = fieldTooLong({control, QString(), entry::pageContainerRule(control, rule), false, {}});
                } else {
                    step = 4;
                    tooLong = entry::fieldText(control).size() >= formats::LeadingNumber(rule);
                }
                if (!tooLong) entry::writeStatusLine(QString());
            }
        }
        step = 5;
        if (!NoFileAndFormChange) {
            setFileChanged(true);
            letRequired(MyForm, u"Formchanged", true);
            const QString name = vbctl::formName(MyForm);
            if (!ChangedForms()->Contains(name)) ChangedForms()->Add(name, name);
        }
    } catch (const VbError& e) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("ChangeEvent")) + QStringLiteral(" Error ") +
                            QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                            QStringLiteral(" Line: ") + QString::number(step));
    }
}

void FormSubs::ChangedFormAndFile(QObject* MyForm) {
    setFileChanged(true);
    letRequired(MyForm, u"Formchanged", true);
}

void FormSubs::MyOptClickEvent(QObject* MyForm) {
    if (!formMemberTrue(MyForm, u"FormActivated")) return;
    setFileChanged(true);
    letByName(MyForm, u"Formchanged", true);
}

void FormSubs::Checker(qint16 MyIndex, QObject* MyForm) {
    try {
        if (!formMemberTrue(MyForm, u"FormActivated")) return;
        auto* form = qobject_cast<QWidget*>(MyForm);
        QWidget* active = vbctl::activeControl(form);
        if (active && vbctl::indexText(active) == QString::number(MyIndex) && vbctl::valueText(active) == QLatin1String("1")) {
            for (QWidget* c : vbctl::formControls(form)) {
                if (c == active || c->objectName().compare(active->objectName(), Qt::CaseInsensitive) != 0) continue;
                if (vbctl::indexText(c) == vbctl::indexText(active)) continue;
                vbctl::setCheckValue(c, 0);
            }
        }
        MyChangeEvent(MyForm, false, false);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("There was a system error [Checker]. Try again. If that does not work then please "
                              "reinstall this software.") +
                   kCrLf + QStringLiteral("Error: ") + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
