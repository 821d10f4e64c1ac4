#include "statement/fields/FieldAccess.h"

#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/FieldEventHandler.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"

#include <QStringBuilder>
#include <QWidget>

namespace brindle::ledra {

namespace {

QString activeFormName(HostContract& h) {
    QWidget* active = h.pubActiveForm();
    return active ? vbctl::formName(active) : QString();
}

// The payee the file's payee list assigns to a field.
QString assignedPayee(const QString& fieldName) {
    QObject* totals = Module1().HudTotals.get();
    if (!totals) raiseVb(vberr::ObjectNotSet);
    QObject* filePayees = objectOf(getRequired(totals, u"FilePayees"));
    if (!filePayees) raiseVb(vberr::ObjectNotSet);
    return callRequired(filePayees, u"PayeeName", {fieldName}).toString();
}

// "<what> not found", with the error's number and description when an
// error stopped the look-up (none: no number at all).
QString notFoundText(const QString& what, int number, const QString& description) {
    QString text = what + QStringLiteral(" not found");
    if (number != 0) text += QStringLiteral(". Error ") + QString::number(number) + QStringLiteral(": ") + description;
    return text;
}

}  // namespace

QString FieldValue(const QString& fieldName) {
    if (fieldName.isEmpty()) return {};
    QString value;
    int number = 0;
    QString description;
    try {
        HostContract& h = host();
        const std::shared_ptr<clsField> record = FieldRecord(fieldName);
        if (record->Form == activeFormName(h)) {
            QWidget* box = vbctl::findControl(h.pubActiveForm(), record->ControlName, record->Index);
            return getRequired(box, u"Text").toString();
        }
        bool notFound = true;
        value = h.MyValueAfterPreProcess(record->ControlName + record->Index, record->Form, notFound);
        if (!notFound) return value;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        number = f.number;
        description = f.description;
    }
    ledra::MsgBox(notFoundText(fieldName, number, description), vbCritical, QStringLiteral("ztControlValue Error"));
    return value;
}

void SetFieldValue(const QString& fieldName, const QString& value, bool& written) {
    const std::shared_ptr<clsField> record = FieldRecord(fieldName);
    WriteHostEntry(record->Form, QString(), record->ControlName, record->Index, value, written);
}

QWidget* FieldControl(const QString& fieldName, QWidget*& activeForm) {
    int number = 0;
    QString description;
    activeForm = nullptr;
    try {
        HostContract& h = host();
        activeForm = h.pubActiveForm();
        const std::shared_ptr<clsField> record = FieldRecord(fieldName);
        if (activeForm && record->Form == vbctl::formName(activeForm))
            return vbctl::findControl(activeForm, record->ControlName, record->Index);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        number = f.number;
        description = f.description;
    }
    ledra::MsgBox(notFoundText(fieldName + QStringLiteral(": control"), number, description), vbCritical,
                  QStringLiteral("Error"));
    return nullptr;
}

QString ControlPropertyOnForm(const QString& formName, const QString& controlName, const QString& index) {
    HostContract& h = host();
    if (formName.compare(activeFormName(h), Qt::CaseInsensitive) == 0)
        return vbctl::valueText(vbctl::findControl(h.pubActiveForm(), controlName, index));
    bool notFound = true;
    const QString value = h.MyValueAfterPreProcess(controlName + index, formName, notFound);
    if (notFound)
        ledra::MsgBox(notFoundText(formName % controlName % index, 0, QString()), vbCritical,
                      QStringLiteral("VFControl Error"));
    return value;
}

QString ControlValueOnForm(const QString& formName, const QString& controlName, const QString& index) {
    HostContract& h = host();
    if (formName.compare(activeFormName(h), Qt::CaseInsensitive) == 0) {
        const QWidget* form = h.pubActiveForm();
        for (QWidget* control : vbctl::formControls(form)) {
            if (control->objectName().compare(controlName, Qt::CaseInsensitive) == 0 &&
                vbctl::indexText(control) == index)
                return vbctl::valueText(control);
        }
    }
    bool notFound = true;
    return h.MyValueAfterPreProcess(controlName + index, formName, notFound, true);
}

void WriteHostEntry(const QString& formName, const QString& formTag, const QString& controlName,
                    const QString& index, const QString& value, bool& written) {
    written = true;
    HostContract& h = host();
    h.ChangeColEntry(formName, formTag, controlName, index, value, true);
    // What the program wrote into the box on screen is no typed change of
    // it, even while the box holds the focus.
    QWidget* form = h.pubActiveForm();
    if (!form || formName.compare(vbctl::formName(form), Qt::CaseInsensitive) != 0) return;
    try {
        auto* events = qobject_cast<FieldEventHandler*>(objectOf(getRequired(form, u"ztControls")));
        if (events) events->programWrote(vbctl::findControl(form, controlName, index));
    } catch (...) {
        // A form without a field handler, or without the box (the host has
        // said so), holds no value to follow.
    }
}

QObject* ZtControlObject(const QString& fieldName, QObject* form) {
    std::shared_ptr<Collection> boxes;
    try {
        QObject* events = objectOf(getRequired(form, u"ztControls"));
        if (events) boxes = getRequired(events, u"colZtControls").value<std::shared_ptr<Collection>>();
    } catch (const VbError&) {
        boxes.reset();
    }
    const QString key = fieldName.isEmpty() ? QStringLiteral("ztTextNothing") : fieldName;
    const CollItem* item = boxes ? boxes->Find(key) : nullptr;
    if (item && item->qobject()) return item->qobject().get();
    if (!fieldName.isEmpty())
        ledra::MsgBox(fieldName + QStringLiteral(" not found"), vbCritical, QStringLiteral("ztControlObject Error"));
    return nullptr;
}

bool ValidateActiveControl(QWidget* form, QObject* activeControl) {
    return host().Validate(form, activeControl).toBool();
}

QString PayeeNameOf(const clsField& record) {
    if (record.PayeeInfo.toUpper() == QLatin1String("TRUE")) return assignedPayee(record.Key);
    return assignedPayee(record.PayeeInfo);
}

QString PayeeNameOf(QObject* box) {
    if (!box || !vbctl::controlTypeName(box).contains(QLatin1String("ztText"))) return {};
    const QString ztName = fieldstate::trimBlanks(getRequired(box, u"ztName").toString());
    if (!ztName.isEmpty()) return PayeeNameOf(*FieldRecord(ztName));
    if (box->objectName().toUpper() != QLatin1String("ZTPAYTO")) return {};
    const QString named = box->objectName() + host().IndexNo(box);
    letRequired(box, u"ztName", named);
    return assignedPayee(named);
}

QString PayeeNameOf(const QString& fieldName) { return assignedPayee(fieldName); }

}  // namespace brindle::ledra
