#pragma once
// Forms and controls for the field-state tests: a check-box control as the
// form libraries provide it (ztCheckBox), a form that records the
// Formchanged flag, and helpers to place controls.
#include "support/TestEnv.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace brindle::test {

// The libraries' check-box control: the members the field-state code uses.
class ztCheckBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztCheckBox")
    Q_CLASSINFO("VbValueProperty", "Value")
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool Enabler READ Enabler WRITE setEnabler)
    Q_PROPERTY(QString EnablerGroup READ EnablerGroup WRITE setEnablerGroup)
    Q_PROPERTY(QString Group READ Group WRITE setGroup)

public:
    explicit ztCheckBox(QWidget* parent = nullptr) : QWidget(parent) {}
    int Value() const { return m_value; }
    void setValue(int v) { m_value = v; }
    bool Enabled() const { return m_enabled; }
    void setEnabledValue(bool v) { m_enabled = v; }
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool v) { m_tabStop = v; }
    qint32 BackColor() const { return m_back; }
    void setBackColor(qint32 v) { m_back = v; }
    bool Enabler() const { return m_enabler; }
    void setEnabler(bool v) { m_enabler = v; }
    QString EnablerGroup() const { return m_enablerGroup; }
    void setEnablerGroup(const QString& v) { m_enablerGroup = v; }
    QString Group() const { return m_group; }
    void setGroup(const QString& v) { m_group = v; }

private:
    int m_value = 0;
    bool m_enabled = true;
    bool m_tabStop = true;
    qint32 m_back = 0x12345;
    bool m_enabler = false;
    QString m_enablerGroup;
    QString m_group;
};

// A data-entry form with the Formchanged property the field code reads by
// name.
class TestForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)

public:
    explicit TestForm(const QString& name = QStringLiteral("frmTest")) { setObjectName(name); }
    bool Formchanged() const { return m_changed; }
    void setFormchanged(bool v) {
        m_changed = v;
        ++writes;
    }
    int writes = 0;

private:
    bool m_changed = false;
};

// A control of the given type placed on `parent` under `name`; with an
// index >= 0 it joins the control array of that name.
//   "ztText", "ztTextRight", "TextBox", "ComboBox", "CheckBox",
//   "OptionButton", "ztCheckBox", "Label", "Frame", "RichTextBox"
QWidget* place(const QString& type, QWidget* parent, const QString& name, int index = -1);

// The hub's field colour before every test of these suites.
inline constexpr int kYellow = 46202879;

// Resets the hub state the tests touch: MyYellow, the active form, OldVal,
// the file-changed flag and the application title (one per test).
void resetHub();

}  // namespace brindle::test
