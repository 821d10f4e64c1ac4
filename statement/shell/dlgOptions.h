#pragma once
// The statement options dialog ("Options"): which party the owner's and the
// lender's title insurance policies are charged to, and the switch that
// lets the next opened transaction file be opened although its lock file
// says it is in use (StatementOptions.h). OK stores all three; Cancel and
// the close box store nothing.
#include "statement/dialogs/StatementDialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class dlgOptions : public StatementDialog {
    Q_OBJECT

public:
    explicit dlgOptions(QWidget* parent = nullptr);

    void OKButton_Click();

    ElasticOne* ownersFrame = nullptr;   // ElasticOne2(0)
    ElasticOne* lendersFrame = nullptr;  // ElasticOne2(1)
    QRadioButton* optOP[2] = {};
    QRadioButton* optMP[2] = {};
    QCheckBox* chkFileLocking = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    ElasticOne* elStatus = nullptr;

private:
    bool m_policiesChangeable = true;
};

// Tools > "&Hud Options" of a statement form: the form's active box is
// validated first and the command dropped when it refuses; otherwise the
// dialog is shown modally.
void ShowHudOptions(QWidget* form);

}  // namespace brindle::ledra
