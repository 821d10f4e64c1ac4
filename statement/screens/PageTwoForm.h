#pragma once
// What the four page-2 forms (frmHud1P2, frmHud1P2B, frmHud1P2C,
// frmHud1P2D) share beyond the statement frame: the handlers of the boxes
// of a charge line (its description ztLD, payee ztPayTo, amount paid
// outside closing ztPOC with its payer combo cmbPoc, and the two columns
// ztTextBX and ztTextSX), the validation of their ztText boxes, the copy of
// a linked box, and the CALCULATE routine of the forms that open the
// page-2 worksheets with the "Worksheet In Use" guard of the daily
// interest.
//
// Payee boxes: leaving one with a changed (trimmed) text validates it,
// stores it trimmed and hands it to the file's payee list, as the page-1
// forms' text boxes do; typing "SSS" or
// "LLL" (any case, the whole trimmed text) puts the settlement agent's or
// the lender's payee name in its place. The payer combos take B, S (not in
// a HUD-1A), L, space and Delete; every key marks the form and the file
// changed once the form is activated.
#include "platform/core/Currency.h"
#include <QHash>
#include "statement/shell/StatementForm.h"

namespace brindle::ledra {

class PageTwoForm : public StatementForm {
    Q_OBJECT

public:
    // The description boxes: the field handler's validation.
    Q_INVOKABLE void ztLD_Validate(int Index, bool& Cancel);
    // The payee check, and a ztText box left: unchanged (trimmed) text does
    // nothing; else validated, copied to its link, stored trimmed and handed
    // to the file's payee list (ValidateLineText, PageOneEntry.h).
    Q_INVOKABLE void ztPayTo_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void ztText_Validate(int Index, bool& Cancel);
    // Copies the box's text into the field its RelatedObject names while
    // the check box its RelatedCheckBox names is ticked; nothing when
    // Cancel is set (CopyToLinkedPartner).
    Q_INVOKABLE void TextLinker(QObject* MyActiveControl, bool Cancel);
    // The status line shows the payer combo's help while it has the focus.
    Q_INVOKABLE void cmbPoc_GotFocus(int Index);
    Q_INVOKABLE void cmbPoc_LostFocus(int Index);

protected:
    PageTwoForm(StatementFormId id, const QList<int>& pictures, QWidget* parent);

    // Connects the row controls of the design made so far: the payer
    // combos, the payee shortcut and the developer's double clicks (on the
    // seller's column too when `sellerInfo`).
    void wireChargeRows(bool sellerInfo);
    // The payee tied to the box, shown to the developer (its own payee when
    // its PayeeInfo is "True", else that of the field it names).
    void showPayeeOf(QWidget* box);
    // Developer mode: the host is not the installed program (IsExe False).
    static bool IsDeveloperMode();

    // The worksheet of the focused box (first match: a proration, the
    // daily interest, the recording charges, the stamps of a line); a
    // cancelled worksheet puts the box's focus-time value back.
    void openCalculationWorksheet(bool& Cancel);
    // The "Worksheet In Use" guard of a ztTextRight box being validated:
    // asks only for a box of the daily interest while CALCULATE is enabled
    // and a rate is held, when the new value is not the worksheet's. Sets
    // Cancel (the focus-time value back) when the user cancels.
    void dailyInterestGuard(QWidget* box, bool& Cancel);

    // A statement field's amount, and a write of a field (Module1's field
    // access: the transaction data, and the box while its form is on
    // screen).
    static Currency amountOf(const QString& field);
    static Currency amountOf(const char* field) { return amountOf(QString::fromLatin1(field)); }
    static void writeField(const QString& field, const QString& value);
    static void writeField(const char* field, const QString& value) { writeField(QString::fromLatin1(field), value); }
    // The statement totals, recomputed.
    static void refreshTotals();
    // The refresh of frmHud1P2's and frmHud1P2B's activation: laid out for
    // the statement's kind when it changed since the last layout, the Save
    // button and the cash labels.
    void layoutAndRefresh();

    // The common steps of a ztTextRight box left: nothing for an unchanged
    // text, the "Worksheet In Use" guard, the field handler's validation
    // and the link. The box when its own rules are to run, else nullptr;
    // `typed` is its text as the user left it, before the validation
    // formatted it.
    QWidget* acceptRightBox(int Index, bool& Cancel, QString& typed);
    // The figures a ztTextRight box's text would work (field name -> the
    // amount written there), for the limit every amount box keeps; none by
    // default. A percentage box names itself in `percentage`.
    virtual QHash<QString, Currency> figuresWorkedBy(QWidget* box, const QString& text, bool& percentage);

    // The field name of a box ("" for none).
    static QString fieldNameOf(QObject* box);
    // The box of a control array by index.
    QWidget* box(const QString& control, int index) const;
    // The field handler's focus-time value of the box being validated.
    QString oldVal() const;
    // The field handler's validation, with a maximum amount or without.
    void validateBox(QWidget* box, bool& Cancel);
    void validateBox(QWidget* box, bool& Cancel, qint64 maxNumber);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void payeeShortcut(QWidget* box);

    bool m_payeeShortcutBusy = false;
};

}  // namespace brindle::ledra
