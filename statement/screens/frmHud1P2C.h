#pragma once
// frmHud1P2C: lines 900 and 1000 (picture 7): advances and reserves with the lender.
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageTwoForm.h"

namespace brindle::ledra {

class frmHud1P2C : public PageTwoForm {
    Q_OBJECT

public:
    explicit frmHud1P2C(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }
};

}  // namespace brindle::ledra
