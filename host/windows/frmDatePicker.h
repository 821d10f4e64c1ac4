#pragma once
// The calendar window of date fields. A double-click on a date writes it into
// the field (a masked date box as "mmddyyyy", any other as mm/dd/yyyy), runs
// the field's own "<field>_Validate" handler on its form and closes; "Use
// Selected Date" writes the date without the validation; "Cancel" or Escape
// leaves the field as it was. Either write hides the calendar button only on
// a form that answers PicFillForm False: a picture-fill form, and a form
// without that member (the statement forms), keep it.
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

    // The double-click on a date.
    void pickDate(const QDate& date);
    // "Use Selected Date".
    void useSelectedDate();

private:
    void writeDate(const QDate& date);
    void hideButton();

    QCalendarWidget* m_calendar;
    QPointer<QObject> m_activeControl;
    QPointer<QObject> m_commandButton;
};

}  // namespace brindle
