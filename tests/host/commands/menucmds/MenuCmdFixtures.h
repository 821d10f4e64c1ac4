#pragma once
// Windows for the menu-command tests: a data-entry form with the Tools and
// Format menus and one field of each kind, stand-ins for the windows the
// commands open (recorded when shown modally), and a fixture that makes the
// form the active one on the program's hub.
#include "host/hub/FormSubs.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/RichTextBox.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace brindle::menucmdtest {

// What the stand-ins did, in order.
QStringList& events();

// A window opened by a command: Preprocess and its other members are noted.
class StandInWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode MEMBER editorMode)
    Q_PROPERTY(int ListCount MEMBER listCount)
    Q_PROPERTY(QObject* CurrentForm MEMBER currentForm)
    Q_PROPERTY(int ActiveControlSelStart MEMBER activeControlSelStart)

public:
    explicit StandInWindow(const QString& name) { setObjectName(name); }
    Q_INVOKABLE void Preprocess() { events() << objectName() + ".Preprocess"; }
    // The clause library shows itself and says whether a clause went in.
    Q_INVOKABLE bool TextWasInserted() {
        events() << objectName() + ".TextWasInserted(" + QString::number(activeControlSelStart) + ")";
        if (whileShown) whileShown();
        return inserts;
    }

    bool editorMode = true;
    int listCount = 0;
    QObject* currentForm = nullptr;
    int activeControlSelStart = -1;
    bool inserts = false;
    std::function<void()> whileShown;
};

// A data-entry form with the menus the commands shape and fields of each
// kind. Its txt field refuses "bad" when validated.
class MenuForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER formActivated)
    Q_PROPERTY(bool Formchanged MEMBER formchanged)

public:
    explicit MenuForm(const QString& name = QStringLiteral("frmCmd"));

    Q_INVOKABLE void txt_Validate(bool& Cancel) {
        events() << QStringLiteral("txt_Validate");
        Cancel = txt->text() == QLatin1String("bad");
    }
    // Gives the field the focus (the form is the active window).
    void focus(QWidget* field);
    MenuEntry* entry(const char* name) const { return model->find(QString::fromLatin1(name)); }

    bool formActivated = true;
    bool formchanged = false;
    MenuModel* model = nullptr;
    QLineEdit* txt = nullptr;
    QWidget* zt = nullptr;
    QCheckBox* chk = nullptr;
    QComboBox* cmb = nullptr;
    RichTextBox* rtf = nullptr;
};

// A contract form: it tells whether it generates an addendum and which
// strike-out editor and print window it has.
class ContractForm : public MenuForm {
    Q_OBJECT
    Q_PROPERTY(bool GeneratesAddendum MEMBER generatesAddendum)
    Q_PROPERTY(QObject* StrikeOutForm READ StrikeOutForm)
    Q_PROPERTY(QObject* PrinterForm MEMBER printerForm)

public:
    using MenuForm::MenuForm;
    QObject* StrikeOutForm() const {
        if (strikeOutFails) raiseVb(7, QStringLiteral("Out of memory"));
        return strikeOut;
    }

    bool generatesAddendum = true;
    QObject* strikeOut = nullptr;
    bool strikeOutFails = false;
    QObject* printerForm = nullptr;
};

// The program's hub with `form` active; modal windows are recorded, not
// shown; the window makers of the tests removed afterwards.
class CommandTest : public test::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QList<UiCall> boxes() const { return test::scriptedUi().boxes(); }

    FormSubs& hub = MyFormSubs();
    ContractForm form;
    QStringList madeWindows;
};

}  // namespace brindle::menucmdtest
