#pragma once
// A statement form seen as its payoff boxes (Payoff.h): its ztTextRight
// boxes in the form's control order, each with its field name and
// PayoffInfo. The form is held, not owned.
#include "statement/calc/Payoff.h"

class QWidget;

namespace brindle::ledra {

class FormPayoffBoxes : public PayoffBoxes {
public:
    explicit FormPayoffBoxes(QWidget* form) : m_form(form) {}

    QString FormName() const override;
    QList<clsPayoffString> Boxes() const override;
    // A box of the form that the registry names but the form lacks is
    // reported as the field access reports a missing box, and skipped.
    void SetPayoffInfo(const QString& ztName, const QString& payoffInfo) override;

private:
    QList<QWidget*> payoffBoxes() const;

    QWidget* m_form;
};

}  // namespace brindle::ledra
