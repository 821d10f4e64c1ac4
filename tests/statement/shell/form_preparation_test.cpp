// A statement form's preparation, first activation and resizing.
#include "TemplateTestSupport.h"

#include "host/commands/ProgramEnd.h"
#include "host/data/Records.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/shell/FormPreparation.h"

#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class StatementPreparation : public test::TemplateTest {};

// Chosen without a tab, a form whose pictures start past picture 0 opens
// on its own first picture.
TEST_F(StatementPreparation, AFormChosenWithoutATabOpensOnItsFirstPicture) {
    StatementForm* p2 = prepared(StatementFormId::Hud1P2);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(p2->StartPic(), 5);
    EXPECT_EQ(p2->CurrentPic(), 5);
    EXPECT_EQ(p2->tabStrip()->SelectedIndex(), 6);
    EXPECT_EQ(shownPictures(p2), QList<int>{5});
    EXPECT_EQ(hub->filled, QStringList{"frmHud1P2"});
    EXPECT_FALSE(p2->FormActivated());
    EXPECT_TRUE(p2->BeenHere());
    // Each preparation gives the form a new field-event handler.
    QPointer<QObject> first = p2->ztControls();
    prepared(p2, 7);
    EXPECT_NE(p2->ztControls(), first.data());
    EXPECT_EQ(objectOf(getRequired(p2->ztControls(), u"MyForm")), p2);
    EXPECT_EQ(shownPictures(p2), QList<int>{6});
}

TEST_F(StatementPreparation, AtPrintTimeTheFormOnScreenKeepsWhatItShows) {
    StatementForm* hud1 = prepared(StatementFormId::Hud1, 2);
    hud1->setFormActivated(true);
    hub->filled.clear();
    bool printTime = true;
    hud1->Preprocess(printTime);
    EXPECT_TRUE(hub->filled.isEmpty());
    EXPECT_TRUE(hud1->FormActivated());
    EXPECT_EQ(hud1->tabStrip()->SelectedIndex(), 2);
    EXPECT_EQ(shownPictures(hud1), QList<int>{1});

    // Another form is filled for printing, without tab work.
    StatementForm* hud1b = form(StatementFormId::Hud1B);
    hud1b->setFormActivated(true);
    hud1b->Preprocess(printTime);
    EXPECT_EQ(hub->filled, QStringList{"frmHud1B"});
    EXPECT_FALSE(hud1b->FormActivated());
    EXPECT_EQ(hud1b->tabStrip()->SelectedIndex(), 1);
    EXPECT_TRUE(hub->switches.isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(StatementPreparation, TheWindowGoesToTheCornerOnceItIsActiveAndNotMaximised) {
    StatementForm* f = prepared(StatementFormId::Hud1);
    StatementForm* other = prepared(StatementFormId::Hud1B);
    // The forms are pages of one window: the window is what moves.
    auto resize = [](StatementForm* w, bool activated, Qt::WindowState state, QPoint at) {
        QWidget* window = w->window();
        w->setFormActivated(activated);
        window->move(at);
        window->setWindowState(state);
        ResizeStatementForm(w);
        return window->pos();
    };
    // Not yet activated: nothing moves.
    EXPECT_EQ(resize(f, false, Qt::WindowNoState, QPoint(40, 30)), QPoint(40, 30));
    // The first resize once active goes to the corner; later ones stay put.
    EXPECT_EQ(resize(f, true, Qt::WindowNoState, QPoint(40, 30)), QPoint(0, 0));
    EXPECT_EQ(resize(f, true, Qt::WindowNoState, QPoint(50, 60)), QPoint(50, 60));
    // Maximised, the move waits until the window is restored; the memory
    // is the six forms' together.
    resize(other, false, Qt::WindowNoState, QPoint(10, 10));
    EXPECT_EQ(resize(f, true, Qt::WindowMaximized, QPoint(70, 80)), QPoint(70, 80));
    EXPECT_TRUE(Module1().MoveToCornerPending);
    EXPECT_EQ(resize(f, true, Qt::WindowNoState, QPoint(70, 80)), QPoint(0, 0));
    EXPECT_FALSE(Module1().MoveToCornerPending);
}

TEST_F(StatementPreparation, TheTipsShowAtTheFirstActivationOnlyWhenWanted) {
    for (const char* setting : {"1", "0"}) {
        SaveSetting(hub->MyAppTitle(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                    QString::fromLatin1(setting));
        hub->setTipStart(true);
        modal.shown.clear();
        StatementForm* hud1 = prepared(StatementFormId::Hud1);
        hud1->Form_Activate();
        StatementForm* hud1b = prepared(StatementFormId::Hud1B);
        hud1b->Form_Activate();
        hud1->Form_Activate();
        EXPECT_TRUE(hud1->FormActivated());
        EXPECT_FALSE(hub->TipStart());
        EXPECT_EQ(modal.shown, setting[0] == '1' ? QStringList{"frmTip"} : QStringList()) << setting;
        // The focus-wrap boxes left the tab order.
        EXPECT_FALSE(hud1->txtFrontUp()->property("TabStop").toBool());
        EXPECT_EQ(hud1->txtBackDown()->focusPolicy(), Qt::ClickFocus);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    dropSettings(QStringLiteral("Options"));
}

TEST_F(StatementPreparation, SettingFormchangedTellsTheHostEveryTime) {
    StatementForm* f = prepared(StatementFormId::Hud1P2C);
    f->setFormchanged(true);
    f->setFormchanged(true);
    EXPECT_EQ(hub->formChangedEvents, 2);
    f->setFormchanged(false);
    EXPECT_EQ(hub->formChangedEvents, 2);
    EXPECT_FALSE(getRequired(f, u"Formchanged").toBool());
    // The Save button follows the host's changed flag.
    hub->setFileChanged(true);
    f->FileChanged();
    EXPECT_TRUE(f->toolbar()->button(QStringLiteral("Save"))->Enabled());
    hub->setFileChanged(false);
    f->FileChanged();
    EXPECT_FALSE(f->toolbar()->button(QStringLiteral("Save"))->Enabled());
    // The five buttons the load hides, and the constant members.
    for (const char* key : {"Copy", "Cut", "Paste", "Properties", "Small Caps"})
        EXPECT_FALSE(f->toolbar()->button(QString::fromLatin1(key))->Visible()) << key;
    EXPECT_TRUE(f->toolbar()->button(QStringLiteral("Print"))->Visible());
    letRequired(f, u"GeneratesAddendum", true);
    EXPECT_FALSE(getRequired(f, u"GeneratesAddendum").toBool());
    EXPECT_EQ(getRequired(f, u"TabStripRows").toInt(), 2);
    EXPECT_EQ(objectOf(getRequired(f, u"PrinterForm")), nullptr);
    EXPECT_EQ(objectOf(getRequired(f, u"StrikeOutForm")), nullptr);
}

// Closing the window while the box in use refuses its value: the window
// stays and nothing is asked. The program's close guard serves the
// program's hub while its event loop runs.
TEST_F(StatementPreparation, AClosedWindowStaysWhileItsBoxRefuses) {
    FormSubs& program = MyFormSubs();
    test::RefusingHud1* hud1 = refusingHud1();
    prepared(hud1, 2);
    auto data = std::make_shared<FormData>();
    data->Name = hud1->objectName();
    data->Form = hud1;
    program.MyForms()->Add(data, hud1->objectName());
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    const bool changed = program.FileChanged();
    program.setFileChanged(true);

    showActive(hud1);
    QWidget* l101 = vbctl::findControl(hud1, QStringLiteral("ztTextRight"), QStringLiteral("0"));
    l101->setFocus();
    QApplication::processEvents();
    hud1->refuse = true;
    scriptedUi().clear();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        hud1->windowHandle()->close();
        loop.quit();
    });
    loop.exec();

    EXPECT_TRUE(hud1->isVisible());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_EQ(ends, 0);
    program.MyForms()->Remove(hud1->objectName());
    program.setFileChanged(changed);
    setEndProgramHandler({});
}

}  // namespace
}  // namespace brindle::ledra
