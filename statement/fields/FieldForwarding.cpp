#include "statement/fields/FieldForwarding.h"

#include "controls/ZtTextControlBase.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/HostContract.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "statement/fields/FieldEventHandler.h"
#include "statement/fields/Module1.h"

#include <QWidget>

namespace brindle::ledra {

namespace forwarding {
namespace {

// A failure the handler leaves to the form, reported where the event ends.
void reportFailure(const char* event) {
    const VbFailure f = currentVbFailure();
    entry::showErrorBox(entry::fieldErrorText(QLatin1String(event)) + QLatin1Char(' ') + f.description +
                        QStringLiteral(" Error Number: ") + QString::number(f.number));
}

bool isTextBox(const QWidget* box) {
    const QString type = vbctl::controlTypeName(box);
    return type == QLatin1String("ztText") || type == QLatin1String("ztTextRight");
}

// The calendar button beside the date boxes; nullptr when the form has none.
QWidget* calendarButton(QWidget* form) {
    try {
        return vbctl::findControl(form, QStringLiteral("cmdGetDate"), QStringLiteral("0"));
    } catch (const VbError&) {
        return nullptr;
    }
}

}  // namespace
}  // namespace forwarding

FieldForwarding::FieldForwarding(QWidget* form, CurrentHandler handler) : m_form(form), m_handler(std::move(handler)) {}

void FieldForwarding::forward(QWidget* box) {
    QPointer<QWidget> guard(box);
    if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) {
        QObject::connect(zt, &ZtTextControlBase::KeyDown, zt, [this, guard](qint16& code, qint16& shift) {
            if (FieldEventHandler* h = m_handler(); h && guard) h->KeyDown(guard, code, shift);
        });
        QObject::connect(zt, &ZtTextControlBase::KeyPress, zt, [this, guard](qint16& ascii) {
            if (FieldEventHandler* h = m_handler(); h && guard) h->KeyPress(guard, ascii);
        });
        QObject::connect(zt, &ZtTextControlBase::Change, zt, [this, guard] {
            if (FieldEventHandler* h = m_handler(); h && guard) h->ChangeEvent(guard);
        });
    } else if (auto* date = qobject_cast<MaskEdBox*>(box)) {
        QObject::connect(date, &MaskEdBox::Change, date, [this] {
            try {
                if (HostContract* h = hostContract(); h && m_form) h->MyOptClickEvent(m_form);
            } catch (...) {
                forwarding::reportFailure("ChangeEvent");
            }
        });
    }
}

bool FieldForwarding::fieldEvent(const QString& handlerName, const QVariant& index, QVariantList& args) {
    FieldEventHandler* handler = m_handler();
    const qsizetype cut = handlerName.lastIndexOf(QLatin1Char('_'));
    if (!handler || !m_form || cut <= 0) return false;
    const QString event = handlerName.mid(cut + 1);
    QWidget* box = nullptr;
    try {
        const QString indexText = index.isValid() && !index.isNull() ? index.toString() : QString();
        box = vbctl::findControl(m_form, handlerName.left(cut), indexText);
    } catch (const VbError&) {
        return false;
    }
    const bool text = forwarding::isTextBox(box);
    const bool date = qobject_cast<MaskEdBox*>(box) != nullptr;
    if (!text && !date) return false;
    try {
        if (event.compare(QLatin1String("GotFocus"), Qt::CaseInsensitive) == 0) {
            if (text)
                handler->GotFocus(box);
            else
                handler->GotFocusDateBox(m_form, forwarding::calendarButton(m_form));
            return true;
        }
        if (event.compare(QLatin1String("LostFocus"), Qt::CaseInsensitive) == 0) {
            if (text)
                handler->LostFocus(box);
            else
                handler->MedDateLostFocus(forwarding::calendarButton(m_form));
            return true;
        }
        if (event.compare(QLatin1String("Validate"), Qt::CaseInsensitive) == 0) {
            if (!text || args.isEmpty()) return false;
            bool cancel = args[0].toBool();
            callRequired(handler, u"Validate", {CallArg(static_cast<QObject*>(box)), byRef(cancel)});
            args[0] = cancel;
            return true;
        }
        if (!date || args.isEmpty()) return false;
        if (event.compare(QLatin1String("KeyDown"), Qt::CaseInsensitive) == 0) {
            qint16 code = static_cast<qint16>(args[0].toInt());
            handler->MedDateKeyDown(box, code);
            args[0] = code;
            return true;
        }
        if (event.compare(QLatin1String("KeyPress"), Qt::CaseInsensitive) == 0) {
            qint16 ascii = static_cast<qint16>(args[0].toInt());
            handler->MedDateKeyPress(box, ascii);
            args[0] = ascii;
            return true;
        }
    } catch (...) {
        forwarding::reportFailure(event.toLatin1().constData());
        return true;
    }
    return false;
}

QWidget* FieldForwarding::activeControl() const {
    if (QWidget* raising = vbctl::FieldRouter::instance().eventControl(m_form)) return raising;
    return vbctl::activeControl(m_form);
}

}  // namespace brindle::ledra
