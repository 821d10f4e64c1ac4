/*
 * Lets the user choose where postings go and edit the settings of both links, storing each change
 * as it is made rather than on a closing OK. load fills the boxes from the stored settings; after
 * that the handlers read the stored settings afresh, change their own part and write them back, so
 * no copy is held between events. showUrl reworks the note under the boxes from what they hold,
 * stored or not. A VbError raised while storing ends in a message box through failBox. The .qwc
 * file is made from the stored settings, so the boxes are stored first.
 */
#include "statement/payees/QuickBooksPage.h"

#include "host/fields/EntryRules.h"
#include "host/hub/ProgramWindows.h"
#include "platform/controls/BoxKind.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/PasswordHash.h"
#include "platform/quickbooks/QbLinkSettings.h"
#include "platform/ui/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brindle {

namespace {

using qb::QbLinkSettings;

// The preferences window finds the page through the hub once this library
// is loaded.
const bool g_quickBooksPageMakerInstalled = (programwindows::setQuickBooksPageMaker([](const QString& appTitle,
                                                                                      QWidget* parent) -> QWidget* {
                                                 // The comma expression installs the maker and then
                                                 // yields true, so the installation happens while
                                                 // this constant is initialized. The new page belongs
                                                 // to the parent it is given.
                                                 return new QuickBooksPage(appTitle, parent);
                                             }),
                                             true);

}  // namespace

// Builds the boxes, fills them, and only then connects the handlers that store; the order matters,
// as filling the boxes must not write settings back.
QuickBooksPage::QuickBooksPage(const QString& appTitle, QWidget* parent) : QWidget(parent), m_appTitle(appTitle) {
    setObjectName(QStringLiteral("picQuickBooks"));
    auto* v = new QVBoxLayout(this);
    // Returns the same widget as a plain QWidget, so the static_casts below only restore the type
    // the widget was created with.
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // Enter in a box must not press a button of the dialog, hence no auto-default. The page is
    // only the first parent: adding the button to a group's layout moves it into that group.
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    auto* where = new QGroupBox(QStringLiteral("Post checks and deposits to"), this);
    auto* wg = new QGridLayout(where);
    // Both options have the group box as parent, which is what makes them exclude each other; with
    // different parents both could be checked.
    optWebConnector = new QRadioButton(QbLinkSettings::linkCaption(QbLinkSettings::Link::WebConnector), where);
    optLocalFile = new QRadioButton(QbLinkSettings::linkCaption(QbLinkSettings::Link::LocalFile), where);
    named(optWebConnector, "optWebConnector");
    named(optLocalFile, "optLocalFile");
    txtCompanyFile = static_cast<QLineEdit*>(named(new QLineEdit(where), "txtCompanyFile"));
    cmdBrowseCompanyFile = button("cmdBrowseCompanyFile", QStringLiteral("Browse..."));
    wg->addWidget(optWebConnector, 0, 0, 1, 3);
    wg->addWidget(optLocalFile, 1, 0);
    wg->addWidget(txtCompanyFile, 1, 1);
    wg->addWidget(cmdBrowseCompanyFile, 1, 2);
    wg->setColumnStretch(1, 1);
    v->addWidget(where);

    fraWebConnector = new QGroupBox(QStringLiteral("QuickBooks Web Connector"), this);
    named(fraWebConnector, "fraWebConnector");
    auto* g = new QGridLayout(fraWebConnector);
    const auto label = [&](const QString& text) { return new QLabel(text, fraWebConnector); };
    txtAddress = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtAddress"));
    txtPort = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtPort"));
    txtPort->setMaximumWidth(70);
    txtCertificate = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtCertificate"));
    cmdBrowseCertificate = button("cmdBrowseCertificate", QStringLiteral("Browse..."));
    txtKey = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtKey"));
    cmdBrowseKey = button("cmdBrowseKey", QStringLiteral("Browse..."));
    txtUserName = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtUserName"));
    txtPassword = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtRunEveryMinutes = static_cast<QLineEdit*>(named(new QLineEdit(fraWebConnector), "txtRunEveryMinutes"));
    txtRunEveryMinutes->setMaximumWidth(70);
    lblServiceUrl = static_cast<QLabel*>(named(new QLabel(fraWebConnector), "lblServiceUrl"));
    lblServiceUrl->setWordWrap(true);
    // Room for the longest note (the address, where the service listens,
    // what is missing) from the start: the window is sized to its pages.
    lblServiceUrl->setMinimumHeight(5 * lblServiceUrl->fontMetrics().lineSpacing() + 2);
    lblServiceUrl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdWriteQwc = button("cmdWriteQwc", QStringLiteral("Write the .qwc File..."));
    lblEntryNote = static_cast<QLabel*>(named(new QLabel(fraWebConnector), "lblEntryNote"));
    lblEntryNote->setWordWrap(true);
    lblEntryNote->setStyleSheet(QStringLiteral("color: #C00000;"));
    // Room for a word (one line) from the start: the page does not move
    // under the user's pointer when one comes.
    lblEntryNote->setMinimumHeight(lblEntryNote->fontMetrics().lineSpacing() + 2);
    // A company file, an address, files, a name and a password are text;
    // the port and the minutes between runs are whole numbers in their
    // ranges, and what would take either past its range is refused with a
    // word under the boxes.
    for (QLineEdit* box : {txtCompanyFile, txtAddress, txtCertificate, txtKey, txtUserName, txtPassword})
        vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    vbctl::declareCount(txtPort, 1, 65535);
    // Zero is allowed here, unlike for the port: it means that the Web Connector runs only when
    // asked.
    vbctl::declareCount(txtRunEveryMinutes, 0, 100000);
    for (QLineEdit* box : {txtPort, txtRunEveryMinutes}) {
        // The word comes when the box refuses an entry. A refused entry leaves the text as it was,
        // so the word stays until the next entry the box takes.
        entry::keepToCount(box, [this](const QString& word) { lblEntryNote->setText(word); });
        // What the box took: the word on what it refused no longer applies.
        connect(box, &QLineEdit::textChanged, lblEntryNote, &QLabel::clear);
    }
    g->addWidget(label(QStringLiteral("Address:")), 0, 0);
    g->addWidget(txtAddress, 0, 1);
    g->addWidget(label(QStringLiteral("Port:")), 0, 2);
    g->addWidget(txtPort, 0, 3);
    g->addWidget(label(QStringLiteral("Certificate:")), 1, 0);
    g->addWidget(txtCertificate, 1, 1, 1, 3);
    g->addWidget(cmdBrowseCertificate, 1, 4);
    g->addWidget(label(QStringLiteral("Private key:")), 2, 0);
    g->addWidget(txtKey, 2, 1, 1, 3);
    g->addWidget(cmdBrowseKey, 2, 4);
    g->addWidget(label(QStringLiteral("User name:")), 3, 0);
    g->addWidget(txtUserName, 3, 1);
    g->addWidget(label(QStringLiteral("Password:")), 3, 2);
    g->addWidget(txtPassword, 3, 3, 1, 2);
    g->addWidget(label(QStringLiteral("Every N minutes:")), 4, 0);
    g->addWidget(txtRunEveryMinutes, 4, 1, Qt::AlignLeft);
    g->addWidget(cmdWriteQwc, 4, 3, 1, 2);
    g->addWidget(lblEntryNote, 5, 0, 1, 5);
    g->addWidget(lblServiceUrl, 6, 0, 1, 5);
    g->setColumnStretch(1, 1);
    v->addWidget(fraWebConnector);
    v->addStretch();

    // Comes before the connections below, so that checking an option here does not reach
    // optLink_Click.
    load();
    // One choice toggles both buttons, one off and one on; acting on the one turned on stores the
    // link once.
    for (QRadioButton* o : {optWebConnector, optLocalFile})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optLink_Click();
        });
    // editingFinished comes on Enter and when the box loses focus, so a path is stored when
    // complete, not at each key. setText does not emit it, which is why the browse handlers call
    // the change handlers themselves.
    connect(txtCompanyFile, &QLineEdit::editingFinished, this, &QuickBooksPage::txtCompanyFile_Change);
    for (QLineEdit* box : {txtAddress, txtPort, txtCertificate, txtKey, txtUserName, txtRunEveryMinutes})
        connect(box, &QLineEdit::editingFinished, this, &QuickBooksPage::webConnectorField_Change);
    // The password has its own handler, since it is stored as a hash and an empty box must not
    // replace the stored one.
    connect(txtPassword, &QLineEdit::editingFinished, this, &QuickBooksPage::txtPassword_Change);
    // textEdited comes only from the user's typing, not from setText. It refreshes the note and
    // stores nothing.
    for (QLineEdit* box : {txtAddress, txtPort, txtCertificate, txtKey, txtUserName, txtPassword, txtRunEveryMinutes})
        connect(box, &QLineEdit::textEdited, this, [this] { showUrl(); });
    connect(cmdBrowseCompanyFile, &QPushButton::clicked, this, &QuickBooksPage::cmdBrowseCompanyFile_Click);
    connect(cmdBrowseCertificate, &QPushButton::clicked, this, &QuickBooksPage::cmdBrowseCertificate_Click);
    connect(cmdBrowseKey, &QPushButton::clicked, this, &QuickBooksPage::cmdBrowseKey_Click);
    connect(cmdWriteQwc, &QPushButton::clicked, this, &QuickBooksPage::cmdWriteQwc_Click);
}

// m_loading makes the change handlers return at once while the boxes are filled; should load run
// with the connections in place, setChecked would otherwise write the settings just read.
void QuickBooksPage::load() {
    m_loading = true;
    const QbLinkSettings s = QbLinkSettings::read(m_appTitle);
    (s.link == QbLinkSettings::Link::WebConnector ? optWebConnector : optLocalFile)->setChecked(true);
    txtCompanyFile->setText(qb::LocalCompanyFile::configuredPath(m_appTitle));
    txtAddress->setText(s.address);
    txtPort->setText(QString::number(s.port));
    txtCertificate->setText(s.certificateFile);
    txtKey->setText(s.keyFile);
    txtUserName->setText(s.userName);
    // The stored hash cannot be turned back into a password, so the box stays empty and the
    // placeholder tells whether one is set.
    txtPassword->clear();
    txtPassword->setPlaceholderText(s.passwordHash.isEmpty() ? QStringLiteral("(not set)")
                                                             : QStringLiteral("(set; type to change)"));
    txtRunEveryMinutes->setText(QString::number(s.runEveryMinutes));
    showUrl();
    m_loading = false;
}

// Starts from the stored settings, so whatever has no box in this method, such as the link and the
// password hash, keeps its stored value. Writes nothing, which lets showUrl call it at each key.
QbLinkSettings QuickBooksPage::settingsFromBoxes() const {
    QbLinkSettings s = QbLinkSettings::read(m_appTitle);
    s.address = txtAddress->text().trimmed();
    bool ok = false;
    const int port = txtPort->text().toInt(&ok);
    // An empty box, "0" or "70000" leaves the stored port in place; "8443" replaces it.
    if (ok && port >= 1 && port <= 65535) s.port = port;
    s.certificateFile = txtCertificate->text().trimmed();
    s.keyFile = txtKey->text().trimmed();
    s.userName = txtUserName->text().trimmed();
    const int minutes = txtRunEveryMinutes->text().toInt(&ok);
    // Unlike the port, an unusable number does not keep the stored one: an empty box gives 0.
    s.runEveryMinutes = ok && minutes > 0 ? minutes : 0;
    return s;
}

void QuickBooksPage::showUrl() {
    // The note speaks of what the boxes hold now, also while they are typed
    // into: a password typed (not yet stored, and never shown) counts as set.
    QbLinkSettings s = settingsFromBoxes();
    // Changes only this local copy, which is never written, so the word cannot reach the stored
    // settings.
    if (!txtPassword->text().isEmpty()) s.passwordHash = QStringLiteral("typed");
    const QString problem = s.problem();
    const bool listensOnAll = s.listensOnEveryAddress();
    // The address is shown even when something is missing; the problem then follows on a line of
    // its own.
    lblServiceUrl->setText(QStringLiteral("The Web Connector reaches this program at ") + s.serviceUrl() +
                           QStringLiteral(" (0 minutes: only when asked).") +
                           (listensOnAll ? QStringLiteral(" With a name as the address the service listens on every "
                                                          "network address of this computer; give an IP address to "
                                                          "listen on that one only.")
                                         : QString()) +
                           (problem.isEmpty() ? QString() : QStringLiteral("\n") + problem));
}

// Puts the plain sentence first and the error's own description after a blank line.
void QuickBooksPage::failBox(const QString& sentence, const QString& description) {
    ui().msgBox(sentence + QStringLiteral("\r\n\r\n") + description, vbExclamation, QStringLiteral("Error"));
}

void QuickBooksPage::optLink_Click() {
    if (m_loading) return;
    try {
        // Reads the stored settings instead of the boxes, so that choosing a link does not store a
        // half-finished Web Connector entry along with it.
        QbLinkSettings s = QbLinkSettings::read(m_appTitle);
        s.link = optWebConnector->isChecked() ? QbLinkSettings::Link::WebConnector : QbLinkSettings::Link::LocalFile;
        s.write(m_appTitle);
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to save where postings go."), e.description());
    }
}

// The path is kept through LocalCompanyFile, apart from the QbLinkSettings the other handlers
// write. Outer spaces are cut; an emptied box stores an empty path.
void QuickBooksPage::txtCompanyFile_Change() {
    if (m_loading) return;
    try {
        qb::LocalCompanyFile::setConfiguredPath(m_appTitle, txtCompanyFile->text().trimmed());
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to save the company file."), e.description());
    }
}

// Serves six boxes: leaving one stores what all six hold. The password box is not among them, so a
// password typed there is not touched by this write.
void QuickBooksPage::webConnectorField_Change() {
    if (m_loading) return;
    try {
        // The comparison after this is of texts, so the box is also tidied when the number is
        // good: "08443" is read as 8443 and shown as such.
        const QbLinkSettings s = settingsFromBoxes();
        // A port out of range is not taken: the box shows the one kept.
        if (txtPort->text() != QString::number(s.port)) txtPort->setText(QString::number(s.port));
        s.write(m_appTitle);
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to save the Web Connector's settings."), e.description());
    }
    // Runs after a failed write too, as the note follows the boxes and not the store.
    showUrl();
}

void QuickBooksPage::txtPassword_Change() {
    // Empty means "keep the stored password". This also covers the second editingFinished, when
    // Enter has stored the password and emptied the box and the user then leaves it; without the
    // test, the hash of an empty text would replace the real one.
    if (m_loading || txtPassword->text().isEmpty()) return;
    try {
        QbLinkSettings s = QbLinkSettings::read(m_appTitle);
        // Taken exactly as typed: unlike the other boxes, the password is not trimmed, so leading
        // and trailing spaces count.
        s.passwordHash = qb::PasswordHash::make(txtPassword->text());
        s.write(m_appTitle);
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to save the password."), e.description());
    }
    // The password itself is kept nowhere, not even in the box.
    txtPassword->clear();
    txtPassword->setPlaceholderText(QStringLiteral("(set; type to change)"));
    showUrl();
}

// Offers the box's present text as the file name and returns true only when a new path was put
// into the box. It stores nothing; the caller does that on true, and a cancelled dialog leaves box
// and settings as they were.
bool QuickBooksPage::browse(QLineEdit* box, const QString& title, const QString& filter) {
    FileDialogRequest request;
    request.title = title;
    request.fileName = box->text();
    request.filter = filter;
    const FileDialogAnswer answer = ui().openFileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return false;
    box->setText(answer.fileName);
    return true;
}

void QuickBooksPage::cmdBrowseCompanyFile_Click() {
    if (browse(txtCompanyFile, QStringLiteral("Company File"), QStringLiteral("Company files (*.cbq)|*.cbq|All files (*)|*")))
        txtCompanyFile_Change();
}

// The handler called here stores the other Web Connector boxes along with the new path.
void QuickBooksPage::cmdBrowseCertificate_Click() {
    if (browse(txtCertificate, QStringLiteral("Certificate"), QStringLiteral("PEM files (*.pem *.crt)|*.pem;*.crt|All files (*)|*")))
        webConnectorField_Change();
}

// Works as for the certificate: the box is filled first, then the shared handler stores it, since
// setText alone would store nothing.
void QuickBooksPage::cmdBrowseKey_Click() {
    if (browse(txtKey, QStringLiteral("Private Key"), QStringLiteral("PEM files (*.pem *.key)|*.pem;*.key|All files (*)|*")))
        webConnectorField_Change();
}

// Goes in a fixed order: store the boxes, check the settings, ask for the file, then make the ids
// and write. A problem or a cancelled dialog ends it before any id is made.
void QuickBooksPage::cmdWriteQwc_Click() {
    // A click need not take the focus from the box being typed in on every platform, so its
    // editingFinished may not have come yet; this stores it all the same.
    webConnectorField_Change();
    // Read back from the store so that the check and the file rest on what is kept there,
    // including the password hash, which settingsFromBoxes has no box for.
    QbLinkSettings s = QbLinkSettings::read(m_appTitle);
    const QString problem = s.problem();
    if (!problem.isEmpty()) {
        ui().msgBox(QStringLiteral("The .qwc file is not written yet: ") + problem, vbExclamation,
                    QStringLiteral("QuickBooks Web Connector"));
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Save the .qwc File");
    request.fileName = m_appTitle + QStringLiteral(".qwc");
    request.filter = QStringLiteral("Web Connector files (*.qwc)|*.qwc");
    request.defaultExt = QStringLiteral("qwc");
    const FileDialogAnswer answer = ui().saveFileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return;
    try {
        // The ids are made once and kept: the Web Connector knows the
        // program by them.
        s.ensureIds();
        // Written before the file: if the file then fails, the next try uses the same ids, and if
        // this write fails, no file goes out with ids the settings do not hold.
        s.write(m_appTitle);
        files::writeAllAtomic(answer.fileName, s.qwcFile(m_appTitle));
        ui().msgBox(QStringLiteral("The .qwc file was written: ") + answer.fileName +
                        QStringLiteral("\r\n\r\nIn the QuickBooks Web Connector, click Add an Application and choose "
                                       "this file."),
                    vbInformation, QStringLiteral("QuickBooks Web Connector"));
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to write the .qwc file."), e.description());
    }
}

}  // namespace brindle

#include "moc_QuickBooksPage.cpp"
