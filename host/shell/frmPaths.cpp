/*
 * Shows six folders in rows, each a label, a read-only box and a View button that share one index.
 * The constructor builds the rows, puts one event filter on all their controls and fills the boxes
 * from the hub and the settings module. Row 2 starts blank with its button off. The filter passes
 * double-clicks and typed characters to two handlers joined by an armed flag, so the double-click
 * has to come before the key that fills the row.
 */
#include "host/shell/frmPaths.h"

#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/shell/frmAbout.h"
#include "platform/controls/BoxKind.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

namespace brindle {
namespace {
// These are row indexes, not positions: index 4 is laid out third. Each of 0 to 5 must appear
// exactly once, because the loop in the constructor creates a row's widgets only when it meets the
// index here.
constexpr int kOrder[] = {0, 1, 4, 3, 5, 2};   // top to bottom
const char* const kCaptions[] = {"Program Folder", "Program\\System Folder", "Reserved",
                                 "System Folder",  "User Files Folder",       "Install Source Folder"};

// Fills one row; a folder that cannot be had leaves the row empty.
template <typename F>
void fillRow(QLineEdit* box, F folder) {
    try {
        box->setText(folder());
    } catch (...) {
    }
}
}  // namespace

frmPaths::frmPaths(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPaths"));
    setWindowTitle(QStringLiteral("File Paths"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    auto* grid = new QGridLayout(this);
    cmdCancel = new QPushButton(QStringLiteral("Close"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(cmdCancel, 0, 2);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    QPalette menu = palette();
    menu.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    int row = 1;
    for (int i : kOrder) {
        lblCaption[i] = new QLabel(QString::fromUtf8(kCaptions[i]));
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption_%1").arg(i));
        txtFolder[i] = new QLineEdit;
        txtFolder[i]->setObjectName(QStringLiteral("txtFolder_%1").arg(i));
        vbctl::declareBoxKind(txtFolder[i], vbctl::BoxKind::Text);
        txtFolder[i]->setReadOnly(true);
        txtFolder[i]->setPalette(menu);
        cmdOK[i] = new QPushButton(QStringLiteral("View"));
        cmdOK[i]->setObjectName(QStringLiteral("cmdOK_%1").arg(i));
        grid->addWidget(lblCaption[i], row, 0);
        grid->addWidget(txtFolder[i], row, 1);
        grid->addWidget(cmdOK[i], row, 2);
        // The index is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(cmdOK[i], &QPushButton::clicked, this, [this, i] { View(i); });
        lblCaption[i]->installEventFilter(this);
        txtFolder[i]->installEventFilter(this);
        cmdOK[i]->installEventFilter(this);
        ++row;
    }
    // Key presses go to the control that has the focus, so the Close button needs the filter too
    // for the gesture to work from there.
    cmdCancel->installEventFilter(this);
    txtFolder[2]->setMinimumHeight(txtFolder[2]->sizeHint().height() * 2);
    txtFolder[0]->setMinimumWidth(360);
    cmdOK[2]->setEnabled(false);

    FormSubs& hub = MyFormSubs();
    // The lookups are passed as lambdas so that they run inside fillRow's try; a value worked out
    // here would throw out of the constructor.
    fillRow(txtFolder[0], [&] { return hub.ProgPath(); });
    fillRow(txtFolder[1], [&] { return hub.ProgDir(); });
    fillRow(txtFolder[3], [] { return modSettings::SystemFolder(); });
    fillRow(txtFolder[4], [] { return runFacts().FilesDir; });
    const QString source = hub.InstallSourceDir();
    if (!source.trimmed().isEmpty()) {
        txtFolder[5]->setText(source);
        cmdOK[5]->setEnabled(true);
    } else {
        // View opens whatever text the box holds, so the button has to be off while the box says
        // "N/A".
        txtFolder[5]->setText(QStringLiteral("N/A"));
        cmdOK[5]->setEnabled(false);
    }
}

void frmPaths::View(int index) {
    // The folder is handed to the desktop as a local-file address: no shell
    // and no command line, whatever the folder's name holds.
    const QString folder = txtFolder[index]->text();
    // A row whose lookup failed is empty but still has its button enabled.
    if (folder.isEmpty()) return;
    ui().openWithDesktop(QUrl::fromLocalFile(folder).toString());
}

void frmPaths::lblCaption_DblClick(int index) {
    if (index == 2) m_armed = true;
}

void frmPaths::KeyPressed(QChar key) {
    if ((key == u's' || key == u'S') && m_armed) {
        try {
            txtFolder[2]->setText(modSettings::SettingsFolder());
            lblCaption[2]->setText(QStringLiteral("Settings Folder"));
            cmdOK[2]->setEnabled(true);
        } catch (...) {
            return;   // armed stays as it was
        }
    }
    // Any typed character that gets here disarms, so another key between the double-click and "s"
    // means starting over.
    m_armed = false;
}

bool frmPaths::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 6; ++i)
            if (watched == lblCaption[i]) lblCaption_DblClick(i);
    } else if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as Shift alone, are not passed on and leave the gesture armed,
        // so Shift+S works.
        if (!text.isEmpty()) KeyPressed(text.at(0));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace brindle

#include "moc_frmPaths.cpp"
