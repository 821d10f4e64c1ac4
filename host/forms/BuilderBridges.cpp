// The bridges between the builder dialogs (legal description, names) and the
// data-entry forms: the builder's own entries kept in a box of the form,
// and the results written back into the form's fields.
#include "host/forms/BuilderState.h"
#include "host/hub/FormSubs.h"
#include "host/fields/ControlStateList.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QWidget>

namespace brindle {

QString builderstate::boxName(const QString& dialogName) { return QStringLiteral("txt") + dialogName.mid(3); }

bool builderstate::isStateBox(const QString& controlName) {
    // The legal-description builder is the one builder that keeps entries.
    return controlName.compare(boxName(QStringLiteral("frmLotwright")), Qt::CaseInsensitive) == 0;
}

namespace {

// "Error SCTPA, Line 2", two line breaks, the description and the number.
void bridgeFailure(const QString& tag, int step, const VbFailure& f) {
    MsgBox(tag + QString::number(step) + kCrLf + kCrLf + f.description + QStringLiteral(" Error Number:  ") +
               QString::number(f.number),
           vbCritical, QStringLiteral("Error"));
}

QWidget* requiredWidget(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) raiseVb(vberr::ObjectRequired);
    return w;
}

// The form's box that keeps a builder's entries.
QWidget* stateBox(const QWidget* dialog, const QWidget* form) {
    if (!dialog || !form) raiseVb(vberr::ObjectRequired);
    return vbctl::findControl(form, builderstate::boxName(vbctl::formName(dialog)));
}

}  // namespace

void FormSubs::SaveControlsToPubActiveForm(QWidget* MyForm, QWidget* SaveToForm) {
    int step = 1;
    try {
        if (!MyForm) raiseVb(vberr::ObjectRequired);
        const QString text = ControlStateList::save(MyForm, [this](QObject* c) { return SaveType(c); });
        step = 2;
        vbctl::setText(stateBox(MyForm, SaveToForm), text);
    } catch (...) {
        bridgeFailure(QStringLiteral("Error SCTPA, Line "), step, currentVbFailure());
    }
}

void FormSubs::GetControlsFromPubActiveForm(QWidget* MyForm, QWidget* SaveToForm) {
    int step = 1;
    try {
        const QString text = vbctl::valueText(stateBox(MyForm, SaveToForm));
        step = 2;
        ControlStateList::restore(MyForm, text, [this](QObject* c) { return SaveType(c); });
    } catch (...) {
        bridgeFailure(QStringLiteral("Error GCFPA, Line "), step, currentVbFailure());
    }
}

void FormSubs::Lotwright(QObject* MyTxtLegal, const QString& txtCOMCountyText) {
    int step = 1;
    try {
        QWidget* legalBox = requiredWidget(MyTxtLegal);
        // A builder made for this request goes when it is done.
        const commandwindows::NamedWindow builder = commandwindows::findWindow(QStringLiteral("frmLotwright"));
        if (!builder) raiseVb(vberr::CantCreateObject);
        const QString built =
            callRequired(builder.get(), u"LegalDescription", {vbctl::valueText(legalBox), txtCOMCountyText})
                .toString();
        step = 2;
        if (!built.isEmpty()) vbctl::setText(legalBox, built);
        step = 3;
    } catch (...) {
        bridgeFailure(QStringLiteral("Error Lotwright, Line "), step, currentVbFailure());
    }
}

void FormSubs::NameBuilder(QObject* Person1, QObject* Person2, QObject* FullName, const QString& NameType) {
    // The names dialog reports its own troubles; this bridge shows nothing.
    try {
        QWidget* person1 = requiredWidget(Person1);
        QWidget* person2 = requiredWidget(Person2);
        QWidget* fullName = requiredWidget(FullName);
        {
            // Without the dialog there is nothing to do (and nothing to say).
            const commandwindows::NamedWindow dialog = commandwindows::findWindow(QStringLiteral("dlgNames"));
            QWidget* window = dialog.widget();
            if (!window) return;
            letRequired(window, u"NameType", NameType);
            vbctl::setText(vbctl::findControl(window, QStringLiteral("txtPerson1")), vbctl::valueText(person1));
            vbctl::setText(vbctl::findControl(window, QStringLiteral("txtPerson2")), vbctl::valueText(person2));
            vbctl::setText(vbctl::findControl(window, QStringLiteral("txtFullName")), vbctl::valueText(fullName));
            setRequired(window, u"Person1", person1);
            setRequired(window, u"Person2", person2);
            setRequired(window, u"FullName", fullName);
            commandwindows::showModal(window);
        }

        // A corporation's name marked not to print follows the combined name.
        const QWidget* form = vbctl::controlForm(fullName);
        const QString name = fullName->objectName();
        QString check, target;
        if (name.contains(QLatin1String("BuyerName"), Qt::CaseInsensitive)) {
            check = QStringLiteral("ztChkCorpNameBuyerNoPrint");
            target = QStringLiteral("ztCorpNameBuyer");
        } else if (name.contains(QLatin1String("SellerName"), Qt::CaseInsensitive)) {
            check = QStringLiteral("ztChkCorpNameSellerNoPrint");
            target = QStringLiteral("ztCorpNameSeller");
        } else {
            return;
        }
        if (!form || vbctl::valueText(vbctl::findControl(form, check)) != u"1") return;
        vbctl::setText(vbctl::findControl(form, target), vbctl::valueText(fullName));
    } catch (...) {
        // A form without the corporation boxes ends here, silently.
    }
}

}  // namespace brindle
