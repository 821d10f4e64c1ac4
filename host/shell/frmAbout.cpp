#include "host/shell/frmAbout.h"
#include "platform/controls/BoxKind.h"

#include "host/commands/TransactionNames.h"

#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/SystemHelpers.h"
#include "host/shell/InfoWindows.h"
#include "host/shell/frmPaths.h"
#include "platform/controls/BoxKind.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowImagePrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace brindle {

RunFacts& runFacts() {
    static RunFacts facts;
    return facts;
}

namespace {
// The hub answers FilesDirFunction with this run's folder.
const bool g_filesDirInstalled = [] {
    txnames::setFilesDirSource([] { return runFacts().FilesDir; });
    return true;
}();
}  // namespace

namespace {
const QString kDisconnectTitle = QStringLiteral("Disconnect from Brindle Network Folder");

QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }

QLineEdit* lockedBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, menuColour());
    box->setPalette(p);
    return box;
}

QLabel* label(const QString& name) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The form that carries the menus is the main window itself.
bool mainFormIsMainWindow(FormSubs& hub) {
    QWidget* form = hub.fMainForm();
    return form && form->objectName().compare(QStringLiteral("frmMain"), Qt::CaseInsensitive) == 0;
}
}  // namespace

QString frmAbout::VersionCaption(const QString& mainAppVersion) {
    const qsizetype dot = mainAppVersion.lastIndexOf(u'.');
    if (dot < 0) return mainAppVersion;
    const QString last = mainAppVersion.mid(dot + 1);
    if (last.isEmpty()) return mainAppVersion;
    for (QChar c : last)
        if (c != u'0') return mainAppVersion;
    return mainAppVersion.left(dot + 1);   // "3.0.0" -> "3.0."
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblProductName = label(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = label(QStringLiteral("lblVersion"));
    lblDescription = label(QStringLiteral("lblDescription"));
    lblCopyright = label(QStringLiteral("lblCopyright"));
    lblPath = label(QStringLiteral("lblPath"));
    lblVsview = label(QStringLiteral("lblVsview"));
    lblDisclaimer = label(QStringLiteral("lblDisclaimer"));
    lblFarText = label(QStringLiteral("lblFarText"));
    txtExeName = lockedBox(QStringLiteral("txtExeName"));
    txtInfo2 = lockedBox(QStringLiteral("txtInfo2"));
    txtScreenRes = lockedBox(QStringLiteral("txtScreenRes"));
    txtFilesDir = new QPlainTextEdit;
    txtFilesDir->setObjectName(QStringLiteral("txtFilesDir"));
    vbctl::declareBoxKind(txtFilesDir, vbctl::BoxKind::Text);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    txtFilesDir->setFont(small);
    txtFilesDir->setMaximumHeight(40);
    txtFilesDir->setVisible(false);

    cmdOK = new QPushButton(QStringLiteral("Close"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdPaths = new QPushButton(QStringLiteral("File Paths"));
    cmdPaths->setObjectName(QStringLiteral("cmdPaths"));
    cmdPrintButton = new QPushButton(QStringLiteral("Print About Box"));
    cmdPrintButton->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::reject);   // Esc closes as well
    connect(cmdPaths, &QPushButton::clicked, this, &frmAbout::cmdPaths_Click);
    connect(cmdPrintButton, &QPushButton::clicked, this, &frmAbout::cmdPrint_Click);

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(windowIcon().pixmap(32, 32));
    auto* rule = new QFrame;
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* facts = new QGridLayout;
    facts->addWidget(new QLabel(QStringLiteral("Exe Name")), 0, 0);
    facts->addWidget(txtExeName, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("Computer Name")), 1, 0);
    facts->addWidget(txtInfo2, 1, 1);
    facts->addWidget(new QLabel(QStringLiteral("Screen Res:")), 2, 0);
    facts->addWidget(txtScreenRes, 2, 1);

    auto* text = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblProductName, lblVersion, lblDescription, lblCopyright, lblPath,
                                                       lblVsview})
        text->addWidget(w);
    text->addLayout(facts);
    text->addWidget(rule);
    text->addWidget(lblDisclaimer);
    text->addWidget(txtFilesDir);
    text->addWidget(lblFarText);
    text->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdPaths);
    buttons->addWidget(cmdPrintButton);
    buttons->addStretch();

    auto* all = new QHBoxLayout(this);
    all->addWidget(icon, 0, Qt::AlignTop);
    all->addLayout(text, 1);
    all->addLayout(buttons);

    lblVsview->installEventFilter(this);
    watchKeys(this);
    Form_Load();
}

void frmAbout::watchKeys(QWidget* w) {
    // Keys reach the window's handler whatever control has the focus.
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == lblVsview) {
        lblVsview_DblClick();
    } else if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) KeyPressed(text.at(0));
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::Form_Load() {
    try {
        FormSubs& hub = MyFormSubs();
        resize(hub.MyMaxDialogWidth() / screen::DesignTwipsPerPixel, hub.MyMaxDialogHeight() / screen::DesignTwipsPerPixel);
        lblDisclaimer->setText(runFacts().CopyrightWarningText);
        txtExeName->setText(Publics::FileNameFromPath(ProgramFilePath(), true));
        lblVersion->setText(VersionCaption(hub.MainAppVersion()));
        setWindowTitle(applicationTitle());
        lblProductName->setText(applicationTitle());
        lblCopyright->setText(QStringLiteral("Program Folder: ") + hub.ProgPath());
        const QString module = hub.ModuleVersion();
        lblDescription->setText(QStringLiteral("Form Module: ") +
                                ((mainFormIsMainWindow(hub) || module.isEmpty()) ? QStringLiteral("Main") : module));
        lblPath->setText(QStringLiteral("User files folder: ") + runFacts().FilesDir);
        const QString unreachable = runFacts().UnreachableFilesDir;
        txtFilesDir->setPlainText(unreachable);
        txtFilesDir->setVisible(!unreachable.isEmpty());
        QString far;
        if (hub.ShowFar() && hub.FarBarFar()) {
            const auto info = MyLocalInfo();
            far = (info && !info->AppTitle().isEmpty()) ? info->CopyrightNotice() : Publics::FarCopyrightNotice();
        }
        lblFarText->setText(far);
        txtScreenRes->setText(Module3::ScreenSizeText());
        if (hub.Brindle()) {
            const QString source = hub.InstallSourceDir();
            lblVsview->setText(QStringLiteral("Source: ") +
                               (source.trimmed().isEmpty() ? QStringLiteral("N/A") : source));
            lblVsview->setVisible(true);
        } else {
            lblVsview->setVisible(false);
        }
        txtInfo2->setText(QuillonMod::ComputerName());
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Part of the About box could not be filled in (") + e.description() +
                   QStringLiteral("). The lines shown are correct; close the box and open it again to see the rest."),
               vbExclamation, QStringLiteral("About Error"));
    }
}

void frmAbout::cmdPaths_Click() {
    frmPaths paths(this);
    RunModal(paths);
}

void frmAbout::cmdPrint_Click() {
    // With no printer there is nothing to ask: the box says so, and how to
    // get one.
    if (!WindowImagePrinterReady()) {
        MsgBox(QStringLiteral("No printer is installed on this computer, so the About box cannot be printed. Install "
                              "a printer in your desktop's printer settings and make it the default printer, then "
                              "click Print About Box again."),
               vbExclamation, QStringLiteral("About Error"));
        return;
    }
    if (MsgBox(QStringLiteral("Click yes to print an image of the program About box to your computer's default "
                              "printer."),
               vbInformation | vbYesNo, QStringLiteral("Print About Box to Default Printer")) != vbYes)
        return;
    // Each control keeps its own colour: remembered here, given back after,
    // also when the print failed.
    struct Kept {
        QWidget* widget;
        QPalette palette;
        bool autoFill;
    };
    std::vector<Kept> kept;
    kept.push_back({this, palette(), autoFillBackground()});
    for (QWidget* w : findChildren<QWidget*>()) kept.push_back({w, w->palette(), w->autoFillBackground()});
    QString failure;
    try {
        for (const Kept& k : kept) {
            QPalette p = k.palette;
            p.setColor(QPalette::Window, Qt::white);
            p.setColor(QPalette::Base, Qt::white);
            p.setColor(QPalette::Button, Qt::white);
            k.widget->setPalette(p);
        }
        setAutoFillBackground(true);
        PrintWindowImage(this);
    } catch (const VbError& e) {
        failure = e.description();
    }
    for (const Kept& k : kept) {
        k.widget->setPalette(k.palette);
        k.widget->setAutoFillBackground(k.autoFill);
    }
    repaint();
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The About box could not be printed on your default printer (") + failure +
                   QStringLiteral("). Check that the printer is switched on and ready, then click Print About Box "
                                  "again."),
               vbExclamation, QStringLiteral("About Error"));
}

void frmAbout::lblVsview_DblClick() {
    if (!lblVsview->isHidden()) m_disconnectArmed = true;   // settlement edition only
}

void frmAbout::KeyPressed(QChar key) {
    const bool armed = m_disconnectArmed;
    m_disconnectArmed = false;   // every key disarms
    if ((key == u'R' || key == u'r') && armed) {
        if (MsgBox(QStringLiteral("Do you want to disconnect from the shared Brindle Network Folder?"),
                   vbQuestion | vbYesNo, kDisconnectTitle) == vbYes)
            disconnectFromNetworkFolder();
    }
}

void frmAbout::disconnectFromNetworkFolder() {
    int step = 1;
    try {
        FormSubs& hub = MyFormSubs();
        // The install source note goes, also when it is read-only.
        const QString calibration = modSettings::CalibrationFolder();
        if (calibration.isEmpty()) raiseVb(76);
        const QString note = files::findCaseInsensitive(calibration, QStringLiteral("brsrc.qlb"));
        if (!files::isFile(note)) raiseVb(53);
        QFile::setPermissions(note, QFile::permissions(note) | QFileDevice::WriteOwner);
        if (!QFile::remove(note)) raiseVb(75);
        step = 2;
        QString filesDir = QuillonMod::UserFilesFolder(hub.ProgPath());
        if (filesDir.isEmpty() || !QDir().mkpath(filesDir)) raiseVb(76);
        runFacts().FilesDir = filesDir;
        step = 3;
        settings::RegistrySettings(hub.MyAppTitle(), hub.Brindle()).write(settings::SettingId::UserFilesDirectory,
                                                                          filesDir);
        step = 4;
        if (!QDir::setCurrent(filesDir)) raiseVb(76);
        step = 5;
        hub.setInstallSourceDir(QString());
        hub.setNetworkUserDir(QString());
        step = 6;
        Form_Load();
        step = 7;
        MsgBox(QStringLiteral("You may now save/open files to/from this computer's local hard disk, but not to a "
                              "network folder."),
               vbInformation, kDisconnectTitle);
    } catch (const VbError& e) {
        m_disconnectArmed = false;
        MsgBox(QStringLiteral("Error: Hud Network Source DC") + QStringLiteral("\r\n\r\n") + e.description() +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle

#include "moc_frmAbout.cpp"
