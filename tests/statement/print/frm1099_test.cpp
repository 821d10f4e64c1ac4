// The seller's 1099-S: positions shifted by the alignment settings, the
// fitted property, the Courier look-up, the field texts as stored, and the
// window: its load stores and draws nothing, its showing draws once, each
// change redraws, typing marks nothing changed, the settings persist, and
// Tools > Form 1099 through to the printer.
#include "PrintedStatement.h"
#include "controls/ZtTextControlBase.h"

#include "platform/controls/BoxKind.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/printdoc/Printer.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/print/Form1099Print.h"
#include "statement/print/frm1099.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/StatementMenus.h"
#include "support/KindInputs.h"
#include "support/OutputSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

class Form1099 : public test::PrintedStatement {
protected:
    void SetUp() override {
        PrintedStatement::SetUp();
        for (const char* section : {"Preferences", "HudPreferences"}) {
            try {
                PerUserSettings::instance().DeleteSection(AppTitle(), QString::fromLatin1(section));
            } catch (...) {
                // Nothing stored yet.
            }
        }
    }
    void TearDown() override {
        Printer::setProcessFontList(std::nullopt);
        PrintedStatement::TearDown();
    }
    void openFull() { ASSERT_NE(openStatement(fullFixture()), nullptr); }
    // The 1099 drawn on `vp` with these entries.
    void draw(const Form1099Entries& entries) {
        Form1099Print drawing(&vp);
        drawing.GetCourierFont();
        drawing.SetUpPage();
        drawing.DrawForm1(entries);
    }
    // How often the text is printed on the window's page.
    static int runsOfIn(const frm1099& window, const QString& text) {
        int count = 0;
        for (const printdoc::DisplayItem& item : window.Vp()->document().pages.front().items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text == text) ++count;
        return count;
    }
    QString setting(const char* section, const char* key) const {
        return GetSetting(AppTitle(), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("-"));
    }
};

// The filer's name at (0.625 + a/16, 0.7 + (b - 1)/16) inches, the
// services mark at (9350 + 90a, 4100 + 90(b - 1)) twips.
TEST_F(Form1099, PositionsFollowTheAlignmentSettings) {
    openFull();
    const int cases[][2] = {{0, 0}, {0, 1}, {-4, -4}, {8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        SCOPED_TRACE(c[1]);
        Form1099Entries e;
        e.leftAdjust = c[0];
        e.topAdjust = c[1];
        e.services = true;
        draw(e);
        ASSERT_EQ(vp.PageCount(), 1);
        EXPECT_EQ(page(1).paperSize, printdoc::PaperLetter);
        const printdoc::TextRun filer = runOf(QStringLiteral("Brindle Title & Escrow, Inc."), 1);
        EXPECT_NEAR(filer.pos.x(), (0.625 + c[0] / 16.0) * 1440, 0.05);
        EXPECT_NEAR(filer.pos.y(), (0.7 + (c[1] - 1) / 16.0) * 1440, 0.05);
        const std::vector<printdoc::TextRun> marks = runsOf(QStringLiteral("X"), 1);
        ASSERT_EQ(marks.size(), 3u);
        EXPECT_NEAR(marks[0].pos.x(), 9350 + 90 * c[0], 0.05);
        EXPECT_NEAR(marks[0].pos.y(), 4100 + 90 * (c[1] - 1), 0.05);
        EXPECT_EQ(marks[0].font.size, 14);
        // The void marks of the two lower forms, 5270 twips apart.
        EXPECT_NEAR(marks[2].pos.y() - marks[1].pos.y(), 5270, 0.05);
    }
}

// Texts as stored: an address of "0.00" leaves its line empty and the next
// in place, leading blanks stay, "0.00" of line 101 prints, a tax of ".00"
// does not, and the date of closing prints as M/d/yyyy.
TEST_F(Form1099, FieldsPrintAsStored) {
    openFull();
    bool written = false;
    SetFieldValue(QStringLiteral("Settlement Address1"), QStringLiteral("0.00"), written);
    SetFieldValue(QStringLiteral("Seller1 Name"), QStringLiteral("   Estelle M. Ferrante"), written);
    SetFieldValue(QStringLiteral("L101"), QStringLiteral("0.00"), written);
    Form1099Entries e;
    e.agentTel = QStringLiteral("(941) 555-0199");
    e.reTaxes = QStringLiteral(".00");
    draw(e);
    EXPECT_EQ(runsOf(QStringLiteral("   Estelle M. Ferrante"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral("0.00"), 1).size(), 1u);
    EXPECT_EQ(runsOf(QStringLiteral(".00"), 1).size(), 0u);
    EXPECT_EQ(runsOf(QStringLiteral("6/16/2025"), 1).size(), 1u);
    const double name = runOf(QStringLiteral("Brindle Title & Escrow, Inc."), 1).pos.y();
    const double city = runOf(QStringLiteral("Sarasota, FL 34236"), 1).pos.y();
    const double phone = runOf(QStringLiteral("(941) 555-0199"), 1).pos.y();
    // Line 2 empty: the city on line 3, the telephone on line 5.
    EXPECT_NEAR((city - name) / 2, (phone - name) / 4, 0.05);
    EXPECT_GT(city - name, 0);
    e.reTaxes = QStringLiteral("1,701.10");
    draw(e);
    EXPECT_EQ(runsOf(QStringLiteral("1,701.10"), 1).size(), 1u);
}

// A long settlement agent's name and address lines end before the date of
// closing (at 4.125 inches), printed whole in a smaller size.
TEST_F(Form1099, TheFilersLinesEndBeforeTheDate) {
    openFull();
    const QString name = QStringLiteral("Keeper Title Insurance Company of Central Florida");
    const QString street = QStringLiteral("1200 North Orange Avenue, Suite 1450, Building C");
    bool written = false;
    SetFieldValue(QStringLiteral("Settlement Agent"), name, written);
    SetFieldValue(QStringLiteral("Settlement Address1"), street, written);
    Form1099Entries e;
    draw(e);
    const double date = runOf(QStringLiteral("6/16/2025"), 1).pos.x();
    for (const QString& line : {name, street}) {
        SCOPED_TRACE(line.toStdString());
        const printdoc::TextRun run = runOf(line, 1);
        EXPECT_LT(run.pos.x() + run.width, date - 90);
        EXPECT_GE(run.font.size, 7);
    }
    // A short name keeps the form's size.
    EXPECT_EQ(runOf(QStringLiteral("Sarasota, FL 34236"), 1).font.size, 10);
}

// Within 14 inches the property stays; beyond, it is cut at its last whole
// word, or, with no blank, at the limit, and " ..." appended.
TEST_F(Form1099, ThePropertyIsCutAtFourteenInches) {
    vp.StartDoc();
    vp.setFontName(QStringLiteral("Courier New"));
    vp.setFontSize(10);
    const double inch = 1440;
    const QString shortText = QStringLiteral("1428 Mangrove Point");
    ASSERT_LE(vp.TextWidth(shortText), 2.625 * inch);
    EXPECT_EQ(Form1099Print::FitPropertyText(vp, shortText), shortText);
    QString words;
    while (vp.TextWidth(words) < 20 * inch) words += QStringLiteral("Lot 14 Block C ");
    const QString cut = Form1099Print::FitPropertyText(vp, words);
    ASSERT_TRUE(cut.endsWith(QLatin1String(" ...")));
    const QString kept = cut.chopped(4);
    EXPECT_TRUE(words.startsWith(kept + QLatin1Char(' ')));
    EXPECT_LE(vp.TextWidth(kept), 14 * inch);
    EXPECT_GT(vp.TextWidth(kept + QStringLiteral(" Block C")), 14 * inch - vp.TextWidth(QStringLiteral("Block C ")));
    const QString solid(200, QLatin1Char('x'));
    const QString solidCut = Form1099Print::FitPropertyText(vp, solid);
    ASSERT_TRUE(solidCut.endsWith(QLatin1String(" ...")));
    EXPECT_LE(vp.TextWidth(solidCut.chopped(4)), 14 * inch);
    EXPECT_GT(vp.TextWidth(solidCut.chopped(4) + QLatin1Char('x')), 14 * inch);
}

TEST_F(Form1099, CourierIsLookedUpOnThePrintersList) {
    struct Case {
        QStringList fonts;
        const char* found;
    };
    const Case cases[] = {
        {{"Arial", "courier new", "Courier New"}, "courier new"},
        {{"Arial", "Courier (W1)"}, "Courier (W1)"},
        {{"Courier Bold", "Courier 10 Pitch"}, "Courier 10 Pitch"},
        {{"Arial", "Times New Roman"}, "Courier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        Printer::setProcessFontList(c.fonts);
        Form1099Print drawing(&vp);
        drawing.GetCourierFont();
        EXPECT_EQ(drawing.CourierName, QString::fromLatin1(c.found));
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    // A stored adjustment outside the lists reads as 0.
    EXPECT_EQ(Form1099Print::AdjustmentFromSetting(QStringLiteral("8")), 8);
    EXPECT_EQ(Form1099Print::AdjustmentFromSetting(QStringLiteral("-4")), -4);
    EXPECT_EQ(Form1099Print::AdjustmentFromSetting(QStringLiteral("9")), 0);
    EXPECT_EQ(Form1099Print::AdjustmentFromSetting(QStringLiteral("left")), 0);
}

// The load fills the window from the settings and stores and draws
// nothing; the showing draws; a choice stores and redraws; typing in the
// TIN box marks nothing changed and its trimmed text is stored.
TEST_F(Form1099, TheWindowDrawsWhenShownAndKeepsItsSettings) {
    openFull();
    SaveSetting(AppTitle(), QStringLiteral("HudPreferences"), QStringLiteral("Edge1099"), QStringLiteral("1"));
    SaveSetting(AppTitle(), QStringLiteral("Preferences"), QStringLiteral("1099LeftEdgeAdjust"), QStringLiteral("3"));
    SaveSetting(AppTitle(), QStringLiteral("HudPreferences"), QStringLiteral("SettlementAgentTIN"),
                QStringLiteral("59-1234567"));
    hub->setFileChanged(false);
    frm1099 window;
    EXPECT_EQ(window.Vp()->PageCount(), 0);
    EXPECT_TRUE(window.optEdge1->isChecked());
    EXPECT_EQ(window.cmbLeftAdjust->currentText(), QStringLiteral("3"));
    EXPECT_EQ(window.cmbTopAdjust->currentText(), QStringLiteral("0"));
    EXPECT_EQ(setting("Preferences", "1099LeftEdgeAdjust"), QStringLiteral("3"));
    EXPECT_EQ(setting("HudPreferences", "Edge1099"), QStringLiteral("1"));
    EXPECT_EQ(vbctl::valueText(window.ztReTaxes), QStringLiteral("1,701.10"));  // 412.33 + 1,288.77
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(window.Vp()->PageCount(), 1);
    EXPECT_EQ(window.Vp()->document().pages.front().paperSize, printdoc::PaperLetter);
    auto filerY = [&]() {
        for (const printdoc::DisplayItem& item : window.Vp()->document().pages.front().items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item))
                if (r->text == QLatin1String("Brindle Title & Escrow, Inc.")) return r->pos.y();
        return -1.0;
    };
    EXPECT_NEAR(filerY(), 0.6375 * 1440, 0.05);
    window.cmbTopAdjust->setCurrentIndex(window.cmbTopAdjust->findText(QStringLiteral("1")));
    EXPECT_EQ(setting("Preferences", "1099TopEdgeAdjust"), QStringLiteral("1"));
    EXPECT_NEAR(filerY(), 0.7 * 1440, 0.05);
    window.optEdge0->click();
    EXPECT_EQ(window.cmbLeftAdjust->currentText(), QStringLiteral("4"));
    EXPECT_EQ(setting("Preferences", "1099LeftEdgeAdjust"), QStringLiteral("4"));
    EXPECT_EQ(setting("HudPreferences", "Edge1099"), QStringLiteral("0"));
    window.optEdge1->click();
    EXPECT_EQ(setting("Preferences", "1099LeftEdgeAdjust"), QStringLiteral("0"));
    EXPECT_EQ(setting("HudPreferences", "Edge1099"), QStringLiteral("1"));

    window.ztSettlementAgentTIN_GotFocus();
    vbctl::setText(window.ztSettlementAgentTIN, QStringLiteral("  59-7654321 "));
    EXPECT_FALSE(hub->FileChanged());
    bool cancel = false;
    window.ztSettlementAgentTIN_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(setting("HudPreferences", "SettlementAgentTIN"), QStringLiteral("59-7654321"));
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_EQ(runsOfIn(window, QStringLiteral("59-7654321")), 1);
    // The tax box redraws and is never stored.
    window.ztReTaxes_GotFocus();
    vbctl::setText(window.ztReTaxes, QStringLiteral("250"));
    window.ztReTaxes_Validate(cancel);
    EXPECT_EQ(runsOfIn(window, QStringLiteral("250.00")), 1);
    window.chkServices->setChecked(true);
    EXPECT_EQ(runsOfIn(window, QStringLiteral("X")), 3);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    window.close();
}

// A tax figure the window refuses (typed in front of the figure the box
// held, beyond what an amount holds) leaves the figure it replaced in the
// box, the caret there, and the form drawn with it.
TEST_F(Form1099, ARefusedTaxFigureLeavesTheFigureItReplaced) {
    openFull();
    frm1099 window;
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    auto* taxes = qobject_cast<ZtTextControlBase*>(window.ztReTaxes);
    ASSERT_NE(taxes, nullptr);
    taxes->txtTextBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    taxes->setSelStart(0);
    taxes->setSelLength(taxes->Text().size());
    QTest::keyClicks(taxes->txtTextBox(), QStringLiteral("250"));
    QTest::keyClick(taxes->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(taxes->Text(), QStringLiteral("250.00"));
    ASSERT_EQ(runsOfIn(window, QStringLiteral("250.00")), 1);
    scriptedUi().clear();
    taxes->txtTextBox()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(taxes->txtTextBox(), Qt::Key_Home);
    QTest::keyClicks(taxes->txtTextBox(), QStringLiteral("9999999"));
    QTest::keyClick(taxes->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
    EXPECT_EQ(scriptedUi().boxes()[0].prompt, "Your number cannot be greater than 999,999,999.99");
    EXPECT_EQ(taxes->Text(), QStringLiteral("250.00"));
    EXPECT_EQ(QApplication::focusWidget(), taxes->txtTextBox());
    EXPECT_EQ(runsOfIn(window, QStringLiteral("250.00")), 1);
    window.close();
}

// The window's boxes say what they take: the filer's number and telephone
// are text, the tax an amount (never a credit), and
// a figure of that kind typed in is kept or refused as the kind says.
TEST_F(Form1099, TheBoxesSayWhatTheyTakeAndTheTaxBoxKeepsToItsKind) {
    openFull();
    frm1099 window;
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    const auto kindOf = [](QWidget* box) {
        return vbctl::declaredBoxKind(box).value_or(vbctl::DeclaredKind{vbctl::BoxKind::Choice}).kind;
    };
    EXPECT_EQ(kindOf(window.ztSettlementAgentTIN), vbctl::BoxKind::Text);
    EXPECT_EQ(kindOf(window.ztSettlementAgentTEL), vbctl::BoxKind::Text);
    ASSERT_EQ(kindOf(window.ztReTaxes), vbctl::BoxKind::Amount);
    auto* taxes = qobject_cast<ZtTextControlBase*>(window.ztReTaxes);
    ASSERT_NE(taxes, nullptr);
    for (const test::KindInput& input : test::inputsOfKind(*vbctl::declaredBoxKind(taxes))) {
        SCOPED_TRACE(input.text.toStdString() + ": " + input.why.toStdString());
        taxes->txtTextBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const QString held = taxes->Text();
        taxes->setSelStart(0);
        taxes->setSelLength(held.size());
        scriptedUi().clear();
        QTest::keyClicks(taxes->txtTextBox(), input.text);
        QTest::keyClick(taxes->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        // A letter or a minus is refused as it is typed, the figures around
        // it kept: neither reaches the box.
        if (input.text.contains(u'x') || input.text.contains(u'-')) {
            EXPECT_FALSE(taxes->Text().contains(u'-') || taxes->Text().contains(u'x')) << taxes->Text().toStdString();
            continue;
        }
        if (input.verdict == test::KindVerdict::Refused) {
            EXPECT_EQ(taxes->Text(), held);
            EXPECT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
        } else {
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        }
    }
    window.close();
}

// Tools > Form 1099 on frmHud1 of the full statement: the window drawn at
// its showing, and the preview's Print… sends one job to the printer.
TEST_F(Form1099, ToolsForm1099PrintsFromThePreview) {
    openFull();
    auto* form = qobject_cast<StatementForm*>(hub->pubActiveForm());
    ASSERT_NE(form, nullptr);
    test::FakePrinters printers;
    int pages = -1;
    test::ModalRecorder shower([&](QObject* w) {
        auto* window = qobject_cast<frm1099*>(w);
        if (!window) return;  // the statement form's tips, when it comes back
        EXPECT_EQ(window->Vp()->PageCount(), 0);
        window->show();
        QApplication::processEvents();
        pages = window->Vp()->PageCount();
        PrintDialogAnswer answer;
        answer.accepted = true;
        answer.printerName = QStringLiteral("Office Laser");
        scriptedUi().queuePrint(answer);
        window->preview()->printAction()->trigger();
        window->close();
    });
    RunMenuCommand(form, form->menus()->find(QStringLiteral("mnu1099")));
    ASSERT_FALSE(shower.shown.isEmpty());
    EXPECT_EQ(shower.shown.front(), QStringLiteral("frm1099"));
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(printers.output.documents.size(), 1u);
    EXPECT_EQ(printers.output.documents[0].pages.size(), 1u);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

// The full statement's 1099-S against its reviewed dump and picture.
TEST_F(Form1099, TheFullStatementsFormPrintsAsReviewed) {
    openFull();
    Printer::setProcessFontList(QStringList{QStringLiteral("Courier New")});
    Form1099Entries e;
    e.agentTin = QStringLiteral("59-1234567");
    e.agentTel = QStringLiteral("(941) 555-0199");
    e.reTaxes = QStringLiteral("1,701.10");
    e.services = true;
    draw(e);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    expectGoldenPages(QStringLiteral("hud1-full-1099"));
}

}  // namespace
}  // namespace brindle::ledra
