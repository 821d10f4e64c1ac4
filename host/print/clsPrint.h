#pragma once
// The print object of the run (FormSubs::PrintSubs): the state of the print
// job that the markup interpreter and the print windows share, and the list
// of forms used in the transaction.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace brindle {

class FormSubs;

class clsPrint : public QObject {
    Q_OBJECT
    // Pages rendered in the current pass, and the sheets the pages started
    // on purpose (no 16-bit limit: a long job is no overflow).
    Q_PROPERTY(int NumberOfPages READ NumberOfPages WRITE setNumberOfPages)
    // First line number of the current page while lines are numbered.
    Q_PROPERTY(qint16 StartingLineNo READ StartingLineNo WRITE setStartingLineNo)
    // The printer chosen in a print window; empty keeps the control's.
    Q_PROPERTY(QString PrintDevice READ PrintDevice WRITE setPrintDevice)
    Q_PROPERTY(bool PrintBatchStart READ PrintBatchStart WRITE setPrintBatchStart)
    // The print window of the current job and the control it draws on.
    Q_PROPERTY(QWidget* MyPrintForm READ MyPrintForm WRITE setMyPrintForm)
    Q_PROPERTY(QObject* vsP READ vsP WRITE setvsP)
    // The preview was asked for from the print window's menu bar.
    Q_PROPERTY(bool Menu READ Menu WRITE setMenu)

public:
    explicit clsPrint(FormSubs& hub);

    int NumberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int value) { m_numberOfPages = value; }
    qint16 StartingLineNo() const { return m_startingLineNo; }
    void setStartingLineNo(qint16 value) { m_startingLineNo = value; }
    QString PrintDevice() const { return m_printDevice; }
    void setPrintDevice(const QString& value) { m_printDevice = value; }
    bool PrintBatchStart() const { return m_printBatchStart; }
    void setPrintBatchStart(bool value) { m_printBatchStart = value; }
    QWidget* MyPrintForm() const { return m_myPrintForm; }
    void setMyPrintForm(QWidget* value) { m_myPrintForm = value; }
    QObject* vsP() const { return m_vsP; }
    void setvsP(QObject* value) { m_vsP = value; }
    bool Menu() const { return m_menu; }
    void setMenu(bool value) { m_menu = value; }

    // Builds the hub's MyValueFormsUsed afresh from DataCol: the value of
    // every record whose type is "FORMNAME" in any letter case, in order,
    // each name once.
    Q_INVOKABLE void InitilizeFormsUsed();
    // Returns an empty value (the line height of markup pages is the hub's).
    Q_INVOKABLE QVariant LineHeight() { return {}; }

private:
    FormSubs& m_hub;
    int m_numberOfPages = 0;
    qint16 m_startingLineNo = 0;
    QString m_printDevice;
    bool m_printBatchStart = false;
    QPointer<QWidget> m_myPrintForm;
    QPointer<QObject> m_vsP;
    bool m_menu = false;
};

}  // namespace brindle
