// A seeded walk through the statement as a user clicks it: boxes clicked
// (amounts, a date, descriptions, linked and not), figures typed or
// cleared, Tab and Enter, tabs clicked, pages switched by Ctrl+Tab and
// Ctrl+Shift+Tab as fast as keys come, CALCULATE with its worksheet
// accepted or cancelled (Identify Instrument and the stamps among them),
// Tools > Setup Stamps/Taxes with a state's rates saved in the file or
// cancelled, the payees window opened, worked and closed, Save with the
// file opened again, any command of the menus; every
// question answered at random with one of its buttons. After every step:
// no box holds a value nobody typed or a worksheet wrote for it, linked
// lines agree, the totals and cash lines are those the boxes give, "Worksheet
// In Use" came only after a typed change, a saved statement opens with the
// same values, and one page is on show, the active form, in the one window
// on the screen (no window shown or hidden for a page switch). Seeds and
// length: BRINDLE_WALK_SEED, BRINDLE_WALK_STEPS.
#include "ClosingSteps.h"
#include "support/EntryModel.h"
#include "support/ModalActivation.h"
#include "support/SeededWalk.h"
#include "support/WalkAnswers.h"
#include "support/WayOutCheck.h"
#include "support/WindowShowings.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/MoneyText.h"
#include "statement/payees/dlgPayees.h"
#include "statement/screens/frmProrate.h"
#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"
#include "statement/setup/frmSetup.h"

#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <map>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::SeededWalk;

// The boxes the walk types into, with the partner a link copies them to
// (and the link box that must read 1 for it; none: always linked).
struct WalkedField {
    const char* name;
    const char* partner;
    const char* linkBox;
    bool calculates;   // CALCULATE opens a worksheet or Identify Instrument
    // The stamps follow the instruments and the rates: whatever recomputes
    // them writes this box, so the walk holds no value for it, only whether
    // it was typed into.
    bool followsStamps = false;
};
const WalkedField kWalked[] = {
    {"L101", "L401", "", true},          {"L201", "", "", false},
    {"L202", "", "", true},              {"L204", "", "", true},
    {"L205", "L505", "chkLink205", true}, {"L108", "L408", "", true},
    {"L211", "L511", "", true},          {"L213", "L513", "chkLink213", true},
    {"L504", "", "", true},              {"LD204", "", "", false},
    {"LD205", "LD505", "chkLink205", false}, {"LD504", "", "", false},
    {"State Stamps Deed", "", "", true, true}, {"City Stamps Mortgage", "", "", true, true},
};
// Boxes only clicked: a locked partner and the settlement date.
const char* const kClickedOnly[] = {"L511", "L401"};

bool amountField(const QString& name) {
    return (name.startsWith(QLatin1Char('L')) && !name.startsWith(QLatin1String("LD"))) ||
           name.contains(QLatin1String(" Stamps "));
}

// What counts as the same value: an amount's money (an empty amount is
// zero, as the stored statement keeps ".00"), a text without its
// surrounding blanks.
QString valueKey(const QString& field, const QString& text) {
    const QString t = text.trimmed();
    if (!amountField(field)) return t;
    if (t.isEmpty()) return Currency().toString();
    return IsNumberText(t) ? MoneyToCurrency(t).toString() : QStringLiteral("(text) ") + t;
}

class StatementWalk : public ClosingUse {
protected:
    // What the walk knows of a box: the value it holds (as the walk last
    // saw it settled), whether the walk typed into it since, and the values
    // typed or written by a worksheet since.
    struct Held {
        QString text;
        bool typed = false;
        QStringList allowed;
    };

    void SetUp() override {
        ClosingUse::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The standard rates the setup window offers; no stored defaults.
        test::installStampRates(hub->ProgDir());
        for (const QString& type : StampsWorksheet::LineCalculateTypes())
            dropSettings(QStringLiteral("frmStamps_Defaults_") + type);
    }
    void TearDown() override {
        scriptedUi().setMsgBoxResponder({});
        ClosingUse::TearDown();
    }

    QWidget* ownerBox(const QString& field) const {
        const std::shared_ptr<clsField> record = FieldRecord(field);
        const auto owner = std::find(kStatementFormNames.begin(), kStatementFormNames.end(), record->Form);
        if (owner == kStatementFormNames.end()) return nullptr;
        QWidget* form = statementForm(static_cast<StatementFormId>(owner - kStatementFormNames.begin()));
        return form ? vbctl::findControl(form, record->ControlName, record->Index) : nullptr;
    }
    // The page a field stands on.
    static QString pageOf(const QString& field) { return FieldRecord(field)->Form; }
    static QWidget* innerOf(QWidget* box) {
        if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) return zt->txtTextBox();
        if (auto* date = qobject_cast<MaskEdBox*>(box)) return date->editBox();
        return box;
    }
    QWidget* settleDateBox() const {
        QWidget* hud1 = statementForm(StatementFormId::Hud1);
        return hud1 ? hud1->findChild<MaskEdBox*>(QStringLiteral("medSettleDate")) : nullptr;
    }
    // The walked field whose box has the focus, or empty.
    QString focusedField() const {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return {};
        for (const WalkedField& f : kWalked) {
            QWidget* box = ownerBox(QString::fromLatin1(f.name));
            if (box && (box == focus || box->isAncestorOf(focus))) return QString::fromLatin1(f.name);
        }
        return {};
    }
    void activate() {
        QApplication::setActiveWindow(active());
        QApplication::processEvents();
    }
    bool pending(const QString& field) const {
        const auto it = m_held.find(field);
        return it != m_held.end() && it->second.typed && focusedField() == field;
    }
    // Every box the walk does not hold an edit in takes its value now.
    void settle() {
        for (const WalkedField& f : kWalked) {
            const QString name = QString::fromLatin1(f.name);
            if (pending(name)) continue;
            Held& h = m_held[name];
            h.text = FieldValue(name);
            h.typed = false;
            h.allowed.clear();
        }
    }
    // Values a worksheet wrote during the step are the boxes' own.
    void allowWritten(const std::map<QString, QString>& before) {
        for (const auto& [name, text] : before) {
            const QString now = FieldValue(name);
            if (now != text) {
                m_held[name].allowed << valueKey(name, now);
                m_model.enter(pageOf(name), name, QString(), now);
            }
        }
    }
    std::map<QString, QString> snapshot() const {
        std::map<QString, QString> out;
        for (const WalkedField& f : kWalked) out[QString::fromLatin1(f.name)] = FieldValue(QString::fromLatin1(f.name));
        return out;
    }

    // ---- The statement's answers --------------------------------------------------
    QString randomAmount() {
        const int cents = 1 + m_walk->below(50000000);
        return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }
    void answerWindow(QObject* window) {
        SeededWalk& w = *m_walk;
        // On a desktop the window under it gets its activation back late.
        if (w.chance(50)) test::yieldActivation();
        const std::map<QString, QString> before = snapshot();
        const bool accept = w.chance(70);
        if (auto* prorate = qobject_cast<frmProrate*>(window)) {
            if (accept) {
                const QString base = randomAmount();
                test::typeInto(*prorate, prorate->ztBaseAmount, base);
                prorate->OKButton->click();
                w.note(QStringLiteral("proration of %1 accepted").arg(base));
            }
            if (!accept || prorate->result() != QDialog::Accepted) {
                prorate->CancelButton->click();
                w.note(QStringLiteral("proration cancelled"));
            }
        } else if (auto* payoff = qobject_cast<dlgPayoff*>(window)) {
            if (accept) {
                const QString basis = randomAmount();
                payoffOf(window, basis.toLatin1().constData(), "12012026", "41.2877", "3");
                w.note(QStringLiteral("payoff of %1 accepted").arg(basis));
            }
            if (!accept || payoff->result() != QDialog::Accepted) {
                payoff->CancelButton->click();
                w.note(QStringLiteral("payoff cancelled"));
            }
        } else if (auto* instrument = qobject_cast<dlgMortgage*>(window)) {
            if (accept) {
                identify(window);
                w.note(QStringLiteral("Identify Instrument: Enter"));
            }
            if (!accept || instrument->result() != QDialog::Accepted) {
                instrument->CancelButton->click();
                w.note(QStringLiteral("Identify Instrument cancelled"));
            }
        } else if (auto* stamps = qobject_cast<frmStamps*>(window)) {
            (accept ? stamps->OKButton : stamps->CancelButton)->click();
            w.note(accept ? QStringLiteral("stamps OK") : QStringLiteral("stamps cancelled"));
        } else if (auto* choice = qobject_cast<dlgChooseCurrentFileOrUntitledChanges*>(window)) {
            // The open statement's rates; the defaults of new files are
            // another walk's.
            if (accept) {
                if (choice->optCurrentFile->isEnabled()) choice->optCurrentFile->click();
                choice->OKButton->click();
            } else {
                choice->CancelButton->click();
            }
            w.note(accept ? QStringLiteral("current file") : QStringLiteral("setup choice cancelled"));
        } else if (auto* setup = qobject_cast<frmSetup*>(window)) {
            // Shown, it lists the standard rates.
            setup->show();
            if (accept && setup->lstState->count() > 0) {
                QListWidgetItem* state = setup->lstState->item(w.below(setup->lstState->count()));
                setup->lstState->setCurrentItem(state);
                setup->OKButton->click();
                w.note(QStringLiteral("\"%1\" saved in the file").arg(state->text()));
            } else {
                setup->CancelButton->click();
                w.note(QStringLiteral("setup cancelled"));
            }
            setup->hide();
        } else if (auto* payees = qobject_cast<dlgPayees*>(window)) {
            walkPayees(*payees);
        } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
            w.note(QStringLiteral("%1 closed").arg(window->objectName()));
            dialog->reject();
        } else if (auto* other = qobject_cast<QWidget*>(window)) {
            // A window of the program's own (the preferences, the print
            // window) shown and closed as a user closes it.
            other->show();
            QApplication::setActiveWindow(other);
            QApplication::processEvents();
            QTest::keyClick(other->focusWidget() ? other->focusWidget() : other, Qt::Key_Escape);
            QApplication::processEvents();
            if (other->isVisible())
                if (QAbstractButton* b = test::WayOutCheck::closingButton(other)) b->click();
            QApplication::processEvents();
            if (other->isVisible()) {
                w.fault(QStringLiteral("%1 stays open").arg(other->objectName()));
                other->hide();
            }
            w.note(QStringLiteral("%1 closed").arg(other->objectName()));
        }
        allowWritten(before);
    }
    int answerBox(const UiCall& call) {
        SeededWalk& w = *m_walk;
        const int answer = test::randomAnswer(w, call);
        if (w.chance(50)) test::yieldActivation();
        if (call.title == QLatin1String("Worksheet In Use")) {
            // Asked for the box being validated, which the walk typed into.
            QWidget* box = qobject_cast<QWidget*>(objectOf(getRequired(active(), u"ActiveControl")));
            QString field;
            bool formattedFirst = false;
            for (const WalkedField& f : kWalked)
                if (box && ownerBox(QString::fromLatin1(f.name)) == box) {
                    field = QString::fromLatin1(f.name);
                    // A stamps box is formatted before it asks: "0" typed
                    // over ".00" shows ".00" again by then.
                    formattedFirst = f.followsStamps;
                }
            const auto held = m_held.find(field);
            if (field.isEmpty() || held == m_held.end() || !held->second.typed ||
                (!formattedFirst && vbctl::valueText(box) == held->second.text))
                w.fault(QStringLiteral("\"Worksheet In Use\" without a typed change (%1 shows \"%2\")")
                            .arg(field.isEmpty() ? (box ? box->objectName() : QStringLiteral("no box")) : field,
                                 box ? vbctl::valueText(box) : QString()));
        }
        // Cancel puts the old value back, No opens the worksheet: what the box
        // holds then is the program's to say.
        if (call.title == QLatin1String("Worksheet In Use") && answer != vbYes) {
            if (QWidget* box = qobject_cast<QWidget*>(objectOf(getRequired(active(), u"ActiveControl"))))
                for (const WalkedField& f : kWalked)
                    if (ownerBox(QString::fromLatin1(f.name)) == box) m_unknown.insert(QString::fromLatin1(f.name));
        }
        if (call.title == QLatin1String("Error") || call.prompt.contains(QLatin1String("System Error")))
            w.fault(QStringLiteral("error box \"%1\": %2").arg(call.title, call.prompt));
        return answer;
    }

    // ---- The payees window ------------------------------------------------------------
    void walkPayees(dlgPayees& d) {
        SeededWalk& w = *m_walk;
        d.show();
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        const auto editOf = [](QWidget* box) { return qobject_cast<ZtTextControlBase*>(box)->txtTextBox(); };
        const auto click = [](QWidget* at) {
            QTest::mouseClick(at, Qt::LeftButton);
            QApplication::processEvents();
        };
        QStringList did;
        const int steps = 2 + w.below(8);
        for (int i = 0; i < steps; ++i) {
            switch (w.below(9)) {
                case 0: click(d.cmdAddNew); did << QStringLiteral("Add New"); break;
                case 1: click(d.cmdEdit); did << QStringLiteral("Edit"); break;
                case 2: {
                    const QString name = w.pick(std::vector<QString>{QStringLiteral("Clerk"), QStringLiteral("Keeper Title"),
                                                                     QStringLiteral("First Bank"), QString()});
                    auto* box = qobject_cast<ZtTextControlBase*>(d.ztPayeeName);
                    click(editOf(d.ztPayeeName));
                    box->setSelStart(0);
                    box->setSelLength(box->Text().size());
                    if (name.isEmpty())
                        QTest::keyClick(editOf(d.ztPayeeName), Qt::Key_Backspace);
                    else
                        QTest::keyClicks(editOf(d.ztPayeeName), name);
                    QApplication::processEvents();
                    did << QStringLiteral("name \"%1\"").arg(name);
                    break;
                }
                case 3: {
                    const int index = w.pick(std::vector<int>{0, 1, 2, 5});
                    click(editOf(d.ztPayeeAddress[static_cast<size_t>(index)]));
                    if (w.chance(50)) QTest::keyClicks(editOf(d.ztPayeeAddress[static_cast<size_t>(index)]), QStringLiteral("2 Main"));
                    did << QStringLiteral("address %1").arg(index);
                    break;
                }
                case 4:
                    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Tab);
                    QApplication::processEvents();
                    did << QStringLiteral("Tab");
                    break;
                case 5: click(d.cmdSaveAsNew); did << QStringLiteral("Save As New"); break;
                case 6: click(d.cmdSaveChanges); did << QStringLiteral("Save"); break;
                case 7: click(d.cmdCancelEdit); did << QStringLiteral("Cancel"); break;
                default: {
                    QListWidget* list = w.chance(50) ? d.lstFilePayees : d.lstMasterPayees;
                    if (list->count() == 0 || !list->isEnabled()) break;
                    QListWidgetItem* item = list->item(w.below(list->count()));
                    click(list->viewport());
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                    QApplication::processEvents();
                    did << QStringLiteral("pick \"%1\"").arg(item->text());
                    break;
                }
            }
            const bool adding = !d.cmdAddNew->isEnabled();
            const bool named = !vbctl::valueText(d.ztPayeeName).trimmed().isEmpty();
            if (d.cmdSaveAsNew->isEnabled() != (adding && named))
                w.fault(QStringLiteral("payees window: \"Save As New Payee\" %1 after %2 (name \"%3\", %4)")
                            .arg(d.cmdSaveAsNew->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("greyed"),
                                 did.join(QStringLiteral(", ")), vbctl::valueText(d.ztPayeeName),
                                 adding ? QStringLiteral("adding or editing") : QStringLiteral("viewing")));
        }
        if (d.OKButton->isEnabled() && w.chance(30)) {
            click(d.OKButton);
            did << QStringLiteral("Select");
        }
        if (d.isVisible()) {
            click(d.CancelButton);
            did << QStringLiteral("Close");
        }
        d.hide();
        w.note(QStringLiteral("payees: ") + did.join(QStringLiteral(", ")));
    }

    // ---- Actions ------------------------------------------------------------------------
    // The user clicks the box; its page is picked first when it is not shown.
    QString clickBox(QWidget* box, const QString& name) {
        if (!box) return {};
        activate();
        if (!box->isVisible()) {
            const int picture = box->parentWidget()->property("Index").toInt();
            clickTab(picture + 1);
            if (!box->isVisible()) return QStringLiteral("tab %1 for %2 (not shown)").arg(picture + 1).arg(name);
        }
        QTest::mouseClick(innerOf(box), Qt::LeftButton);
        QApplication::processEvents();
        return QStringLiteral("click %1").arg(name);
    }
    QString clickAny() {
        SeededWalk& w = *m_walk;
        std::vector<QString> names;
        for (const WalkedField& f : kWalked) names.push_back(QString::fromLatin1(f.name));
        for (const char* n : kClickedOnly) names.push_back(QString::fromLatin1(n));
        names.push_back(QStringLiteral("medSettleDate"));
        // Mostly a box of the page on screen.
        std::vector<QString> shown;
        for (const QString& n : names) {
            QWidget* box = n == QLatin1String("medSettleDate") ? settleDateBox() : ownerBox(n);
            if (box && box->isVisible()) shown.push_back(n);
        }
        const QString name = !shown.empty() && w.chance(75) ? w.pick(shown) : w.pick(names);
        return clickBox(name == QLatin1String("medSettleDate") ? settleDateBox() : ownerBox(name), name);
    }
    QString typeHere() {
        SeededWalk& w = *m_walk;
        const QString field = focusedField();
        if (field.isEmpty()) return {};
        auto* box = qobject_cast<ZtTextControlBase*>(ownerBox(field));
        if (!box || box->Locked()) return {};
        QString text;
        if (amountField(field)) {
            const int kind = w.below(10);
            if (kind < 5) text = randomAmount();
            else if (kind < 7) text = QString();
            else if (kind < 8) text = QStringLiteral("0");
            else if (kind < 9) text = box->Text();
            else text = MoneyToCurrency(box->Text()).toString();
        } else {
            text = w.pick(std::vector<QString>{QStringLiteral("First Bank payoff"), QStringLiteral(" Escrow "), QString(),
                                               QStringLiteral("Repairs")});
        }
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        if (text.isEmpty())
            QTest::keyClick(box->txtTextBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(box->txtTextBox(), text);
        QApplication::processEvents();
        Held& h = m_held[field];
        h.typed = true;
        h.allowed << valueKey(field, text);
        m_model.enter(pageOf(field), field, QString(), text);
        m_unknown.remove(field);
        return text.isEmpty() ? QStringLiteral("clear %1").arg(field) : QStringLiteral("type \"%1\" in %2").arg(text, field);
    }
    QString key() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return {};
        const bool tab = m_walk->chance(60);
        QTest::keyClick(focus, tab ? Qt::Key_Tab : Qt::Key_Return);
        QApplication::processEvents();
        return tab ? QStringLiteral("Tab") : QStringLiteral("Enter");
    }
    QString tab() {
        activate();
        const int tab = 1 + m_walk->below(11);
        clickTab(tab);
        return QStringLiteral("tab %1").arg(tab);
    }
    // Pages switched as fast as keys come: Ctrl+Tab or Ctrl+Shift+Tab typed
    // at the window again and again, the event loop turning only after the
    // last. No window may be shown or hidden for it.
    QString pageKeys() {
        SeededWalk& w = *m_walk;
        activate();
        const int presses = 1 + w.below(14);
        const bool back = w.chance(30);
        test::WindowShowings showings;
        for (int i = 0; i < presses; ++i) {
            QWindow* typedAt = active() ? active()->window()->windowHandle() : nullptr;
            if (!typedAt) break;
            if (back)
                QTest::keyClick(typedAt, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(typedAt, Qt::Key_Tab, Qt::ControlModifier);
        }
        QApplication::processEvents();
        if (!showings.seen.isEmpty())
            w.fault(QStringLiteral("windows shown or hidden by page switches: ") + showings.seen.join(QStringLiteral(", ")));
        return QStringLiteral("%1 x %2").arg(presses).arg(back ? QStringLiteral("Ctrl+Shift+Tab") : QStringLiteral("Ctrl+Tab"));
    }
    QString calculateOn() {
        SeededWalk& w = *m_walk;
        std::vector<QString> names;
        for (const WalkedField& f : kWalked)
            if (f.calculates) names.push_back(QString::fromLatin1(f.name));
        // Mostly where the user is.
        QString field = focusedField();
        QString did;
        if (field.isEmpty() || w.chance(40)) {
            field = w.pick(names);
            did = clickBox(ownerBox(field), field) + QStringLiteral(", ");
        }
        trigger(active()->menus()->find(QStringLiteral("mnuCalculate")));
        return did + QStringLiteral("CALCULATE");
    }
    // Tools > Setup Stamps/Taxes, mostly from a stamps box the user is in.
    QString setupStamps() {
        SeededWalk& w = *m_walk;
        QString did;
        if (w.chance(60)) {
            std::vector<QString> names;
            for (const WalkedField& f : kWalked)
                if (f.followsStamps) names.push_back(QString::fromLatin1(f.name));
            const QString field = w.pick(names);
            did = clickBox(ownerBox(field), field) + QStringLiteral(", ");
        }
        activate();
        trigger(active()->menus()->find(QStringLiteral("mnuSetupDefaults")));
        activate();
        return did + QStringLiteral("Setup Stamps/Taxes");
    }
    QString payeesOn() {
        SeededWalk& w = *m_walk;
        const QString field = w.pick(std::vector<QString>{QStringLiteral("L504"), QStringLiteral("L204"), QStringLiteral("LD504")});
        const QString did = clickBox(ownerBox(field), field);
        trigger(active()->menus()->find(QStringLiteral("mnuPayees")));
        activate();
        return did + QStringLiteral(", PAYEES");
    }
    // A command of the active form's menus, any but Exit, as the user picks
    // one from the menus as they open; the windows it opens are answered as
    // every window is. A command of the File menu may put another
    // transaction in place: every box then holds what it shows.
    QString menuCommand() {
        StatementForm* form = active();
        if (!form) return {};
        activate();
        std::vector<MenuEntry*> commands;
        for (MenuEntry* e : form->menus()->entries()) {
            if (e->kind() != MenuEntry::Kind::Command || e->Name() == QLatin1String("mnuFileExit")) continue;
            // Only what the user sees: every menu above it shown and on.
            bool reachable = true;
            for (MenuEntry* up = e->parentEntry(); up; up = up->parentEntry()) {
                reachable = reachable && up->Visible() && up->Enabled();
                if (reachable && up->menu()) emit up->menu()->aboutToShow();
            }
            // The update check reaches out to the publisher and the
            // calculator is another program: neither is this program's.
            if (reachable && e->isClickable() && e->action() && e->action()->isEnabled() &&
                !e->Caption().contains(QLatin1String("Update")) && e->Name() != QLatin1String("mnuCalculator"))
                commands.push_back(e);
        }
        if (commands.empty()) return {};
        MenuEntry* chosen = m_walk->pick(commands);
        QString caption = chosen->Caption();
        caption.remove(QLatin1Char('&'));
        bool fileMenu = false;
        for (MenuEntry* up = chosen->parentEntry(); up; up = up->parentEntry())
            fileMenu = fileMenu || up->Name() == QLatin1String("mnuFile");
        // A command that writes into the box the user is in (a symbol
        // inserted) is the user's own edit of it.
        const QString inBox = focusedField();
        const QString before = inBox.isEmpty() ? QString() : FieldValue(inBox);
        trigger(chosen);
        activate();
        if (!inBox.isEmpty() && focusedField() == inBox && FieldValue(inBox) != before) {
            Held& h = m_held[inBox];
            h.typed = true;
            h.allowed << valueKey(inBox, FieldValue(inBox));
            m_model.enter(pageOf(inBox), inBox, QString(), FieldValue(inBox));
        }
        // A command of the File menu may put another statement in place (or
        // the file as last saved): the model starts again from what it shows.
        if (fileMenu) {
            m_held.clear();
            settle();
            m_model.clear();
            for (const WalkedField& f : kWalked) m_unknown.insert(QString::fromLatin1(f.name));
        }
        return QStringLiteral("menu %1").arg(caption);
    }
    QString saveAndReopen() {
        SeededWalk& w = *m_walk;
        const QString path = m_dir.path() + QStringLiteral("/walk%1.hud").arg(w.seed());
        // What an earlier step saved is no proof of this Save (a new
        // statement nobody changed has nothing to save).
        QFile::remove(path);
        scriptedUi().queueSaveFile({true, path, 1});
        activate();
        active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
        QApplication::processEvents();
        scriptedUi().clear();
        if (hub->FileChanged() || !QFile::exists(path)) return QStringLiteral("Save (not saved)");
        // What the screens hold, against the file opened again.
        QStringList fields;
        for (const WalkedField& f : kWalked) {
            fields << QString::fromLatin1(f.name);
            if (*f.partner) fields << QString::fromLatin1(f.partner);
        }
        fields << QStringLiteral("L103") << QStringLiteral("L502");
        std::map<QString, QString> saved;
        for (const QString& f : fields) saved[f] = FieldValue(f);
        const QString labels = cashLabels();
        active()->toolbar()->button(QStringLiteral("New"))->action()->trigger();
        QApplication::processEvents();
        scriptedUi().clear();
        scriptedUi().queueOpenFile({true, path, 1});
        active()->toolbar()->button(QStringLiteral("Open"))->action()->trigger();
        QApplication::processEvents();
        scriptedUi().clear();
        activate();
        if (hub->OpenFile() != path) {
            w.fault(QStringLiteral("the saved statement did not open"));
            return QStringLiteral("Save, open");
        }
        for (const QString& f : fields)
            if (valueKey(f, FieldValue(f)) != valueKey(f, saved[f]))
                w.fault(QStringLiteral("%1 reads \"%2\" after Save and Open, \"%3\" before").arg(f, FieldValue(f), saved[f]));
        for (const QString& wrong : m_model.differences(QStringLiteral("after Save and reopen"), QStringLiteral("the statement"), modelledShown()))
            w.fault(wrong);
        HudTotals().RefreshTotals();
        if (cashLabels() != labels)
            w.fault(QStringLiteral("cash lines \"%1\" after Save and Open, \"%2\" before").arg(cashLabels(), labels));
        for (const WalkedField& f : kWalked) m_held[QString::fromLatin1(f.name)] = Held{FieldValue(QString::fromLatin1(f.name)), false, {}};
        return QStringLiteral("Save, New, Open");
    }

    // ---- Invariants ---------------------------------------------------------------------
    QString cashLabels() const {
        StatementForm* form = active();
        return qobject_cast<QLabel*>(form->lblL303())->text() + QStringLiteral(" | ") +
               qobject_cast<QLabel*>(form->lblL603())->text();
    }
    bool anyPending() const {
        for (const WalkedField& f : kWalked)
            if (pending(QString::fromLatin1(f.name))) return true;
        return false;
    }
    QString valuesHeld() {
        QStringList wrong;
        for (const WalkedField& f : kWalked) {
            if (f.followsStamps) continue;
            const QString name = QString::fromLatin1(f.name);
            const Held& h = m_held[name];
            const QString now = FieldValue(name);
            const QString k = valueKey(name, now);
            if (k != valueKey(name, h.text) && !h.allowed.contains(k))
                wrong << QStringLiteral("%1 shows \"%2\" (held \"%3\", typed or written: %4)")
                             .arg(name, now, h.text, h.allowed.join(QStringLiteral(", ")));
        }
        settle();
        return wrong.join(QStringLiteral("; "));
    }
    // The boxes of the fields the model holds, as the statement shows them
    // now (those the walk is still typing into, or whose value the program
    // decides after a question, left out).
    std::vector<test::EntryModel::Shown> modelledShown() const {
        std::vector<test::EntryModel::Shown> out;
        for (const WalkedField& f : kWalked) {
            const QString name = QString::fromLatin1(f.name);
            if (!f.followsStamps && !pending(name) && !m_unknown.contains(name)) out.push_back({name, QString(), FieldValue(name)});
        }
        return out;
    }
    // Every settled box shows what the user entered last (or a worksheet
    // wrote for it): after a switch of page, a calculation, a menu command.
    QString entriesHeld() {
        QStringList wrong;
        for (const test::EntryModel::Shown& s : modelledShown())
            wrong += m_model.differences(QStringLiteral("on its page"), pageOf(s.field), {s});
        // What the program decided is the model's from now on.
        for (auto it = m_unknown.begin(); it != m_unknown.end();) {
            if (pending(*it)) {
                ++it;
                continue;
            }
            m_model.enter(pageOf(*it), *it, QString(), FieldValue(*it));
            it = m_unknown.erase(it);
        }
        return wrong.join(QStringLiteral("; "));
    }
    QString pairsAgree() const {
        QStringList wrong;
        for (const WalkedField& f : kWalked) {
            if (!*f.partner || pending(QString::fromLatin1(f.name))) continue;
            if (*f.linkBox) {
                QWidget* box = ownerBox(QString::fromLatin1(f.name));
                QWidget* link = box ? vbctl::findControl(vbctl::controlForm(box), QString::fromLatin1(f.linkBox)) : nullptr;
                if (!link || vbctl::valueText(link) != u"1") continue;
            }
            const QString a = FieldValue(QString::fromLatin1(f.name)), b = FieldValue(QString::fromLatin1(f.partner));
            if (valueKey(QString::fromLatin1(f.name), a) != valueKey(QString::fromLatin1(f.name), b)) wrong << QStringLiteral("%1 \"%2\" but %3 \"%4\"").arg(QString::fromLatin1(f.name), a, QString::fromLatin1(f.partner), b);
        }
        return wrong.join(QStringLiteral("; "));
    }
    // One page on show, the active form, in the one window on the screen.
    QString onePageOnShow() const {
        StatementForm* form = active();
        if (!form) return QStringLiteral("no active form");
        QStringList pages;
        for (const QPointer<QWidget>& f : Module1().forms)
            if (f && f->isVisible()) pages << f->objectName();
        if (pages != QStringList{form->objectName()})
            return QStringLiteral("pages on show: %1; the active form is %2").arg(pages.join(QStringLiteral(", ")), form->objectName());
        const QStringList windows = test::windowsOnScreen();
        if (windows != QStringList{form->window()->objectName()})
            return QStringLiteral("windows on the screen: %1").arg(windows.join(QStringLiteral(", ")));
        return {};
    }
    QString totalsFromBoxes() {
        if (anyPending()) return {};
        const auto totals = [] {
            QStringList out;
            for (const char* t : {"L120Text", "L220Text", "L420Text", "L520Text"})
                out << getRequired(&HudTotals(), QString::fromLatin1(t)).toString();
            out << FieldValue(QStringLiteral("L103")) << FieldValue(QStringLiteral("L502"));
            return out.join(QStringLiteral(" | "));
        };
        const QString shown = totals() + QStringLiteral(" | ") + cashLabels();
        HudTotals().RefreshTotals();
        const QString recomputed = totals() + QStringLiteral(" | ") + cashLabels();
        return shown == recomputed ? QString() : QStringLiteral("shown %1, the boxes give %2").arg(shown, recomputed);
    }

    int walk(std::uint64_t seed, int steps) {
        SeededWalk w(seed);
        m_walk = &w;
        m_held.clear();
        m_model.clear();
        m_unknown.clear();
        startOnLines100();
        typeSettlementDate("12152026");
        scriptedUi().clear();
        scriptedUi().setMsgBoxResponder([this](const UiCall& call) { return answerBox(call); });
        test::ModalRecorder windows([this](QObject* window) { answerWindow(window); });
        settle();
        w.addAction(QStringLiteral("click"), 30, [this] { return clickAny(); });
        w.addAction(QStringLiteral("type"), 25, [this] { return typeHere(); });
        w.addAction(QStringLiteral("key"), 12, [this] { return key(); });
        w.addAction(QStringLiteral("tab"), 12, [this] { return tab(); });
        w.addAction(QStringLiteral("page keys"), 8, [this] { return pageKeys(); });
        w.addAction(QStringLiteral("calculate"), 10, [this] { return calculateOn(); });
        w.addAction(QStringLiteral("payees"), 4, [this] { return payeesOn(); });
        w.addAction(QStringLiteral("setup stamps"), 3, [this] { return setupStamps(); });
        w.addAction(QStringLiteral("save"), 3, [this] { return saveAndReopen(); });
        w.addAction(QStringLiteral("menu"), 4, [this] { return menuCommand(); });
        // The forms, handlers and menus the program drops go as its event
        // loop lets them go.
        w.afterEachStep([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
        w.addCheck(QStringLiteral("entries"), [this] { return entriesHeld(); });
        w.addCheck(QStringLiteral("values"), [this] { return valuesHeld(); });
        w.addCheck(QStringLiteral("linked lines"), [this] { return pairsAgree(); });
        w.addCheck(QStringLiteral("totals"), [this] { return totalsFromBoxes(); });
        w.addCheck(QStringLiteral("pages"), [this] { return onePageOnShow(); });
        const int faults = w.run(steps);
        for (const QString& f : w.faults()) ADD_FAILURE() << f.toStdString();
        scriptedUi().setMsgBoxResponder({});
        m_walk = nullptr;
        return faults;
    }

    QTemporaryDir m_dir;
    SeededWalk* m_walk = nullptr;
    std::map<QString, Held> m_held;
    // What the user entered, by field; the fields whose value the program
    // decides before the model takes it again.
    test::EntryModel m_model{[](const QString& field, const QString& text) { return valueKey(field, text); }};
    QSet<QString> m_unknown;
};

// One walk per seed, each on a statement of its own.
class StatementWalkSeeds : public StatementWalk, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(StatementWalkSeeds, KeepEveryFigureTheUsersOwn) { EXPECT_EQ(walk(GetParam(), SeededWalk::steps(120)), 0); }

INSTANTIATE_TEST_SUITE_P(StatementWalk, StatementWalkSeeds, ::testing::ValuesIn(SeededWalk::seeds({11, 23, 47})));

}  // namespace
}  // namespace brindle::ledra
