// The HUD-1A cash adjustment window: what it shows, the amounts it takes,
// Save and Cancel.
#include "statement/screens/frmCash.h"

#include "calc/CalcTestSupport.h"
#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/calc/clsHud.h"
#include "statement/entry/LibraryWindows.h"
#include "statement/fields/FieldAccess.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class StatementCashWindow : public test::StatementCashTest {
protected:
    static QString text(QWidget* box) { return vbctl::valueText(box); }
    // Types a new amount into a box and leaves it, as the field router runs
    // the box's events; True when the box refused it.
    static bool enter(frmCash& window, QWidget* box, const char* typed) {
        const bool is1601 = box == window.ztL1601Display;
        is1601 ? window.ztL1601Display_GotFocus() : window.ztL1604Display_GotFocus();
        vbctl::setText(box, QString::fromUtf8(typed));
        bool cancel = false;
        is1601 ? window.ztL1601Display_Validate(cancel) : window.ztL1604Display_Validate(cancel);
        return cancel;
    }
};

TEST_F(StatementCashWindow, ItOpensOnTheNetCash) {
    const struct {
        const char *price, *deposit;
        const char *l1601, *l1604, *net, *caption;
        qint32 colour;
    } cases[] = {
        {"1,000.00", "", "1,000.00", "", "1,000.00", "Net Cash Due FROM Borrower", 255},
        {"", "250.00", "", "250.00", "250.00", "Net Cash Due TO Borrower", 0},
        {"", "", "", "", ".00", "Net Cash Due TO Borrower", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net);
        line303(c.price, c.deposit);
        frmCash window;
        EXPECT_EQ(window.windowTitle(), "Adjust Cash To/From Borrower");
        EXPECT_EQ(window.OKButton->text(), "Save");
        EXPECT_EQ(text(window.ztL1601Display), c.l1601);
        EXPECT_EQ(text(window.ztL1604Display), c.l1604);
        EXPECT_EQ(text(window.ztL303), c.net);
        EXPECT_EQ(window.lblNetCash->text(), c.caption);
        EXPECT_EQ(getRequired(window.ztL303, u"ForeColor").toInt(), c.colour);
        EXPECT_EQ(window.lblNetCash->palette().color(QPalette::WindowText), c.colour ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_TRUE(getRequired(window.ztL303, u"Locked").toBool());
        // The window's field-event handler knows its boxes by field name.
        EXPECT_EQ(ZtControlObject(QStringLiteral("L1604Display"), &window), window.ztL1604Display);
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StatementCashWindow, AnAmountMakesTheOtherAndANegativeOneIsRefused) {
    line303("1,000.00", "");
    frmCash window;
    EXPECT_FALSE(enter(window, window.ztL1601Display, "1500"));
    EXPECT_EQ(text(window.ztL1601Display), "1,500.00");
    EXPECT_EQ(text(window.ztL1604Display), "500.00");
    EXPECT_FALSE(enter(window, window.ztL1604Display, "200"));
    EXPECT_EQ(text(window.ztL1601Display), "1,200.00");

    EXPECT_TRUE(enter(window, window.ztL1601Display, "800"));
    EXPECT_EQ(window.elStatus->Caption(), "Neither amount can be negative.");
    EXPECT_EQ(text(window.ztL1604Display), "200.00");
    EXPECT_EQ(window.model().Amount1601(), "1,200.00");
    // A value the host's number format refuses keeps the focus too.
    EXPECT_TRUE(enter(window, window.ztL1601Display, "1.2.3"));
    EXPECT_EQ(window.model().Amount1601(), "1,200.00");

    // Typing marks nothing changed.
    EXPECT_FALSE(hub->FileChanged());

    // The minus key never reaches the box.
    vbctl::setText(window.ztL1604Display, QString());
    auto* box = qobject_cast<ZtTextControlBase*>(window.ztL1604Display);
    ASSERT_NE(box, nullptr);
    window.show();
    QTest::keyClicks(box->txtTextBox(), QStringLiteral("-12"));
    EXPECT_EQ(text(window.ztL1604Display), "12");
    EXPECT_TRUE(window.FormActivated());
    EXPECT_FALSE(hub->FileChanged());

    window.cmdReset->click();
    EXPECT_EQ(text(window.ztL1601Display), "1,000.00");
    EXPECT_EQ(text(window.ztL1604Display), "");
}

TEST_F(StatementCashWindow, SaveKeepsTheSplitAndCancelKeepsNothing) {
    line303("1,000.00", "");
    const QString before = stored(QStringLiteral("frmHud1ztTextData"));
    {
        frmCash window;
        enter(window, window.ztL1604Display, "200");
        window.CancelButton->click();
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_EQ(stored(QStringLiteral("frmHud1ztTextData")), before);
    EXPECT_FALSE(hub->FileChanged());
    {
        frmCash window;
        EXPECT_EQ(text(window.ztL1604Display), "");
        enter(window, window.ztL1604Display, "200");
        window.OKButton->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    frmCash reopened;
    EXPECT_EQ(text(reopened.ztL1601Display), "1,200.00");
    EXPECT_EQ(text(reopened.ztL1604Display), "200.00");

    // A store that cannot be read: nothing written, the window stays.
    const QString unreadable = test::separatorText("DataString^Name^#x^dup^#y^DUP^#");
    storeField(QStringLiteral("ztTextData"), unreadable);
    frmCash window;
    scriptedUi().clear();
    window.OKButton->click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("frmHud1ztTextData")), unreadable);
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
}

TEST_F(StatementCashWindow, TheHostsCommandsMakeItByName) {
    line303("", "250.00");
    RegisterLibraryWindows();
    commandwindows::NamedWindow window = commandwindows::makeWindow(QStringLiteral("frmCash"));
    auto* cash = qobject_cast<frmCash*>(window.get());
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(window.owned());
    EXPECT_EQ(text(cash->ztL1604Display), "250.00");
}

}  // namespace
}  // namespace brindle::ledra
