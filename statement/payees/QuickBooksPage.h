#pragma once
// The "QuickBooks" page of Set User Preferences: where postings go
// ("QuickBooks (Web Connector)" or "Company file on this computer"), the
// local company file, and how the program serves the QuickBooks Web
// Connector (address, port, certificate and key, user name, password, the
// Web Connector's own schedule), with the button that writes the .qwc file
// the user adds to the Web Connector.
//
// As on the dialog's other pages every value takes effect as soon as it is
// changed. The password box never shows the password: a typed password is
// stored as its salted hash at once and the box emptied.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brindle {

namespace qb {
struct QbLinkSettings;
}

class QuickBooksPage : public QWidget {
    Q_OBJECT

public:
    QuickBooksPage(const QString& appTitle, QWidget* parent = nullptr);

    // The settings shown again (after they changed elsewhere).
    void load();

    // Handlers, also driven by tests.
    void optLink_Click();
    void txtCompanyFile_Change();
    void webConnectorField_Change();
    void txtPassword_Change();
    void cmdBrowseCompanyFile_Click();
    void cmdBrowseCertificate_Click();
    void cmdBrowseKey_Click();
    void cmdWriteQwc_Click();

    QRadioButton* optWebConnector = nullptr;
    QRadioButton* optLocalFile = nullptr;
    QLineEdit* txtCompanyFile = nullptr;
    QPushButton* cmdBrowseCompanyFile = nullptr;
    QGroupBox* fraWebConnector = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtCertificate = nullptr;
    QPushButton* cmdBrowseCertificate = nullptr;
    QLineEdit* txtKey = nullptr;
    QPushButton* cmdBrowseKey = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtRunEveryMinutes = nullptr;
    QPushButton* cmdWriteQwc = nullptr;
    QLabel* lblServiceUrl = nullptr;
    // The word on what the port or the minutes refused.
    QLabel* lblEntryNote = nullptr;

private:
    // The note under the boxes: where the Web Connector reaches the program,
    // and what is still missing.
    void showUrl();
    // The stored settings with the Web Connector's boxes as they stand.
    qb::QbLinkSettings settingsFromBoxes() const;
    // A file chosen with the open dialog into `box`; True when one was.
    bool browse(QLineEdit* box, const QString& title, const QString& filter);
    void failBox(const QString& sentence, const QString& description);

    QString m_appTitle;
    bool m_loading = false;
};

}  // namespace brindle
