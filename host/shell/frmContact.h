#pragma once
// The window with the maker's contact details.
#include <QDialog>

class QLabel;
class QPushButton;

namespace brindle {

class frmContact : public QDialog {
    Q_OBJECT
public:
    explicit frmContact(QWidget* parent = nullptr);

    // Company, street, city line, telephone, fax, web address, e-mail.
    QLabel* Label[7] = {};
    QPushButton* cmdClose = nullptr;
};

}  // namespace brindle
