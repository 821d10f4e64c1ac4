// A worksheet opened as the user opens it (CALCULATE on its line, or the
// Tools entry of the HUD-1A cash adjustment) is left without OK whatever its
// boxes hold: an invalid date or amount typed into any of its date and
// amount boxes, left or not, and then Cancel clicked, the close box pressed
// or Escape: the worksheet closes at the first Cancel or close and brings no
// box of its own, and the statement's lines keep what they had. Escape first
// gives an edited box its old text back; the next Escape (or the first, in a
// box with nothing to restore) closes the worksheet, which keeps its
// figures however it was opened.
#include "ClosingSteps.h"
#include "support/ModalActivation.h"

#include "controls/ztTextControl.h"
#include "host/fields/FieldAccess.h"
#include "host/commands/ProgramEnd.h"
#include "platform/core/EndSignals.h"
#include "support/FileBytes.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/frmCash.h"
#include "statement/screens/frmProrate.h"
#include "statement/shell/StatementMenus.h"

#include <QDialog>
#include <QTemporaryDir>
#include <csignal>
#include <QLabel>
#include <map>

namespace brindle::ledra::worksheetcancel {
namespace {

using test::scriptedUi;

enum class Worksheet { Prorations, Payoffs, PrepaidInterest, Recording, Stamps, IdentifyInstrument, CashAdjustment };

struct WorksheetCase {
    Worksheet worksheet;
    const char* name;
    const char* opensOn;   // the line CALCULATE is given (none: a menu opens it)
    std::vector<const char*> lines;   // the statement's lines it writes on OK
};

const WorksheetCase kWorksheets[] = {
    {Worksheet::Prorations, "prorations", "L107", {"L107", "L407"}},
    {Worksheet::Payoffs, "payoffs", "L504", {"L504"}},
    {Worksheet::PrepaidInterest, "prepaid interest", "Daily Interest", {"Daily Interest"}},
    {Worksheet::Recording, "recording", "B1201", {"B1201", "S1201"}},
    {Worksheet::Stamps, "stamps", "S1203", {"B1203", "S1203"}},
    {Worksheet::IdentifyInstrument, "Identify Instrument", "L202", {"L202"}},
    {Worksheet::CashAdjustment, "cash adjustment", "", {"L303"}},
};

enum class Leave { TabbedAway, StillInTheBox };
enum class Way { Cancel, CloseBox, Escape };
const char* wayName(Way w) {
    switch (w) {
        case Way::Cancel: return "Cancel";
        case Way::CloseBox: return "close box";
        case Way::Escape: return "Escape";
    }
    return "";
}

// What a box of the worksheet is: a date box or an amount box, and the
// entry that is no date or amount for it.
struct WorksheetBox {
    QString name;
    QString index;
    bool date = false;
    bool dollars = false;   // an amount without a capacity of its own
};

QString boxLabel(const WorksheetBox& b) { return b.index.isEmpty() ? b.name : b.name + u'(' + b.index + u')'; }

QWidget* editOf(QWidget* box) {
    if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) return zt->txtTextBox();
    if (auto* date = qobject_cast<MaskEdBox*>(box)) return date->editBox();
    return box;
}

// The box's whole text selected, so that what is typed next replaces it; a
// date box is emptied first, its mask left in place.
void selectWhole(QWidget* box) {
    if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) {
        zt->setSelStart(0);
        zt->setSelLength(zt->Text().size());
    } else if (auto* date = qobject_cast<MaskEdBox*>(box)) {
        date->editBox()->selectAll();
        QTest::keyClick(date->editBox(), Qt::Key_Backspace);
        date->editBox()->setCursorPosition(0);
    }
}

// A worksheet on screen as the program shows it: modal and active.
void showAsTheProgramDoes(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
}

// The date and amount boxes the user can type into.
std::vector<WorksheetBox> typedBoxes(QWidget* dialog) {
    std::vector<WorksheetBox> out;
    for (QWidget* c : vbctl::formControls(dialog)) {
        if (!c->isVisibleTo(dialog) || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus) continue;
        WorksheetBox b{c->objectName(), vbctl::indexText(c)};
        if (qobject_cast<MaskEdBox*>(c)) {
            b.date = true;
        } else if (auto* zt = qobject_cast<ZtTextControlBase*>(c)) {
            if (zt->Locked()) continue;
            const int style = getRequired(c, u"BoxStyle").toInt();
            if (style != static_cast<int>(zttext::BoxStyle2::Dollars) && style != static_cast<int>(zttext::BoxStyle2::Numbers))
                continue;
            b.dollars = style == static_cast<int>(zttext::BoxStyle2::Dollars) &&
                        getRequired(c, u"MaxLength").toString().trimmed().isEmpty();
        } else {
            continue;
        }
        out.push_back(b);
    }
    return out;
}

class WorksheetCancel : public ClosingUse, public ::testing::WithParamInterface<WorksheetCase> {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        if (GetParam().worksheet == Worksheet::CashAdjustment) ASSERT_NO_FATAL_FAILURE(toHud1A());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
        ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medDisburseDate", "12152026"));
        // The lines carry figures of their own to keep.
        if (GetParam().worksheet == Worksheet::IdentifyInstrument) typeInto(QStringLiteral("L202"), "200000.01");
        if (GetParam().worksheet == Worksheet::Payoffs) typeInto(QStringLiteral("L504"), "1234.56");
        if (GetParam().worksheet == Worksheet::Prorations) typeInto(QStringLiteral("L107"), "812.40");
        scriptedUi().setMsgBoxResponder([](const UiCall&) {
            test::yieldActivation();
            return static_cast<int>(vbOK);
        });
    }
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    std::map<QString, QString> lines() const {
        std::map<QString, QString> out;
        for (const char* l : GetParam().lines) out[QString::fromLatin1(l)] = FieldValue(QString::fromLatin1(l));
        return out;
    }
    // The worksheet opened the user's way, handed to `use` on screen as the
    // program shows it: modal, active, its own boxes unlocked where the
    // user unlocks them.
    void open(const std::function<void(QDialog&)>& use) {
        const auto shown = [&](QObject* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            showAsTheProgramDoes(*dialog);
            if (auto* sheet = qobject_cast<CalculationWorksheet*>(dialog); sheet && sheet->cmdCostInfo[0]) {
                QTest::mouseClick(sheet->cmdCostInfo[0], Qt::LeftButton);
                QApplication::processEvents();
            }
            if (auto* instrument = qobject_cast<dlgMortgage*>(dialog)) {
                QTest::mouseClick(instrument->optMortgage[0], Qt::LeftButton, {}, QPoint(8, 8));
                QTest::mouseClick(instrument->optBasis[1], Qt::LeftButton, {}, QPoint(8, 8));
                QApplication::processEvents();
            }
            scriptedUi().clear();
            use(*dialog);
            // A worksheet the steps left open is closed, so the next opens.
            if (dialog->isVisible()) dialog->reject();
        };
        const WorksheetCase& c = GetParam();
        if (c.worksheet == Worksheet::CashAdjustment) {
            test::ModalRecorder windows(shown);
            trigger(active()->menus()->findElement(QString::fromLatin1(kToolsSubMenu), Module1().CashMenuIndex));
            EXPECT_EQ(windows.shown, QStringList{"frmCash"});
            return;
        }
        if (c.worksheet == Worksheet::PrepaidInterest) {
            ASSERT_NE(goTo(QStringLiteral("Advance Interest Days Display")), nullptr);
            auto* dates = active()->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
            ASSERT_NE(dates, nullptr);
            QTest::mouseClick(dates, Qt::LeftButton);
            QApplication::processEvents();
        }
        calculate(QString::fromLatin1(c.opensOn), shown);
    }
};

TEST_P(WorksheetCancel, LeavesWithoutCheckingTheBoxesOrTouchingTheStatement) {
    std::vector<WorksheetBox> boxes;
    open([&](QDialog& d) { boxes = typedBoxes(&d); });
    ASSERT_FALSE(boxes.empty());
    scriptedUi().clear();
    const std::map<QString, QString> before = lines();

    for (const WorksheetBox& b : boxes)
        for (Leave leave : {Leave::TabbedAway, Leave::StillInTheBox})
            for (Way way : {Way::Cancel, Way::CloseBox, Way::Escape}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(boxLabel(b), leave == Leave::TabbedAway ? "Tab" : "not left", wayName(way))
                                 .toStdString());
                bool refused = false, closed = false, restoredFirst = true;
                QStringList boxesOfTheWayOut;
                open([&](QDialog& d) {
                    QWidget* box = vbctl::findControl(&d, b.name, b.index);
                    QWidget* edit = editOf(box);
                    QTest::mouseClick(edit, Qt::LeftButton);
                    QApplication::processEvents();
                    const QString had = vbctl::valueText(box);
                    selectWhole(box);
                    QTest::keyClicks(edit, b.date ? QStringLiteral("02302026") : QStringLiteral("2000000000"));
                    if (leave == Leave::TabbedAway) {
                        QTest::keyClick(edit, Qt::Key_Tab);
                        QApplication::processEvents();
                        refused = !scriptedUi().boxes().isEmpty();
                        if (refused) EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()) || box == QApplication::focusWidget());
                    }
                    const bool edited = box->isAncestorOf(QApplication::focusWidget()) && vbctl::valueText(box) != had;
                    const int shownBefore = static_cast<int>(scriptedUi().boxes().size());
                    switch (way) {
                        case Way::Cancel:
                            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
                            break;
                        case Way::CloseBox: d.close(); break;
                        case Way::Escape: {
                            // The key goes where the focus is; with none, to the window.
                            const auto escape = [&d] {
                                QWidget* focus = QApplication::focusWidget();
                                QTest::keyClick(focus ? focus : &d, Qt::Key_Escape);
                                QApplication::processEvents();
                            };
                            escape();
                            if (edited) {
                                // The edit is undone first; the worksheet stays.
                                restoredFirst = d.isVisible() && vbctl::valueText(box) == had;
                                escape();
                            }
                            break;
                        }
                    }
                    QApplication::processEvents();
                    closed = !d.isVisible() && d.result() != QDialog::Accepted;
                    for (int i = shownBefore; i < scriptedUi().boxes().size(); ++i)
                        boxesOfTheWayOut << scriptedUi().boxes().at(i).title + QStringLiteral(": ") + scriptedUi().boxes().at(i).prompt;
                });
                EXPECT_TRUE(closed);
                EXPECT_TRUE(restoredFirst);
                EXPECT_EQ(boxesOfTheWayOut, QStringList());
                EXPECT_EQ(lines(), before);
                if (leave == Leave::TabbedAway && (b.date || b.dollars))
                    EXPECT_TRUE(refused) << "the entry was not refused";
            }
}

// Each box of the worksheet the user clicks says on the status line, in
// words, what it takes: never the name the code knows it by.
TEST_P(WorksheetCancel, EveryBoxSaysInWordsWhatItTakes) {
    QStringList codeNames;
    int clicked = 0;
    open([&](QDialog& d) {
        QObject* status = d.findChild<QObject*>(QStringLiteral("elStatus"));
        ASSERT_NE(status, nullptr);
        for (QWidget* c : vbctl::formControls(&d)) {
            auto* zt = qobject_cast<ZtTextControlBase*>(c);
            auto* date = qobject_cast<MaskEdBox*>(c);
            if ((!zt && !date) || !c->isVisibleTo(&d) || !c->isEnabled()) continue;
            letRequired(status, u"Caption", QString());
            QTest::mouseClick(editOf(c), Qt::LeftButton);
            QApplication::processEvents();
            ++clicked;
            const QString said = getRequired(status, u"Caption").toString();
            if (test::isCodeName(said)) codeNames << boxLabel({c->objectName(), vbctl::indexText(c)}) + QStringLiteral(": ") + said;
        }
    });
    EXPECT_GT(clicked, 0);
    EXPECT_EQ(codeNames, QStringList());
}

// A letter typed into an amount box of the worksheet goes in nowhere, and
// the worksheet's status line says what the box takes.
TEST_P(WorksheetCancel, ALetterInAnAmountBoxIsRefusedWithItsWord) {
    QStringList silent;
    int typed = 0;
    open([&](QDialog& d) {
        QObject* status = d.findChild<QObject*>(QStringLiteral("elStatus"));
        ASSERT_NE(status, nullptr);
        for (QWidget* c : vbctl::formControls(&d)) {
            auto* zt = qobject_cast<ZtTextControlBase*>(c);
            if (!zt || zt->Locked() || !c->isVisibleTo(&d) || !c->isEnabled() ||
                getRequired(c, u"BoxStyle").toInt() != static_cast<int>(zttext::BoxStyle2::Dollars))
                continue;
            SCOPED_TRACE(boxLabel({c->objectName(), vbctl::indexText(c)}).toStdString());
            QTest::mouseClick(zt->txtTextBox(), Qt::LeftButton);
            QApplication::processEvents();
            selectWhole(c);
            QTest::keyClicks(zt->txtTextBox(), QStringLiteral("12k"));
            ++typed;
            EXPECT_EQ(zt->Text(), "12");
            const QString said = getRequired(status, u"Caption").toString();
            if (said != entry::amountOnlyMessage(QStringLiteral("k")))
                silent << boxLabel({c->objectName(), vbctl::indexText(c)}) + QStringLiteral(": ") + said;
            // Back to what it held, so that leaving asks nothing.
            QTest::keyClick(zt->txtTextBox(), Qt::Key_Escape);
            QApplication::processEvents();
        }
    });
    // The per-diem worksheet's one box is the rate, a number of its own.
    if (GetParam().worksheet != Worksheet::PrepaidInterest) EXPECT_GT(typed, 0);
    EXPECT_EQ(silent, QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryWorksheet, WorksheetCancel, ::testing::ValuesIn(kWorksheets),
                         [](const ::testing::TestParamInfo<WorksheetCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(u' ');
                             return name.toStdString();
                         });

// A stored proration of 4,000.00 a year on line 107, its worksheet opened by
// CALCULATE or by the "Worksheet In Use" question answered No after the
// line was typed over: a click into the amount and Escape close the
// worksheet with its figures as they were; a typed amount is undone by the
// first Escape and the second closes. The line keeps its prorated amount.
class WorksheetEscape : public ClosingUse {
protected:
    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
        calculate(QStringLiteral("L107"), [](QObject* window) {
            auto* prorate = qobject_cast<frmProrate*>(window);
            ASSERT_NE(prorate, nullptr);
            EXPECT_FALSE(test::typeInto(*prorate, prorate->ztBaseAmount, QStringLiteral("4000")));
            prorate->OKButton->click();
        });
        prorated = FieldValue(QStringLiteral("L107"));
        ASSERT_FALSE(MoneyToCurrency(prorated).isZero());
        scriptedUi().clear();
    }
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }
    enum class Opened { ByCalculate, ByWorksheetInUse };
    // The worksheet opened that way, used on screen by `use`.
    void open(Opened how, const std::function<void(frmProrate&)>& use) {
        const auto shown = [&](QObject* window) {
            auto* prorate = qobject_cast<frmProrate*>(window);
            ASSERT_NE(prorate, nullptr);
            showAsTheProgramDoes(*prorate);
            use(*prorate);
            if (prorate->isVisible()) prorate->reject();
        };
        if (how == Opened::ByCalculate) {
            calculate(QStringLiteral("L107"), shown);
            return;
        }
        ZtTextControlBase* line = goTo(QStringLiteral("L107"));
        ASSERT_NE(line, nullptr);
        focus(line);
        line->setSelStart(0);
        line->setSelLength(line->Text().size());
        QTest::keyClicks(line->txtTextBox(), QStringLiteral("100"));
        QStringList asked;
        scriptedUi().setMsgBoxResponder([&asked](const UiCall& call) {
            asked << call.title;
            test::yieldActivation();
            return static_cast<int>(call.title == QLatin1String("Worksheet In Use") ? vbNo : vbOK);
        });
        test::ModalRecorder worksheet(shown);
        QTest::keyClick(line->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        scriptedUi().setMsgBoxResponder({});
        EXPECT_EQ(asked, QStringList{"Worksheet In Use"});
        EXPECT_EQ(worksheet.shown, QStringList{"frmProrate"});
    }
    static void escape(frmProrate& p) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &p, Qt::Key_Escape);
        QApplication::processEvents();
    }
    static QString amountOf(frmProrate& p) { return vbctl::valueText(p.ztBaseAmount); }

    QString prorated;
};

TEST_F(WorksheetEscape, AnEscapeWithNothingToUndoClosesTheWorksheetAsItStands) {
    for (Opened how : {Opened::ByCalculate, Opened::ByWorksheetInUse}) {
        SCOPED_TRACE(how == Opened::ByCalculate ? "CALCULATE" : "Worksheet In Use, No");
        QString shownAtClose, resultAtClose;
        bool closed = false;
        open(how, [&](frmProrate& p) {
            QTest::mouseClick(editOf(p.ztBaseAmount), Qt::LeftButton);
            QApplication::processEvents();
            escape(p);
            shownAtClose = amountOf(p);
            resultAtClose = p.lblProratedAmount->text();
            closed = !p.isVisible() && p.result() != QDialog::Accepted;
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(shownAtClose, "4,000.00");
        EXPECT_EQ(resultAtClose, prorated);
        EXPECT_EQ(FieldValue(QStringLiteral("L107")), prorated);
        QStringList titles;
        for (const UiCall& c : scriptedUi().boxes())
            if (c.title != QLatin1String("Worksheet In Use")) titles << c.title;
        EXPECT_EQ(titles, QStringList()) << test::shownBoxes();
        scriptedUi().clear();
    }
}

TEST_F(WorksheetEscape, TheFirstEscapeUndoesATypedAmountAndTheNextCloses) {
    for (Opened how : {Opened::ByCalculate, Opened::ByWorksheetInUse}) {
        SCOPED_TRACE(how == Opened::ByCalculate ? "CALCULATE" : "Worksheet In Use, No");
        QString afterFirst;
        bool openAfterFirst = false, closedAfterSecond = false;
        open(how, [&](frmProrate& p) {
            QWidget* edit = editOf(p.ztBaseAmount);
            QTest::mouseClick(edit, Qt::LeftButton);
            selectWhole(p.ztBaseAmount);
            QTest::keyClicks(edit, QStringLiteral("5000"));
            QApplication::processEvents();
            escape(p);
            openAfterFirst = p.isVisible();
            afterFirst = amountOf(p);
            escape(p);
            closedAfterSecond = !p.isVisible() && p.result() != QDialog::Accepted;
        });
        EXPECT_TRUE(openAfterFirst);
        EXPECT_EQ(afterFirst, "4,000.00");
        EXPECT_TRUE(closedAfterSecond);
        EXPECT_EQ(FieldValue(QStringLiteral("L107")), prorated);
    }
    // Opened again, the worksheet shows the proration it keeps.
    QString reopened;
    open(Opened::ByCalculate, [&](frmProrate& p) { reopened = amountOf(p); });
    EXPECT_EQ(reopened, "4,000.00");
}

// The desktop ends the program (SIGTERM at log-out) after a worksheet was
// left by Escape, opened again and cancelled: the program ends as the
// README says, its lock removed and nothing saved, with no box, whatever
// the statement forms do as they are closed.
class EndAfterAWorksheet : public ClosingUse {
protected:
    void TearDown() override {
        setEndProgramHandler({});
        ClosingUse::TearDown();
    }
    // The proration worksheet of line 211 opened by CALCULATE on a saved
    // statement and cancelled (left by Escape and opened again first when
    // `escapeFirst`), a figure typed into the line's box and not left when
    // `typedAfter`, then SIGTERM.
    void endAfterProrations(bool escapeFirst, bool typedAfter) {
        ASSERT_NO_FATAL_FAILURE(startOnLines100());
        ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
        ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medProrateDate", "12152026"));
        ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medDisburseDate", "12152026"));
        QTemporaryDir files;
        const QString file = files.path() + QStringLiteral("/Ended.hud");
        test::scriptedUi().queueSaveFile({true, file, 1});
        trigger(active()->menus()->find(QStringLiteral("mnuFileSave")));
        ASSERT_EQ(hub->OpenFile(), file) << test::shownBoxes();
        ASSERT_TRUE(QFile::exists(file + QStringLiteral(".ztlock")));
        const QByteArray saved = test::readBytes(file);

        const auto leave = [](bool byEscape) {
            return [byEscape](QObject* window) {
                auto* worksheet = qobject_cast<QDialog*>(window);
                ASSERT_NE(worksheet, nullptr);
                showAsTheProgramDoes(*worksheet);
                if (byEscape) {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : worksheet, Qt::Key_Escape);
                } else {
                    QTest::mouseClick(worksheet->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
                }
                QApplication::processEvents();
                if (worksheet->isVisible()) worksheet->reject();
            };
        };
        if (escapeFirst) calculate(QStringLiteral("L211"), leave(true));
        calculate(QStringLiteral("L211"), leave(false));
        if (typedAfter) {
            // A figure typed into the box, which keeps the keyboard.
            ZtTextControlBase* box = goTo(QStringLiteral("L211"));
            ASSERT_NE(box, nullptr);
            focus(box);
            box->setSelStart(0);
            box->setSelLength(box->Text().size());
            QTest::keyClicks(box->txtTextBox(), QStringLiteral("500"));
            QApplication::processEvents();
        }
        test::scriptedUi().clear();

        int ends = 0;
        setEndProgramHandler([&ends] { ++ends; });
        {
            const EndSignals endSignals([this] { hub->EndAll(); });
            ASSERT_EQ(::raise(SIGTERM), 0);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        setEndProgramHandler({});
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        EXPECT_FALSE(QFile::exists(file + QStringLiteral(".ztlock")));
        EXPECT_EQ(test::readBytes(file), saved);
    }
};

TEST_F(EndAfterAWorksheet, AfterCancelTheDesktopsEndAsksNothingAndRemovesTheLock) {
    endAfterProrations(false, false);
}

TEST_F(EndAfterAWorksheet, AfterEscapeAndCancelTheDesktopsEndAsksNothingAndRemovesTheLock) {
    endAfterProrations(true, false);
}

// The box in use holds a figure typed and not yet taken: the end neither
// checks nor stores it, and no form comes back for it.
TEST_F(EndAfterAWorksheet, WithAFigureTypedInTheBoxTheDesktopsEndAsksNothingAndSavesNothing) {
    endAfterProrations(true, true);
}

}  // namespace
}  // namespace brindle::ledra::worksheetcancel
