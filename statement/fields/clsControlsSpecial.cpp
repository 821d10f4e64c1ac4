#include "statement/fields/clsControlsSpecial.h"

namespace brindle::ledra {

clsControlsSpecial::clsControlsSpecial(QObject* parent) : FieldEventHandler(statementFormPolicy(), parent) {}

void clsControlsSpecial::Validate(QObject* MyTextBox, bool& Cancel) {
    validate(MyTextBox, Cancel, QVariant(qint64(1000000000)));
}

void clsControlsSpecial::Validate(QObject* MyTextBox, bool& Cancel, const QVariant& MaxNumber) {
    validate(MyTextBox, Cancel, MaxNumber.isValid() ? MaxNumber : QVariant(qint64(1000000000)));
}

}  // namespace brindle::ledra

#include "moc_clsControlsSpecial.cpp"
