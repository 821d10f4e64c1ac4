// What each box of the statement takes, by the kind its window declared:
// every input of a kind's table goes to every box of that kind on the
// statement's pages, typed and pasted, and the box takes it, or refuses it
// with a word, as typing there would. The months and years the statement
// multiplies, the worksheets' counts, rates and per diems take no minus and
// no letter; what they refuse never reaches the saved file or the printed
// page.
#include "ClosingSteps.h"
#include "support/EditGestures.h"
#include "support/KeyboardSweep.h"
#include "support/KindInputs.h"

#include "host/fields/FieldAccess.h"
#include "statement/calc/WorkedFigures.h"
#include "statement/fields/FieldAccess.h"
#include "statement/screens/frmCash.h"
#include "statement/shell/StatementMenus.h"
#include "support/FileBytes.h"
#include "support/OutputSupport.h"

#include <QClipboard>
#include <QLineEdit>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <utility>

namespace brindle::ledra {
namespace {

using test::KindVerdict;
using test::scriptedUi;

const QString kBelowZero = QStringLiteral("Your number cannot be less than 0");

bool figureKind(vbctl::BoxKind kind) {
    using K = vbctl::BoxKind;
    return kind == K::Amount || kind == K::SignedAmount || kind == K::Count || kind == K::Percentage ||
           kind == K::Rate;
}

class StatementBoxKinds : public ClosingUse {
protected:
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        ClosingUse::TearDown();
    }
    // The word the box's form or worksheet shows in its status strip.
    static QString statusOf(QWidget* box) {
        for (QWidget* w = box; w; w = w->parentWidget())
            if (auto* strip = w->findChild<ElasticOne*>(QStringLiteral("elStatus"))) return strip->Caption();
        return {};
    }
    static void clearStatusOf(QWidget* box) {
        for (QWidget* w = box; w; w = w->parentWidget())
            if (auto* strip = w->findChild<ElasticOne*>(QStringLiteral("elStatus"))) {
                strip->setCaption(QString());
                return;
            }
    }
    // Keys with a minus in front typed over a box's text: the minus is said
    // and refused, the figure after it taken.
    static void expectMinusRefused(QWidget* control, const char* keys) {
        auto* box = qobject_cast<ZtTextControlBase*>(control);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->objectName().toStdString() + " " + keys);
        EXPECT_EQ(typeOver(box, QString::fromLatin1(keys)), kBelowZero);
        EXPECT_EQ(box->Text(), QString::fromLatin1(keys).mid(1));
    }
    // A word of refusal, not the box's help the strip shows as it changes.
    static bool isRefusalWord(const QString& text) {
        for (const char* start : {"The character", "Your number", "The max. length", "The maximum no. of characters"})
            if (text.startsWith(QLatin1String(start))) return true;
        return false;
    }
    static void selectAllOf(ZtTextControlBase* box) {
        box->setSelStart(0);
        box->setSelLength(static_cast<int>(box->Text().size()));
    }
    static void pasteByKeys(ZtTextControlBase* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box->txtTextBox(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The keys typed into a box over what it holds (or at its start), the
    // box not left; the first word said as they go in (a later key taken
    // puts the box's help back), empty when none was.
    static QString typeOver(ZtTextControlBase* box, const QString& keys, bool atHome = false) {
        if (auto* window = box->window(); !window->isVisible()) {
            window->show();
            QApplication::processEvents();
        }
        test::clickIntoUnlessFocused(box->txtTextBox());
        if (atHome)
            QTest::keyClick(box->txtTextBox(), Qt::Key_Home);
        else
            selectAllOf(box);
        return typeKeys(box, keys);
    }
    // The keys typed one by one where the caret stands; the first word of
    // refusal said as they go in.
    static QString typeKeys(ZtTextControlBase* box, const QString& keys) {
        clearStatusOf(box);
        QString first;
        for (const QChar c : keys) {
            QTest::keyClicks(box->txtTextBox(), QString(c));
            QApplication::processEvents();
            const QString now = statusOf(box);
            if (first.isEmpty() && isRefusalWord(now)) first = now;
            clearStatusOf(box);
        }
        return first;
    }
    // The ways text goes into a date box: typed, pasted by Ctrl+V, by
    // Shift+Insert or by the box's menu, and dropped on its start.
    struct DateWay {
        const char* name;
        std::function<void(QLineEdit* edit, const QString& text)> put;
    };
    static const std::vector<DateWay>& dateWays() {
        static const std::vector<DateWay> ways = {
            {"typed",
             [](QLineEdit* edit, const QString& text) {
                 for (const QChar c : text) QTest::keyClicks(edit, QString(c));
             }},
            {"pasted by Ctrl+V",
             [](QLineEdit* edit, const QString& text) {
                 QGuiApplication::clipboard()->setText(text);
                 QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
             }},
            {"pasted by Shift+Insert",
             [](QLineEdit* edit, const QString& text) {
                 QGuiApplication::clipboard()->setText(text);
                 QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
             }},
            {"pasted by the menu",
             [](QLineEdit* edit, const QString& text) {
                 QGuiApplication::clipboard()->setText(text);
                 test::pasteFromContextMenu(edit);
             }},
            {"dropped", [](QLineEdit* edit, const QString& text) {
                 test::dropTextAt(edit, text, QPoint(2, edit->height() / 2));
             }}};
        return ways;
    }
    // Each input of the date kind put into a date box by each way, over
    // the date it holds: a character it refuses is said, and the box keeps
    // its date; a date that does not exist is refused where the box is
    // left; the box keeps the digits of a good date. `back` brings the
    // box's window to the front again.
    void sendDateInputs(MaskEdBox* date, const std::string& name, const std::function<void()>& back) {
        ASSERT_EQ(vbctl::declaredBoxKind(date).value_or(vbctl::DeclaredKind{}).kind, vbctl::BoxKind::Date) << name;
        for (const test::KindInput& input : test::inputsOfKind({vbctl::BoxKind::Date})) {
            for (const DateWay& way : dateWays()) {
                SCOPED_TRACE(name + " " + way.name + " " + input.text.toStdString() + ": " + input.why.toStdString());
                back();
                // A context menu closed leaves no window active here; a
                // window manager gives the keyboard back to the box's window.
                if (!QApplication::activeWindow()) QApplication::setActiveWindow(date->window());
                focus(date);
                const QString held = date->Text();
                scriptedUi().clear();
                clearStatusOf(date);
                date->setSelStart(0);
                date->setSelLength(MaskEdBox::kDigits);
                QString word;
                const auto heard = [&] {
                    if (word.isEmpty() && isRefusalWord(statusOf(date))) word = statusOf(date);
                };
                if (way.name == std::string("typed")) {
                    for (const QChar c : input.text) {
                        way.put(date->editBox(), QString(c));
                        heard();
                    }
                } else {
                    way.put(date->editBox(), input.text);
                    QApplication::processEvents();
                    heard();
                }
                QString digits = input.text;
                digits.remove(QLatin1Char('/'));
                if (input.verdict == KindVerdict::Taken) {
                    EXPECT_EQ(date->Text(), digits);
                    EXPECT_TRUE(word.isEmpty()) << word.toStdString();
                } else if (date->Text() != digits) {
                    EXPECT_EQ(word, entry::entryOnlyMessage(entry::EntryKind::Date, input.text.left(1)));
                    EXPECT_EQ(date->Text(), held);
                } else {
                    QTest::keyClick(date->editBox(), Qt::Key_Tab);
                    QApplication::processEvents();
                    ASSERT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
                    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
                              QStringLiteral("Enter a valid date in the following format: mm/dd/yyyy"));
                }
                // Escape puts back what the box held (in a worksheet's box
                // left as it was, it would close the worksheet).
                if (date->Text() != held) QTest::keyClick(date->editBox(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_EQ(date->Text(), held);
            }
        }
    }
    // The date boxes a user can type into in `window`.
    static std::vector<MaskEdBox*> dateBoxesOf(QWidget* window) {
        std::vector<MaskEdBox*> out;
        for (QWidget* control : test::KeyboardSweep::editableBoxes(window)) {
            auto* date = qobject_cast<MaskEdBox*>(control);
            if (date && date->isVisible() && test::KeyboardSweep::whyNotABox(date, date->window()).isEmpty())
                out.push_back(date);
        }
        return out;
    }
    // Each input of the box's kind typed, then pasted, over its text. A
    // refused input is said, at its first refused key or at the paste, and
    // never stands in the box as typed; where the keys took it all (a
    // figure past what the box holds), leaving the box refuses it and puts
    // back what it held. A taken input stands in the box as typed, with no
    // word. `back` brings the box's window to the front again; without
    // `leaving`, what the keys took is not followed to where the box is left.
    void sendInputsTo(ZtTextControlBase* box, const vbctl::DeclaredKind& kind, const std::string& name,
                      const std::function<void()>& back, bool leaving = true) {
        for (const test::KindInput& input : test::inputsOfKind(kind)) {
            for (const bool pasted : {false, true}) {
                SCOPED_TRACE(name + (pasted ? " pasted " : " typed ") + input.text.toStdString() + ": " +
                             input.why.toStdString());
                back();
                test::clickIntoUnlessFocused(box->txtTextBox());
                const QString held = box->Text();
                scriptedUi().clear();
                clearStatusOf(box);
                selectAllOf(box);
                QString word;
                if (pasted) {
                    pasteByKeys(box, input.text);
                    word = statusOf(box);
                } else {
                    word = typeKeys(box, input.text);
                }
                const bool said = isRefusalWord(word) || !scriptedUi().boxes().isEmpty();
                if (input.verdict != KindVerdict::Refused) {
                    EXPECT_EQ(box->Text(), input.text);
                    EXPECT_FALSE(said) << word.toStdString() << test::shownBoxes();
                    if (input.verdict == KindVerdict::ReadsAsZero && leaving) {
                        // Left, the box shows 0 as it shows a 0 typed there,
                        // never the sign or point alone.
                        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
                        QApplication::processEvents();
                        const QString shown = box->Text();
                        back();
                        EXPECT_TRUE(typeOver(box, QStringLiteral("0")).isEmpty());
                        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
                        QApplication::processEvents();
                        EXPECT_EQ(shown, box->Text());
                        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
                        continue;
                    }
                } else if (box->Text() != input.text) {
                    EXPECT_TRUE(said) << box->Text().toStdString();
                    if (pasted) {
                        EXPECT_EQ(box->Text(), held);
                    }
                } else if (leaving) {
                    // Refused where it is left, as every amount box refuses a
                    // figure past what it holds.
                    EXPECT_FALSE(said) << word.toStdString();
                    QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
                    QApplication::processEvents();
                    EXPECT_EQ(scriptedUi().boxes().size(), 1) << test::shownBoxes();
                    EXPECT_EQ(box->Text(), held);
                    continue;
                }
                // Escape puts back what the box held (in a box left as it
                // was it is the window's, and closes a worksheet).
                if (box->Text() != held) QTest::keyClick(box->txtTextBox(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_EQ(box->Text(), held);
            }
        }
    }
    // The ways a step is undone and done again in a box: by the keys, or
    // by the box's menu.
    struct UndoWay {
        const char* name;
        std::function<void(QWidget* edit, bool undo)> step;
    };
    static const std::vector<UndoWay>& undoWays() {
        static const std::vector<UndoWay> ways = {
            {"Ctrl+Z, Ctrl+Y",
             [](QWidget* edit, bool undo) {
                 QTest::keyClick(edit, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
             }},
            {"Ctrl+Z, Ctrl+Shift+Z",
             [](QWidget* edit, bool undo) {
                 QTest::keyClick(edit, Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
             }},
            {"the menu's Undo, Redo", [](QWidget* edit, bool undo) {
                 test::chooseFromContextMenu(edit, undo ? QStringLiteral("&Undo") : QStringLiteral("&Redo"));
                 if (!QApplication::activeWindow()) QApplication::setActiveWindow(edit->window());
             }}};
        return ways;
    }
    // Each input of the box's kind typed, then pasted, over what the box
    // holds; then a step undone, done again and undone once more, by each
    // way. No step puts into the box a character typing there refuses, and
    // the box is left by the rule it is left by when typed into: what it
    // takes stays, what it refuses is said in one message box and the text
    // it held comes back.
    void undoAndRedoIn(QWidget* control, QWidget* edit, const vbctl::DeclaredKind& kind, const std::string& name,
                       const std::function<void()>& back) {
        const auto textOf = [control] { return vbctl::text(control); };
        for (const test::KindInput& input : test::inputsOfKind(kind)) {
            for (const bool pasted : {false, true}) {
                for (const UndoWay& way : undoWays()) {
                    SCOPED_TRACE(name + (pasted ? " pasted " : " typed ") + input.text.toStdString() + ", " +
                                 way.name);
                    back();
                    if (!QApplication::activeWindow()) QApplication::setActiveWindow(control->window());
                    focus(control);
                    const QString held = textOf();
                    scriptedUi().clear();
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    if (pasted) {
                        QGuiApplication::clipboard()->setText(input.text);
                        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        for (const QChar c : input.text) QTest::keyClicks(edit, QString(c));
                    }
                    const QString put = textOf();
                    bool first = true;
                    for (const bool undo : {true, false, true, false}) {
                        way.step(edit, undo);
                        QApplication::processEvents();
                        // A good value is undone (a date's typing by parts).
                        if (std::exchange(first, false) && input.verdict == KindVerdict::Taken && put != held)
                            EXPECT_NE(textOf(), put);
                        for (const QChar c : textOf()) {
                            const bool grouping = c == QLatin1Char(',') && (kind.kind == vbctl::BoxKind::Amount ||
                                                                           kind.kind == vbctl::BoxKind::SignedAmount);
                            EXPECT_TRUE(grouping || entry::typedCharacterTaken(kind.kind, c) ||
                                        (kind.kind == vbctl::BoxKind::Percentage && c == QLatin1Char('.')))
                                << textOf().toStdString() << (undo ? " undone" : " done again");
                        }
                    }
                    // Left, then the same text typed over what the box then
                    // holds and left again: the two come to the same.
                    const QString left = textOf();
                    const auto leave = [&] {
                        const QString typed = textOf();
                        scriptedUi().clear();
                        QTest::keyClick(edit, Qt::Key_Tab);
                        QApplication::processEvents();
                        const std::pair<QString, qsizetype> outcome{textOf(), scriptedUi().boxes().size()};
                        // A refused date stays to be mended; Escape puts back
                        // what the box held (in a worksheet's box left as it
                        // was, it would close the worksheet).
                        if (QApplication::focusWidget() == edit) {
                            if (textOf() == typed) QTest::keyClick(edit, Qt::Key_Escape);
                            QTest::keyClick(edit, Qt::Key_Tab);
                            QApplication::processEvents();
                        }
                        return outcome;
                    };
                    const auto stepped = leave();
                    back();
                    focus(control);
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    for (const QChar c : left) QTest::keyClicks(edit, QString(c));
                    EXPECT_EQ(textOf(), left);
                    EXPECT_EQ(stepped, leave()) << left.toStdString() << test::shownBoxes();
                }
            }
        }
    }
    // The figure boxes a user can type into in `window`, with their kinds.
    static std::vector<std::pair<ZtTextControlBase*, vbctl::DeclaredKind>> figureBoxesOf(QWidget* window) {
        std::vector<std::pair<ZtTextControlBase*, vbctl::DeclaredKind>> out;
        for (QWidget* control : test::KeyboardSweep::editableBoxes(window)) {
            auto* box = qobject_cast<ZtTextControlBase*>(control);
            if (!box || !box->isVisible() || !test::KeyboardSweep::whyNotABox(box, box->window()).isEmpty()) continue;
            const std::optional<vbctl::DeclaredKind> kind = vbctl::declaredBoxKind(box);
            EXPECT_TRUE(kind.has_value()) << box->objectName().toStdString();
            if (kind && figureKind(kind->kind)) out.emplace_back(box, *kind);
        }
        return out;
    }
    static std::string nameOf(QWidget* window, ZtTextControlBase* box, const vbctl::DeclaredKind& kind) {
        return window->objectName().toStdString() + " " + box->objectName().toStdString() +
               vbctl::indexText(box).toStdString() + " (" + vbctl::boxKindName(kind.kind).toStdString() + ")";
    }
    // Every figure and date box of the pages, tab by tab; the kinds met.
    void sendEveryInputToEveryFigureBox(QSet<vbctl::BoxKind>& kindsMet) {
        const int tabs = active()->tabStrip()->count();
        for (int tab = 1; tab <= tabs; ++tab) {
            StatementForm* form = clickTab(tab);
            ASSERT_NE(form, nullptr);
            for (MaskEdBox* date : dateBoxesOf(form)) {
                kindsMet.insert(vbctl::BoxKind::Date);
                sendDateInputs(date, form->objectName().toStdString() + " " + date->objectName().toStdString(), [&] {
                    if (active() != form) clickTab(tab);
                });
            }
            for (const auto& [box, kind] : figureBoxesOf(form)) {
                kindsMet.insert(kind.kind);
                sendInputsTo(box, kind, nameOf(form, box, kind), [&] {
                    if (active() != form) clickTab(tab);
                });
            }
        }
    }
    // Every date and figure box of a worksheet (or window of the
    // statement's own) once open; Cancel closes it.
    void sendEveryInputToTheWorksheet(QObject* window, QSet<vbctl::BoxKind>& kindsMet) {
        auto* worksheet = qobject_cast<QWidget*>(window);
        ASSERT_NE(worksheet, nullptr);
        worksheet->show();
        QApplication::processEvents();
        // The stored costs and rates are typed over once unlocked.
        if (auto* costs = worksheet->findChild<QPushButton*>(QStringLiteral("cmdCostInfo")); costs && costs->isEnabled())
            costs->click();
        for (MaskEdBox* date : dateBoxesOf(worksheet)) {
            kindsMet.insert(vbctl::BoxKind::Date);
            sendDateInputs(date, worksheet->objectName().toStdString() + " " + date->objectName().toStdString(), [] {});
        }
        for (const auto& [box, kind] : figureBoxesOf(worksheet)) {
            kindsMet.insert(kind.kind);
            // A figure past what a worksheet's box holds is left to the
            // worksheet's own check of its figures.
            sendInputsTo(box, kind, nameOf(worksheet, box, kind), [] {}, false);
        }
        if (auto* cancel = worksheet->findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->click();
    }
    // Every figure box of the worksheet CALCULATE opens on the field's box.
    void sendEveryInputToTheWorksheetOf(const char* field, QSet<vbctl::BoxKind>& kindsMet) {
        calculate(QString::fromLatin1(field), [&](QObject* window) { sendEveryInputToTheWorksheet(window, kindsMet); });
    }
    // The HUD-1A's cash adjustment, by its entry of the Tools menu, answered
    // by `answer`.
    void adjustCash(const std::function<void(QObject*)>& answer) {
        QStringList shown;
        commandwindows::setModalShower([&](QObject* window) {
            shown << window->objectName();
            answer(window);
        });
        trigger(active()->menus()->findElement(QString::fromLatin1(kToolsSubMenu), Module1().CashMenuIndex));
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList{QStringLiteral("frmCash")}) << test::shownBoxes();
    }
};

// Every figure and date box a user can type into on the statement's pages,
// by its declared kind: each input of the kind's table, typed and pasted.
TEST_F(StatementBoxKinds, EveryFigureBoxOfThePagesTakesWhatItsKindTakesTypedOrPasted) {
    QSet<vbctl::BoxKind> kindsMet;
    // The pages of the HUD-1, then of the HUD-1A (a layout a new file takes).
    for (const bool hud1A : {false, true}) {
        SCOPED_TRACE(hud1A ? "HUD-1A" : "HUD-1");
        if (hud1A) {
            // A new statement from the tool bar, the one before not saved.
            scriptedUi().clear();
            scriptedUi().queueMsgBox(vbNo);
            active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
            QApplication::processEvents();
            scriptedUi().clear();
            ASSERT_NE(onLines100(), nullptr);
            ASSERT_NO_FATAL_FAILURE(toHud1A());
        } else {
            ASSERT_NO_FATAL_FAILURE(startOnLines100());
        }
        ASSERT_NO_FATAL_FAILURE(sendEveryInputToEveryFigureBox(kindsMet));
    }
    // The pages hold boxes of every figure kind: a reserve's monthly amount
    // is one never below zero.
    for (vbctl::BoxKind k : {vbctl::BoxKind::Amount, vbctl::BoxKind::SignedAmount, vbctl::BoxKind::Count,
                             vbctl::BoxKind::Percentage, vbctl::BoxKind::Rate, vbctl::BoxKind::Date})
        EXPECT_TRUE(kindsMet.contains(k)) << vbctl::boxKindName(k).toStdString();
}

// The worksheets' figure boxes, by their kinds, as the pages' are.
TEST_F(StatementBoxKinds, EveryFigureBoxOfTheWorksheetsTakesWhatItsKindTakesTypedOrPasted) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medDisburseDate", "12152026"));
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
    QSet<vbctl::BoxKind> kindsMet;
    // Identify Instrument, a proration, the per diem, a payoff, the recording
    // fees and the stamps.
    for (const char* field : {"L101", "L211", "Daily Interest", "L504", "B1201", "S1203"}) {
        SCOPED_TRACE(field);
        ASSERT_NO_FATAL_FAILURE(sendEveryInputToTheWorksheetOf(field, kindsMet));
    }
    // What these worksheets work from is owed, never owed back: none of
    // their amounts takes a minus.
    for (vbctl::BoxKind k : {vbctl::BoxKind::Amount, vbctl::BoxKind::Count, vbctl::BoxKind::Percentage,
                             vbctl::BoxKind::Rate, vbctl::BoxKind::Date})
        EXPECT_TRUE(kindsMet.contains(k)) << vbctl::boxKindName(k).toStdString();
    EXPECT_FALSE(kindsMet.contains(vbctl::BoxKind::SignedAmount));
}

// The HUD-1A's cash adjustment (line 303 split between 1601 and 1604), by
// its entry of the Tools menu: its boxes take what an amount takes, typed
// or pasted; a split saved there reaches the file and the page, and what
// its box refused never does.
TEST_F(StatementBoxKinds, TheCashAdjustmentsBoxesTakeWhatAnAmountTakes) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(toHud1A());
    QSet<vbctl::BoxKind> kindsMet;
    adjustCash([&](QObject* window) { sendEveryInputToTheWorksheet(window, kindsMet); });
    EXPECT_EQ(kindsMet, QSet<vbctl::BoxKind>{vbctl::BoxKind::Amount});

    adjustCash([&](QObject* window) {
        auto* cash = qobject_cast<frmCash*>(window);
        ASSERT_NE(cash, nullptr);
        cash->show();
        QApplication::processEvents();
        auto* l1601 = qobject_cast<ZtTextControlBase*>(cash->ztL1601Display);
        ASSERT_NE(l1601, nullptr);
        EXPECT_TRUE(typeOver(l1601, QStringLiteral("1500")).isEmpty());
        QTest::keyClick(l1601->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(l1601->Text(), QStringLiteral("1,500.00")) << test::shownBoxes();
        auto* l1604 = qobject_cast<ZtTextControlBase*>(cash->ztL1604Display);
        ASSERT_NE(l1604, nullptr);
        test::clickIntoUnlessFocused(l1604->txtTextBox());
        selectAllOf(l1604);
        pasteByKeys(l1604, QStringLiteral("12x"));
        EXPECT_TRUE(isRefusalWord(statusOf(l1604))) << statusOf(l1604).toStdString();
        EXPECT_EQ(l1604->Text(), QStringLiteral("1,500.00"));
        cash->OKButton->click();
    });
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    QTemporaryDir files;
    const QString pdf = printToPdf(QStringLiteral("Cash"), files.path());
    ASSERT_FALSE(pdf.isEmpty());
    QString printed;
    for (int page = 1; page <= static_cast<int>(test::pdfPages(pdf).size()); ++page) printed += test::pdfPageText(pdf, page);
    EXPECT_TRUE(printed.contains(QStringLiteral("1,500.00"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("12x")));
    const QByteArray saved = test::readBytes(files.path() + QStringLiteral("/Cash.hud"));
    EXPECT_TRUE(saved.contains("1,500.00"));
    EXPECT_FALSE(saved.contains("12x"));
}

// One box of each kind on the pages, through to the file and the page: a
// taken input typed and the box left, then a refused one pasted and typed;
// the statement saved, opened again and printed holds what was taken and
// nothing that was refused.
TEST_F(StatementBoxKinds, WhatABoxRefusedNeverReachesTheFileOrThePage) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
    ASSERT_EQ(typeInto(QStringLiteral("L202"), "200000"), QStringLiteral("200,000.00")) << test::shownBoxes();
    const struct {
        const char* field;
        const char* taken;
        const char* kept;      // the box once left
        const char* refused;   // pasted, then typed
    } boxes[] = {
        {"B1305", "-25.5", "-25.50", "12x"},           // a signed amount
        {"Loan Origination Fee", "2.5", "2.5", "-1"},  // a percentage
        {"Commission1 Percent", "6", "6", "1x"},       // a percentage
        {"Daily Interest", "43.6232", "43.6232", "-.7"},  // a rate
        {"HIP Months", "3", "3", "-3"},                // a count
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.field);
        scriptedUi().clear();
        EXPECT_EQ(typeInto(QString::fromLatin1(b.field), b.taken), QString::fromLatin1(b.kept)) << test::shownBoxes();
        ZtTextControlBase* box = goTo(QString::fromLatin1(b.field));
        ASSERT_NE(box, nullptr);
        test::clickIntoUnlessFocused(box->txtTextBox());
        clearStatusOf(box);
        selectAllOf(box);
        pasteByKeys(box, QString::fromLatin1(b.refused));
        EXPECT_TRUE(isRefusalWord(statusOf(box))) << statusOf(box).toStdString();
        EXPECT_EQ(box->Text(), QString::fromLatin1(b.kept));
        EXPECT_TRUE(isRefusalWord(typeOver(box, QString::fromLatin1(b.refused))));
        EXPECT_NE(box->Text(), QString::fromLatin1(b.refused));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Escape);
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->Text(), QString::fromLatin1(b.kept));
    }
    // A point alone in a percentage is no figure: it reads as 0, as a 0
    // typed there shows, never the point alone.
    for (const char* percentage : {"Loan Discount", "Commission2 Percent"})
        EXPECT_EQ(typeInto(QString::fromLatin1(percentage), "."), QStringLiteral("0")) << percentage << test::shownBoxes();
    // A date box: letters pasted over the settlement date, and the box left.
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    auto* settled = active()->findChild<MaskEdBox*>(QStringLiteral("medSettleDate"));
    ASSERT_NE(settled, nullptr);
    focus(settled);
    settled->setSelStart(0);
    settled->setSelLength(MaskEdBox::kDigits);
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    QTest::keyClick(settled->editBox(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(settled->editBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(settled->Text(), QStringLiteral("12152026")) << test::shownBoxes();

    QTemporaryDir files;
    const QString pdf = printToPdf(QStringLiteral("Kinds"), files.path());
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QStringLiteral("12/15/2026")));
    const QString page2 = test::pdfPageText(pdf, 2);
    for (const char* shown : {"25.50", "2.5", "43.6232", "3 months @"})
        EXPECT_TRUE(page2.contains(QLatin1String(shown))) << shown << "\n" << page2.toStdString();
    for (const char* never : {"12x", "1x", "-.7", "-3 months", "-1 %"})
        EXPECT_FALSE(page2.contains(QLatin1String(never))) << never;

    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(files.path() + QStringLiteral("/Kinds.hud")));
    for (const auto& b : boxes) EXPECT_EQ(FieldValue(QString::fromLatin1(b.field)), QString::fromLatin1(b.kept)) << b.field;
    EXPECT_EQ(ControlValueOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString()),
              QStringLiteral("12152026"));
    for (const char* percentage : {"Loan Discount", "Commission2 Percent"})
        EXPECT_EQ(FieldValue(QString::fromLatin1(percentage)), QStringLiteral("0")) << percentage;
}

// The months and years lines 902, 903 and 1001 to 1008 multiply or name
// are whole numbers from 0 up: a letter or a minus is refused with a word,
// and what the box refused is neither worked, saved nor printed.
TEST_F(StatementBoxKinds, TheMonthsAndYearsOfTheLinesTakeNoLetterAndNoMinus) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    const QString wholeNumber = QStringLiteral("a whole number, the digits 0 to 9.");
    struct Typed {
        const char* field;
        const char* keys;
        const char* kept;  // the box's text before it is left
        QString word;
    };
    const Typed typed[] = {
        {"HIP Months", "3x", "3", entry::takesOnlyMessage(QStringLiteral("x"), wholeNumber)},
        {"MIP Months", "-3", "3", kBelowZero},
        {"HIP Months Advance", "ab", "", entry::takesOnlyMessage(QStringLiteral("a"), wholeNumber)},
        {"MIP Months Advance", "-1", "1", kBelowZero},
        {"Months1006", "1.5", "15", entry::takesOnlyMessage(QStringLiteral("."), wholeNumber)},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.field);
        ZtTextControlBase* box = goTo(QString::fromLatin1(t.field));
        ASSERT_NE(box, nullptr);
        scriptedUi().clear();
        EXPECT_EQ(typeOver(box, QString::fromLatin1(t.keys)), t.word);
        EXPECT_EQ(box->Text(), QString::fromLatin1(t.kept));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    }
    // A full box says what it never takes, and that it is full of a digit.
    ZtTextControlBase* months = goTo(QStringLiteral("HIP Months"));
    test::clickIntoUnlessFocused(months->txtTextBox());
    months->setSelStart(1);
    QTest::keyClicks(months->txtTextBox(), QStringLiteral("0"));
    EXPECT_EQ(months->Text(), QStringLiteral("30"));
    QTest::keyClicks(months->txtTextBox(), QStringLiteral("x"));
    EXPECT_EQ(statusOf(months), entry::takesOnlyMessage(QStringLiteral("x"), wholeNumber));
    QTest::keyClicks(months->txtTextBox(), QStringLiteral("-"));
    EXPECT_EQ(statusOf(months), kBelowZero);
    QTest::keyClicks(months->txtTextBox(), QStringLiteral("4"));
    EXPECT_EQ(statusOf(months), QStringLiteral("The max. length for this box has been reached."));
    EXPECT_EQ(months->Text(), QStringLiteral("30"));
    months->setSelStart(0);
    months->setSelLength(2);
    QTest::keyClicks(months->txtTextBox(), QStringLiteral("3"));
    QTest::keyClick(months->txtTextBox(), Qt::Key_Tab);

    EXPECT_EQ(typeInto(QStringLiteral("Monthly Escrow 1001"), "100"), QStringLiteral("100.00"));
    EXPECT_EQ(FieldValue(QStringLiteral("B1001")), QStringLiteral("300.00"));
    EXPECT_EQ(typeInto(QStringLiteral("Monthly Escrow 1002"), "152"), QStringLiteral("152.00"));
    EXPECT_EQ(FieldValue(QStringLiteral("B1002")), QStringLiteral("456.00"));

    QTemporaryDir files;
    const QString pdf = printToPdf(QStringLiteral("Months"), files.path());
    ASSERT_FALSE(pdf.isEmpty());
    const QString saved = QString::fromLatin1(test::readBytes(files.path() + QStringLiteral("/Months.hud")));
    for (const char* never : {"3x", "-3", "ab"}) EXPECT_FALSE(saved.contains(QLatin1String(never))) << never;
    const QString page2 = test::pdfPageText(pdf, 2);
    for (const char* shown : {"1001. Hazard Insurance 3 months @ $ 3 months @ $", "100.00 per month 152.00 per month 300.00 456.00"})
        EXPECT_TRUE(page2.contains(QLatin1String(shown))) << shown << "\n" << page2.toStdString();
    for (const char* never : {"3x months", "-3 months", "ab years", "-456.00"})
        EXPECT_FALSE(page2.contains(QLatin1String(never))) << never;
}

// Line 700's total percent, entered in its own mode (a double-click on the
// box, then ")"), is a percentage as the brokers' are.
TEST_F(StatementBoxKinds, TheTotalPercentModeKeepsThePercentageRule) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
    ZtTextControlBase* total = goTo(QStringLiteral("Commission Total Percent"));
    ASSERT_NE(total, nullptr);
    // The mode switches on, off and on again, each by its double-click and
    // ")"; the double-click and the key go to the window, as the pointer's
    // and the keyboard's do, so only a box that takes them gets them.
    for (const bool on : {true, false, true}) {
        QWidget* top = total->window();
        ASSERT_NE(top->windowHandle(), nullptr);
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                           total->txtTextBox()->mapTo(top, total->txtTextBox()->rect().center()));
        QTest::keyClick(top->windowHandle(), Qt::Key_ParenRight, Qt::ShiftModifier);
        ASSERT_EQ(total->Locked(), !on);
    }
    const QString percentage = QStringLiteral("a percentage, the digits 0 to 9 and one decimal point.");
    for (const char* keys : {"e-99999999", "ab-1"}) {
        SCOPED_TRACE(keys);
        scriptedUi().clear();
        EXPECT_EQ(typeOver(total, QString::fromLatin1(keys)),
                  entry::takesOnlyMessage(QString::fromLatin1(keys).left(1), percentage));
        for (const QChar c : total->Text()) EXPECT_TRUE(c.isDigit() || c == QLatin1Char('.')) << total->Text().toStdString();
        EXPECT_TRUE(PercentageFits(total->Text())) << total->Text().toStdString();
    }
    EXPECT_EQ(total->Text(), QStringLiteral("1"));
    QTest::keyClick(total->txtTextBox(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(FieldValue(QStringLiteral("Commission Total")), QStringLiteral("2,500.00"));

    QTemporaryDir files;
    const QString pdf = printToPdf(QStringLiteral("Percent"), files.path());
    ASSERT_FALSE(pdf.isEmpty());
    const QString saved = QString::fromLatin1(test::readBytes(files.path() + QStringLiteral("/Percent.hud")));
    EXPECT_FALSE(saved.contains(QLatin1String("ab-1")));
    const QString page2 = test::pdfPageText(pdf, 2);
    EXPECT_TRUE(page2.contains(QStringLiteral("@ 1 % = $"))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QStringLiteral("ab-1")));
}

// A paste, by Ctrl+V or the box's menu, gets the word typing its first
// refused character gets, and leaves the box as it was; so does a letter
// typed into a date box.
TEST_F(StatementBoxKinds, APasteIsSaidAsTypingIsSaid) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    const QString percentage = QStringLiteral("a percentage, the digits 0 to 9 and one decimal point.");
    const struct {
        const char* field;
        QString takes;  // empty: an amount
    } boxes[] = {{"B804", QString()}, {"Loan Origination Fee", percentage}, {"Commission1 Percent", percentage}};
    const struct {
        const char* text;
        const char* refused;
    } pastes[] = {{"abc", "a"}, {"12,5x0", ","}};
    for (const auto& b : boxes) {
        ZtTextControlBase* box = goTo(QString::fromLatin1(b.field));
        ASSERT_NE(box, nullptr);
        for (const auto& p : pastes) {
            const QString word = b.takes.isEmpty() ? entry::amountOnlyMessage(QString::fromLatin1(p.refused))
                                                   : entry::takesOnlyMessage(QString::fromLatin1(p.refused), b.takes);
            for (const bool byMenu : {false, true}) {
                SCOPED_TRACE(std::string(b.field) + " " + p.text + (byMenu ? " by the menu" : " by Ctrl+V"));
                test::clickIntoUnlessFocused(box->txtTextBox());
                const QString held = box->Text();
                selectAllOf(box);
                QGuiApplication::clipboard()->setText(QString::fromLatin1(p.text));
                if (byMenu)
                    test::pasteFromContextMenu(box->txtTextBox());
                else
                    QTest::keyClick(box->txtTextBox(), Qt::Key_V, Qt::ControlModifier);
                QApplication::processEvents();
                EXPECT_EQ(statusOf(box), word);
                EXPECT_EQ(box->Text(), held);
                // The same character typed says the same.
                selectAllOf(box);
                QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(p.refused));
                EXPECT_EQ(statusOf(box), word);
            }
        }
    }
    clickTab(11);
    qint16 key = vbkeys::vbKeyTab;
    qint16 ctrl = vbkeys::CtrlMask;
    active()->Form_KeyDown(key, ctrl);
    auto* date = active()->findChild<MaskEdBox*>(QStringLiteral("medSettleDate"));
    ASSERT_NE(date, nullptr);
    focus(date);
    QTest::keyClicks(date->editBox(), QStringLiteral("1x"));
    EXPECT_EQ(date->Text(), QStringLiteral("1"));
    EXPECT_EQ(statusOf(date), entry::entryOnlyMessage(entry::EntryKind::Date, QStringLiteral("x")));
}

// A minus only where a figure may be below zero: the worksheets' counts,
// rates, per diems and late charge refuse it with a word, as line 901's
// per-day box does, while a page's amount keeps it for a credit.
TEST_F(StatementBoxKinds, AMinusIsRefusedWhereNoFigureIsBelowZero) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_NO_FATAL_FAILURE(typeSettlementDate("12152026"));
    ZtTextControlBase* perDay = goTo(QStringLiteral("Daily Interest"));
    ASSERT_NE(perDay, nullptr);
    const QString heldPerDay = perDay->Text();
    EXPECT_EQ(typeOver(perDay, QStringLiteral("-43.6232"), true), kBelowZero);
    EXPECT_FALSE(perDay->Text().contains(QLatin1Char('-')));
    QTest::keyClick(perDay->txtTextBox(), Qt::Key_Escape);
    EXPECT_EQ(perDay->Text(), heldPerDay);

    // The recording worksheet's counts.
    calculate(QStringLiteral("B1201"), [](QObject* window) {
        auto* recording = qobject_cast<frmRecording*>(window);
        ASSERT_NE(recording, nullptr);
        recording->cmdCostInfo[0]->click();
        for (int k = 0; k < RecordingCharges::kColumns; ++k)
            for (QWidget* count : {recording->documents[k], recording->pages[k]}) expectMinusRefused(count, "-2");
        recording->CancelButton->click();
    });
    // The payoff's per diem, late charge and mailing days.
    calculate(QStringLiteral("L504"), [](QObject* window) {
        auto* payoff = qobject_cast<dlgPayoff*>(window);
        ASSERT_NE(payoff, nullptr);
        expectMinusRefused(payoff->ztPerDiem, "-5");
        expectMinusRefused(payoff->ztLateCharge, "-50");
        expectMinusRefused(payoff->ztMailDays, "-3");
        payoff->CancelButton->click();
    });
    // The stamps' rates and tier.
    calculate(QStringLiteral("S1203"), [](QObject* window) {
        auto* stamps = qobject_cast<frmStamps*>(window);
        ASSERT_NE(stamps, nullptr);
        stamps->cmdCostInfo[0]->click();
        using K = StampsWorksheet;
        expectMinusRefused(stamps->rate[K::Deeds], "-.70");
        expectMinusRefused(stamps->tier[K::Deeds], "-9999999");
        expectMinusRefused(stamps->excessRate[K::Mortgages], "-1");
        stamps->CancelButton->click();
    });
    // A page's amount keeps its minus: a credit.
    EXPECT_EQ(typeInto(QStringLiteral("B1305"), "-25.5"), QStringLiteral("-25.50")) << test::shownBoxes();
}

// A step undone or done again, by the keys or the box's menu, after an
// input of the kind typed or pasted over a box of each kind of the pages
// and over every box of the payoff worksheet: it never brings into the box
// what typing there refuses, and the box is left by the rule it is left by
// when typed into. The statement saved holds nothing the boxes refused.
TEST_F(StatementBoxKinds, AStepUndoneOrDoneAgainTakesOnlyWhatTypingTakes) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    ASSERT_EQ(typeInto(QStringLiteral("L101"), "250000"), QStringLiteral("250,000.00")) << test::shownBoxes();
    QSet<vbctl::BoxKind> kindsMet;
    const int tabs = active()->tabStrip()->count();
    for (int tab = 1; tab <= tabs; ++tab) {
        StatementForm* form = clickTab(tab);
        ASSERT_NE(form, nullptr);
        const auto back = [&] {
            if (active() != form) clickTab(tab);
        };
        for (MaskEdBox* date : dateBoxesOf(form)) {
            if (kindsMet.contains(vbctl::BoxKind::Date)) break;
            kindsMet.insert(vbctl::BoxKind::Date);
            undoAndRedoIn(date, date->editBox(), {vbctl::BoxKind::Date},
                          form->objectName().toStdString() + " " + date->objectName().toStdString(), back);
        }
        for (const auto& [box, kind] : figureBoxesOf(form)) {
            if (kindsMet.contains(kind.kind)) continue;
            kindsMet.insert(kind.kind);
            undoAndRedoIn(box, box->txtTextBox(), kind, nameOf(form, box, kind), back);
        }
    }
    for (vbctl::BoxKind k : {vbctl::BoxKind::SignedAmount, vbctl::BoxKind::Count, vbctl::BoxKind::Percentage,
                             vbctl::BoxKind::Rate, vbctl::BoxKind::Date})
        EXPECT_TRUE(kindsMet.contains(k)) << vbctl::boxKindName(k).toStdString();
    // A worksheet's boxes, in the payoff: its dates, amounts, rate and days.
    ASSERT_NO_FATAL_FAILURE(typeGeneralDate("medDisburseDate", "12152026"));
    calculate(QStringLiteral("L504"), [&](QObject* window) {
        auto* payoff = qobject_cast<QWidget*>(window);
        ASSERT_NE(payoff, nullptr);
        payoff->show();
        QApplication::processEvents();
        EXPECT_FALSE(dateBoxesOf(payoff).empty());
        EXPECT_FALSE(figureBoxesOf(payoff).empty());
        for (MaskEdBox* date : dateBoxesOf(payoff))
            undoAndRedoIn(date, date->editBox(), {vbctl::BoxKind::Date}, "dlgPayoff " + date->objectName().toStdString(),
                          [] {});
        for (const auto& [box, kind] : figureBoxesOf(payoff))
            undoAndRedoIn(box, box->txtTextBox(), kind, nameOf(payoff, box, kind), [] {});
        if (auto* cancel = payoff->findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->click();
    });

    QTemporaryDir files;
    ASSERT_NO_FATAL_FAILURE(saveNewAndReopen(files.path() + QStringLiteral("/Steps.hud")));
    const QString saved = QString::fromLatin1(test::readBytes(files.path() + QStringLiteral("/Steps.hud")));
    for (const char* never : {"12x", "3x", "1x", "1000000000", "100.001", "13452026"})
        EXPECT_FALSE(saved.contains(QLatin1String(never))) << never;
}

}  // namespace
}  // namespace brindle::ledra
