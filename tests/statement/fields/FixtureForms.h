#pragma once
// A small form of the statement's kind for the tests of the field framework
// members the field-event handler and the commands use by name
// (FormActivated, Formchanged, cmdGetDateMouseDown, TextBoxGetsDate,
// ztControls, ActiveControl), the CALCULATE, Payees and Tools menu entries,
// the status strip elStatus and boxes made by the text-box control library.
// Its boxes hand their events to the handler as a statement form does
// (FieldForwarding.h).
#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/fields/FieldEventHandler.h"
#include "statement/fields/FieldForwarding.h"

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
    Q_PROPERTY(QObject* ActiveControl READ ActiveControl)

public:
    // A form named `name` served by `handler` (owned by the form), which is
    // given the form and the host.
    FixtureForm(const QString& name, ledra::FieldEventHandler* handler, QObject* hub)
        : m_forwarding(this, [this] { return m_handler; }) {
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
        m_forwarding.forward(box);
        return box;
    }

    // A masked date box with the calendar button cmdGetDate(0) beside it.
    MaskEdBox* addDateBox(const QString& name) {
        auto* box = new MaskEdBox(this);
        box->setObjectName(name);
        box->setGeometry(10, 30 + 34 * m_rows++, 200, 28);
        m_forwarding.forward(box);
        if (!calendar) {
            calendar = new QPushButton(QStringLiteral("Calendar"), this);
            calendar->setObjectName(QStringLiteral("cmdGetDate"));
            calendar->setProperty("Index", 0);
            calendar->setToolTip(QStringLiteral("Click for a calendar"));
            calendar->setVisible(false);
        }
        return box;
    }

    // The field router's events of the form's boxes.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
        return m_forwarding.fieldEvent(Handler, Index, Args);
    }
    QObject* ActiveControl() const { return m_forwarding.activeControl(); }

    MenuModel* menus = nullptr;
    ElasticOne* elStatus = nullptr;
    QPushButton* calendar = nullptr;

private:
    ledra::FieldEventHandler* m_handler = nullptr;
    ledra::FieldForwarding m_forwarding;
    bool m_activated = true;
    bool m_changed = false;
    bool m_mouseDown = false;
    QPointer<QObject> m_getsDate;
    int m_rows = 0;
};

}  // namespace brindle::test
