/*
 * Shows a running wait of the one shared QbLinkWait and passes the user's Cancel back to it. The
 * wait drives the panel by signals: started resets and shows it, progress and statusChanged update
 * the texts and the bar, finished hides it. shownChanged tells the window of both turns. The two
 * functions at the end build texts from their arguments alone and can be called without a panel.
 */
#include "statement/payees/QbWaitPanel.h"

#include "platform/quickbooks/QbLinkWait.h"
#include "statement/payees/QbTransfer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brindle::ledra {

QbWaitPanel::QbWaitPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QbWaitPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    lblWaiting = new QLabel(this);
    lblWaiting->setObjectName(QStringLiteral("lblWaiting"));
    lblWaiting->setWordWrap(true);
    lblWaitStatus = new QLabel(this);
    lblWaitStatus->setObjectName(QStringLiteral("lblWaitStatus"));
    // A long line wraps onto the next, never widening the panel past Cancel.
    lblWaitStatus->setWordWrap(true);
    // Ignored makes the layout disregard the width the text asks for; with word wrap alone, a long
    // word without spaces could still claim more room.
    lblWaitStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblWaitStatus->hide();
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(lblWaiting);
    texts->addWidget(lblWaitStatus);
    texts->addStretch(1);
    // How long the program has waited, of the time it waits at most: the
    // words above a bar of their own, which no fill can cover.
    lblWaited = new QLabel(this);
    lblWaited->setObjectName(QStringLiteral("lblWaited"));
    lblWaited->setAlignment(Qt::AlignCenter);
    prgWaiting = new QProgressBar(this);
    prgWaiting->setObjectName(QStringLiteral("prgWaiting"));
    prgWaiting->setTextVisible(false);
    // Half a text line high, so the bar grows with the font, but never under 6 pixels.
    prgWaiting->setFixedHeight(std::max(6, lblWaited->fontMetrics().height() / 2));
    auto* waited = new QVBoxLayout;
    waited->setContentsMargins(0, 0, 0, 0);
    waited->setSpacing(2);
    waited->addStretch(1);
    waited->addWidget(lblWaited);
    waited->addWidget(prgWaiting);
    waited->addStretch(1);
    const int waitedWidth = lblWaited->fontMetrics().horizontalAdvance(QbWaitedText(59 * 60000 + 59000, 59 * 60000 + 59000, 59 * 60000)) + 8;
    lblWaited->setMinimumWidth(std::max(150, waitedWidth));
    prgWaiting->setMinimumWidth(std::max(150, waitedWidth));
    cmdCancelWait = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelWait->setObjectName(QStringLiteral("cmdCancelWait"));
    // In a dialog, Enter can press an auto-default button; without this, it could cancel the wait
    // by accident.
    cmdCancelWait->setAutoDefault(false);
    row->addLayout(texts, 1);
    row->addLayout(waited);
    row->addWidget(cmdCancelWait);
    // Hidden explicitly from the start: finished tests isHidden to tell whether there is anything
    // to take down.
    hide();

    qb::QbLinkWait& wait = qb::QbLinkWait::instance();
    connect(&wait, &qb::QbLinkWait::started, this, &QbWaitPanel::started);
    connect(&wait, &qb::QbLinkWait::finished, this, &QbWaitPanel::finished);
    connect(&wait, &qb::QbLinkWait::progress, this, [this](int elapsedMs, int limitMs) {
        // The words tell the action's time and the present wait's limit as
        // set; the bar fills as the present wait nears that limit.
        const int limit = std::max(limitMs, 0);
        // elapsedMs counts from the action's first wait and beganAtMs is where the present one
        // began on that count: 80000 elapsed with a beginning at 77000 gives 3000 for this wait.
        const int thisWait = std::max(elapsedMs - qb::QbLinkWait::instance().beganAtMs(), 0);
        // At least 1, as a range of 0 to 0 turns a QProgressBar into a busy indicator; a limit
        // under one second would give that.
        prgWaiting->setMaximum(std::max(1, limit / 1000));
        // Capped at the limit because QProgressBar ignores a value outside its range: a late tick
        // at 16000 of 15000 shows 15 of 15.
        prgWaiting->setValue(std::min(thisWait, limit) / 1000);
        prgWaiting->setFormat(QbWaitedText(std::max(elapsedMs, 0), thisWait, limit));
        lblWaited->setText(prgWaiting->format());
    });
    connect(&wait, &qb::QbLinkWait::statusChanged, this, [this](const QString& status) {
        // One line fits under the wait: the latest; all of them in its tip.
        lblWaitStatus->setText(status.section(QLatin1Char('\n'), -1));
        lblWaitStatus->setToolTip(status);
        lblWaitStatus->setVisible(!status.isEmpty());
    });
    // The click only asks the wait to cancel; the panel stays until finished comes.
    connect(cmdCancelWait, &QPushButton::clicked, &wait, &qb::QbLinkWait::cancel);
}

// Switching off takes down a panel on show at once. Switching on shows nothing by itself: a wait
// already running stays unseen, and the next started brings the panel.
void QbWaitPanel::setShowsWaits(bool on) {
    m_showsWaits = on;
    if (!on) finished();
}

void QbWaitPanel::started(const QString& text) {
    if (!m_showsWaits) return;
    lblWaiting->setText(text);
    lblWaitStatus->clear();
    lblWaitStatus->setToolTip(QString());
    lblWaitStatus->hide();
    prgWaiting->setValue(0);
    // No time of this wait has passed yet, so the action's time equals beganAtMs: a first wait
    // starts at "Waited 0:00 of 5:00", one begun at 77000 with "Waited 1:17; this wait 0:00 of
    // 0:15".
    prgWaiting->setFormat(
        QbWaitedText(qb::QbLinkWait::instance().beganAtMs(), 0, qb::QbLinkWait::instance().limitMs()));
    lblWaited->setText(prgWaiting->format());
    show();
    emit shownChanged(true);
}

// Without the isHidden test, a finished for a wait this panel did not show would still emit
// shownChanged(false). isHidden, unlike a test of isVisible, also works while the window around
// the panel is itself not shown.
void QbWaitPanel::finished() {
    if (isHidden()) return;
    hide();
    emit shownChanged(false);
}

QString QbWaitedText(int elapsedMs, int thisWaitMs, int limitMs) {
    // Drops the part of a second and has no hours: 42999 gives "0:42", 3600000 gives "60:00".
    const auto minutes = [](int ms) {
        const int seconds = ms / 1000;
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };
    // Whole seconds apart: the wait began with the action.
    if (elapsedMs / 1000 == thisWaitMs / 1000)
        return QStringLiteral("Waited %1 of %2").arg(minutes(elapsedMs), minutes(limitMs));
    return QStringLiteral("Waited %1; this wait %2 of %3").arg(minutes(elapsedMs), minutes(thisWaitMs), minutes(limitMs));
}

// With the Web Connector the local path is ignored, even when one is set.
QString QbLinkText(bool webConnector, const QString& localPath) {
    if (webConnector) return QStringLiteral("Postings go to QuickBooks through the Web Connector.");
    if (localPath.isEmpty())
        return QStringLiteral("Postings go to the company file on this computer; none is set (Set User Preferences, "
                              "QuickBooks page).");
    // The arg call with two texts fills both places in one pass, so a "%1" within a file name is
    // not taken for a place to fill.
    return QStringLiteral("Postings go to the company file on this computer: %1 (%2)")
        .arg(FileNameOfPath(localPath, false), localPath);
}

}  // namespace brindle::ledra

#include "moc_QbWaitPanel.cpp"
