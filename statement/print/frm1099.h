#pragma once
// frm1099 ("1099"): the seller's Form 1099-S previewed as it prints on the
// pre-printed IRS sheet (Form1099Print), with the filer's TIN and telephone,
// the buyer's part of the real estate tax, the property-or-services mark
// and the alignment of the print. The preview's own Print… prints it.
//
// The form is drawn when the window is shown (its activation) and again
// after every change; coming back to it from a message box or the print
// dialog draws nothing. The TIN, the telephone, the adjustments and the
// paper feed are per-user settings, stored as they are changed (the
// transaction is never marked changed); the tax box and the mark are kept
// for this printing only. Until the first activation the lists and options
// store and draw nothing.
#include "statement/dialogs/StatementDialog.h"
#include "statement/print/Form1099Print.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace brindle {
class MenuModel;
class PrintDocument;
class PrintPreview;
}  // namespace brindle

namespace brindle::ledra {

class frm1099 : public StatementDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* Vp READ VpObject)

public:
    explicit frm1099(QWidget* parent = nullptr);
    ~frm1099() override;

    QObject* VpObject() const;
    PrintDocument* Vp() const { return m_vp; }
    PrintPreview* preview() const { return m_preview; }
    MenuModel* menus() const { return m_menus; }
    Form1099Print& drawing() { return m_drawing; }
    // What the window's controls hold, as the drawing takes it.
    Form1099Entries entries() const;

    // The activation: page set-up, the drawing, FormActivated.
    void Form_Activate();
    // The document discarded and the activation run again.
    void Refresh();

    // The boxes' focus and validation, called by the field router.
    Q_INVOKABLE void ztSettlementAgentTIN_GotFocus();
    Q_INVOKABLE void ztSettlementAgentTIN_LostFocus();
    Q_INVOKABLE void ztSettlementAgentTIN_Validate(bool& Cancel);
    Q_INVOKABLE void ztSettlementAgentTEL_GotFocus();
    Q_INVOKABLE void ztSettlementAgentTEL_LostFocus();
    Q_INVOKABLE void ztSettlementAgentTEL_Validate(bool& Cancel);
    Q_INVOKABLE void ztReTaxes_GotFocus();
    Q_INVOKABLE void ztReTaxes_LostFocus();
    Q_INVOKABLE void ztReTaxes_Validate(bool& Cancel);

    void cmbLeftAdjust_Click();
    void cmbTopAdjust_Click();
    void optEdge_Click(int Index);

    QWidget* ztSettlementAgentTIN = nullptr;
    QWidget* ztSettlementAgentTEL = nullptr;
    QWidget* ztReTaxes = nullptr;
    QCheckBox* chkServices = nullptr;
    QRadioButton* optEdge0 = nullptr;  // optEdge(0), "Centered"
    QRadioButton* optEdge1 = nullptr;  // optEdge(1), "Left Edge"
    QComboBox* cmbLeftAdjust = nullptr;
    QComboBox* cmbTopAdjust = nullptr;
    QLabel* lblInstructions = nullptr;
    ElasticOne* ElasticOne2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void validateSetting(QWidget* box, const char* key, bool& Cancel);
    void storeAdjustment(QComboBox* list, const char* key);

    PrintDocument* m_vp = nullptr;
    PrintPreview* m_preview = nullptr;
    MenuModel* m_menus = nullptr;
    Form1099Print m_drawing;
};

}  // namespace brindle::ledra
