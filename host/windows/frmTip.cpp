#include "host/windows/frmTip.h"

#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace brindle {
namespace {
const QString kOptions = QStringLiteral("Options");
const QString kShowTips = QStringLiteral("Show Tips at Startup");
// The statement's tip box, in twips: the white area of the window below
// its heading.
constexpr double kTipBoxWidth = 3900;
constexpr double kTipBoxHeight = 3300;

QString notFoundText(const QString& path) {
    return QStringLiteral("That the ") + path + QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Create a text file named ") + path + QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}
}  // namespace

QString frmTip::TipFilePath(Variant variant, const QString& progDir, const QString& localTitle) {
    if (variant == Variant::Ledra) return files::findCaseInsensitive(progDir, QStringLiteral("HUDTIPS.TXT"));
    if (!localTitle.isEmpty()) {
        const QString own = files::findCaseInsensitive(progDir, localTitle + QStringLiteral(".tip"));
        if (files::isFile(own)) return own;
    }
    return files::findCaseInsensitive(progDir, QStringLiteral("TIPOFDAY.TXT"));
}

frmTip::frmTip(Variant variant, QWidget* parent, RandomSource random)
    : QDialog(parent), m_variant(variant), m_random(std::move(random)) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Helpful Tips!"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(361, 309);   // 5415 x 4635 twips

    auto* heading = new QLabel(QStringLiteral("For your information . . ."));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* tipArea = new QWidget;
    tipArea->setAutoFillBackground(true);
    QPalette white = tipArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    tipArea->setPalette(white);
    auto* tipLayout = new QVBoxLayout(tipArea);
    tipLayout->addWidget(heading);
    if (variant == Variant::Ledra) {
        // The tip box lives in a resizer, so the dialog sizer can fit it. It
        // fills the resizer, which the white area's layout sizes (a layout
        // inside the resizer would fight the resizer's own placing).
        auto* elastic = new ElasticOne;
        elastic->setObjectName(QStringLiteral("Elastic1"));
        const QSizeF tipArea(kTipBoxWidth, kTipBoxHeight);
        elastic->setDesignSize(tipArea);
        txtTipText = new QPlainTextEdit(elastic);
        txtTipText->setObjectName(QStringLiteral("txtTipText"));
        txtTipText->setReadOnly(true);
        txtTipText->setFrameShape(QFrame::NoFrame);
        elastic->setDesignRect(txtTipText, QRectF(QPointF(0, 0), tipArea));
        tipLayout->addWidget(elastic, 1);
    } else {
        lblTipText = new QLabel;
        lblTipText->setObjectName(QStringLiteral("lblTipText"));
        lblTipText->setWordWrap(true);
        lblTipText->setTextFormat(Qt::PlainText);
        lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        tipLayout->addWidget(lblTipText, 1);
    }

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"));
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"));
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);   // Esc rejects the dialog as well

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(tipArea, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(chkLoadTipsAtStartup);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::NextTip);
    

    // Loading.
    FormSubs& hub = MyFormSubs();
    const auto info = MyLocalInfo();
    m_tipFile = TipFilePath(variant, hub.ProgDir(), info ? info->AppTitle() : QString());
    chkLoadTipsAtStartup->setChecked(GetSetting(hub.MyAppTitle(), kOptions, kShowTips, QStringLiteral("1")) ==
                                     QStringLiteral("1"));
    if (!m_random) {
        auto gen = std::make_shared<QRandomGenerator>(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
        m_random = [gen] { return gen->generateDouble(); };
    }
    if (!LoadTips(m_tipFile)) setTipText(notFoundText(m_tipFile));
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmTip::checkBoxClicked);
    if (variant == Variant::Ledra) {
        try {
            hub.FormSizer(this);
        } catch (const VbError&) {
            // A window that cannot be fitted keeps its design size.
        }
    }
}

bool frmTip::LoadTips(const QString& path) {
    if (path.isEmpty() || !files::isFile(path)) return false;
    QStringList tips;
    try {
        const QString text = cp1252::decode(files::readAll(path));
        tips = text.split(u'\n');
        for (QString& t : tips)
            if (t.endsWith(u'\r')) t.chop(1);
        // A final line break ends the last line; it starts no new tip.
        if (!tips.isEmpty() && tips.last().isEmpty()) tips.removeLast();
    } catch (const VbError&) {
        // The window stays open with the not-found text; the program goes on
        // (ending it here would lose the user's unsaved work).
        MsgBox(QStringLiteral("The program was unable to load the tip file, please reinstall, program will now end."),
               vbCritical, QStringLiteral("Error"));
        return false;
    }
    m_tips = tips;
    if (m_variant == Variant::Ledra) {
        m_currentTip = 1;
    } else {
        // Tip 3 never comes first: it is replaced by tip 1, which therefore
        // comes first twice as often as any other tip.
        m_currentTip = static_cast<int>(m_random() * m_tips.size()) + 1;
        if (m_currentTip == 3) m_currentTip = 1;
    }
    DisplayCurrentTip();
    return true;
}

void frmTip::DisplayCurrentTip() {
    if (m_tips.isEmpty() || m_currentTip < 1 || m_currentTip > m_tips.size()) return;
    setTipText(m_tips.at(m_currentTip - 1));
}

void frmTip::NextTip() {
    ++m_currentTip;
    if (m_currentTip > m_tips.size()) m_currentTip = 1;
    DisplayCurrentTip();
}

QString frmTip::tipText() const { return lblTipText ? lblTipText->text() : txtTipText->toPlainText(); }

void frmTip::setTipText(const QString& text) {
    if (lblTipText)
        lblTipText->setText(text);
    else
        txtTipText->setPlainText(text);
}

void frmTip::checkBoxClicked() {
    try {
        SaveSetting(MyFormSubs().MyAppTitle(), kOptions, kShowTips,
                    chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const VbError& e) {
        MsgBox(e.description(), vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle

#include "moc_frmTip.cpp"
