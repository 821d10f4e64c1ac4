#pragma once
// frmHud1P2B: lines 1100 (title charges, picture 8), 1200 and 1300 (picture 9).
#include "statement/screens/DesignSheet.h"

namespace brindle::ledra {

class frmHud1P2B : public StatementForm {
    Q_OBJECT

public:
    explicit frmHud1P2B(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }
};

}  // namespace brindle::ledra
