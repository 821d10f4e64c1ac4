#pragma once
// The instrument dialog ("Identify Instrument") of one instrument box (a
// deed or a mortgage, StampControls.h): whether the line is an instrument
// subject to stamps or taxes and on which basis it is taxed. OK stores the
// box's CalculateType, updates the statement's stamp-bearing fields and
// "StampControls", and has the stamp lines 1202 to 1205 recomputed; Cancel
// and the close box change nothing and tell the box's form that the
// calculation was cancelled.
//
// It opens in one of three states: IS with a basis (the basis box open, OK
// enabled), IS without one, and NOT (the basis box closed and empty, OK
// disabled until an option is chosen). The sales price (line 101) offers
// only the basis; the HUD-1A loan (L1600) shows its choice but keeps it.
#include "statement/calc/StampControls.h"
#include "statement/dialogs/WorksheetDialog.h"

#include <QPointer>

class QLabel;
class QRadioButton;

namespace brindle::ledra {

class dlgMortgage : public WorksheetDialog {
    Q_OBJECT

public:
    explicit dlgMortgage(QWidget* box, QWidget* parent = nullptr);

    void OKButton_Click();

    QLabel* Label1 = nullptr;
    QRadioButton* optMortgage[2] = {};
    ElasticOne* ElasticOne2 = nullptr;
    QRadioButton* optBasis[2] = {};
    QWidget* ztBasis = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    ElasticOne* elStatus = nullptr;

    void done(int result) override;

protected:
    void validateAmount(QWidget* box, bool& Cancel) override;

private:
    // Selects the option and runs its click, as the user's click does.
    void select(QRadioButton* option);
    void optionClicked(QRadioButton* option);

    QPointer<QWidget> m_box;
    clsCalculateType m_type;
    bool m_accepted = false;
};

}  // namespace brindle::ledra
