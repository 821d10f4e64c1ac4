#pragma once
// The window of the last posting: its deposits and checks in two outline
// grids (one collapsed row per payee with the payee's total), the bank and
// settlement account names, the log of the last roll-back and, when rolling
// back, "Rollback Now". Modal over the transfer window, whose link and bar
// it works through; it refuses to close while a roll-back runs. After a
// roll-back it shows what the statement still holds of the posting, and
// "Rollback Now" is off once nothing is left.
#include "statement/dialogs/StatementDialog.h"
#include "statement/payees/QbRollback.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brindle {
class Collection;
class FlexGridModel;
class FlexGridView;
}  // namespace brindle

namespace brindle::ledra {

class frmQB;
class QbWaitPanel;

// Fits the columns of a grid filled by LoadRollbackGrid to the width the
// view shows: each as wide as its widest text, and never narrower than its
// heading; when together too wide, a long state, then the description and
// the payee, then every state give way, their texts wrapping onto more
// lines of a taller row (whole, never cut); room left over widens the
// description.
void FitRollbackColumns(FlexGridView& view);

// Fills a grid with the records under `title`: the header row, one row per
// record sorted by payee with its line, reference and state (PostingStateText),
// and an open row per payee holding its total (its marker closes it).
void LoadRollbackGrid(FlexGridModel& grid, const Collection& records, const QString& title);

class frmRollback : public StatementDialog {
    Q_OBJECT

public:
    // The posting as QbRollback::Open read it.
    frmRollback(frmQB& transferWindow, std::unique_ptr<QbRollbackPosting> posting, QbRollback::Mode mode,
                QWidget* parent = nullptr);
    ~frmRollback() override;

    // The two grids filled and the account names shown; a failure ends the
    // filling after its box ("Error Displaying Transactions to Rollback").
    void LoadGrids();
    void cmdRollback_Click();
    const QbRollbackPosting& posting() const { return *m_posting; }

    FlexGridModel* FG[2] = {};
    FlexGridView* FGView[2] = {};
    QLineEdit* txtBankAccount = nullptr;
    QLineEdit* txtAssignedAccount = nullptr;
    QPlainTextEdit* txtErrorMessage = nullptr;
    QPushButton* cmdRollback = nullptr;
    QPushButton* cmdClose = nullptr;
    // The link in use, and in its place the wait for the Web Connector.
    QLabel* lblLink = nullptr;
    QbWaitPanel* waitPanel = nullptr;
    QGroupBox* logFrame = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A grid whose width changed fits its columns again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After a roll-back: the grids, the names and "Rollback Now" follow what
    // the statement holds now, so that another roll-back works on that alone.
    void showWhatIsLeft();
    // The two grids share their place by what they hold: each as tall as
    // its rows (all of them when both fit), the checks taking what the
    // deposits leave; when both cannot fit, by their shares of the rows.
    void fitGridHeights();
    // The row under the grids placed at the window's foot, as tall as what
    // it shows needs, and the log's frame down to it; the grids' bottom, in
    // twips.
    double placeBottomRow(double twipsPerPixel);

    std::unique_ptr<QbRollbackPosting> m_posting;
    QbRollback m_rollback;
};

// The click of the transfer window's "Rollback" (index 0) or "View Last
// QuickBooks Posting" (index 1): the last posting in a fresh window, shown
// modally. A failure shows its box and opens nothing further.
void ShowLastPosting(frmQB& transferWindow, QbRollback::Mode mode);

}  // namespace brindle::ledra
