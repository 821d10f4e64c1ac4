#include "StatesFixtures.h"

#include "controls/ztTextControl.h"
#include "host/hub/FormSubs.h"
#include "host/fields/RichTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace brindle::test {

QWidget* place(const QString& type, QWidget* parent, const QString& name, int index) {
    QWidget* w = nullptr;
    if (type == u"ztText")
        w = zttext::createControl(QString::fromLatin1(zttext::ztTextName), parent, name);
    else if (type == u"ztTextRight")
        w = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), parent, name);
    else if (type == u"TextBox")
        w = new QLineEdit(parent);
    else if (type == u"ComboBox") {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        w = c;
    } else if (type == u"CheckBox")
        w = new QCheckBox(parent);
    else if (type == u"OptionButton")
        w = new QRadioButton(parent);
    else if (type == u"ztCheckBox")
        w = new ztCheckBox(parent);
    else if (type == u"Label")
        w = new QLabel(parent);
    else if (type == u"Frame")
        w = new QGroupBox(parent);
    else if (type == u"RichTextBox")
        w = new RichTextBox(parent);
    w->setObjectName(name);
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

void resetHub() {
    FormSubs& hub = MyFormSubs();
    hub.setMyYellow(kYellow);
    hub.setPubActiveForm(nullptr);
    hub.setOldVal(QString());
    hub.setFileChanged(false);
    // A title of its own per test, so saved settings never leak between tests.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    hub.setMyAppTitle(QStringLiteral("States ") + QString::fromLatin1(info ? info->name() : "none"));
    hub.PreProcessedForms()->Clear();
}

}  // namespace brindle::test

#include "moc_StatesFixtures.cpp"
