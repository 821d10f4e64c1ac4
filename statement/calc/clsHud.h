#pragma once
// The statement's totals: the four page-1 column totals (lines 120, 220, 420
// and 520), the two cash balances (lines 303 and 603), the page-2 charge
// totals that page 1 carries as lines 103 and 502, the totals of the 1500
// section and the HUD-1A balance; with the statement's two payee lists.
//
// Every amount is read by field name through the field-access layer
// (FieldAccess.h), so the same statement gives the same totals whichever
// form is on screen, and no form is ever loaded. Sums are exact Currency;
// a text is rounded to cents only where it is written (formats::
// FormatCurrency). The stored totals change only when RefreshTotals runs;
// every routine that changes an amount calls it afterwards. Nothing here
// catches errors: a failing read ends the refresh before it writes anything.
// The sums themselves are WorkStatementTotals (WorkedFigures.h), which also
// answers what the totals would be with other figures.
#include "platform/core/Currency.h"

#include <QObject>
#include <QString>
#include <memory>

namespace brindle::ledra {

class clsPayees;

class clsHud : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* FilePayees READ FilePayees)
    Q_PROPERTY(QObject* MasterPayees READ MasterPayees)
    Q_PROPERTY(QString L303Text READ L303Text)
    Q_PROPERTY(QString L303Dollars READ L303Dollars)
    Q_PROPERTY(QString L603Dollars READ L603Dollars)
    Q_PROPERTY(QString L220Text READ L220Text)
    Q_PROPERTY(QString L120Text READ L120Text)
    Q_PROPERTY(QString L420Text READ L420Text)
    Q_PROPERTY(QString L520Text READ L520Text)
    Q_PROPERTY(QString L1520Text READ L1520Text)
    Q_PROPERTY(QString L603Text READ L603Text)

public:
    explicit clsHud(QObject* parent = nullptr);
    ~clsHud() override;

    // The open file's and the master payee list, each made empty on first read.
    clsPayees* FilePayees();
    clsPayees* MasterPayees();

    // "Cash from Borrower: $ " or, for a balance below zero, "Cash (TO)
    // Borrower: $ ", followed by L303Dollars.
    QString L303Text() const;
    // The balance's text: "" for zero, "1,234.50" above zero, "(1,234.50)"
    // below.
    QString L303Dollars() const;
    // The borrower's HUD-1A lines: direction 0 the cash due from the
    // borrower, 1 the amount due to the borrower. The line that does not
    // apply, and any other direction, reads "-0-" and seven blanks; a zero
    // balance reads "" in every direction.
    Q_INVOKABLE QString DueFromToBuyerHud1A(qint32 direction) const;
    QString L603Dollars() const;
    // The column totals' texts; "" for zero.
    QString L220Text() const;
    QString L120Text() const;
    QString L420Text() const;
    QString L520Text() const;
    // The text of Total1500B (summed afresh); "" for zero.
    QString L1520Text() const;
    // "Cash to Seller: $ " or, below zero, "Cash (FROM) Seller: $ ", and
    // L603Dollars.
    QString L603Text() const;

    // Recomputes every total, in this order: the 1500 section carried to line
    // 1305 (HUD-1 with the carry box set), line 103 and line 502 written
    // from the 1400 totals, the column totals (which read lines 103 and 502
    // as written, at cents), the balances, the HUD-1A balance, and the cash
    // labels of the form on screen.
    Q_INVOKABLE void RefreshTotals();
    // The 1500 section's columns, summed afresh on every call.
    Q_INVOKABLE brindle::Currency Total1500B() const;
    Q_INVOKABLE brindle::Currency Total1500S() const;

    // The totals of the last refresh (zero before the first).
    Currency Total120() const { return m_total120; }
    Currency Total220() const { return m_total220; }
    Currency Total420() const { return m_total420; }
    Currency Total520() const { return m_total520; }
    Currency Balance303() const { return m_balance303; }
    Currency Balance603() const { return m_balance603; }
    Currency Total1400B() const { return m_total1400B; }
    Currency Total1400S() const { return m_total1400S; }

private:
    Currency m_total120, m_total220, m_total420, m_total520;
    Currency m_balance303, m_balance603;
    Currency m_total1400B, m_total1400S;
    std::unique_ptr<clsPayees> m_filePayees;
    std::unique_ptr<clsPayees> m_masterPayees;
};

// The statement's totals object (Module1().HudTotals); VbError 91 while
// the statement has none.
clsHud& HudTotals();
// Makes the totals object when the statement has none yet; the one it has
// is kept.
clsHud& EnsureHudTotals();

// True when the 1500 section is carried to line 1305: the carry box
// chkAddList of frmHud1P2B holds a number above 0. Read without a message,
// so a file that never stored the box reads as not carried; a text that is
// no number counts as 0.
bool CarryTotalsTo1305();

}  // namespace brindle::ledra
