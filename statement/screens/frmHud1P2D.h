#pragma once
// frmHud1P2D: section 1500, lines 1501 to 1515 (picture 10).
#include "statement/screens/DesignSheet.h"
#include "statement/screens/PageTwoForm.h"

namespace brindle::ledra {

class frmHud1P2D : public PageTwoForm {
    Q_OBJECT

public:
    explicit frmHud1P2D(QWidget* parent = nullptr);

    // CALCULATE: the worksheet of the focused box (a payoff of line 1500).
    Q_INVOKABLE void CalculateActiveBox(bool& Cancel);
    void CalculateRoutine(bool& Cancel) override { CalculateActiveBox(Cancel); }
};

}  // namespace brindle::ledra
