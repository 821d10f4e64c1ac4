#pragma once
// A small form of the statement's kind for the library's shell tests: the
// members the field-event handler and the commands use by name
// (FormActivated, Formchanged, cmdGetDateMouseDown, TextBoxGetsDate,
// ztControls), the CALCULATE, Payees and Form 1099 menu entries, the status
// strip elStatus and boxes made by the text-box control library. Its boxes
// hand their events to the handler as a statement form does: key down, key
// press and change from the control's signals, got focus, lost focus and
// validate from the field router through the form's FieldEvent resolver.
#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/shell/FieldEventHandler.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace brindle::test {

class FixtureForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(bool cmdGetDateMouseDown READ cmdGetDateMouseDown WRITE setCmdGetDateMouseDown)
    Q_PROPERTY(QObject* TextBoxGetsDate READ TextBoxGetsDate WRITE setTextBoxGetsDate)
    Q_PROPERTY(QObject* ztControls READ ztControls)

public:
    // A form named `name` served by `handler` (owned by the form), which is
    // given the form and the host.
    FixtureForm(const QString& name, ledra::FieldEventHandler* handler, QObject* hub) {
        setObjectName(name);
        resize(900, 700);
        auto* bar = new QMenuBar(this);
        menus = new MenuModel(bar, this);
        MenuEntry* tools = menus->addMenu(nullptr, QStringLiteral("mnuTools"), QStringLiteral("&Tools"));
        menus->addCommand(tools, QStringLiteral("mnuToolsStrikeout"), QStringLiteral("Strikeout"));
        menus->addMenu(tools, QStringLiteral("mnuToolsInsertSymbol"), QStringLiteral("Insert Symbol"));
        menus->addCommand(tools, QStringLiteral("mnuToolsGenerate"), QStringLiteral("&Generate or Edit Addendum"));
        menus->addCommand(tools, QStringLiteral("mnu1099"), QStringLiteral("Form 1099"));
        menus->addArray(tools, QStringLiteral("mnuToolsSubMenu"), QString(), false);
        menus->addCommand(nullptr, QStringLiteral("mnuCalculate"), QStringLiteral("&CALCULATE"))->setEnabled(false);
        menus->addCommand(nullptr, QStringLiteral("mnuPayees"), QStringLiteral("&Payees"))->setEnabled(false);
        elStatus = new ElasticOne(this);
        elStatus->setObjectName(QStringLiteral("elStatus"));
        elStatus->setGeometry(0, 660, 900, 40);
        m_handler = handler;
        handler->setParent(this);
        handler->setMySubs(hub);
        handler->setMyForm(this);
    }

    ledra::FieldEventHandler* handler() const { return m_handler; }
    QObject* ztControls() const { return m_handler; }
    bool FormActivated() const { return m_activated; }
    void setFormActivated(bool v) { m_activated = v; }
    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) { m_changed = v; }
    bool cmdGetDateMouseDown() const { return m_mouseDown; }
    void setCmdGetDateMouseDown(bool v) { m_mouseDown = v; }
    QObject* TextBoxGetsDate() const { return m_getsDate; }
    void setTextBoxGetsDate(QObject* v) { m_getsDate = v; }

    // A box at the next row: a ztTextRight when `right`, else a ztText.
    ZtTextControlBase* addBox(bool right, const QString& name, int index, const QString& ztName, int boxStyle = 1,
                              const QString& maxLength = {}) {
        QWidget* w = zttext::createControl(QString::fromLatin1(right ? zttext::ztTextRightName : zttext::ztTextName),
                                           this, name);
        auto* box = qobject_cast<ZtTextControlBase*>(w);
        if (index >= 0) box->setProperty("Index", index);
        box->setBoxStyle(boxStyle);
        box->setztName(ztName);
        if (!maxLength.isEmpty()) box->setMaxLength(maxLength);
        box->setGeometry(10, 30 + 34 * m_rows++, 300, 28);
        QPointer<ZtTextControlBase> guard(box);
        connect(box, &ZtTextControlBase::KeyDown, this, [this, guard](qint16& code, qint16& shift) {
            if (guard) m_handler->KeyDown(guard, code, shift);
        });
        connect(box, &ZtTextControlBase::KeyPress, this, [this, guard](qint16& ascii) {
            if (guard) m_handler->KeyPress(guard, ascii);
        });
        connect(box, &ZtTextControlBase::Change, this, [this, guard] {
            if (guard) m_handler->ChangeEvent(guard);
        });
        return box;
    }

    // A masked date box with the calendar button cmdGetDate(0) beside it.
    MaskEdBox* addDateBox(const QString& name) {
        auto* box = new MaskEdBox(this);
        box->setObjectName(name);
        box->setGeometry(10, 30 + 34 * m_rows++, 200, 28);
        if (!calendar) {
            calendar = new QPushButton(QStringLiteral("Calendar"), this);
            calendar->setObjectName(QStringLiteral("cmdGetDate"));
            calendar->setProperty("Index", 0);
            calendar->setToolTip(QStringLiteral("Click for a calendar"));
            calendar->setVisible(false);
        }
        return box;
    }

    // The field router's events: got focus, lost focus and validate of the
    // form's boxes go to the handler.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
        const qsizetype cut = Handler.lastIndexOf(QLatin1Char('_'));
        const QString event = Handler.mid(cut + 1);
        QWidget* box = focusedBox(Handler.left(cut), Index);
        if (!box) return false;
        if (event == QLatin1String("GotFocus")) {
            if (qobject_cast<MaskEdBox*>(box))
                m_handler->GotFocusDateBox(this, calendar);
            else
                m_handler->GotFocus(box);
        } else if (event == QLatin1String("LostFocus")) {
            if (qobject_cast<MaskEdBox*>(box))
                m_handler->MedDateLostFocus(calendar);
            else
                m_handler->LostFocus(box);
        } else if (event == QLatin1String("Validate")) {
            if (qobject_cast<MaskEdBox*>(box)) return false;
            bool cancel = Args.value(0).toBool();
            validateCalls << box->objectName();
            CallArgs call{CallArg(QVariant::fromValue<QObject*>(box)), byRef(cancel)};
            callRequired(m_handler, u"Validate", call);
            Args[0] = cancel;
        } else if (event == QLatin1String("KeyPress") && qobject_cast<MaskEdBox*>(box)) {
            qint16 ascii = static_cast<qint16>(Args.value(0).toInt());
            m_handler->MedDateKeyPress(box, ascii);
            Args[0] = ascii;
        } else if (event == QLatin1String("KeyDown") && qobject_cast<MaskEdBox*>(box)) {
            qint16 code = static_cast<qint16>(Args.value(0).toInt());
            m_handler->MedDateKeyDown(box, code);
            Args[0] = code;
        } else {
            return false;
        }
        return true;
    }

    MenuModel* menus = nullptr;
    ElasticOne* elStatus = nullptr;
    QPushButton* calendar = nullptr;
    QStringList validateCalls;

private:
    QWidget* focusedBox(const QString& name, const QVariant& index) const {
        for (QWidget* w : findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            const QVariant own = w->property("Index");
            if (!index.isValid() || index.isNull() || (own.isValid() && own.toInt() == index.toInt())) return w;
        }
        return nullptr;
    }

    ledra::FieldEventHandler* m_handler = nullptr;
    bool m_activated = true;
    bool m_changed = false;
    bool m_mouseDown = false;
    QPointer<QObject> m_getsDate;
    int m_rows = 0;
};

}  // namespace brindle::test
