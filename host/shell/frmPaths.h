#pragma once
// The "File Paths" window: the folders the program works with, read-only,
// each with a View button that opens the folder on the desktop. A hidden
// gesture (a double-click on "Reserved", then "s") adds the settings folder.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class frmPaths : public QDialog {
    Q_OBJECT
public:
    explicit frmPaths(QWidget* parent = nullptr);

    // Rows by index: 0 program folder, 1 ProgDir, 2 reserved (settings
    // folder after the gesture), 3 system folder, 4 user files folder,
    // 5 install source. Shown top to bottom as 0, 1, 4, 3, 5, 2.
    std::array<QLabel*, 6> lblCaption{};
    std::array<QLineEdit*, 6> txtFolder{};
    std::array<QPushButton*, 6> cmdOK{};
    QPushButton* cmdCancel = nullptr;

    void View(int index);
    void KeyPressed(QChar key);
    void lblCaption_DblClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_armed = false;
};

}  // namespace brindle
