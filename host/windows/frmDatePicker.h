#pragma once
// The calendar window of date fields ("Double-Click on a Date"). The hub
// keeps one for the whole run. Each showing opens on today; a double-click
// on a day writes it into the field in the form the field calls for, runs
// the field's own "<field>_Validate" handler on its form and closes; Escape
// or the close box closes without writing. Month names are always English,
// whatever the user's locale: the dates go into English contracts.
//
// Formats: a field whose name holds "SHORT" (any case) after its first
// letter, and the four signature dates of frmGroupA, get "Jun 5, 2025"; a
// masked date box gets "06052025" (its mask supplies the slashes); every
// other field gets "June 5, 2025".
//
// The calendar button is hidden at each closing until the window has met a
// form that keeps it: a picture-fill form, or a form that does not say
// whether it is one (the statement screens). From then on it stays for the
// run.
#include <QDate>
#include <QDialog>
#include <QPointer>

class QCalendarWidget;

namespace brindle {

class frmDatePicker : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* MyActiveControl READ MyActiveControl WRITE setMyActiveControl)
    Q_PROPERTY(QObject* MyCommandButton READ MyCommandButton WRITE setMyCommandButton)

public:
    explicit frmDatePicker(QWidget* parent = nullptr);

    QObject* MyActiveControl() const { return m_activeControl.data(); }
    void setMyActiveControl(QObject* control) { m_activeControl = control; }
    QObject* MyCommandButton() const { return m_commandButton.data(); }
    void setMyCommandButton(QObject* button) { m_commandButton = button; }

    QCalendarWidget* calendar() const { return m_calendar; }
    bool keepsCalendarButton() const { return m_keepCalendarButton; }

    // Each showing starts here: the calendar on today's date.
    void Load();
    // The text a pick writes into the field (no field: the long form).
    QString dateTextFor(const QObject* field, const QDate& date) const;
    // Selects the day and double-clicks it, as the user does.
    void pickDate(const QDate& date);

    // Hides the button (unless kept), the window, and refocuses the field.
    void done(int result) override;

private:
    // The double-click: reads the calendar's selected day.
    void dayDoubleClicked();

    QCalendarWidget* m_calendar;
    QPointer<QObject> m_activeControl;
    QPointer<QObject> m_commandButton;
    bool m_keepCalendarButton = false;
};

}  // namespace brindle
