#include "statement/payees/frmRollback.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Formats.h"
#include "platform/controls/BoxKind.h"
#include "platform/core/Collection.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbLinkWait.h"
#include "platform/quickbooks/QbXml.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/payees/QbWaitPanel.h"
#include "statement/payees/clsTransaction.h"
#include "statement/payees/frmQB.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace brindle::ledra {

namespace {

// Wider than the transfer window, so that the grids' columns, the
// references and states included, fit beside the account names on a screen
// of 1024 pixels.
constexpr double kFrmRollbackWidth = 15000;
constexpr double kFrmRollbackWider = kFrmRollbackWidth - 11910;
constexpr double kFrmRollbackHeight = 7620;
constexpr int kRollbackGridCols = 8;
// The place both grids share, in twips: from the deposits' top down to the
// row under them ("Rollback Now", the link or the wait), with a gap between
// the two grids and the same gap around that row.
constexpr double kRollbackGridsTop = 120;
constexpr double kRollbackGridsGap = 120;
constexpr double kRollbackGridsWidth = 7545 + kFrmRollbackWider;
// The row under the grids: "Rollback Now" at its left, the link (or, while
// a request waits, the wait) beside it, as tall as the wait's texts need.
constexpr double kRollbackButtonHeight = 495;
constexpr double kRollbackWaitHeight = 1350;
constexpr double kRollbackLinkLeft = 3240;
constexpr double kRollbackLinkWidth = 8550 + kFrmRollbackWider;
// The right-hand column: the log's frame, and its box inside.
constexpr double kRollbackLogTop = 2595;
constexpr double kRollbackLogLeft = 7785 + kFrmRollbackWider;

// The height a grid needs to show every row it shows now, in pixels.
int rollbackGridNeed(FlexGridView& view) {
    int need = 2 * view.frameWidth() + view.verticalHeader()->length();
    if (!view.horizontalHeader()->isHidden()) need += view.horizontalHeader()->height();
    if (view.horizontalScrollBar()->maximum() > 0) need += view.horizontalScrollBar()->sizeHint().height();
    return need;
}

// Cents as the statement shows money ("195000" gives "1,950.00", "-250"
// "-2.50").
QString frmRollbackAmount(const QString& cents) {
    const auto value = qb::parseCents(QStringView(cents).trimmed());
    return value ? formats::AmountText(Currency::fromCents(*value)) : cents;
}

}  // namespace

void LoadRollbackGrid(FlexGridModel& grid, const Collection& records, const QString& title) {
    grid.setMoneyText([](const QString& text) { return Currency::tryParse(text).value_or(Currency()); },
                      [](Currency value) { return formats::AmountText(value); });
    grid.clearCells();
    grid.setFontName(QStringLiteral("Arial"));
    grid.setRows(1);
    grid.setCols(kRollbackGridCols);
    const QStringList headers = {title,          QStringLiteral("Name  Of  Payee"), QStringLiteral("Line  Amount"),
                                 QStringLiteral("Line#"), QStringLiteral("Hud  Line  Description"),
                                 QStringLiteral("Payee  Total"), QStringLiteral("Ref#"), QStringLiteral("State")};
    // Each column as wide as its longest text (a payee's reference and its
    // state included), within reason.
    QList<qsizetype> longest;
    for (const QString& h : headers) longest.append(h.size());
    const auto widen = [&](int col, const QString& text) { longest[col] = std::max(longest[col], text.size()); };
    for (int c = 0; c < headers.size(); ++c) grid.setText(0, c, headers[c]);
    grid.setBold(0, 0, 0, 0, true);
    grid.setRedraw(false);
    grid.setColFormat(2, QStringLiteral("###,###,###.##"));
    for (int k = 1; k <= records.Count(); ++k) {
        const auto* r = qobject_cast<clsTransaction*>(records.At(k).qobject().get());
        grid.setRows(k + 1);
        if (!r) continue;
        const QString cells[] = {{}, r->Payee(), frmRollbackAmount(r->Amount()), r->HudLineNumber(),
                                 r->HudLineDescription(), {}, r->RefID(), PostingStateText(*r)};
        for (int c = 1; c < kRollbackGridCols; ++c) {
            if (c == 5) continue;
            grid.setText(k, c, cells[c]);
            widen(c, cells[c]);
        }
    }
    for (int c = 0; c < headers.size(); ++c)
        grid.setColWidth(c, int(std::min<qsizetype>(longest[c], 60)) * 120 + 240);
    if (records.Count() > 0) {
        grid.setCurrent(1, 1);
        grid.sort(FlexGridModel::SortKind::TextAscendingNoCase);
        // A payee's check or deposit is kept with the group's last record,
        // which the sort (stable) leaves on the payee's last line; should
        // another of its lines hold them, its reference and state still go
        // on that last line.
        for (int first = 1; first < grid.rows();) {
            int last = first;
            while (last + 1 < grid.rows() && grid.text(last + 1, 1) == grid.text(first, 1)) ++last;
            for (int c : {6, 7}) {
                QString kept;
                for (int row = first; row <= last; ++row) {
                    if (!grid.text(row, c).isEmpty()) kept = grid.text(row, c);
                    grid.setText(row, c, {});
                }
                grid.setText(last, c, kept);
            }
            first = last + 1;
        }
        grid.subtotal(1, 2, 2);
        grid.outline(-1);
        // The payee rows open, so that every line, reference and state shows;
        // a click on a payee row's marker closes it.
        grid.setOutlineCol(0);
        for (int row = 0; row < grid.rows(); ++row) {
            if (!grid.isSubtotal(row)) continue;
            grid.setCollapsed(row, false);
            grid.setText(row, 5, grid.text(row, 2));
            grid.setText(row, 2, {});
        }
    }
    grid.setRedraw(true);
}

void FitRollbackColumns(FlexGridView& view) {
    FlexGridModel& g = *view.grid();
    const int available = view.viewport()->width();
    if (available <= 0 || g.cols() != kRollbackGridCols) return;
    constexpr std::size_t kPayee = 1, kDescription = 4, kState = 7;
    const QFontMetrics body(view.font());
    QFont boldFont = view.horizontalHeader()->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // The cell draws its text three pixels in from each side.
    const int pad = body.averageCharWidth() + 2;
    std::vector<int> width(std::size_t(kRollbackGridCols), 0);
    // A heading is never cut: the section as wide as the header itself asks
    // (its margins included), and no narrower than its text.
    std::vector<int> heading(std::size_t(kRollbackGridCols), 0);
    for (int c = 0; c < kRollbackGridCols; ++c) {
        heading[std::size_t(c)] =
            std::max(bold.horizontalAdvance(g.text(0, c)) + pad, view.horizontalHeader()->sectionSizeHint(c));
        int& w = width[std::size_t(c)];
        w = heading[std::size_t(c)];
        for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r)
            w = std::max(w, (g.bold(r, c) ? bold : body).horizontalAdvance(g.text(r, c)) + pad);
    }
    int excess = std::accumulate(width.begin(), width.end(), 0) - available;
    // What gives way, its text wrapping onto more lines of its row (shown
    // whole, never cut): first a long state ("Deletion sent, no answer:
    // ..."), then the description and the payee, never below their
    // headings; last every state, down to its longest word. The amounts,
    // lines and references keep their widths.
    const auto longestWord = [&](std::size_t col) {
        int w = heading[col];
        for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r)
            for (const QString& word : g.text(r, int(col)).split(QLatin1Char(' ')))
                w = std::max(w, body.horizontalAdvance(word) + pad);
        return w;
    };
    const std::pair<std::size_t, int> givers[] = {
        {kState, std::max(heading[kState], body.averageCharWidth() * 18 + pad)},
        {kDescription, std::max(heading[kDescription], longestWord(kDescription))},
        {kPayee, std::max(heading[kPayee], longestWord(kPayee))},
        {kState, longestWord(kState)}};
    for (const auto& [col, least] : givers) {
        if (excess <= 0) break;
        int& w = width[col];
        const int give = std::min(excess, std::max(0, w - least));
        w -= give;
        excess -= give;
    }
    if (excess < 0) width[kDescription] -= excess;
    for (int c = 0; c < kRollbackGridCols; ++c) g.setColWidth(c, width[std::size_t(c)] * FlexGridView::TwipsPerPixel);
    // A row whose text no longer fits on one line grows to show it whole;
    // no row is lower than the grid's row height.
    const int rowHeight = view.verticalHeader()->defaultSectionSize();
    for (int r = FlexGridModel::FixedRows; r < g.rows(); ++r) {
        const int row = r - FlexGridModel::FixedRows;
        bool wraps = false;
        for (const std::size_t col : {kPayee, kDescription, kState})
            wraps = wraps || body.horizontalAdvance(g.text(r, int(col))) + pad > view.columnWidth(int(col));
        if (wraps) view.resizeRowToContents(row);
        if (!wraps || view.rowHeight(row) < rowHeight) view.setRowHeight(row, rowHeight);
    }
}

frmRollback::frmRollback(frmQB& transferWindow, std::unique_ptr<QbRollbackPosting> posting, QbRollback::Mode mode,
                         QWidget* parent)
    : StatementDialog(QStringLiteral("frmRollback"), QbRollback::Caption(mode),
                      QSizeF(kFrmRollbackWidth, kFrmRollbackHeight), parent),
      m_posting(std::move(posting)),
      m_rollback(transferWindow.transfer()) {
    const QRectF gridPlaces[2] = {QRectF(120, kRollbackGridsTop, kRollbackGridsWidth, 1995),
                                  QRectF(120, 2235, kRollbackGridsWidth, 3855)};
    for (int i = 0; i < 2; ++i) {
        FG[i] = new FlexGridModel(this);
        FGView[i] = new FlexGridView(FG[i], ElasticOne1);
        FGView[i]->setObjectName(QStringLiteral("FG"));
        FGView[i]->setProperty("Index", i);
        ElasticOne1->setDesignRect(FGView[i], gridPlaces[i]);
        FGView[i]->viewport()->installEventFilter(this);
        // A payee row opened or closed changes what the grid needs.
        connect(FG[i], &FlexGridModel::presentationChanged, this, &frmRollback::fitGridHeights, Qt::QueuedConnection);
    }
    auto* info = new QGroupBox(QStringLiteral("QuickBooks Account Info"), ElasticOne1);
    info->setFont(QbWindowFont(true));
    ElasticOne1->setDesignRect(info, QRectF(7785 + kFrmRollbackWider, 600, 4005, 1875));
    auto* bank = new QLabel(QStringLiteral("Bank Account:"), ElasticOne1);
    bank->setFont(QbWindowFont(false));
    ElasticOne1->setDesignRect(bank, QRectF(7905 + kFrmRollbackWider, 840, 3765, 255));
    txtBankAccount = new QLineEdit(ElasticOne1);
    txtBankAccount->setObjectName(QStringLiteral("txtBankAccount"));
    txtBankAccount->setReadOnly(true);
    vbctl::declareBoxKind(txtBankAccount, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtBankAccount, QRectF(7905 + kFrmRollbackWider, 1110, 3765, 315));
    auto* settlement = new QLabel(QStringLiteral("Settlement Account:"), ElasticOne1);
    settlement->setFont(QbWindowFont(false));
    ElasticOne1->setDesignRect(settlement, QRectF(7905 + kFrmRollbackWider, 1545, 3765, 255));
    txtAssignedAccount = new QLineEdit(ElasticOne1);
    txtAssignedAccount->setObjectName(QStringLiteral("txtAssignedAccount"));
    txtAssignedAccount->setReadOnly(true);
    vbctl::declareBoxKind(txtAssignedAccount, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtAssignedAccount, QRectF(7905 + kFrmRollbackWider, 1815, 3765, 315));
    logFrame = new QGroupBox(QStringLiteral("Result Log: Last QuickBooks Rollback"), ElasticOne1);
    logFrame->setFont(QbWindowFont(true));
    ElasticOne1->setDesignRect(logFrame, QRectF(kRollbackLogLeft, kRollbackLogTop, 4005, 3495));
    txtErrorMessage = new QPlainTextEdit(ElasticOne1);
    txtErrorMessage->setObjectName(QStringLiteral("txtErrorMessage"));
    txtErrorMessage->setReadOnly(true);
    txtErrorMessage->setFocusPolicy(Qt::NoFocus);
    vbctl::declareBoxKind(txtErrorMessage, vbctl::BoxKind::Text);
    ElasticOne1->setDesignRect(txtErrorMessage, QRectF(7905 + kFrmRollbackWider, 2835, 3765, 3135));
    cmdRollback = new QPushButton(QStringLiteral("Rollback Now"), ElasticOne1);
    cmdRollback->setObjectName(QStringLiteral("cmdRollback"));
    ElasticOne1->setDesignRect(cmdRollback, QRectF(120, 6210, 3000, kRollbackButtonHeight));
    cmdRollback->setVisible(mode == QbRollback::RollbackMode);
    cmdClose = new QPushButton(QStringLiteral("Close"), ElasticOne1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ElasticOne1->setDesignRect(cmdClose, QRectF(9870 + kFrmRollbackWider, 120, 1920, 375));

    lblLink = new QLabel(ElasticOne1);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setWordWrap(true);
    ElasticOne1->setDesignRect(lblLink, QRectF(kRollbackLinkLeft, 6150, kRollbackLinkWidth, kRollbackWaitHeight));
    lblLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    waitPanel = new QbWaitPanel(ElasticOne1);
    ElasticOne1->setDesignRect(waitPanel, QRectF(kRollbackLinkLeft, 6150, kRollbackLinkWidth, kRollbackWaitHeight));
    // The wait takes the room it needs from the grids while it shows, and
    // gives it back after.
    connect(waitPanel, &QbWaitPanel::shownChanged, this, [this](bool shown) {
        lblLink->setVisible(!shown);
        fitGridHeights();
    });

    beginLoad();
    transferWindow.QB().setFrmQB(&transferWindow);
    const qb::QbLinkInfo link = transferWindow.QB().LinkInfo();
    lblLink->setText(QbLinkText(link.webConnector, link.localPath));
    txtErrorMessage->setPlainText(m_rollback.InitialLog());
    LoadGrids();
    connect(cmdRollback, &QPushButton::clicked, this, &frmRollback::cmdRollback_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRollback::reject);
}

frmRollback::~frmRollback() = default;

void frmRollback::LoadGrids() {
    int step = 1;
    try {
        LoadRollbackGrid(*FG[0], m_posting->Deposits, QStringLiteral("Deposits"));
        step = 2;
        LoadRollbackGrid(*FG[1], m_posting->Checks, QStringLiteral("Checks"));
        for (FlexGridView* view : FGView) FitRollbackColumns(*view);
        fitGridHeights();
        step = 3;
        txtBankAccount->setText(m_posting->BankAccountName);
        txtAssignedAccount->setText(m_posting->AssignedAccountName);
    } catch (...) {
        // The filling ends here: the grid under way shows what it holds, a
        // grid not yet reached stays as it was.
        if (step <= 2) FG[step - 1]->setRedraw(true);
        ledra::MsgBox(RollbackFailureText(QStringLiteral("Error Displaying Transactions to Rollback"),
                                          currentVbFailure(), step),
                      vbExclamation, QStringLiteral("Error"));
    }
}

void frmRollback::cmdRollback_Click() {
    if (m_rollback.Busy()) return;
    m_rollback.RollbackNow(*m_posting);
    txtErrorMessage->setPlainText(m_rollback.txtErrorMessage());
    showWhatIsLeft();
}

void frmRollback::showWhatIsLeft() {
    std::unique_ptr<QbRollbackPosting> now = m_rollback.Current();
    // A stored text that cannot be read is nothing a roll-back can count.
    if (!now) {
        cmdRollback->setEnabled(false);
        return;
    }
    if (now->BankAccountName.isEmpty()) {
        now->BankAccountName = m_posting->BankAccountName;
        now->AssignedAccountName = m_posting->AssignedAccountName;
    }
    m_posting = std::move(now);
    LoadGrids();
    cmdRollback->setEnabled(m_posting->Checks.Count() > 0 || m_posting->Deposits.Count() > 0);
}

void frmRollback::reject() {
    // Busy, the window stays: while it waits for QuickBooks, Close and
    // Escape stop the wait as its Cancel does, and the action's one box says
    // what it left.
    if (m_rollback.Busy()) {
        qb::QbLinkWait::instance().cancel();
        return;
    }
    StatementDialog::reject();
}

double frmRollback::placeBottomRow(double twipsPerPixel) {
    // As tall as what shows there needs: the wait (its status line wrapped
    // included), else "Rollback Now" or the link's text, whichever is taller.
    double height = 0;
    if (!waitPanel->isHidden()) {
        height = kRollbackWaitHeight;
    } else {
        if (!cmdRollback->isHidden()) height = kRollbackButtonHeight;
        const int linkWidth = std::max(1, int(kRollbackLinkWidth / twipsPerPixel));
        if (!lblLink->text().isEmpty())
            height = std::max(height, (lblLink->heightForWidth(linkWidth) + 2) * twipsPerPixel);
    }
    const double top = ElasticOne1->designSize().height() - kRollbackGridsGap - height;
    ElasticOne1->setDesignRect(cmdRollback, QRectF(120, top, 3000, kRollbackButtonHeight));
    ElasticOne1->setDesignRect(lblLink, QRectF(kRollbackLinkLeft, top, kRollbackLinkWidth, std::max(height, 1.0)));
    ElasticOne1->setDesignRect(waitPanel, QRectF(kRollbackLinkLeft, top, kRollbackLinkWidth, kRollbackWaitHeight));
    // The grids and the log reach down to the row, a gap above it.
    const double bottom = top - kRollbackGridsGap;
    ElasticOne1->setDesignRect(logFrame, QRectF(kRollbackLogLeft, kRollbackLogTop, 4005, bottom - kRollbackLogTop));
    ElasticOne1->setDesignRect(txtErrorMessage, QRectF(kRollbackLogLeft + 120, kRollbackLogTop + 240, 3765,
                                                       bottom - kRollbackLogTop - 360));
    return bottom;
}

void frmRollback::fitGridHeights() {
    if (!FGView[0] || !FGView[1] || ElasticOne1->height() <= 0 || ElasticOne1->designSize().isEmpty()) return;
    const double twipsPerPixel = ElasticOne1->designSize().height() / ElasticOne1->height();
    const double available = placeBottomRow(twipsPerPixel) - kRollbackGridsTop - kRollbackGridsGap;
    double need[2];
    double least[2];
    for (int i = 0; i < 2; ++i) {
        FlexGridView& view = *FGView[i];
        need[i] = rollbackGridNeed(view) * twipsPerPixel;
        // A grid shows its heading and a few rows at least.
        const int rows = std::min(view.model()->rowCount(), 3);
        least[i] = std::min(need[i], (rollbackGridNeed(view) - view.verticalHeader()->length() +
                                      rows * view.verticalHeader()->defaultSectionSize()) *
                                         twipsPerPixel);
    }
    double deposits = need[0];
    if (need[0] + need[1] > available) {
        deposits = std::max(least[0], available * need[0] / (need[0] + need[1]));
        if (available - deposits < least[1]) deposits = std::max(least[0], available - least[1]);
    }
    deposits = std::min(deposits, available - least[1]);
    const QRectF depositsPlace(120, kRollbackGridsTop, kRollbackGridsWidth, deposits);
    const QRectF checksPlace(120, kRollbackGridsTop + deposits + kRollbackGridsGap, kRollbackGridsWidth,
                             available - deposits);
    // Placed again only when it moves a pixel or more, so that the refit a
    // new place brings about ends.
    if (std::abs(ElasticOne1->designRect(FGView[0]).height() - deposits) < twipsPerPixel &&
        std::abs(ElasticOne1->designRect(FGView[1]).bottom() - checksPlace.bottom()) < twipsPerPixel)
        return;
    ElasticOne1->setDesignRect(FGView[0], depositsPlace);
    ElasticOne1->setDesignRect(FGView[1], checksPlace);
}

void frmRollback::resizeEvent(QResizeEvent* event) {
    StatementDialog::resizeEvent(event);
    fitGridHeights();
}

bool frmRollback::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (FlexGridView* view : FGView) {
            if (view && watched == view->viewport() &&
                static_cast<QResizeEvent*>(event)->oldSize().width() != view->viewport()->width())
                FitRollbackColumns(*view);
        }
    }
    return StatementDialog::eventFilter(watched, event);
}

void frmRollback::closeEvent(QCloseEvent* event) {
    if (m_rollback.Busy()) {
        event->ignore();
        qb::QbLinkWait::instance().cancel();
        return;
    }
    StatementDialog::closeEvent(event);
}

void ShowLastPosting(frmQB& transferWindow, QbRollback::Mode mode) {
    if (transferWindow.transfer().Busy()) return;
    QbRollback opener(transferWindow.transfer());
    std::unique_ptr<QbRollbackPosting> posting = opener.Open();
    if (!posting) return;
    // Called from a button's click: nothing may leave it.
    int step = 7;
    try {
        frmRollback window(transferWindow, std::move(posting), mode, &transferWindow);
        // The roll-back window over it shows the waits.
        struct WaitsShownAbove {
            QbWaitPanel* below;
            ~WaitsShownAbove() { below->setShowsWaits(true); }
        } above{transferWindow.waitPanel};
        above.below->setShowsWaits(false);
        step = 10;
        commandwindows::showModal(&window);
    } catch (...) {
        ledra::MsgBox(RollbackFailureText(QStringLiteral("Error Getting Transactions to Rollback"), currentVbFailure(),
                                          step),
                      vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra

#include "moc_frmRollback.cpp"
