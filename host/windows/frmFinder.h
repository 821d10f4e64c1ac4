#pragma once
// The find dialog of the rich-text boxes: Find searches the target from the
// start of its text; Find Again searches on from just after the start of
// the current selection, so an occurrence one character further is found.
// The search text is kept per user under the application title, section
// "Find", key "String".
#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace brindle {

class frmFinder : public QDialog {
    Q_OBJECT

public:
    explicit frmFinder(QWidget* parent = nullptr);

    // Shows the dialog modally on the target (a control with SelStart and
    // Find) and returns when it has closed.
    Q_INVOKABLE static void FindMe(QObject* MyObject);

    QLineEdit* searchBox() const { return m_search; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    // The dialog's buttons, for the runner that drives it.
    void OKButton_Click();
    void cmdAgain_Click();
    void CancelButton_Click();

private:
    void search(bool again);

    QLineEdit* m_search = nullptr;
    QPointer<QObject> m_target;
};

}  // namespace brindle
