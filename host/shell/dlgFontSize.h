#pragma once
// The notice that the display uses large fonts, with the steps to switch to
// small fonts. "Exit Program" runs the program's normal exit, so unsaved
// work is asked about first; when the user cancels that, the notice stays.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace brindle {

class dlgFontSize : public QDialog {
    Q_OBJECT
public:
    // Asks the program to end the normal way; True when it is ending.
    using ExitRequest = std::function<bool()>;

    // `exitRequest` defaults to closing the window that carries the menus,
    // whose close runs the save question and the exit.
    explicit dlgFontSize(QWidget* parent = nullptr, ExitRequest exitRequest = {});

    void CancelButton_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;   // an older first step, never shown
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* cmdDisplaySettings = nullptr;   // no counterpart on Linux desktops: hidden
    QCheckBox* chkAvoidMessage = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmdPrintForm = nullptr;

private:
    ExitRequest m_exitRequest;
};

}  // namespace brindle
