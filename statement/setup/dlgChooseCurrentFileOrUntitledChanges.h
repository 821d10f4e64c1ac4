#pragma once
// Asked before the stamp-tax setup opens: do the changes apply to the open
// statement only, or become the default entries of every new file? Defaults
// can be chosen only in a brand-new, unchanged untitled file, since saving
// them stores the open statement as the untitled template.
#include "statement/dialogs/StatementDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class dlgChooseCurrentFileOrUntitledChanges : public StatementDialog {
    Q_OBJECT

public:
    explicit dlgChooseCurrentFileOrUntitledChanges(QWidget* parent = nullptr);

    // Shows the dialog modally: "Untitled" (defaults for new files),
    // "Current" (the open statement only) or "" (cancelled).
    Q_INVOKABLE QString Choose();

    QLabel* lblTitle = nullptr;
    QLabel* lblChoose = nullptr;
    QRadioButton* optUntitledFile = nullptr;
    QRadioButton* optCurrentFile = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    bool m_proceed = false;
};

}  // namespace brindle::ledra
