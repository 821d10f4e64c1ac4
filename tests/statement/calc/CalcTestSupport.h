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
#include "statement/shell/FieldRegistry.h"

#include <QString>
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
