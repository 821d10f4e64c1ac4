#pragma once
// The stamps and taxes worksheet of one of the lines 1202 to 1205, shown:
// the line's rates per kind (deeds, mortgages), who pays each kind, the
// line's payee, and one row per instrument with its basis and tax. The
// arithmetic and what OK writes are StampsWorksheet's (statement/calc/);
// the window shows the model, hands the user's entries back to it and
// keeps the line's state on OK, then refreshes the statement's totals.
// Cancel, Escape and the close box write nothing and tell the opening form.
#include "statement/calc/StampsWorksheet.h"
#include "statement/screens/CalculationWorksheet.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class frmStamps : public CalculationWorksheet {
    Q_OBJECT
    Q_PROPERTY(QString CalculateType READ CalculateType)
    Q_PROPERTY(QString HudFormDefaultsString READ HudFormDefaultsString)
    Q_PROPERTY(QString MyHudLine READ MyHudLine)

public:
    // The worksheet of the line of that calculation type; VbError 5 for a
    // type that names no stamps line.
    explicit frmStamps(const QString& calculateType, QWidget* parent = nullptr);

    QString CalculateType() const { return m_model.CalculateType(); }
    QString HudFormDefaultsString() const { return m_model.HudFormDefaultsString(); }
    QString MyHudLine() const { return m_model.MyHudLine(); }
    const StampsWorksheet& model() const { return m_model; }

    // The rows and totals again from the boxes as they stand.
    void CalculateTotalStamps();
    void OKButton_Click() override;

    QLabel* lblTitle = nullptr;
    // Per kind (StampsWorksheet::Kind): rate, unit, tier level, excess
    // rate, maximum, minimum (hidden).
    QWidget* rate[2] = {};
    QWidget* unit[2] = {};
    QWidget* tier[2] = {};
    QWidget* excessRate[2] = {};
    QWidget* maximum[2] = {};
    QWidget* minimum[2] = {};
    QRadioButton* optChargeTo[6] = {};
    QWidget* ztPayee = nullptr;
    QListWidget* lstInstruments = nullptr;
    QListWidget* lstBasis = nullptr;
    QListWidget* lstTaxAmount = nullptr;
    QLineEdit* txtDeedStampsTotal = nullptr;
    QLineEdit* txtMortgageStampsTotal = nullptr;

protected:
    void validateBox(QWidget* box, bool& Cancel) override;
    void entriesChanged() override { CalculateTotalStamps(); }
    // The two kinds' totals and the line's columns.
    QHash<QString, Currency> figuresWorked() const override;

private:
    void showRows();

    StampsWorksheet m_model;
};

}  // namespace brindle::ledra
