#include "statement/payees/DisbursementsWorksheet.h"

#include "host/data/Formats.h"
#include "host/fields/ControlStateList.h"
#include "host/hub/HostContract.h"
#include "platform/core/CrLf.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayeeAddress.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/payees/clsDisbursementsWithheld.h"
#include "statement/payees/clsTransaction.h"

#include <QStringBuilder>

namespace brindle::ledra {

namespace {

// QuickBooks keeps this many characters of a name.
constexpr int kWorksheetPayeeLength = 41;
const QString kWorksheetTotalsMark = QStringLiteral("frmDisbursementsTotals");
const QString kWorksheetLenderMark = QStringLiteral("LENDER SUBTOTAL");
// On a row of the lender's group that has no field name: left out like an
// unchecked row, yet without a box, since its mark could not be kept.
const QString kWorksheetLenderWithheldMark = QStringLiteral("LENDER WITHHELD");
// A text that is no payee, so that the first row always opens a group.
const QString kWorksheetNoPayee = QStringLiteral("notApayee x02l482cd");
const QString kWorksheetReinstall =
    QStringLiteral("]Please reinstall this program and try again. If that does not help, Contact Corvane Technical "
                   "Support");

Currency worksheetMoney(const QString& fieldName) { return MoneyToCurrency(FieldValue(fieldName)); }

QString worksheetMoneyText(Currency value) { return formats::FormatCurrency(value); }

// The routine's failure box: its prefix, the step, the description and the
// number.
void worksheetFailureBox(const QString& prefix, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(prefix % QString::number(step) % QStringLiteral(" ") % kCrLf % f.description %
               QStringLiteral(" Error Number:  ") % QString::number(f.number),
           vbCritical, QStringLiteral("Error"));
}

QColor worksheetGrey() { return OleColor::fromLong(host().MyGrey()).toQColor(); }

// The stored controls of the window, in its design order.
const QString kCtlPostingTime = QStringLiteral("ztLastQBPostingTime");
const QString kCtlPosting = QStringLiteral("ztQbPosting");
const QString kCtlProceeds = QStringLiteral("ztTextRight");
const QString kCtlError = QStringLiteral("txtErrorMessage");
const QString kCtlAccount = QStringLiteral("txtAssignedAccountQB");

}  // namespace

bool WorksheetEditorKey(WorksheetEditor& editor, int& keyAscii) {
    if (keyAscii == '.') {
        const qsizetype point = editor.text.indexOf(u'.');
        if (point >= 0 && editor.selLength != editor.text.size()) {
            editor.text.remove(point, 1);
            if (point < editor.selStart) --editor.selStart;
        }
        return false;
    }
    if (keyAscii == 27 || keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9')) return false;
    keyAscii = 0;
    return true;
}

DisbursementsWorksheet::DisbursementsWorksheet() : m_grid(std::make_unique<FlexGridModel>()) {
    m_grid->setMoneyText([](const QString& text) { return MoneyToCurrency(text); },
                         [](Currency value) { return formats::FormatCurrency(value); });
}

DisbursementsWorksheet::~DisbursementsWorksheet() = default;

void DisbursementsWorksheet::Open() {
    OpeningWithheldText = FieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld));
    OpeningWorksheetText = FieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet));
}

Currency DisbursementsWorksheet::cellMoney(int row, int col) const { return MoneyToCurrency(m_grid->text(row, col)); }

bool DisbursementsWorksheet::isTotalsRow(int row) const {
    return m_grid->text(row, ColFieldName) == kWorksheetTotalsMark;
}

bool DisbursementsWorksheet::included(int row) const {
    return !isTotalsRow(row) && m_grid->checkBox(row, ColPay) != FlexGridModel::CheckBox::Unchecked &&
           m_grid->text(row, ColLender) != kWorksheetLenderWithheldMark;
}

bool DisbursementsWorksheet::isLoanProceedsRow(int row) const {
    return m_grid->text(row, ColLine) == LoanAmountLine() && cellMoney(row, ColReceipt) > Currency();
}

// ---- Rows from the statement ------------------------------------------------------

void DisbursementsWorksheet::AddRow(QString payee, const QString& line, const QString& description, Currency amount,
                                    bool unchecked, const QString& fieldName) {
    int step = 1;
    try {
        if (payee.startsWith(u'.')) payee.remove(0, 1);
        step = 2;
        FlexGridModel& g = *m_grid;
        g.setRows(g.rows() + 1);
        RowCounter = g.rows() - 1;
        const int r = RowCounter;
        step = 3;
        g.setText(r, ColLine, line);
        g.setText(r, ColDescription, description);
        g.setText(r, ColPayee, payee);
        step = 4;
        const bool named = !fieldName.isNull();
        if (amount > Currency()) {
            g.setText(r, ColReceipt, worksheetMoneyText(amount));
            if (!fieldName.trimmed().isEmpty()) {
                g.setText(r, ColReceiptField, fieldName);
                g.setText(r, ColFieldName, fieldName);
            }
        } else if (amount < Currency()) {
            g.setText(r, ColPayment, worksheetMoneyText(-amount));
            if (named) g.setText(r, ColFieldName, fieldName);
        }
        step = 5;
        if (named && !amount.isZero())
            g.setCheckBox(r, ColPay, r, ColPay,
                          unchecked ? FlexGridModel::CheckBox::Unchecked : FlexGridModel::CheckBox::Checked);
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error RD AddRow, Line "), step);
    }
}

void DisbursementsWorksheet::loadRows() {
    const bool hud1A = Module1().Hud1AMode;
    const bool carried = !MoneyToCurrency(ControlValueOnForm(QStringLiteral("frmHud1P2B"),
                                                                QStringLiteral("chkAddList"), QString()))
                              .isZero();
    for (const Collection::Entry& e : FieldRegistry()) {
        const auto record = e.item.as<clsField>();
        if (!record) continue;
        const QString& name = record->Key;
        const QString& type = record->DisbursementType;
        m_fieldInHand = name + type;
        if (type != QLatin1String("R") && type != QLatin1String("D")) continue;
        bool linked = false;
        if (!record->RelatedCheckBox.isEmpty()) {
            QString box = record->RelatedCheckBox;
            QString line = box;
            const QString form = PageOneFormOfLine(line);
            linked = !MoneyToCurrency(ControlValueOnForm(form, box, QString())).isZero();
            // A linked partner repeats its line, so the pair moves no money;
            // a pair that holds two amounts all the same (a file written
            // elsewhere) is money the statement's totals count: both rows.
            if (linked) {
                const QString partner = QStringLiteral("L") + QString::number(line.mid(1).toInt() + 300);
                linked = worksheetMoney(line) == worksheetMoney(partner);
            }
        }
        if (linked) continue;
        if (carried && (name == QLatin1String("S1305") || name == QLatin1String("B1305"))) continue;
        const int index = record->Index.toInt();
        if (name.startsWith(QLatin1String("B15")) && index >= 1501 && index <= 1515 && !hud1A && !carried) continue;

        Currency amount;
        const QString& control = record->ControlName;
        if (control != QLatin1String("ztTextBX") && control != QLatin1String("ztTextSX")) {
            amount = name == QLatin1String("B704") ? worksheetMoney(QStringLiteral("B704")) +
                                                         worksheetMoney(QStringLiteral("S704"))
                                                   : worksheetMoney(name);
        } else if (name == QLatin1String("Prepaid Interest")) {
            amount = worksheetMoney(QStringLiteral("S901")) + worksheetMoney(name);
        } else if (name.startsWith(u'S')) {
            amount = worksheetMoney(name) + worksheetMoney(u'B' + name.mid(1));
        } else if (name.startsWith(u'B') && !name.contains(u'X')) {
            amount = worksheetMoney(name) + worksheetMoney(u'S' + name.mid(1));
        } else if (name.contains(u'X')) {
            QString borrower = name, seller = name;
            borrower.replace(QLatin1String("SX"), QLatin1String("BX"));
            seller.replace(QLatin1String("BX"), QLatin1String("SX"));
            amount = worksheetMoney(borrower) + worksheetMoney(seller);
        } else {
            amount = worksheetMoney(name);
        }
        if (amount.isZero()) continue;
        if (type == QLatin1String("D")) amount = -amount;
        AddRow(PayeeNameOf(*record), LineNumberOfField(name), LineDescriptionOfField(name), amount, false, name);
    }

    // Commissions, or what line 703 pays.
    const QString c1 = QStringLiteral("Commission1 Amount"), c2 = QStringLiteral("Commission2 Amount");
    if (!worksheetMoney(c1).isZero() || !worksheetMoney(c2).isZero()) {
        const std::pair<QString, QString> brokers[] = {{QStringLiteral("Commission1 Retained"), c1},
                                                       {QStringLiteral("Commission2 Retained"), c2}};
        for (const auto& [retained, commission] : brokers) {
            const Currency amount = worksheetMoney(retained) - worksheetMoney(commission);
            if (!amount.isZero())
                AddRow(PayeeNameOf(*FieldRecord(commission)), QStringLiteral("703"), LineDescriptionOfField(commission),
                       amount, false);
        }
    } else {
        const QString s703 = QStringLiteral("S703");
        const Currency amount = -(worksheetMoney(s703) + worksheetMoney(QStringLiteral("B703")));
        if (!amount.isZero())
            AddRow(PayeeNameOf(*FieldRecord(s703)), LineNumberOfField(s703), LineDescriptionOfField(s703), amount,
                   false);
    }

    // The parties' cash and the deposit.
    const QString borrowerPayee = PayeeNameOf(*FieldRecord(QStringLiteral("Borrower1 Name")));
    const QString sellerPayee = PayeeNameOf(*FieldRecord(QStringLiteral("Seller1 Name")));
    const Currency c = MoneyToCurrency(HudTotals().L303Dollars());
    const QString cashLine = hud1A ? (c > Currency() ? QStringLiteral("1601") : QStringLiteral("1604"))
                                   : QStringLiteral("303");
    if (c > Currency()) AddRow(borrowerPayee, cashLine, QStringLiteral("Cash From Borrower"), c, false);
    if (c < Currency()) AddRow(borrowerPayee, cashLine, QStringLiteral("Cash To Borrower"), c, false);
    const Currency s = -MoneyToCurrency(HudTotals().L603Dollars());
    if (s > Currency()) AddRow(sellerPayee, QStringLiteral("603"), QStringLiteral("Cash From Seller"), s, false);
    if (s < Currency()) AddRow(sellerPayee, QStringLiteral("603"), QStringLiteral("Cash To Seller"), s, false);
    const Currency d = worksheetMoney(QStringLiteral("L201")) - worksheetMoney(QStringLiteral("L501")) -
                       worksheetMoney(QStringLiteral("Commission1 Retained")) -
                       worksheetMoney(QStringLiteral("Commission2 Retained"));
    if (d > Currency()) AddRow(borrowerPayee, QStringLiteral("201"), QStringLiteral("Deposit"), d, false);
    if (d < Currency()) AddRow(sellerPayee, QStringLiteral("501"), QStringLiteral("Excess Deposit"), d, false);
}

void DisbursementsWorksheet::addPocRows() {
    FlexGridModel& g = *m_grid;
    const int n = g.rows();
    RowCounter = g.rows() - 1;
    bool added = false;
    for (const Collection::Entry& e : FieldRegistry()) {
        const auto record = e.item.as<clsField>();
        if (!record || record->ControlName != QLatin1String("ztPOC")) continue;
        m_fieldInHand = record->Key + record->DisbursementType;
        // The amount as money ("1,500.00" is fifteen hundred), never its
        // leading digits.
        const Currency amount = worksheetMoney(record->Key);
        if (amount <= Currency()) continue;
        const QString line = record->Index;
        QString payeeField = QStringLiteral("ztPayTo") + line;
        QString description;
        if (line == QLatin1String("701") || line == QLatin1String("702")) {
            payeeField = line == QLatin1String("701") ? QStringLiteral("Commission1 To")
                                                      : QStringLiteral("Commission2 To");
            description = QStringLiteral("Brokerage Commission");
        } else if (line == QLatin1String("801")) {
            description = QStringLiteral("Loan Origination Fee");
        } else if (line == QLatin1String("802")) {
            description = QStringLiteral("Loan Discount");
        } else if (line == QLatin1String("902")) {
            description = QStringLiteral("Mortgage Insurance");
        } else if (line == QLatin1String("903")) {
            description = QStringLiteral("Hazard Insurance");
        } else {
            description = FieldValue(QStringLiteral("LD") + line);
        }
        AddRow(FieldValue(payeeField), line, description, -amount, true, record->Key);
        added = true;
    }
    if (!added) return;
    g.addItem(QString(), n);
    g.setText(n, ColPayee, QStringLiteral("POC Items"));
    g.setSubtotal(n, true);
    g.setOutlineLevel(n, 1);
    g.setBold(n, ColPayee, n, ColPayee, true);
    g.setBold(n, ColPayeeTotal, n, ColPayeeTotal, true);
    RowCounter = g.rows() - 1;
}

void DisbursementsWorksheet::applyLenderRule() {
    FlexGridModel& g = *m_grid;
    const QString loanLine = LoanAmountLine();
    Currency net;
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
        if (g.text(r, ColLender) != kWorksheetLenderMark) continue;
        net = cellMoney(r, ColPayeeTotal);
        for (int i = r + 2; i < g.rows() && !g.isSubtotal(i); ++i) {
            if (g.text(i, ColFieldName).trimmed().isEmpty() && !g.text(i, ColReceiptField).isEmpty())
                g.setText(i, ColFieldName, g.text(i, ColReceiptField));
            // A box is shown only where its mark can be kept: a row without
            // a field name (the parties' cash, when the borrower or seller
            // shares the lender's payee) is left out all the same, boxless.
            if (g.text(i, ColFieldName).trimmed().isEmpty()) {
                g.setCheckBox(i, ColPay, i, ColPay, FlexGridModel::CheckBox::None);
                g.setText(i, ColLender, kWorksheetLenderWithheldMark);
            } else {
                g.setCheckBox(i, ColPay, i, ColPay, FlexGridModel::CheckBox::Unchecked);
            }
        }
        break;
    }
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
        if (g.text(r, ColLine).trimmed() != loanLine) continue;
        if (net < Currency()) {
            g.setText(r, ColPayment, (-net).toNumberText());
            g.setText(r, ColReceipt, QString());
        } else {
            g.setText(r, ColReceipt, net.toNumberText());
            g.setText(r, ColPayment, QString());
        }
        LoanProceeds = worksheetMoneyText(net);
        break;
    }
}

void DisbursementsWorksheet::applySavedMarks() {
    if (!Withheld->ChecksWereSaved()) return;
    FlexGridModel& g = *m_grid;
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
        if (g.checkBox(r, ColPay) == FlexGridModel::CheckBox::None) continue;
        const QString name = g.text(r, ColFieldName);
        if (name.isEmpty()) continue;
        bool found = false;
        const bool checked = Withheld->Checked(name, found);
        if (found)
            g.setCheckBox(r, ColPay, r, ColPay,
                          checked ? FlexGridModel::CheckBox::Checked : FlexGridModel::CheckBox::Unchecked);
    }
}

void DisbursementsWorksheet::addTotalsRows() {
    FlexGridModel& g = *m_grid;
    g.setRows(g.rows() + 1);
    const int sep = g.rows() - 1;
    g.setBottomBorder(sep, ColReceipt, sep, ColPayeeTotal, true);
    g.setBottomBorder(sep, ColDescription, sep, ColPayee, true);
    g.setCurrent(0, 0);
    g.setRows(g.rows() + 1);
    const int t = g.rows() - 1;
    g.setText(t, ColDescription, QStringLiteral("TOTALS"));
    g.setText(t, ColPayee, QStringLiteral("(grey items excluded)"));
    g.setText(t, ColFieldName, kWorksheetTotalsMark);
    g.setSubtotal(t, true);
    for (const int c : {int(ColDescription), int(ColReceipt), int(ColPayment), int(ColPayeeTotal)})
        g.setBold(t, c, t, c, true);
    RowCounter = t;
}

QString DisbursementsWorksheet::ControlsText() const {
    QString text = ControlStateList::entry(kCtlPostingTime, QString(), LastQBPostingTime) +
                   ControlStateList::entry(kCtlPosting, QString(), QbPosting);
    if (NetProceedsEntered) text += ControlStateList::entry(kCtlProceeds, QStringLiteral("0"), LoanProceeds);
    return text + ControlStateList::entry(kCtlError, QString(), ErrorMessage) +
           ControlStateList::entry(kCtlAccount, QString(), AssignedAccountQB);
}

void DisbursementsWorksheet::restoreControls() {
    const QString list = FieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet));
    const auto take = [&list](const QString& name, const QString& index, QString& into) {
        if (const std::optional<QString> v = ControlStateList::valueOf(list, name, index)) into = *v;
    };
    take(kCtlPostingTime, QString(), LastQBPostingTime);
    take(kCtlPosting, QString(), QbPosting);
    // A posting stored the earlier way is kept, from the next save on, as
    // this program writes it.
    QbPosting = StoredPostingAsWritten(QbPosting);
    take(kCtlProceeds, QStringLiteral("0"), LoanProceeds);
    take(kCtlError, QString(), ErrorMessage);
    take(kCtlAccount, QString(), AssignedAccountQB);
    if (ControlStateList::holds(list, kCtlProceeds, QStringLiteral("0"))) NetProceedsEntered = true;
}

void DisbursementsWorksheet::LoadGrid() {
    int step = 1;
    m_fieldInHand.clear();
    FlexGridModel& g = *m_grid;
    try {
        GridLoading = true;
        Withheld = std::make_unique<clsDisbursementsWithheld>();
        Withheld->GetDisbursementsWithheldFromControlToCol();
        RowCounter = 0;

        step = 2;
        g.clearCells();
        g.setRows(1);
        g.setCols(1);
        g.setRedraw(false);
        g.setFormatString(QStringLiteral(".|Line|Description|Payee|PAY|Receipt|Payment|Payee Total"));
        g.setCols(12);
        for (const int c : {int(ColReceipt), int(ColPayment), int(ColPayeeTotal)})
            g.setColFormat(c, QStringLiteral("###,###,###.##"));
        for (const int c : {int(ColFieldName), int(ColLender), int(ColSortKey), int(ColReceiptField)})
            g.setColWidth(c, 0);
        g.setRows(1);

        step = 3;
        loadRows();
        m_fieldInHand.clear();
        step = 8;
        LastPayeeRow = RowCounter;

        step = 9;
        for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
            const QString line = g.text(r, ColLine);
            g.setText(r, ColSortKey,
                      line == QLatin1String("202") || line == QLatin1String("1600") ? QStringLiteral("1") : line);
        }
        g.setCurrent(0, ColSortKey);
        g.sort(FlexGridModel::SortKind::NumericAscending);
        g.setCurrent(0, ColPayee);
        g.sort(FlexGridModel::SortKind::TextAscendingNoCase);

        step = 10;
        if (g.rows() > FlexGridModel::FixedRows) {
            const Currency receipts = g.sum(FlexGridModel::FixedRows, ColReceipt, LastPayeeRow, ColReceipt);
            const Currency payments = g.sum(FlexGridModel::FixedRows, ColPayment, g.rows() - 1, ColPayment);
            if (receipts != payments)
                ledra::MsgBox(QStringLiteral("An error occurred calculating receipts and disbursements. [R: ") %
                           receipts.toNumberText() % QStringLiteral(" D: ") % payments.toNumberText() %
                           kWorksheetReinstall,
                       vbExclamation, QStringLiteral("FG Error"));
        }

        step = 11;
        Outliner();
        step = 12;
        addPocRows();
        m_fieldInHand.clear();
        step = 13;
        if (HasLoanAmountRow()) applyLenderRule();
        step = 14;
        applySavedMarks();
        step = 15;
        addTotalsRows();
        step = 16;
        BuildTransactions();

        step = 18;
        const Currency before = MoneyToCurrency(LoanProceeds);
        restoreControls();
        if (HasLoanAmountRow()) {
            RecalculateEnabled = true;
            if (MoneyToCurrency(LoanProceeds) != before) Recalculate();
        } else {
            LoanProceeds.clear();
            RecalculateEnabled = false;
        }

        step = 20;
        g.setRedraw(true);
        GridLoading = false;
        if (!MoneyToCurrency(RecapAmount[2]).isZero())
            ledra::MsgBox(QStringLiteral("Out of Balance. Verify that the correct loan proceeds amount has been "
                                         "entered.") %
                       kCrLf % kCrLf %
                       QStringLiteral("If that does not help then click Regenerate; then enter the correct loan "
                                      "proceds amount and check any POC amounts that the lender is advancing as "
                                      "part of the loan proceeds."),
                   vbExclamation, QStringLiteral("Out of Balance"));
    } catch (...) {
        worksheetFailureBox(m_fieldInHand + QStringLiteral(" Error LoadFG, Line "), step);
        // The grid stays as far as it was built, shown.
        g.setRedraw(true);
        GridLoading = false;
    }
}

// ---- Outline, totals and transactions ----------------------------------------------

void DisbursementsWorksheet::Outliner() {
    int step = 1;
    FlexGridModel& g = *m_grid;
    try {
        const QString loanLine = LoanAmountLine();
        QString previous = kWorksheetNoPayee;
        int header = -1;
        Currency net;
        bool lenderGroup = false;
        const auto close = [&]() {
            if (header < 0) return;
            g.setText(header, ColPayeeTotal, net.toNumberText());
            if (lenderGroup) g.setText(header, ColLender, kWorksheetLenderMark);
            if (net < Currency()) g.setForeColor(header, ColPayeeTotal, header, ColPayeeTotal, Qt::red);
        };
        step = 2;
        for (int i = FlexGridModel::FixedRows; i < g.rows(); ++i) {
            const QString payee = g.text(i, ColPayee);
            if (payee.compare(previous, Qt::CaseInsensitive) != 0) {
                close();
                net = Currency();
                g.addItem(QString(), i);
                g.setText(i, ColPayee, payee);
                g.setSubtotal(i, true);
                g.setOutlineLevel(i, 1);
                g.setBold(i, ColPayee, i, ColPayee, true);
                g.setBold(i, ColPayeeTotal, i, ColPayeeTotal, true);
                lenderGroup = false;
                header = i;
                previous = payee;
            } else {
                g.setText(i, ColPayee, previous);
                if (header >= 0) net += cellMoney(i, ColReceipt) - cellMoney(i, ColPayment);
                if (g.text(i, ColLine) == loanLine) {
                    LenderPayee = g.text(i, ColPayee);
                    lenderGroup = true;
                }
            }
            LastPayeeRow = i;
        }
        step = 4;
        close();
        step = 5;
        g.outline(-1);
        step = 6;
        if (g.rows() > 1) {
            const int last = g.rows() - 1;
            const Currency s = g.sum(FlexGridModel::FixedRows, ColPayeeTotal, last, ColPayeeTotal);
            if (!s.isZero())
                ledra::MsgBox(QStringLiteral("An error occurred calculating the subtotal column. [") %
                                  s.toNumberText() %
                           kWorksheetReinstall,
                       vbExclamation, QStringLiteral("Error"));
            const Currency receipts = g.sum(FlexGridModel::FixedRows, ColReceipt, LastPayeeRow, ColReceipt);
            if (receipts != g.sum(FlexGridModel::FixedRows, ColPayment, last, ColPayment))
                ledra::MsgBox(QStringLiteral("An error occurred calculating receipts and disbursements. [") %
                           g.sum(FlexGridModel::FixedRows, ColReceipt, last, ColReceipt).toNumberText() %
                           kWorksheetReinstall,
                       vbExclamation, QStringLiteral("Error"));
        }
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error RD Outliner, Line "), step);
    }
}

void DisbursementsWorksheet::UpdateSubtotalRows() {
    int step = 1;
    FlexGridModel& g = *m_grid;
    try {
        const int last = g.rows() - 1;
        for (int r = FlexGridModel::FixedRows; r < last; ++r) {
            if (!g.isSubtotal(r)) continue;
            Currency net;
            for (int i = r + 1; i <= last && !g.isSubtotal(i); ++i)
                if (included(i)) net += cellMoney(i, ColReceipt) - cellMoney(i, ColPayment);
            step = 2;
            g.setText(r, ColPayeeTotal, worksheetMoneyText(net));
            step = 3;
            g.setForeColor(r, ColPayeeTotal, r, ColPayeeTotal, net < Currency() ? QColor(Qt::red) : QColor(Qt::black));
            step = 1;
        }
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error USR, Line "), step);
    }
}

int DisbursementsWorksheet::PayeeNetSign(const QString& payee) {
    int step = 1;
    try {
        if (m_rebuilding) {
            // The grid does not change during one rebuild; the answer lives
            // no longer than it.
            if (const auto it = m_signs.find(payee); it != m_signs.end()) return it->second;
        }
        FlexGridModel& g = *m_grid;
        Currency net;
        bool found = false;
        for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
            if (!included(r) || isLoanProceedsRow(r)) continue;
            if (g.text(r, ColPayee).left(kWorksheetPayeeLength) != payee) continue;
            net += cellMoney(r, ColReceipt) - cellMoney(r, ColPayment);
            found = true;
        }
        step = 2;
        int sign = 0;
        if (found) {
            sign = net > Currency() ? 1 : (net < Currency() ? -1 : 0);
        } else {
            step = 3;
            ++MissingPayeeCount;
            ledra::MsgBox(QStringLiteral("Positive Payee Error Line: ") % QString::number(step) % QStringLiteral(" ") %
                       kCrLf % QStringLiteral("Payee not found Error Number:  0"),
                   vbCritical, QStringLiteral("Error"));
        }
        if (m_rebuilding) m_signs[payee] = sign;
        return sign;
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Positive Payee Error Line: "), step);
        return 0;
    }
}

std::shared_ptr<clsTransaction> DisbursementsWorksheet::NewTransaction(std::int64_t amountInCents,
                                                                       const QString& payee,
                                                                       const QString& hudLineNumber,
                                                                       const QString& hudLineDescription,
                                                                       bool check,
                                                                       const QString& wholePayee) const {
    auto t = std::make_shared<clsTransaction>();
    t->setIsCheck(check);
    // The address of the file's payee, found by its whole name (the record
    // holds what QuickBooks keeps of it); its third line is never posted.
    const QString named = wholePayee.isEmpty() ? payee : wholePayee;
    if (const std::shared_ptr<clsPayeeAddress> a = HudTotals().FilePayees()->AddressLines(named)) {
        t->setAddress1(a->Address1());
        t->setAddress2(a->Address2());
        t->setCity(a->City());
        t->setState(a->State());
        t->setZip(a->Zip());
        t->setMemo(a->Memo());
    }
    t->setAmount(QString::number(amountInCents));
    t->setPayee(payee);
    t->setHudLineNumber(hudLineNumber);
    t->setHudLineDescription(hudLineDescription);
    return t;
}

void DisbursementsWorksheet::addTransaction(int row, const QString& payee, Currency r, Currency p) {
    const QString loanLine = LoanAmountLine();
    const QString line = m_grid->text(row, ColLine);
    // Names are compared as QuickBooks keeps them: the first 41 characters.
    const QString lenderName = PayeeNameOf(QStringLiteral("Lender Name")).left(kWorksheetPayeeLength);
    bool check = false;
    Currency amount;
    if (line == loanLine && r > Currency() && payee == LenderPayee.left(kWorksheetPayeeLength)) {
        amount = r;
    } else {
        const int sign = PayeeNetSign(payee);
        if (payee == lenderName && line != loanLine) {
            if (sign > 0) {
                check = p > Currency();
                amount = check ? p : r;
            } else if (sign == 0) {
                amount = r - p;
            } else {
                check = true;
                amount = p - r;
            }
        } else if (sign < 0) {
            check = true;
            amount = p - r;
        } else {
            amount = r - p;
        }
    }
    const auto t = NewTransaction(amount.centsHalfEven(), payee, line, m_grid->text(row, ColDescription), check,
                                  m_grid->text(row, ColPayee));
    (check ? Checks : Deposits)->Add(std::shared_ptr<QObject>(t));
}

void DisbursementsWorksheet::rebuild(int& step) {
    FlexGridModel& g = *m_grid;
    step = 2;
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r)
        if (isTotalsRow(r))
            for (const int c : {int(ColReceipt), int(ColPayment), int(ColPayeeTotal)}) g.setText(r, c, QString());
    step = 3;
    if (g.rows() < 2) return;

    step = 4;
    const QColor grey = worksheetGrey();
    Currency receipts, payments;
    for (int row = FlexGridModel::FixedRows; row < g.rows(); ++row) {
        if (isTotalsRow(row)) continue;
        if (!included(row)) {
            g.setForeColor(row, ColLine, row, ColPayment, grey);
            continue;
        }
        g.setForeColor(row, ColLine, row, ColPayment, Qt::black);
        const Currency r = cellMoney(row, ColReceipt);
        const Currency p = cellMoney(row, ColPayment);
        if (r.isZero() && p.isZero()) continue;
        const QString whole = g.text(row, ColPayee);
        const QString payee = whole.left(kWorksheetPayeeLength);
        if (payee.trimmed().isEmpty()) {
            ++MissingPayeeCount;
        } else {
            const auto [it, fresh] = WholePayeeNames.emplace(payee, whole);
            if (!fresh && it->second != whole && !LongPayeeTwins.contains(payee)) LongPayeeTwins << payee;
            addTransaction(row, payee, r, p);
        }
        payments += p;
        receipts += r;
    }

    step = 5;
    RecapAmount[1] = worksheetMoneyText(payments);
    RecapAmount[0] = worksheetMoneyText(receipts);
    RecapAmount[2] = worksheetMoneyText(MoneyToCurrency(RecapAmount[0]) - MoneyToCurrency(RecapAmount[1]));
    step = 6;
    const Currency difference = MoneyToCurrency(RecapAmount[2]);
    DifferenceColor = difference < Currency() ? QColor(Qt::red) : QColor(Qt::black);
    InBalance = difference.isZero() ? QStringLiteral("IN BALANCE") : QStringLiteral("OUT OF BALANCE");
    InBalanceColor = difference.isZero() ? QColor(Qt::blue) : QColor(Qt::red);
    step = 7;
    if (!difference.isZero()) {
        Checks = std::make_shared<Collection>();
        Deposits = std::make_shared<Collection>();
    }
    step = 8;
    UpdateSubtotalRows();
    step = 9;
    const Currency t = g.sum(FlexGridModel::FixedRows, ColPayeeTotal, g.rows() - 1, ColPayeeTotal);
    if (t != difference)
        ledra::MsgBox(QStringLiteral("An error occurred calculating subtotals. Subtotal = ") % t.toNumberText() %
                   QStringLiteral(" TempDifference = ") % difference.toNumberText() %
                   QStringLiteral(". Please reinstall this program and try again. If that does not help, Contact "
                                  "Corvane Technical Support."),
               vbExclamation, QStringLiteral("SubTotal Error"));
    step = 10;
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
        if (!isTotalsRow(r)) continue;
        g.setText(r, ColReceipt, RecapAmount[0]);
        g.setText(r, ColPayment, RecapAmount[1]);
        g.setText(r, ColPayeeTotal, t.toNumberText());
        g.setForeColor(r, ColPayeeTotal, r, ColPayeeTotal, t < Currency() ? QColor(Qt::red) : QColor(Qt::black));
    }
}

void DisbursementsWorksheet::BuildTransactions() {
    int step = 1;
    FlexGridModel& g = *m_grid;
    MissingPayeeCount = 0;
    Checks = std::make_shared<Collection>();
    Deposits = std::make_shared<Collection>();
    LongPayeeTwins.clear();
    WholePayeeNames.clear();
    m_signs.clear();
    m_rebuilding = true;
    try {
        g.setRedraw(false);
        rebuild(step);
    } catch (...) {
        // Nothing half-built may reach the transfer: no checks, no deposits,
        // and the worksheet says it is not in balance.
        Checks = std::make_shared<Collection>();
        Deposits = std::make_shared<Collection>();
        InBalance = QStringLiteral("OUT OF BALANCE");
        InBalanceColor = Qt::red;
        worksheetFailureBox(QStringLiteral("Error RD Total Payments Hud Line: ") % LoanAmountLine() %
                                QStringLiteral(" Error Line: "),
                            step);
    }
    m_rebuilding = false;
    m_signs.clear();
    if (!GridLoading) g.setRedraw(true);
}

// ---- The window's commands ---------------------------------------------------------

bool DisbursementsWorksheet::HasLoanAmountRow() {
    try {
        const QString loanLine = LoanAmountLine();
        for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r)
            if (m_grid->text(r, ColLine).trimmed() == loanLine) return true;
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error RD NLA, Line "), 1);
    }
    return false;
}

void DisbursementsWorksheet::Recalculate() {
    int step = 1;
    try {
        FlexGridModel& g = *m_grid;
        const QString loanLine = LoanAmountLine();
        int row = -1;
        for (int r = FlexGridModel::FixedRows; r < g.rows() && row < 0; ++r)
            if (g.text(r, ColLine).trimmed() == loanLine) row = r;
        if (row < 0) return;
        step = 2;
        const Currency amount = MoneyToCurrency(LoanProceeds);
        step = 3;
        if (amount < Currency()) {
            g.setText(row, ColPayment, (-amount).toNumberText());
            g.setText(row, ColReceipt, QString());
        } else {
            g.setText(row, ColReceipt, LoanProceeds);
            g.setText(row, ColPayment, QString());
        }
        step = 4;
        BuildTransactions();
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error RD Recalc, Line "), step);
    }
}

void DisbursementsWorksheet::ProceedsValidated(const QString& oldText) {
    try {
        if (LoanProceeds == oldText) return;
        if (!HasLoanAmountRow()) {
            LoanProceeds.clear();
            return;
        }
        Recalculate();
        NetProceedsEntered = true;
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error RD ZTTR, Line "), 1);
    }
}

bool DisbursementsWorksheet::Regenerate() {
    int step = 1;
    try {
        if (ledra::MsgBox(QStringLiteral("This will restore the original receipts and disbursements info generated by "
                                         "the program and delete any changes you made in this form.") %
                       QStringLiteral("  Proceed?"),
                   vbYesNo | vbQuestion, QStringLiteral("Delete Changes?")) != vbYes)
            return false;
        step = 2;
        Regenerated = true;
        m_postingStoredSinceRegenerate = false;
        step = 3;
        bool written = false;
        SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet), QString(), written);
        SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld), QString(), written);
        step = 4;
        PayChecksChanged = false;
        NetProceedsEntered = false;
        step = 5;
        LoanProceeds = QStringLiteral("0.00");
        step = 6;
        LoadGrid();
        return true;
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error Regenerating RD, Line "), step);
        return true;
    }
}

void DisbursementsWorksheet::PayEdited() {
    PayChecksChanged = true;
    BuildTransactions();
}

void DisbursementsWorksheet::CollapseOutline(bool collapse) {
    FlexGridModel& g = *m_grid;
    try {
        g.setRedraw(false);
        for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r)
            if (g.isSubtotal(r)) g.setCollapsed(r, collapse);
        g.setRedraw(true);
    } catch (...) {
        g.setRedraw(true);
        worksheetFailureBox(collapse ? QStringLiteral("Error MenuCollapse, Line ")
                                     : QStringLiteral("Error MenuExpand, Line "),
                            1);
    }
}

// ---- What the worksheet keeps with the statement ----------------------------------

void DisbursementsWorksheet::SaveControls() {
    bool written = false;
    SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet), ControlsText(), written);
}

bool DisbursementsWorksheet::SaveData(bool outsideForm) {
    int step = 1;
    try {
        if (!outsideForm && PayChecksChanged && Withheld)
            Withheld->SaveCheckedBoxesToControl(*m_grid, ColPay, ColFieldName);
        step = 2;
        host().MyOptClickEvent(host().pubActiveForm());
        step = 3;
        SaveControls();
        if (outsideForm && Regenerated) m_postingStoredSinceRegenerate = true;
        return true;
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error ROKB, Line "), step);
        return false;
    }
}

bool DisbursementsWorksheet::SaveQB(bool outsideForm) {
    if (!outsideForm &&
        ledra::MsgBox(QStringLiteral("Your HUD file must be saved before using the QuickBooks transfer features.") %
                          kCrLf % kCrLf % QStringLiteral("Do you want to save this file now?"),
               vbYesNo | vbInformation, QStringLiteral("Save File Required")) != vbYes)
        return false;
    if (!SaveData(outsideForm)) return false;
    bool saved = false;
    host().ClickMenuFileSave(host().pubActiveForm(), saved);
    return saved;
}

bool DisbursementsWorksheet::SaveChanges() {
    QString worksheet, withheld;
    try {
        worksheet = FieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet));
        withheld = FieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld));
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error ROKB, Line "), 4);
        return false;
    }
    if (SaveData(false)) {
        ClosedBySave = true;
        return true;
    }
    // Half a save is no save: the marks may be stored without the boxes.
    // After a Regenerate the statement goes back to what it held when the
    // window opened, so the posting the Regenerate emptied is kept.
    if (Regenerated)
        RestoreOnClose();
    else
        restoreStored(worksheet, withheld);
    return false;
}

void DisbursementsWorksheet::restoreStored(const QString& worksheet, const QString& withheld) {
    try {
        bool written = false;
        SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWorksheet), worksheet, written);
        SetFieldValue(QString::fromLatin1(fieldname::DisbursementsWithheld), withheld, written);
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error FQL, Line "), 1);
    }
}

void DisbursementsWorksheet::RestoreOnClose() {
    if (!Regenerated || ClosedBySave) return;
    QString worksheet = OpeningWorksheetText;
    try {
        if (m_postingStoredSinceRegenerate) {
            // A transfer stored its posting after the Regenerate: the
            // posting stays, only the loan proceeds go back to the opening.
            worksheet = ControlStateList::entry(kCtlPostingTime, QString(), LastQBPostingTime) +
                        ControlStateList::entry(kCtlPosting, QString(), QbPosting);
            const auto proceeds = ControlStateList::valueOf(OpeningWorksheetText, kCtlProceeds, QStringLiteral("0"));
            if (proceeds)
                worksheet += ControlStateList::entry(kCtlProceeds, QStringLiteral("0"), *proceeds);
            worksheet += ControlStateList::entry(kCtlError, QString(), ErrorMessage) +
                         ControlStateList::entry(kCtlAccount, QString(), AssignedAccountQB);
        }
    } catch (...) {
        worksheetFailureBox(QStringLiteral("Error FQL, Line "), 1);
        return;
    }
    restoreStored(worksheet, OpeningWithheldText);
}

bool DisbursementsWorksheet::QuickBooksCanOpen() {
    if (MissingPayeeCount > 0) {
        ledra::MsgBox(QStringLiteral(" ") % QString::number(MissingPayeeCount) %
                   QStringLiteral(" receipts and/or disbursements does not have a payee/payor name associated with "
                                  "it. Each Hud line must be associated with a name before using the QuickBooks Pro "
                                  "transfer functions.") %
                   kCrLf % kCrLf %
                   QStringLiteral("Exit the receipts/disbursments screen and enter a payee name for each Hud line "
                                  "that does not have a payee name listed, then try again."),
               vbInformation, QStringLiteral("Save File Required"));
        return false;
    }
    if (!LongPayeeTwins.isEmpty()) {
        ledra::MsgBox(QStringLiteral("QuickBooks keeps the first 41 characters of a payee name, and more than one "
                                     "payee name begins with \"") %
                   LongPayeeTwins.first() %
                   QStringLiteral("\". Their checks would be merged into one. Shorten the payee names so that they "
                                  "differ within their first 41 characters, then try again."),
               vbInformation, QStringLiteral("Payee Names Too Long"));
        return false;
    }
    if (host().UsingUnitledFile()) {
        ledra::MsgBox(QStringLiteral("You must save your current HUD file before proceeding."), vbInformation,
               QStringLiteral("Save File Required"));
        return false;
    }
    return true;
}

}  // namespace brindle::ledra
