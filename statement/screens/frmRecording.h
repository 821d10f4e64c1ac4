#pragma once
// The recording charges worksheet of line 1201 ("Recording Charges -- Line
// 1201"): documents, pages and the office's page costs of the deeds, the
// mortgages and the releases, each charged to the buyer or the seller. The
// arithmetic and what OK writes are RecordingCharges' (statement/calc/);
// the window shows the model and hands the user's entries back to it.
// Cancel, Escape and the close box write nothing and tell the opening form.
#include "statement/calc/RecordingCharges.h"
#include "statement/screens/CalculationWorksheet.h"

#include <QString>

class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class frmRecording : public CalculationWorksheet {
    Q_OBJECT
    Q_PROPERTY(QString HudFormDefaultsString READ HudFormDefaultsString)

public:
    explicit frmRecording(QWidget* parent = nullptr);

    QString HudFormDefaultsString() const { return RecordingCharges::DefaultsSection(); }
    const RecordingCharges& model() const { return m_model; }

    void OKButton_Click() override;

    QWidget* documents[RecordingCharges::kColumns] = {};
    QWidget* pages[RecordingCharges::kColumns] = {};
    QWidget* firstPage[RecordingCharges::kColumns] = {};
    QWidget* additionalPage[RecordingCharges::kColumns] = {};
    QWidget* ztTotalCost[RecordingCharges::kColumns] = {};
    QRadioButton* optChargeTo[2 * RecordingCharges::kColumns] = {};
    QWidget* ztPayee = nullptr;

protected:
    void validateBox(QWidget* box, bool& Cancel) override;
    void entriesChanged() override;
    // The columns' totals and line 1201.
    QHash<QString, Currency> figuresWorked() const override;

private:
    RecordingCharges m_model;
};

}  // namespace brindle::ledra
