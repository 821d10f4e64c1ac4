// CALCULATE on the statement forms: which worksheet a box opens, the boxes
// it refuses, a cancelled worksheet, and the 1500 section carried to line
// 1305; and the links of the offsetting lines.
#include "statement/screens/CalculateCommand.h"

#include "calc/CalcTestSupport.h"
#include "platform/controls/MaskEdBox.h"
#include "shell/TemplateTestSupport.h"
#include "statement/calc/LinkedLines.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/screens/dlgPayoff.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QDialog>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

using test::scriptedUi;
using test::separatorText;

class CalculateCommandTest : public test::TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        EnsureHudTotals();
        m_shower = [this](QObject* window) {
            shown << window->objectName();
            if (answer) answer(window);
        };
        commandwindows::setModalShower(m_shower);
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        TemplateTest::TearDown();
    }
    // The form prepared, activated and on screen.
    StatementForm* onScreen(StatementFormId id, int tab) {
        StatementForm* f = prepared(id, tab);
        showActive(f);
        f->setFormActivated(true);
        // What its activation showed (the tips) is not the test's.
        shown.clear();
        scriptedUi().clear();
        return f;
    }
    static QWidget* box(const char* field) {
        QWidget* form = nullptr;
        return FieldControl(QString::fromLatin1(field), form);
    }
    // The box takes the focus, as the user's click gives it.
    static QWidget* focusOn(const char* field) {
        QWidget* b = box(field);
        b->setFocus();
        QApplication::processEvents();
        return b;
    }
    // The link box of a line on its form, set or clear (without the
    // click's own work).
    static QCheckBox* linkBox(QWidget* form, int line, bool set) {
        auto* check = form->findChild<QCheckBox*>(QStringLiteral("chkLink") + QString::number(line));
        if (!check) return nullptr;
        const QSignalBlocker quiet(check);
        check->setChecked(set);
        return check;
    }
    QString field(const char* name) { return FieldValue(QString::fromLatin1(name)); }
    QString storedValue(const char* name) { return storedFieldValue(QString::fromLatin1(name)); }
    QString storedFieldValue(const QString& name) {
        const auto record = FieldRecord(name);
        return stored(record->Form + record->ControlName + record->Index);
    }
    void storeDisbursementDate(const QString& medText) {
        store(QStringLiteral("frmHud1"), QStringLiteral("medDisburseDate"), QString(), medText);
    }
    void storeValue(const char* name, const QString& value) {
        const auto record = FieldRecord(QString::fromLatin1(name));
        store(record->Form, record->ControlName, record->Index, value);
    }

    // The payoff worksheet's answer: a payoff of `basis` with ten days at
    // 10.00 a day from 03/01/2024 (the disbursement date 03/11/2024), OK.
    static std::function<void(QObject*)> payOff(const char* basis) {
        return [basis](QObject* window) {
            auto* payoff = qobject_cast<dlgPayoff*>(window);
            ASSERT_NE(payoff, nullptr);
            vbctl::setText(payoff->ztBasis, QString::fromLatin1(basis));
            vbctl::setText(payoff->ztPerDiem, QStringLiteral("10"));
            payoff->medAsOfDate->setText(QStringLiteral("03012024"));
            payoff->RefreshTotal();
            payoff->OKButton->click();
        };
    }

    QStringList shown;
    std::function<void(QObject*)> answer;

private:
    std::function<void(QObject*)> m_shower;
};

TEST_F(CalculateCommandTest, EachBoxOpensItsWorksheetOrSaysWhyNot) {
    struct Case {
        StatementFormId form;
        int tab;
        const char* field;
        const char* calculateType;  // given to the box first ("" leaves it)
        int linkedLine;             // its link box set (0: its pair unlinked)
        const char* disbursed;      // the disbursement date
        const char* window;         // the window shown, or ""
        const char* refusal;        // the title of the refusal, or ""
    };
    const Case cases[] = {
        // An instrument wins over the proration of the same box.
        {StatementFormId::Hud1, 3, "L106", "deed|yes||~", 0, "", "dlgMortgage", ""},
        // The sales price is always linked to line 401 and still has a basis.
        {StatementFormId::Hud1, 2, "L101", "", 101, "", "dlgMortgage", ""},
        {StatementFormId::Hud1B, 4, "L205", "mortgage|no||~", 205, "", "",
         "Instrument Basis for Transfer/Stamp Tax Calculation"},
        {StatementFormId::Hud1B, 4, "L205", "mortgage|no||~", 0, "", "dlgMortgage", ""},
        {StatementFormId::Hud1, 2, "L104", "", 104, "03152024", "",
         "Linked Entry Cannot be a Disbursement/Loan Payoff"},
        {StatementFormId::Hud1, 2, "L104", "", 0, "", "", "Disbursement Date Required"},
        {StatementFormId::Hud1, 3, "L107", "", 0, "", "frmProrate", ""},
        {StatementFormId::Hud1, 2, "L103", "", 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " linked " + std::to_string(c.linkedLine));
        shown.clear();
        scriptedUi().clear();
        storeDisbursementDate(QString::fromLatin1(c.disbursed));
        StatementForm* form = onScreen(c.form, c.tab);
        // The box's own pair set as the case says (0: unlinked).
        const int line = c.linkedLine ? c.linkedLine : QString::fromLatin1(c.field).mid(1).toInt();
        linkBox(form, line, c.linkedLine != 0);
        QWidget* b = focusOn(c.field);
        ASSERT_EQ(vbctl::activeControl(form), b);
        if (c.calculateType[0]) letRequired(b, u"CalculateType", separatorText(c.calculateType));
        answer = [](QObject* window) { qobject_cast<QDialog*>(window)->reject(); };
        bool cancel = false;
        CalculateField(form, cancel);
        EXPECT_EQ(shown, c.window[0] ? QStringList{QString::fromLatin1(c.window)} : QStringList());
        EXPECT_EQ(cancel, c.window[0] != 0);
        if (c.refusal[0]) {
            ASSERT_EQ(scriptedUi().boxes().size(), 1);
            EXPECT_EQ(scriptedUi().boxes()[0].title, QString::fromLatin1(c.refusal));
        } else {
            EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        }
    }
}

TEST_F(CalculateCommandTest, APayoffOnThe1500ScreenCarriesTheSectionTo1305AfterAsking) {
    storeDisbursementDate(QStringLiteral("03112024"));
    storeValue("B1305", QStringLiteral("100.00"));
    storeValue("LD1305", QStringLiteral("Survey"));
    StatementForm* p2d = onScreen(StatementFormId::Hud1P2D, 11);
    ASSERT_EQ(vbctl::activeControl(p2d), focusOn("B1501"));
    answer = payOff("150.00");
    scriptedUi().queueMsgBox(vbCancel);
    bool cancel = false;
    CalculateField(p2d, cancel);
    EXPECT_EQ(shown, QStringList{"dlgPayoff"});
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Overwrite Warning"));
    // The payoff stays; line 1305 and the carry are as they were.
    const QString payoff = field("B1501");
    EXPECT_FALSE(MoneyToCurrency(payoff).isZero());
    EXPECT_EQ(storedValue("B1305"), QStringLiteral("100.00"));
    EXPECT_EQ(storedValue("LD1305"), QStringLiteral("Survey"));
    EXPECT_FALSE(CarryTotalsTo1305());

    // Its own description alone is the user's line 1305 too.
    storeValue("B1305", QString());
    scriptedUi().clear();
    scriptedUi().queueMsgBox(vbCancel);
    answer = payOff("175.00");
    CalculateField(p2d, cancel);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, QStringLiteral("Overwrite Warning"));
    EXPECT_EQ(storedValue("LD1305"), QStringLiteral("Survey"));
    EXPECT_FALSE(CarryTotalsTo1305());

    // With line 1305 empty the section is carried without a question.
    storeValue("LD1305", QString());
    scriptedUi().clear();
    answer = payOff("200.00");
    CalculateField(p2d, cancel);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_TRUE(CarryTotalsTo1305());
    EXPECT_EQ(storedValue("LD1305"), QStringLiteral("Total From Line 1520"));
    EXPECT_NE(field("B1501"), payoff);
    EXPECT_EQ(storedValue("B1305"), field("B1501"));
}

TEST_F(CalculateCommandTest, AHudOneAPayoffLeavesLine1305Alone) {
    Module1().Hud1AMode = true;
    storeDisbursementDate(QStringLiteral("03112024"));
    storeValue("B1305", QStringLiteral("100.00"));
    StatementForm* p2d = onScreen(StatementFormId::Hud1P2D, 11);
    focusOn("B1501");
    answer = payOff("150.00");
    bool cancel = false;
    CalculateField(p2d, cancel);
    EXPECT_EQ(shown, QStringList{"dlgPayoff"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
    EXPECT_FALSE(CarryTotalsTo1305());
    EXPECT_EQ(storedValue("B1305"), QStringLiteral("100.00"));
}

class LinkToggle : public CalculateCommandTest {
protected:
    void link109(bool restoring = false) {
        ToggleLink(QStringLiteral("ld109"), QStringLiteral("ld409"), QStringLiteral("L109"), QStringLiteral("L409"),
                   restoring);
    }
    static bool locked(const char* field) { return getRequired(box(field), u"Locked").toBool(); }
    static int colour(const char* field) { return getRequired(box(field), u"BackColor").toInt(); }
};

TEST_F(LinkToggle, LinkingCopiesTheLineDropsThePartnersProrationAndBothPayees) {
    StatementForm* hud1 = onScreen(StatementFormId::Hud1, 3);
    vbctl::setText(box("LD109"), QStringLiteral("HOA dues"));
    vbctl::setText(box("L109"), QStringLiteral("500.00"));
    clsProrate& prorations = EnsureProrations();
    prorations.setIndex(QStringLiteral("L409"));
    prorations.SaveProrationInfo(prorations.CurrentProration());
    clsPayees* payees = HudTotals().FilePayees();
    QString payee = QStringLiteral("HOA");
    for (const char* linkedField : {"L109", "L409", "L110"}) {
        QString f = QString::fromLatin1(linkedField);
        payees->AssociatePayee(payee, f);
    }
    QCheckBox* check = linkBox(hud1, 109, true);
    check->setFocus();
    QApplication::processEvents();
    link109();
    EXPECT_EQ(field("LD409"), QStringLiteral("HOA dues"));
    EXPECT_EQ(field("L409"), QStringLiteral("500.00"));
    prorations.setIndex(QStringLiteral("L409"));
    EXPECT_FALSE(prorations.Checked());
    EXPECT_EQ(payees->PayeeName(QStringLiteral("L109")), "");
    EXPECT_EQ(payees->PayeeName(QStringLiteral("L409")), "");
    EXPECT_EQ(payees->PayeeName(QStringLiteral("L110")), "HOA");
    const QString stored = FieldValue(QStringLiteral("ZtControlPayees"));
    EXPECT_TRUE(stored.contains(QStringLiteral("L110"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("L109"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("L409"))) << stored.toStdString();
    EXPECT_EQ(HudTotals().Total420(), MoneyToCurrency(QStringLiteral("500.00")));
    for (const char* partner : {"LD409", "L409"}) {
        EXPECT_TRUE(locked(partner)) << partner;
        EXPECT_EQ(colour(partner), hub->MyYellow()) << partner;
    }
    EXPECT_TRUE(hub->FileChanged());

    // Unlinking opens the partner again with the texts it was given.
    check->setChecked(false);
    link109();
    EXPECT_FALSE(locked("L409"));
    EXPECT_EQ(colour("L409"), hub->MyWhite());
    EXPECT_EQ(field("L409"), QStringLiteral("500.00"));
    EXPECT_FALSE(hud1->fieldEvents()->NoChangeEvent());
}

TEST_F(LinkToggle, ThePreparationSetsOnlyTheLocks) {
    StatementForm* hud1 = onScreen(StatementFormId::Hud1, 3);
    vbctl::setText(box("L109"), QStringLiteral("500.00"));
    vbctl::setText(box("L409"), QStringLiteral("75.00"));
    QString payee = QStringLiteral("HOA");
    QString l409 = QStringLiteral("L409");
    HudTotals().FilePayees()->AssociatePayee(payee, l409);
    linkBox(hud1, 109, true);
    link109(true);
    EXPECT_TRUE(locked("L409"));
    EXPECT_EQ(field("L409"), QStringLiteral("75.00"));
    EXPECT_EQ(HudTotals().FilePayees()->PayeeName(l409), "HOA");
}

TEST_F(LinkToggle, AFormNotYetActivatedChangesNothing) {
    StatementForm* hud1 = onScreen(StatementFormId::Hud1, 3);
    hud1->setFormActivated(false);
    // The partner opens locked, as the design links every pair.
    ASSERT_TRUE(locked("L409"));
    QCheckBox* check = linkBox(hud1, 109, false);
    check->setFocus();
    QApplication::processEvents();
    link109();
    EXPECT_TRUE(locked("L409"));
}

TEST_F(LinkToggle, AFailureLeavesTheChangeEventsAsTheyWere) {
    StatementForm* hud1 = onScreen(StatementFormId::Hud1, 3);
    QCheckBox* check = linkBox(hud1, 109, true);
    check->setFocus();
    QApplication::processEvents();
    EXPECT_THROW(
        ToggleLink(QStringLiteral("ld109"), QStringLiteral("ld999"), QStringLiteral("L109"), QStringLiteral("L999")),
        VbError);
    EXPECT_FALSE(hud1->fieldEvents()->NoChangeEvent());
}

}  // namespace
}  // namespace brindle::ledra
