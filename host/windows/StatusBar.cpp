/*
 * Shows either three panels or one plain message. A one-second timer keeps refreshing the date and
 * time labels, even while a message hides them.
 */
#include "host/windows/StatusBar.h"

#include <QLabel>
#include <QLocale>

namespace brindle {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      m_status(new QLabel(QStringLiteral("Status"), this)),
      m_date(new QLabel(this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("sbStatusBar"));
    addWidget(m_status, 1);
    addWidget(m_date);
    addWidget(m_time);
    showDateTime(QDateTime::currentDateTime());
    connect(&m_clock, &QTimer::timeout, this, [this] { showDateTime(QDateTime::currentDateTime()); });
    m_clock.start(1000);
}

void StatusBar::setSimpleText(const QString& text) {
    m_simpleText = text;
    if (text.isEmpty()) {
        clearMessage();
    } else {
        showMessage(text);
        // Paints at once, so the text appears even if the caller goes on working without returning
        // to the event loop.
        repaint();
    }
}

QStringList StatusBar::panelTexts() const { return {m_status->text(), m_date->text(), m_time->text()}; }

void StatusBar::showDateTime(const QDateTime& now) {
    m_date->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
    // The fixed US English locale keeps AM and PM whatever the user's locale: 14:05 shows as "2:05
    // PM".
    m_time->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(now.time(), QStringLiteral("h:mm AP")));
}

}  // namespace brindle

#include "moc_StatusBar.cpp"
