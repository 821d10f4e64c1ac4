#pragma once
// What the tests of the statement forms' frame share: the shipped statement
// files in the test's program folder, a screen of a chosen size, forms
// prepared as the host prepares them, and a frmHud1 whose box of line 101
// can be told to refuse its value.
#include "StatementTestSupport.h"

#include "platform/controls/ActiveControl.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/controls/VbControls.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/screens/frmHud1.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/StatementForm.h"

#include <QApplication>

namespace brindle::test {

// frmHud1 with a validation of its right-aligned boxes: the box of line 101
// (index 0) refuses its value, or fails, while told to; and a TabOptions
// that can be made to fail.
class RefusingHud1 : public ledra::frmHud1 {
    Q_OBJECT
public:
    bool refuse = false;
    bool fail = false;
    bool failTabOptions = false;

    Q_INVOKABLE void ztTextRight_Validate(int Index, bool& Cancel) {
        if (Index != 0) return;
        if (fail) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("The amount cannot be read"));
        if (refuse) Cancel = true;
    }
    void TabOptions(QWidget* MyForm) override {
        if (failTabOptions) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("The tab cannot be shown"));
        ledra::frmHud1::TabOptions(MyForm);
    }
};

class TemplateTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        ASSERT_TRUE(installStatementFiles(hub->ProgDir()));
        screenWidth(1024);
        // The library's start-up, as the host runs it before it prepares
        // the first statement form.
        ledra::InitializeLibrary();
        scriptedUi().clear();
    }
    void TearDown() override {
        for (QPointer<QWidget>& form : ledra::Module1().forms)
            if (form) form->hide();
        StatementTest::TearDown();
    }

    // The library's form, made as the host obtains it.
    ledra::StatementForm* form(ledra::StatementFormId id) {
        return qobject_cast<ledra::StatementForm*>(ledra::statementForm(id));
    }
    // Puts a form of a test class in the library's place for frmHud1.
    RefusingHud1* refusingHud1() {
        auto* f = new RefusingHud1();
        ledra::Module1().forms[static_cast<size_t>(ledra::StatementFormId::Hud1)] = f;
        hub->FormSizer(f, nullptr, true);
        return f;
    }
    // The form prepared as the host's switch prepares it: active, opened
    // on `tab` (0: none chosen), and the host's tab cleared afterwards.
    ledra::StatementForm* prepared(ledra::StatementForm* f, int tab = 0) {
        // Known to the host by its name, as the host's switch registers it.
        const QString name = f->objectName();
        if (const CollItem* known = hub->MyForms()->Find(name)) {
            const auto data = known->as<FormData>();
            if (data && data->Form != f) data->Form = f;
        } else {
            hub->AddToMyForms(name, ledra::statementFormTag(f->id()), f, true, QString());
        }
        hub->setSelectedTab(tab);
        hub->setPubActiveForm(f);
        f->Preprocess();
        hub->setSelectedTab(0);
        return f;
    }
    ledra::StatementForm* prepared(ledra::StatementFormId id, int tab = 0) { return prepared(form(id), tab); }
    // The form on screen and active, as the user sees it.
    void showActive(QWidget* f) {
        f->show();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
    }
    // The pictures of the form that show.
    static QList<int> shownPictures(ledra::StatementForm* f) {
        QList<int> out;
        for (int n : f->pictures())
            if (f->picOptions(n)->isVisibleTo(f)) out << n;
        return out;
    }
    // A screen of that size and resolution.
    static void screenOf(int width, int height, double dpi = 96.0) {
        screen::setSource([=] { return screen::ScreenFacts{width, height, dpi, dpi}; });
    }
};

}  // namespace brindle::test
