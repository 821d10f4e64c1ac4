/*
 * Shows the release notes in a read-only browser, with a check box that decides whether they are
 * shown at start-up. The constructor builds the controls, reads the stored setting, loads the
 * notes and only then listens to the check box. There is no OK button, since each toggle is saved
 * at once.
 */
#include "host/shell/frmDisplayReleaseInfo.h"

#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace brindle {
namespace {
// The constructor reads the setting under this section and key and the toggle handler writes it
// there, so both must go on using the same pair.
const QString kReleaseInfoSection = QStringLiteral("Options");
const QString kShowReleaseInfo = QStringLiteral("Show Release Info at Startup");
}  // namespace

QString frmDisplayReleaseInfo::NotesFilePath(const QString& progDir) {
    return files::findCaseInsensitive(progDir, QStringLiteral("reginfofar.html"));
}

frmDisplayReleaseInfo::frmDisplayReleaseInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDisplayReleaseInfo"));
    setWindowTitle(QStringLiteral("Current Application Release Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // At 15 twips to the pixel, 9420 / 15 = 628 and 6090 / 15 = 406.
    resize(628, 406);   // 9420 x 6090 twips

    RichTextBox1 = new QTextBrowser;
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setOpenLinks(false);   // the notes are read here, nothing is followed
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Display Release Info at Program Startup"));
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    CancelButton = new QPushButton(QStringLiteral("Close"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);   // also Esc

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkLoadTipsAtStartup, 1);
    bottom->addWidget(CancelButton);
    auto* all = new QVBoxLayout(this);
    all->addWidget(RichTextBox1, 1);
    all->addLayout(bottom);

    FormSubs& hub = MyFormSubs();
    // A setting never stored counts as "1", so the box starts ticked; a stored text other than "1"
    // leaves it unticked.
    chkLoadTipsAtStartup->setChecked(
        GetSetting(hub.MyAppTitle(), kReleaseInfoSection, kShowReleaseInfo, QStringLiteral("1")) == QStringLiteral("1"));
    // Notes that cannot be read are said so in the window itself: the window
    // still opens and the caller goes on.
    const QString path = NotesFilePath(hub.ProgDir());
    try {
        RichTextBox1->setHtml(QString::fromUtf8(files::readAll(path)));
    } catch (const VbError&) {
        RichTextBox1->setPlainText(QStringLiteral("The release notes could not be read: ") + path);
    }

    // Connected after setChecked above, so filling the box does not write the setting back. The
    // error is caught inside the handler because Qt does not support exceptions that leave a slot.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, [this](bool checked) {
        try {
            SaveSetting(MyFormSubs().MyAppTitle(), kReleaseInfoSection, kShowReleaseInfo,
                        checked ? QStringLiteral("1") : QStringLiteral("0"));
        } catch (const VbError& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Error"));
        }
    });
}

}  // namespace brindle

#include "moc_frmDisplayReleaseInfo.cpp"
