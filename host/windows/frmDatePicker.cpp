#include "host/windows/frmDatePicker.h"

#include "host/fields/FieldAccess.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

namespace brindle {
namespace {

// Twips at the screen's 15 per pixel.
int datePickerPixels(int twips) { return twips / 15; }

// The day whose serial number is 1: a calendar showing it has no real pick.
const QDate kDatePickerSerialOne(1899, 12, 31);

// The four signature dates that print short on the group form.
bool isGroupSignatureDate(const QString& field, const QString& form) {
    if (form != u"frmGroupA") return false;
    for (const char* name : {"txtBuyer1Date", "txtBuyer2Date", "txtSeller1Date", "txtSeller2Date"})
        if (field == QLatin1String(name)) return true;
    return false;
}

// Escape in the calendar closes the window without writing.
class DatePickerEscape : public QObject {
public:
    DatePickerEscape(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            m_dialog->reject();
            return true;
        }
        return false;
    }

private:
    QDialog* m_dialog;
};

// The hub's date picker.
const bool g_datePickerWindowSet =
    (hubhooks::setDatePickerWindow([](QObject* MyActiveControl, QObject* MyCommandButton) {
         // One window for the run: whether it keeps the calendar button lives
         // on from one pick to the next. No form is its parent, since
         // switching forms deletes them.
         static QPointer<frmDatePicker> kept;
         if (!kept) kept = new frmDatePicker();
         frmDatePicker* picker = kept.data();
         picker->setMyActiveControl(MyActiveControl);
         picker->setMyCommandButton(MyCommandButton);
         picker->Load();
         commandwindows::showModal(picker);
     }),
     true);

}  // namespace

frmDatePicker::frmDatePicker(QWidget* parent) : QDialog(parent), m_calendar(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("frmDatePicker"));
    setWindowTitle(QStringLiteral("Double-Click on a Date"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(datePickerPixels(6105), datePickerPixels(5100));
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setGeometry(datePickerPixels(330), datePickerPixels(120), datePickerPixels(5430),
                            datePickerPixels(4515));
    // The calendar stays English, as the written dates do.
    m_calendar->setLocale(QLocale::c());
    // A double-click picks, so "Use Selected Date" stays hidden; "Cancel"
    // shows under the calendar, a way out for a user who does not reach for
    // Escape or the close box.
    auto* ok = new QPushButton(QStringLiteral("Use Selected Date"), this);
    ok->setObjectName(QStringLiteral("cmdOkButton"));
    ok->setVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(m_calendar->geometry().right() + 1 - datePickerPixels(1215),
                        m_calendar->geometry().bottom() + 1 + datePickerPixels(45), datePickerPixels(1215),
                        datePickerPixels(345));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::activated, this, &frmDatePicker::dayDoubleClicked);
    auto* escape = new DatePickerEscape(this);
    m_calendar->installEventFilter(escape);
    for (QWidget* inner : m_calendar->findChildren<QWidget*>()) inner->installEventFilter(escape);
}

void frmDatePicker::Load() { m_calendar->setSelectedDate(QDate::currentDate()); }

QString frmDatePicker::dateTextFor(const QObject* field, const QDate& date) const {
    const QLocale english = QLocale::c();
    if (!field) return english.toString(date, QStringLiteral("MMMM d, yyyy"));
    const QString name = field->objectName();
    const QWidget* form = vbctl::controlForm(field);
    // "SHORT" beginning at the second letter or later; a name that begins
    // with it does not qualify.
    const bool isShort = name.toUpper().indexOf(QLatin1String("SHORT")) >= 1 ||
                         (form && isGroupSignatureDate(name, vbctl::formName(form)));
    if (isShort) return english.toString(date, QStringLiteral("MMM d, yyyy"));
    if (vbctl::controlTypeName(field).toUpper() == u"MASKEDBOX") return date.toString(QStringLiteral("MMddyyyy"));
    return english.toString(date, QStringLiteral("MMMM d, yyyy"));
}

void frmDatePicker::pickDate(const QDate& date) {
    m_calendar->setSelectedDate(date);
    dayDoubleClicked();
}

void frmDatePicker::dayDoubleClicked() {
    const QDate date = m_calendar->selectedDate();
    QObject* field = m_activeControl.data();
    if (field && date != kDatePickerSerialOne) {
        entry::setFieldText(field, dateTextFor(field, date));
        // From here a failing step is passed over.
        QWidget* form = vbctl::controlForm(field);
        try {
            if (form) {
                bool cancel = false;
                vbctl::callFieldHandler(form, field->objectName() + QStringLiteral("_Validate"),
                                        MyFormSubs().IndexNo(field), {byRef(cancel)});
            }
        } catch (...) {
        }
        // A form that answers, and answers False, hides the button; one
        // that cannot be asked keeps it.
        const CallResult picFill = form ? getOptional(form, u"PicFillForm") : CallResult{};
        if (!form || !picFill.done() || picFill.value.toBool()) m_keepCalendarButton = true;
    }
    accept();
}

void frmDatePicker::done(int result) {
    auto hideButton = [this] {
        if (m_keepCalendarButton) return;
        if (auto* button = qobject_cast<QWidget*>(m_commandButton.data())) button->setVisible(false);
    };
    hideButton();
    QDialog::done(result);
    if (auto* field = qobject_cast<QWidget*>(m_activeControl.data())) field->setFocus(Qt::OtherFocusReason);
    // The field's getting the focus may have shown the button again.
    hideButton();
}

}  // namespace brindle

#include "moc_frmDatePicker.cpp"
