// The one registry of windows made by name: makers and living windows in any
// letter case, the program's own windows kept for the run in MyForms and
// made again once unloaded, the caller's box for a name nothing serves, and
// the showing of a window that has no Show member of its own.
#include "DevToolsFixtures.h"

#include "host/data/Records.h"
#include "host/commands/CommandWindows.h"

#include <QDialog>
#include <QTimer>

using namespace brindle;
using namespace brindle::test;

namespace {

class WindowRegistryTest : public DevToolsTest {
protected:
    void TearDown() override {
        commandwindows::setWindowMaker(QStringLiteral("frmOwnPF"), {});
        hub.MyForms()->Clear();
        hub.setInForms(nullptr);
        DevToolsTest::TearDown();
    }
};

TEST_F(WindowRegistryTest, AMakerIsFoundInAnyLetterCaseAndItsWindowGoesWithTheHolder) {
    int made = 0;
    commandwindows::setWindowMaker(QStringLiteral("FrmLotWright"), [&] {
        ++made;
        return std::make_unique<FakeLotwright>(QStringLiteral("Lot 9"));
    });
    for (const char* asked : {"frmLotwright", "FRMLOTWRIGHT", "frmlotwright"}) {
        SCOPED_TRACE(asked);
        QPointer<QObject> window;
        {
            const commandwindows::NamedWindow found = commandwindows::findWindow(QString::fromLatin1(asked));
            ASSERT_TRUE(found);
            EXPECT_TRUE(found.owned());
            window = found.get();
        }
        EXPECT_TRUE(window.isNull()) << "a window made for the request goes with its holder";
    }
    EXPECT_EQ(made, 3);

    // Through the user's path: the bridge asks in its own spelling.
    DataForm form("frmDealPF");
    QLineEdit* legal = form.addText("txtLegal", "Lot 1");
    hub.Lotwright(legal, "Orange");
    EXPECT_EQ(legal->text(), "Lot 9");
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(WindowRegistryTest, ALivingWindowClosedIsHandedOutAgainUntilItIsGone) {
    auto* farRes = new FakePrintWindow("frmPrintFarRes");
    commandwindows::setLivingWindow(QStringLiteral("FRMPRINTFARRES"), farRes);
    farRes->show();
    farRes->close();
    ASSERT_FALSE(farRes->isVisible());
    {
        const commandwindows::NamedWindow found = commandwindows::findWindow(QStringLiteral("frmPrintFarRes"));
        EXPECT_EQ(found.get(), farRes);
        EXPECT_FALSE(found.owned());
    }
    EXPECT_EQ(commandwindows::findWindow(QStringLiteral("frmprintfarres")).get(), farRes) << "lent, not deleted";
    delete farRes;
    EXPECT_FALSE(commandwindows::findWindow(QStringLiteral("frmPrintFarRes")));
}

TEST_F(WindowRegistryTest, TheProgramsOwnWindowStaysFindableHiddenAndIsMadeAgainOnceUnloaded) {
    auto inventory = std::make_shared<Collection>();
    auto record = std::make_shared<DataItem>();
    record->DataType = QStringLiteral("frmOwnPF");
    record->DataIndex = QStringLiteral("Own form");
    inventory->Add(record);
    hub.setInForms(inventory);
    hub.setMainAppVersion(QStringLiteral("Version 3.1.0"));
    int made = 0;
    commandwindows::setWindowMaker(QStringLiteral("frmOwnPF"), [&] {
        ++made;
        return std::make_unique<PlainForm>(QStringLiteral("frmOwnPF"));
    });

    // Made for the run and kept in MyForms as the program's own.
    QPointer<QWidget> first = hub.FormFromString(QStringLiteral("FRMOWNPF"));
    ASSERT_TRUE(first);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(hub.MyForms()->Count(), 1);
    const auto data = hub.MyForms()->At(1).as<FormData>();
    EXPECT_EQ(data->Name, "frmOwnPF");
    EXPECT_EQ(data->UserFormName, "Own form");
    EXPECT_FALSE(data->aDLL);
    EXPECT_EQ(hub.ModuleVersion(), "Version 3.1.0");

    // Hidden, it is still the one handed out, by the registry too.
    first->show();
    first->hide();
    EXPECT_EQ(hub.FormFromString(QStringLiteral("frmOwnPF")), first.data());
    {
        const commandwindows::NamedWindow found = commandwindows::findWindow(QStringLiteral("frmownpf"));
        EXPECT_EQ(found.get(), first.data());
        EXPECT_FALSE(found.owned());
    }
    EXPECT_TRUE(first);
    EXPECT_EQ(made, 1);

    // Unloaded: the next request makes it again, in the same entry.
    delete first.data();
    QWidget* second = hub.FormFromString(QStringLiteral("frmOwnPF"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(hub.MyForms()->Count(), 1);
    EXPECT_EQ(data->Form.data(), second);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());

    // Without its maker an unloaded window is reported, not silently lost.
    commandwindows::setWindowMaker(QStringLiteral("frmOwnPF"), {});
    delete second;
    EXPECT_EQ(hub.FormFromString(QStringLiteral("frmOwnPF")), nullptr);
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error: Form not Installed");
    EXPECT_TRUE(boxes[0].prompt.startsWith("Form [frmOwnPF] not included in this package"));
    EXPECT_TRUE(boxes[0].prompt.endsWith("Error: 429 ActiveX component can't create object Line: 1"));
}

TEST_F(WindowRegistryTest, AMissingNameGivesTheCallersFailureBox) {
    // The program's own builders are registered with every hub: out of the way.
    commandwindows::setWindowMaker(QStringLiteral("frmLotwright"), {});
    commandwindows::setWindowMaker(QStringLiteral("dlgNames"), {});
    commandwindows::setWindowMaker(QStringLiteral("frmLotwrightOld"), [] {
        return std::make_unique<FakeLotwright>(QStringLiteral("Lot 9"));
    });
    EXPECT_FALSE(commandwindows::findWindow(QStringLiteral("frmLotwright")));

    DataForm form("frmDealPF");
    QLineEdit* legal = form.addText("txtLegal", "Lot 1");
    hub.Lotwright(legal, "Orange");
    EXPECT_EQ(legal->text(), "Lot 1");
    auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].prompt,
              "Error Lotwright, Line 1\r\n\r\nActiveX component can't create object Error Number:  429");

    // The names bridge has no box of its own: nothing happens.
    scriptedUi().clear();
    QLineEdit* full = form.addText("txtCOMBuyerName", "Ann");
    hub.NameBuilder(legal, legal, full, "Buyers");
    EXPECT_EQ(full->text(), "Ann");
    EXPECT_TRUE(scriptedUi().calls().isEmpty());
    commandwindows::setWindowMaker(QStringLiteral("frmLotwrightOld"), {});
}

// A plain dialog that accepts itself as soon as it is shown.
class SelfClosingDialog : public QDialog {
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

TEST_F(WindowRegistryTest, AWindowWithoutAShowMemberOfItsOwnIsShownAsQtShowsIt) {
    // Qt's show() takes no argument and is not VB's Show(modal).
    SelfClosingDialog dialog;
    commandwindows::showModal(&dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    PlainForm window("frmPlain");
    commandwindows::showModeless(&window);
    EXPECT_TRUE(window.isVisible());
    window.hide();

    FakePrintWindow own("frmPrintOwn");
    commandwindows::showModeless(&own);
    commandwindows::showModal(&own);
    EXPECT_EQ(devLog(), (QStringList{"frmPrintOwn.Show(0)", "frmPrintOwn.Show(1)"}));
    EXPECT_FALSE(own.isVisible());
}

}  // namespace
