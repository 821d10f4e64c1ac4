#include "host/windows/frmDatePicker.h"

#include "host/fields/FieldAccess.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindle {

frmDatePicker::frmDatePicker(QWidget* parent) : QDialog(parent), m_calendar(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("frmDatePicker"));
    setWindowTitle(QStringLiteral("Calendar"));
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    auto* use = new QPushButton(QStringLiteral("Use Selected Date"), this);
    use->setObjectName(QStringLiteral("cmdUseSelectedDate"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(use);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
    connect(m_calendar, &QCalendarWidget::activated, this, &frmDatePicker::pickDate);
    connect(use, &QPushButton::clicked, this, &frmDatePicker::useSelectedDate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDatePicker::writeDate(const QDate& date) {
    if (!m_activeControl) return;
    // A masked date box supplies its own slashes and keeps the digits.
    const bool masked = vbctl::controlTypeName(m_activeControl) == QLatin1String("MaskEdBox");
    entry::setFieldText(m_activeControl, date.toString(masked ? QStringLiteral("MMddyyyy") : QStringLiteral("MM/dd/yyyy")));
}

void frmDatePicker::hideButton() {
    QWidget* field = qobject_cast<QWidget*>(m_activeControl.data());
    QWidget* form = field ? vbctl::controlForm(field) : nullptr;
    if (form) {
        // A picture-fill form keeps its button, and so does a form that does
        // not say what it is (the statement forms).
        const CallResult picFill = getOptional(form, u"PicFillForm");
        if (!picFill.done() || picFill.value.toBool()) return;
    }
    if (auto* button = qobject_cast<QWidget*>(m_commandButton.data())) button->hide();
}

void frmDatePicker::pickDate(const QDate& date) {
    writeDate(date);
    QWidget* field = qobject_cast<QWidget*>(m_activeControl.data());
    QWidget* form = field ? vbctl::controlForm(field) : nullptr;
    if (form) vbctl::runValidateHandler(form, field);
    hideButton();
    accept();
}

void frmDatePicker::useSelectedDate() {
    writeDate(m_calendar->selectedDate());
    hideButton();
    accept();
}

}  // namespace brindle

#include "moc_frmDatePicker.cpp"
