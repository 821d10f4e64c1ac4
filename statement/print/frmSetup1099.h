#pragma once
// frmSetup1099 ("1099 Setup Info"): the transmitter's and the company's
// entries of the IRS electronic filing, eleven boxes named for their
// fields. Its activation stacks the visible boxes one box height apart
// under the first and gives each a label spelled from its field name; it
// neither loads nor stores the entries (no command of the statement screens
// opens it: "Setup 1099 Info" stays hidden).
#include "statement/dialogs/StatementDialog.h"

#include <QList>

class QLabel;

namespace brindle::ledra {

class frmSetup1099 : public StatementDialog {
    Q_OBJECT

public:
    explicit frmSetup1099(QWidget* parent = nullptr);

    // The layout of the boxes and their labels; the first call does it.
    void Form_Activate();

    // A field name with a blank before every character after the first
    // that is not a lower-case letter: "CompanyMailingAddress" gives
    // "Company Mailing Address".
    static QString CaptionOfFieldName(const QString& fieldName);

    QList<QWidget*> ztText;
    QList<QLabel*> lblZtText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_laidOut = false;
};

}  // namespace brindle::ledra
