// The statement's print window holds each print to the settings it is
// given: File > Print of the HUD-1, a print with settings A from the
// preview's Print…, then one with settings B, and B's pages come out as a
// first print with B's settings in a window of its own.
#include "FilePrintFixture.h"
#include "PrintTestSupport.h"

#include "host/commands/CommandWindows.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintPreview.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/shell/StatementMenus.h"
#include "support/OutputSupport.h"

#include <QAction>
#include <QApplication>

namespace brindle::test {
namespace {

using ledra::frmPrintDisplay;

// What a print of the window is given: the draft stamp (the window's
// Toggle Print Draft) and the print dialog's copies and pages (0 to 0: all).
struct StatementPrintSettings {
    bool draft;
    int copies;
    int fromPage, toPage;
};

struct StatementHoldCase {
    const char* name;
    StatementPrintSettings a, b;
};

std::ostream& operator<<(std::ostream& out, const StatementHoldCase& c) { return out << c.name; }

class StatementPrintSettingsHold : public StatementFilePrint,
                                   public ::testing::WithParamInterface<StatementHoldCase> {
protected:
    void SetUp() override {
        StatementFilePrint::SetUp();
        hub->setOpenFile(QStringLiteral("/home/agent/closings/Harbor Point.hud"));
        statement = prepared(ledra::StatementFormId::Hud1);
        showActive(statement);
        scriptedUi().clear();
    }

    // File > Print of the statement; in its window one print for each of
    // `settings` in turn: what each came out as.
    std::vector<QStringList> printsInOneWindow(const std::vector<StatementPrintSettings>& settings) {
        std::vector<QStringList> out;
        ModalRecorder shower([&](QObject* w) {
            auto* window = qobject_cast<frmPrintDisplay*>(w);
            ASSERT_TRUE(window);
            window->show();
            QApplication::processEvents();
            for (const StatementPrintSettings& s : settings) {
                MenuEntry* draft = window->menus()->find(QStringLiteral("mnuTogglePrintDraft"));
                if (draft->Checked() != s.draft) draft->action()->trigger();
                PrintDialogAnswer answer;
                answer.accepted = true;
                answer.printerName = QStringLiteral("Office Laser");
                answer.copies = s.copies;
                answer.fromPage = s.fromPage;
                answer.toPage = s.toPage;
                scriptedUi().queuePrint(answer);
                const std::size_t before = printers.output.documents.size();
                window->preview()->printAction()->trigger();
                out.push_back(printedAsPdf(printers.output, before));
            }
            window->close();
        });
        ledra::RunMenuCommand(statement, statement->menus()->find(QStringLiteral("mnuFilePrint")));
        EXPECT_EQ(shower.shown, QStringList{QStringLiteral("frmPrintDisplay")});
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << shownBoxes();
        return out;
    }

    FakePrinters printers;
    ledra::StatementForm* statement = nullptr;
};

TEST_P(StatementPrintSettingsHold, APrintComesOutAsAFirstPrintWithItsOwnSettings) {
    const StatementHoldCase& c = GetParam();
    const std::vector<QStringList> fresh = printsInOneWindow({c.b});
    const std::vector<QStringList> both = printsInOneWindow({c.a, c.b});
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    ASSERT_FALSE(fresh[0].isEmpty());
    // The two settings print differently, or the case would show nothing.
    EXPECT_NE(both[0], fresh[0]);
    EXPECT_EQ(both[1], fresh[0]);
}

// Settings: draft, copies, from page, to page.
const StatementHoldCase kStatementHoldCases[] = {
    {"DraftThenFinal", {true, 1, 0, 0}, {false, 1, 0, 0}},
    {"FinalThenDraft", {false, 1, 0, 0}, {true, 1, 0, 0}},
    {"ThreeCopiesThenOne", {false, 3, 0, 0}, {false, 1, 0, 0}},
    {"SecondPageAloneThenEveryPage", {false, 1, 2, 2}, {false, 1, 0, 0}},
    {"DraftFirstPageTwiceThenFinalSecondPage", {true, 2, 1, 1}, {false, 1, 2, 2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementPrintSettingsHold, ::testing::ValuesIn(kStatementHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brindle::test
