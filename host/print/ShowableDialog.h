#pragma once
// A dialog that form libraries show by name, as VB's Show: 1 modally, else
// modeless. A modal showing goes through the program's modal showing of
// windows (commandwindows::showModal), which tests answer.
#include <QDialog>
#include <QVariant>

namespace brindle {

class ShowableDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // Prepares the dialog for this showing (prepareShow), then shows it.
    Q_INVOKABLE void Show(const QVariant& Modal = QVariant());

protected:
    // What every showing runs first; nothing by default.
    virtual void prepareShow() {}

private:
    // The modal showing came back here: run the dialog.
    bool m_inModalShow = false;
};

}  // namespace brindle
