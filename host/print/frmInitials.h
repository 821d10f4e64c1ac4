#pragma once
// "Insert Initials Box": up to four sets of initials, given back as one
// line for the markup dialog to insert as vertical text.
#include <QDialog>
#include <QString>

class QLineEdit;

namespace brindle {

class frmInitials : public QDialog {
    Q_OBJECT
public:
    explicit frmInitials(QWidget* parent = nullptr);

    // Shows the box modally; Ok tells whether the user confirmed with OK.
    // The result is "Initials: " and each box's text as typed followed by
    // seven blanks (an empty box adds its blanks alone). The box is closed
    // and its flag cleared on return.
    Q_INVOKABLE QString Initials(bool& Ok);

    // The buttons, also for tests: OK hides the box with the flag set,
    // Cancel (also Escape and the frame) closes it.
    Q_INVOKABLE void cmdOK_Click();
    Q_INVOKABLE void Command1_Click();
    QLineEdit* initialsBox(int index) const { return m_boxes[index]; }

public slots:
    // Escape and the frame act as Cancel.
    void reject() override;

private:
    QLineEdit* m_boxes[4] = {};
    bool m_ok = false;
};

}  // namespace brindle
