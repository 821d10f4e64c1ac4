#pragma once
// The UI services of the running program: Qt's standard boxes and dialogs.
// The conversions between VB's conventions and Qt's are plain functions so
// they can be checked without showing anything.
#include "platform/ui/UiServices.h"

#include <QMessageBox>

#include <memory>

namespace brindle {

// "Text (*.txt)|*.txt|All (*.*)|*.*" -> {"Text (*.txt)", "All (*.*)"}: one
// Qt name filter per VB pair, each "Description (patterns)" with the VB
// pattern list ("*.hud;*.dat") space separated.
QStringList vbFilterToQtFilters(const QString& vbFilter);

// The buttons of a MsgBox style, in VB's order.
QList<QMessageBox::StandardButton> msgBoxButtons(int style);
// The button vbDefaultButtonN names (the first when N is past the set).
QMessageBox::StandardButton msgBoxDefaultButton(int style);
// The icon of a MsgBox style.
QMessageBox::Icon msgBoxIcon(int style);
// The button that Escape or closing the window stands for: Cancel when the
// box has one, else the answer that does nothing (No, Abort, the only OK).
QMessageBox::StandardButton msgBoxEscapeButton(int style);
// The VB answer of a clicked button; a box closed without a button answers
// as its escape button.
int msgBoxAnswer(QMessageBox::StandardButton clicked, int style);

// The box msgBox shows, made and not yet shown: the VB style's buttons,
// icon and default, the message as plain text, and at least as wide as its
// caption needs in a window manager's title bar.
std::unique_ptr<QMessageBox> makeMsgBox(const QString& prompt, int style, const QString& title, QWidget* parent);

class QtUiServices : public UiServices {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogAnswer openFileDialog(const FileDialogRequest& request) override;
    FileDialogAnswer saveFileDialog(const FileDialogRequest& request) override;
    std::optional<QColor> colorDialog(const QColor& initial, const QString& title) override;
    PrintDialogAnswer printDialog(const PrintDialogRequest& request) override;
    PageSetupAnswer pageSetupDialog(const PageSetupRequest& request) override;
    bool openWithDesktop(const QString& documentOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void beep() override;
};

}  // namespace brindle
