#include "startup/dlgUpdate.h"

#include "platform/controls/WrappingCheck.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "startup/LibraryState.h"
#include "startup/modMain.h"

#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <exception>

namespace brindle::startup {
namespace {

const QString kUpdateOptions = QStringLiteral("Update Options");

// Design values in twips.
constexpr double kDesignWidth = 10650;
constexpr double kDesignHeight = 5745;

ElasticOne* makeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new ElasticOne(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setCaption(caption);
    if (!caption.isEmpty()) frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QRadioButton* makeOption(ElasticOne* frame, const char* name, int index, const QString& caption, const QRectF& twips) {
    auto* option = new WrappingOptionButton(caption, frame);
    option->setObjectName(QLatin1String(name));
    option->setProperty("Index", index);
    frame->setDesignRect(option, twips);
    return option;
}

// A click is written at once. A store that refuses is reported here: the
// click comes from the event loop, where nothing could catch it.
void saveOption(const QString& key, const QString& value) {
    try {
        SaveSetting(libraryState().SettingsCopy.AppTitle, kUpdateOptions, key, value);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to save the update preference. ") + errorTailNoLine(e.description(), e.number()),
               vbOKOnly | vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace


// ---------------------------------------------------------------------------
dlgUpdate::dlgUpdate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgUpdate"));
    setWindowTitle(QStringLiteral("Check For Update"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    setFont(font);

    m_elastic1 = makeFrame(this, "ElasticOne1", QString());
    m_elastic1->setDesignSize(QSizeF(kDesignWidth, kDesignHeight));

    ElasticOne* frequency = makeFrame(m_elastic1, "ElasticOne3", QStringLiteral("Check for Update Frequency"));
    frequency->setDesignSize(QSizeF(7290, 2340));
    m_elastic1->setDesignRect(frequency, QRectF(120, 180, 7290, 2340));
    m_optFrequency << makeOption(frequency, "optFrequency", 0,
                                 QStringLiteral("Monthly (recommended for dial-up internet connections)"),
                                 QRectF(180, 420, 5865, 465))
                   << makeOption(frequency, "optFrequency", 1,
                                 QStringLiteral("Weekly (recommended for broadband internet connections)"),
                                 QRectF(180, 900, 6225, 465))
                   << makeOption(frequency, "optFrequency", 2,
                                 QStringLiteral("Never (you can change this preference or manually check via Tools|Check "
                                                "for Update or via Corvane's web site.)"),
                                 QRectF(180, 1380, 6105, 465));

    ElasticOne* mode = makeFrame(m_elastic1, "ElasticOne2", QStringLiteral("Check Manually or Automatically"));
    mode->setDesignSize(QSizeF(7290, 2100));
    m_elastic1->setDesignRect(mode, QRectF(120, 2775, 7290, 2100));
    m_optCheckAutomatically
        << makeOption(mode, "optCheckAutomatically", 0,
                      QStringLiteral("In the future, check automatically at the designated interval without asking "
                                     "(requires internet connection)."),
                      QRectF(210, 420, 6105, 525))
        << makeOption(mode, "optCheckAutomatically", 1,
                      QStringLiteral("In the future, show this screen at the designated interval before checking for "
                                     "update (update requires internet connection)"),
                      QRectF(210, 1110, 6465, 645));

    m_ok = new QPushButton(QStringLiteral("Check for Update Now"), m_elastic1);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_elastic1->setDesignRect(m_ok, QRectF(7830, 270, 2565, 360));
    m_cancel = new QPushButton(QStringLiteral("Close"), m_elastic1);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    m_elastic1->setDesignRect(m_cancel, QRectF(7830, 1020, 2565, 360));

    ElasticOne* status = makeFrame(m_elastic1, "elStatus", QString());
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    m_elastic1->setDesignRect(status, QRectF(0, 5205, 10650, 540));

    for (int i = 0; i < m_optFrequency.size(); ++i)
        connect(m_optFrequency[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optFrequency_Click(i);
        });
    for (int i = 0; i < m_optCheckAutomatically.size(); ++i)
        connect(m_optCheckAutomatically[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optCheckAutomatically_Click(i);
        });
    connect(m_ok, &QPushButton::clicked, this, &dlgUpdate::OKButton_Click);
    // Close, Escape and the close box all reject without the check-now flag.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

dlgUpdate::~dlgUpdate() = default;

void dlgUpdate::Form_Load() {
    resize(screen::xPixels(kDesignWidth), screen::yPixels(kDesignHeight));
    modMain::ScaleFormToScreen(this);
    setFixedSize(size());
    m_elastic1->setGeometry(rect());
    m_elastic1->setResizeChildren(true);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

    // Nothing is written here: FormActivated is still False.
    const QString app = libraryState().SettingsCopy.AppTitle;
    const QString frequency = GetSetting(app, kUpdateOptions, QStringLiteral("CheckForUpdateFrequency"), QStringLiteral("m"));
    if (frequency == QLatin1String("m"))
        m_optFrequency[0]->setChecked(true);
    else if (frequency == QLatin1String("ww"))
        m_optFrequency[1]->setChecked(true);
    else
        m_optFrequency[2]->setChecked(true);
    const QString mode = GetSetting(app, kUpdateOptions, QStringLiteral("CheckForUpdateAuto"), QStringLiteral("FALSE"));
    m_optCheckAutomatically[mode == QLatin1String("FALSE") ? 1 : 0]->setChecked(true);
}

void dlgUpdate::Form_Activate() { m_formActivated = true; }

void dlgUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog without an owner would get a task-bar button of its own.
    if (!parentWidget() && windowHandle()) {
        if (QWidget* active = QApplication::activeWindow(); active && active != this && active->windowHandle())
            windowHandle()->setTransientParent(active->windowHandle());
    }
    Form_Activate();
}

void dlgUpdate::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_elastic1) m_elastic1->setGeometry(rect());
}

void dlgUpdate::optFrequency_Click(int index) {
    if (!m_formActivated) return;
    static const char* const codes[] = {"m", "ww", "n"};
    saveOption(QStringLiteral("CheckForUpdateFrequency"), QLatin1String(codes[index]));
}

void dlgUpdate::optCheckAutomatically_Click(int index) {
    if (!m_formActivated) return;
    saveOption(QStringLiteral("CheckForUpdateAuto"), index == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void dlgUpdate::OKButton_Click() {
    try {
        m_checkNow = true;
        accept();
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Unable to connect to Corvane's web site through this program. Exit and try to connect "
                              "with your internet browser."),
               vbOKOnly | vbInformation, QStringLiteral("Check for Update"));
        reject();
    }
}

bool dlgUpdate::CheckNow(bool manual, const QString& mode) {
    if (manual || mode != QLatin1String("TRUE")) {
        showDialogModal(*this);
        return m_checkNow;
    }
    return true;
}

}  // namespace brindle::startup

#include "moc_dlgUpdate.cpp"
