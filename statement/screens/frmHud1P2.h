#pragma once
// frmHud1P2: lines 700 (the sales commission, picture 5) and 800 (loan charges, picture 6).
#include "statement/screens/DesignSheet.h"

namespace brindle::ledra {

class frmHud1P2 : public StatementForm {
    Q_OBJECT

public:
    explicit frmHud1P2(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused box.
    Q_INVOKABLE void OpenCalculationWorksheet(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { OpenCalculationWorksheet(Cancel); }
};

}  // namespace brindle::ledra
