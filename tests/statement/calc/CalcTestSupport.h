#pragma once
// What the calculation tests share: a registry of just the fields a test
// names (as the statement forms lay their boxes out), values stored in the
// transaction data under those fields, and a statement form seen as its
// payoff boxes.
#include "StatementTestSupport.h"

#include "platform/core/Collection.h"
#include "platform/core/CoreTestUtil.h"
#include "platform/core/Currency.h"
#include "statement/calc/Payoff.h"
#include "statement/calc/clsCashAdjustment.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldRegistry.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

namespace brindle {
inline void PrintTo(Currency c, std::ostream* os) { *os << c.toNumberText().toStdString(); }
}  // namespace brindle

namespace brindle::test {

// A fresh registry and no form on screen: every field is read from and
// written to the transaction data.
class CalcTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        ledra::Module1().FieldRegistry = std::make_shared<Collection>();
    }
    // Registers a field's box.
    void field(const QString& name, const QString& form, const QString& control, const QString& index = {}) {
        auto record = std::make_shared<ledra::clsField>();
        record->Key = name;
        record->Form = form;
        record->ControlName = control;
        record->Index = index;
        ledra::Module1().FieldRegistry->Add(record, name);
    }
    // Stores a value under a registered field.
    void storeField(const QString& name, const QString& value) {
        const std::shared_ptr<ledra::clsField> record = ledra::FieldRecord(name);
        store(record->Form, record->ControlName, record->Index, value);
    }
    QString storedField(const QString& name) {
        const std::shared_ptr<ledra::clsField> record = ledra::FieldRecord(name);
        return stored(record->Form + record->ControlName + record->Index);
    }
};

// The statement's real field registry (made once from the six forms) and a
// transaction that holds every field, empty, as a new file does: a test
// stores the values it needs, and a field read never misses.
class StatementFieldsTest : public CalcTest {
protected:
    static void SetUpTestSuite() {
        s_registry = std::make_shared<Collection>();
        ledra::RegisterNewStatementForms(*s_registry);
    }
    static void TearDownTestSuite() { s_registry.reset(); }
    void SetUp() override {
        CalcTest::SetUp();
        ledra::Module1().FieldRegistry = s_registry;
        for (const Collection::Entry& e : *s_registry) {
            const auto record = e.item.as<ledra::clsField>();
            store(record->Form, record->ControlName, record->Index, QString());
        }
    }

    static inline std::shared_ptr<Collection> s_registry;
};

// A statement with its totals object, whose line 303 a test sets through
// a sale: the price less the deposit paid.
class StatementCashTest : public StatementFieldsTest {
protected:
    void SetUp() override {
        StatementFieldsTest::SetUp();
        ledra::EnsureHudTotals();
        scriptedUi().clear();
    }
    void line303(const char* price, const char* deposit) {
        storeField(QStringLiteral("L101"), QString::fromUtf8(price));
        storeField(QStringLiteral("L201"), QString::fromUtf8(deposit));
        ledra::HudTotals().RefreshTotals();
    }
};

// A field and the text a test gives it.
struct FieldText {
    const char* field;
    const char* value;
};

// Fixture A: a HUD-1 sale with the carry box off. Commission amounts and
// the title coverages are filled in but belong to no total.
inline constexpr FieldText kFixtureA[] = {
    {"L101", "200,000.00"},
    {"L106", "657.53"},
    {"L401", "200,000.00"},
    {"L406", "657.53"},
    {"L201", "10,000.00"},
    {"L202", "160,000.00"},
    {"L210", "542.47"},
    {"L504", "95,000.00"},
    {"L510", "542.47"},
    {"Loan Origination Fee BX", "1,600.00"},
    {"Prepaid Interest", "302.74"},
    {"B1101", "350.00"},
    {"B1108", "1,025.50"},
    {"B1201", "45.50"},
    {"B1203", "560.00"},
    {"S703", "12,000.00"},
    {"S1201", "20.00"},
    {"S1202", "1,400.00"},
    {"Commission1 Amount", "7,000.00"},
    {"Commission2 Amount", "5,000.00"},
    {"Lenders Cost", "1,000.00"},
    {"Owners Cost", "900.00"},
};

// Cash adjustment records (line number, amount), keyed by line number.
inline CollectionPtr cashRecords(std::initializer_list<std::pair<const char*, const char*>> lines) {
    auto records = std::make_shared<Collection>();
    for (const auto& [line, amount] : lines) {
        auto record = std::make_shared<ledra::clsCashAdjustment>();
        record->setLineNumber(QString::fromLatin1(line));
        record->setAmount(QString::fromLatin1(amount));
        records->Add(record, record->LineNumber());
    }
    return records;
}

// A statement form as its payoff boxes, in control order.
class FakePayoffForm : public ledra::PayoffBoxes {
public:
    FakePayoffForm(QString name, QList<ledra::clsPayoffString> boxes) : boxes(std::move(boxes)), m_name(std::move(name)) {}
    QString FormName() const override { return m_name; }
    QList<ledra::clsPayoffString> Boxes() const override { return boxes; }
    void SetPayoffInfo(const QString& ztName, const QString& payoffInfo) override {
        for (ledra::clsPayoffString& b : boxes)
            if (b.ztName.compare(ztName, Qt::CaseInsensitive) == 0) {
                b.PayoffInfo = payoffInfo;
                return;
            }
        ADD_FAILURE() << "no payoff box " << ztName.toStdString() << " on " << m_name.toStdString();
    }
    QString payoffInfoOf(const QString& ztName) const {
        for (const ledra::clsPayoffString& b : boxes)
            if (b.ztName == ztName) return b.PayoffInfo;
        return QStringLiteral("<no box>");
    }

    QList<ledra::clsPayoffString> boxes;

private:
    QString m_name;
};

}  // namespace brindle::test
