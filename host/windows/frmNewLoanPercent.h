#pragma once
// "Financing Percentage of Sales Price": works out a new loan amount as a
// chosen percentage of the contract's sales price and writes it into the
// form's loan amount field. The amount is exact money: the price is read as
// an amount (TTN drops "$", blanks and commas), multiplied by the
// percentage and rounded once to cents.
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brindle {

class frmNewLoanPercent : public QDialog {
    Q_OBJECT
    // The calling form's fields; unset ones are taken from the active form
    // when the dialog is activated.
    Q_PROPERTY(QObject* txtLoanAmount READ txtLoanAmount WRITE settxtLoanAmount)
    Q_PROPERTY(QObject* txtSalesPrice READ txtSalesPrice WRITE settxtSalesPrice)

public:
    explicit frmNewLoanPercent(QWidget* parent = nullptr);

    QObject* txtLoanAmount() const { return m_loan; }
    void settxtLoanAmount(QObject* field) { m_loan = field; }
    QObject* txtSalesPrice() const { return m_price; }
    void settxtSalesPrice(QObject* field) { m_price = field; }

    // The choices from top to bottom: index 7 (97%), 0 to 6, then 8 "Other".
    QRadioButton* option(int Index) const;
    QLineEdit* otherPercentBox() const { return m_other; }
    QPushButton* insertButton() const { return m_insert; }
    // The word under the Other box when a character was refused there.
    QString percentNote() const;
    QString salesPriceCaption() const;
    QString loanAmountCaption() const;
    // The amount of the last choice; "" until a choice is made.
    QString computedAmount() const { return m_amount; }

    // The dialog's events, for the runner that drives it.
    void Form_Activate();
    void optPercent_Click(int Index);
    // KeyAscii 0 drops the keystroke.
    void txtOtherPercent_KeyPress(int& KeyAscii);
    void txtOtherPercent_Validate();
    void OKButton_Click();
    void CancelButton_Click();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* activeFormField(const char* name) const;
    void fitWidth();

    QPointer<QObject> m_loan;
    QPointer<QObject> m_price;
    QList<QRadioButton*> m_options;   // by Index
    QLineEdit* m_other = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLabel* m_loanLabel = nullptr;
    QLabel* m_percentNote = nullptr;
    QPushButton* m_insert = nullptr;
    QString m_amount;
    // The decimal mark refused last ("decimal point" or "comma") while the
    // caret stays behind it; empty otherwise.
    QString m_fractionRefused;
};

}  // namespace brindle
