#pragma once
// The transaction history: the forms used in the open transaction (its
// "formname" records, print windows and dialogs left out), from which the
// user edits one, opens its print window or removes it from the list.
#include <QDialog>
#include <QPointer>

class QListWidget;

namespace brindle {

class FormSubs;

class dlgHistory : public QDialog {
    Q_OBJECT
    // The number of forms listed, counted when the window is made.
    Q_PROPERTY(qint16 ListCount READ ListCount)
    // The window the dialog was opened from.
    Q_PROPERTY(QObject* CurrentForm READ CurrentForm WRITE setCurrentForm)

public:
    explicit dlgHistory(FormSubs& hub, QWidget* parent = nullptr);

    qint16 ListCount() const { return m_listCount; }
    QObject* CurrentForm() const { return m_currentForm; }
    void setCurrentForm(QObject* form) { m_currentForm = form; }

    // 0 "Edit", 1 "Go To Print Screen", 2 "Remove Form", for the selected row.
    Q_INVOKABLE void cmdSelectForm_Click(qint16 Index);
    Q_INVOKABLE void cmdCancel_Click();

    // The one record kind that marks a used form, and the names of windows
    // that are no forms of the user's (print windows, dialogs, "frmK...",
    // the transaction's form-group store).
    static bool listsRecord(const QString& dataType, const QString& dataValue);

private:
    void carryOut(qint16 index);
    // "The program was unable to locate the form you chose".
    static void showFormNotLocated();

    FormSubs& m_hub;
    QListWidget* m_list = nullptr;
    qint16 m_listCount = 0;
    QPointer<QObject> m_currentForm;
};

}  // namespace brindle
