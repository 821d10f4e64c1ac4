// Spelling as you type, the got-focus of combo boxes and the calendar.
#include "host/hub/Edition.h"
#include "host/data/Formats.h"
#include "host/hub/FormSubs.h"
#include "host/hub/BackgroundForm.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/HubHooks.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/WindowHandles.h"
#include "platform/dispatch/CallByName.h"
#include "platform/core/VbError.h"
#include "platform/spell/VSSpell.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace brindle {
namespace {

// A field at least this many twips high is checked as a paragraph.
constexpr double kTallFieldTwips = 285;

// Keeps an amount combo box's edit line to what an amount can be made of, so
// a paste of other text is refused instead of landing in the amount. The
// user's clipboard itself is never touched.
class AmountEntryGuard : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        for (const QChar c : input) {
            if (c.isDigit()) continue;
            if (QStringLiteral(",.-$ ()").contains(c)) continue;
            return Invalid;
        }
        return Acceptable;
    }
};

void guardAmountEntry(QObject* combo) {
    auto* box = qobject_cast<QComboBox*>(combo);
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (!edit || edit->validator()) return;
    edit->setValidator(new AmountEntryGuard(edit));
}

}  // namespace

void FormSubs::TypeAsYouGo(QObject* MyTextBox) {
    int step = 1;
    try {
        if (Publics::EditionExtensions() == QLatin1String("HUD")) return;
        step = 2;
        if (!vbctl::controlTypeName(MyTextBox).contains(QLatin1String("text"), Qt::CaseInsensitive)) return;
        step = 3;
        if (QWidget* background = backgroundform::form()) background->setProperty("ManualOneWordCheck", false);
        VSSpell& checker = backgroundform::spell();
        step = 4;
        checker.setDispatch(59, entry::heightTwips(MyTextBox) >= kTallFieldTwips ? 4 : 3);
        step = 5;
        // The field's window handle: our text-box controls name their inner box.
        const CallResult handle = getOptional(MyTextBox, u"hWnd");
        checker.callDispatch(56, {handle.done() ? handle.value.toInt()
                                                : vbctl::windowHandle(qobject_cast<QWidget*>(MyTextBox))});
    } catch (const VbError& e) {
        entry::showErrorBox(QStringLiteral("The program has detected a possible spell checking error [TAYG]. Please "
                                           "try again. If the problem persists, please reinstall this program. ") +
                            e.description() + QStringLiteral(" Line: ") + QString::number(step) +
                            QStringLiteral(" Error Number: ") + QString::number(e.number()));
    }
}

void FormSubs::MyGotFocusCombo(QObject* MyComboBox, const QString& Category) {
    try {
        setOldVal(entry::fieldText(MyComboBox));
        entry::writeStatusLine(QString());
        if (Category.contains(QLatin1String("dollars"))) {
            guardAmountEntry(MyComboBox);
            const QString text = entry::fieldText(MyComboBox);
            if (formats::ItsANumber(text) && formats::TTN(text).isZero()) SelectMe(MyComboBox);
        }
    } catch (const VbError&) {
        entry::showErrorBox(
            QStringLiteral("The program has detected a possible error in the field you were editing [GfCombo ") +
            (MyComboBox ? MyComboBox->objectName() : QString()) +
            QStringLiteral("]. Please try again. If the problem persists, please reinstall this program."));
    }
}

void FormSubs::DatePicker(QObject* MyActiveControl, QObject* MyCommandButton) {
    try {
        hubhooks::showDatePicker(MyActiveControl, MyCommandButton);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("There was a system error [Date Picker]. Try again. If that does not work then please "
                              "reinstall this software.\r\nError: ") +
                   e.description() + QStringLiteral(" Error Number: ") + QString::number(e.number()),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle
