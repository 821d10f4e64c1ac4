// The HUD-1 / HUD-1A layout switch: each form's layout for the mode, the
// paid-outside-closing lists, the entries a HUD-1A clears and the default
// descriptions of lines 806 and 807. The statement forms carry the boxes;
// the combo boxes, the carry box and the labels the screens add later are
// put on them here.
#include "StatementTestSupport.h"

#include "platform/controls/VbControls.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/screens/StatementForms.h"
#include "statement/shell/StatementForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

constexpr int kYellow = 0x2C0FFFF;
constexpr int kWhite = int(0x80000005u);

class LayoutSwitch : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        Module1().FieldRegistry = std::make_shared<Collection>();
        RegisterNewStatementForms(*Module1().FieldRegistry);
        hub->setMyYellow(kYellow);
    }
    void TearDown() override {
        hub->setPubActiveForm(nullptr);
        form.reset();
        StatementTest::TearDown();
    }

    // The statement form on screen with its paid-outside-closing box of the
    // given line (a box of our own on a form without one).
    QWidget* onScreen(StatementFormId id, int pocLine) {
        form.reset(newStatementForm(id));
        // Known to the host, which stores what its boxes change.
        const QString name = form->objectName();
        if (const CollItem* known = hub->MyForms()->Find(name))
            known->as<FormData>()->Form = form.get();
        else
            hub->AddToMyForms(name, statementFormTag(id), form.get(), true, QString());
        hub->setPubActiveForm(form.get());
        poc = nullptr;
        for (QWidget* c : vbctl::formControls(form.get()))
            if (c->objectName() == QLatin1String("cmbPoc") && vbctl::indexText(c) == QString::number(pocLine))
                poc = qobject_cast<QComboBox*>(c);
        if (!poc) {
            poc = new QComboBox(form.get());
            poc->setObjectName(QStringLiteral("cmbPoc"));
            poc->setProperty("Index", pocLine);
            poc->addItems({QStringLiteral("Buyer"), QStringLiteral("Seller")});
        }
        return form.get();
    }
    QWidget* box(const QString& fieldName) {
        QWidget* active = nullptr;
        return FieldControl(fieldName, active);
    }
    // The seller's column of a page-2 line.
    QWidget* seller(int line) {
        return vbctl::findControl(form.get(), QStringLiteral("ztTextSX"), QString::number(line));
    }
    static bool locked(QWidget* b) { return getRequired(b, u"Locked").toBool(); }
    static int backColor(QWidget* b) { return getRequired(b, u"BackColor").toInt(); }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }

    std::unique_ptr<QWidget> form;
    QComboBox* poc = nullptr;
};

TEST_F(LayoutSwitch, EachFormLocksTheSellersBoxesOfAHud1A) {
    for (const bool hud1a : {true, false}) {
        SCOPED_TRACE(hud1a ? "HUD-1A" : "HUD-1");
        Module1().Hud1AMode = hud1a;
        const int colour = hud1a ? kYellow : kWhite;

        onScreen(StatementFormId::Hud1, 0);
        LayoutFormsForMode(form.get());
        for (const char* name : {fieldname::Seller1Name, fieldname::SellerAddress3, fieldname::SellerTIN}) {
            EXPECT_EQ(locked(box(QString::fromLatin1(name))), hud1a) << name;
            EXPECT_EQ(backColor(box(QString::fromLatin1(name))), colour) << name;
        }
        EXPECT_FALSE(locked(box(QString::fromLatin1(fieldname::Borrower1Name))));

        onScreen(StatementFormId::Hud1P2, 801);
        LayoutFormsForMode(form.get());
        EXPECT_EQ(locked(seller(801)), hud1a);
        EXPECT_EQ(locked(seller(811)), hud1a);
        EXPECT_EQ(backColor(seller(805)), colour);
        // Lines 703 and 704 stay open: the seller pays the commission.
        EXPECT_FALSE(locked(box(fieldname::S(703))));
        EXPECT_FALSE(locked(vbctl::findControl(form.get(), QStringLiteral("ztTextBX"), QStringLiteral("801"))));
        EXPECT_EQ(getRequired(box(fieldname::LD(803)), u"MaxLength").toString(), hud1a ? "1.2i" : "1.375i");

        onScreen(StatementFormId::Hud1P2C, 905);
        auto* label = new QLabel(QStringLiteral("905."), form.get());
        label->setObjectName(QStringLiteral("lblLine"));
        label->setProperty("Index", 905);
        vbctl::setText(box(fieldname::LD(905)), QStringLiteral("Flood"));
        vbctl::setText(box(fieldname::B(905)), QStringLiteral("10.00"));
        poc->setCurrentIndex(0);
        LayoutFormsForMode(form.get());
        EXPECT_EQ(locked(box(fieldname::S(901))), hud1a);
        EXPECT_EQ(locked(box(fieldname::S(1008))), hud1a);
        for (QWidget* c : vbctl::formControls(form.get())) {
            if (vbctl::indexText(c) == QLatin1String("905")) {
                EXPECT_EQ(c->isHidden(), hud1a) << c->objectName().toStdString();
            }
        }
        EXPECT_EQ(vbctl::valueText(box(fieldname::LD(905))), hud1a ? "" : "Flood");
        EXPECT_EQ(vbctl::valueText(box(fieldname::B(905))), hud1a ? "0.00" : "10.00");
        EXPECT_EQ(poc->currentText(), hud1a ? "" : "Buyer");
        EXPECT_EQ(label->text(), QStringLiteral("905."));

        // The carry box refreshes the statement's totals: a transaction that
        // holds every field.
        for (const Collection::Entry& e : *Module1().FieldRegistry) {
            const auto field = e.item.as<clsField>();
            if (field && !hub->DataCol()->Contains(field->Form + field->ControlName + field->Index))
                store(field->Form, field->ControlName, field->Index, QString());
        }
        onScreen(StatementFormId::Hud1P2B, 1305);
        auto* carry = qobject_cast<QCheckBox*>(vbctl::findControl(form.get(), QStringLiteral("chkAddList")));
        ASSERT_NE(carry, nullptr);
        carry->setChecked(true);
        LayoutFormsForMode(form.get());
        EXPECT_EQ(carry->isEnabled(), !hud1a);
        EXPECT_EQ(carry->isChecked(), !hud1a);
        EXPECT_EQ(locked(box(QString::fromLatin1(fieldname::RecordDeed))), hud1a);
        EXPECT_EQ(locked(box(QString::fromLatin1(fieldname::StateStampsDeed))), hud1a);
        EXPECT_EQ(locked(seller(1101)), hud1a);
        EXPECT_EQ(box(fieldname::B(1306))->isHidden(), !hud1a);
        EXPECT_EQ(box(fieldname::S(1307))->isHidden(), !hud1a);
        EXPECT_FALSE(box(fieldname::B(1305))->isHidden());

        onScreen(StatementFormId::Hud1P2D, 1501);
        auto* caption = qobject_cast<QLabel*>(vbctl::findControl(form.get(), QStringLiteral("lblCaption")));
        ASSERT_NE(caption, nullptr);
        LayoutFormsForMode(form.get());
        EXPECT_EQ(caption->text(), hud1a ? "1500. Disbursements to Others" : "1500. Additional Expenses");
        EXPECT_EQ(locked(seller(1515)), hud1a);

        onScreen(StatementFormId::Hud1B, 0);
        LayoutFormsForMode(form.get());
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

TEST_F(LayoutSwitch, TheFieldColourIsAskedOfTheHostAtEachLayout) {
    Module1().Hud1AMode = true;
    onScreen(StatementFormId::Hud1, 0);
    LayoutFormsForMode(form.get());
    hub->setMyYellow(0x80FF80);
    LayoutFormsForMode(form.get());
    EXPECT_EQ(backColor(box(QString::fromLatin1(fieldname::Seller1Name))), 0x80FF80);
}

TEST_F(LayoutSwitch, AFormNotOnScreenFailsToItsCaller) {
    Module1().Hud1AMode = true;
    onScreen(StatementFormId::Hud1, 0);
    std::unique_ptr<QWidget> hidden(newStatementForm(StatementFormId::Hud1P2C));
    EXPECT_THROW(LayoutFormsForMode(hidden.get()), VbError);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes().first().prompt.startsWith(QLatin1String("S901: control not found")));
}

TEST_F(LayoutSwitch, PaidOutsideClosingListsFollowTheModeAndKeepTheChoice) {
    struct Step {
        bool hud1a;
        QStringList items;
    };
    const QStringList hud1 = {QStringLiteral("Buyer"), QStringLiteral("Seller"), QStringLiteral("Lender")};
    const QStringList hud1a = {QStringLiteral("Buyer"), QStringLiteral("Lender")};
    const Step steps[] = {{false, hud1}, {false, hud1}, {true, hud1a}, {true, hud1a}, {false, hud1}};
    for (const char* choice : {"", "Buyer", "Seller", "Lender"}) {
        SCOPED_TRACE(choice);
        QComboBox combo;
        combo.addItems({QStringLiteral("Buyer"), QStringLiteral("Seller")});
        combo.setCurrentIndex(-1);
        QString expected = QString::fromLatin1(choice);
        bool chosen = false;
        for (const Step& s : steps) {
            Module1().Hud1AMode = s.hud1a;
            SetPocComboList(&combo);
            if (!chosen && !s.hud1a) {
                // Chosen once the HUD-1 list offers it.
                vbctl::setText(&combo, expected);
                chosen = true;
            }
            if (s.hud1a && expected == QLatin1String("Seller")) expected.clear();
            EXPECT_EQ(items(&combo), s.items);
            EXPECT_EQ(combo.currentText(), expected);
        }
    }
    // A HUD-1A list made from the design list.
    QComboBox design;
    design.addItems({QStringLiteral("Buyer"), QStringLiteral("Seller")});
    design.setCurrentIndex(1);
    Module1().Hud1AMode = true;
    SetPocComboList(&design);
    EXPECT_EQ(items(&design), hud1a);
    EXPECT_EQ(design.currentText(), QString());
}

TEST_F(LayoutSwitch, Lines806And807DescribeTheMode) {
    Module1().Hud1AMode = false;
    EXPECT_EQ(Line806Description(), QStringLiteral("Mortgage Ins. Application Fee"));
    EXPECT_EQ(Line807Description(false), QStringLiteral("Assumption Fee"));
    Module1().Hud1AMode = true;
    EXPECT_EQ(Line806Description(), QStringLiteral("Mortg. Ins. Applic. Fee"));
    EXPECT_EQ(Line807Description(false), QStringLiteral("Mortgage Broker Fee"));
    EXPECT_EQ(Line807Description(true), QStringLiteral("Assumption Fee"));
}

}  // namespace
}  // namespace brindle::ledra
