/*
 * Builds the shared background window, applies its saved settings and finishes spell checks. In
 * program mode the window is created and loaded by program(); in library mode the owner constructs
 * it and runs Form_Load. A check depends on state gathered beforehand: the field, the bad word and
 * its position are set from outside, the checker's events then record the error count, the
 * replacement and the user's choice, and VSSpell_CheckComplete reads all of it, corrects the field
 * and turns spelling as you type on again.
 */
#include "host/background/frmBackgroundForm.h"

#include "host/hub/FormSubs.h"
#include "host/hub/BackgroundForm.h"
#include "platform/controls/VbControls.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/FillScreen.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/spell/VSSpell.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace brindle {

namespace {

// The step is shown after "Line:", so it names a stage of the caller, not a source line. The tag
// is filled in before the description is appended, which keeps a "%1" inside the description
// untouched.
void reportFailure(const char* tag, const VbError& e, int step) {
    ui().msgBox(QStringLiteral("Error [%1]. Please try again. If the problem persists, please reinstall this program. ")
                        .arg(QLatin1String(tag)) +
                    e.description() + QStringLiteral(" Line: ") + QString::number(step) +
                    QStringLiteral(" Error Number: ") + QString::number(e.number()),
                vbExclamation, QStringLiteral("Error"));
}

// The maker's logo, drawn once: the name in a framed box.
QPixmap drawLogo() {
    QPixmap pm(480, 120);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x68), 6));
    // The pen is 6 wide and reaches 3 pixels beyond the rectangle on each side, so the frame spans
    // 1 to 479 across and 1 to 119 down and is not clipped by the 480 by 120 pixmap.
    p.drawRoundedRect(QRectF(4, 4, 472, 112), 16, 16);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Corvane"));
    return pm;
}

// The first occurrence of `word`, in any letter case, replaced.
QString replaceFirst(const QString& text, const QString& word, const QString& with) {
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    // indexOf finds an empty word at position 0, so without the first test the replacement would
    // be put in front of the text.
    if (word.isEmpty() || at < 0) return text;
    return text.left(at) + with + text.mid(at + word.size());
}

// A local static is constructed on first use and so does not depend on the order in which globals
// are initialised. The QPointer turns null if the window is destroyed, and program() then makes a
// new one.
QPointer<frmBackgroundForm>& programForm() {
    static QPointer<frmBackgroundForm> form;
    return form;
}

// The hub reaches the program's window through this loader; installed as
// soon as the library is loaded.
const bool g_loaderInstalled = (backgroundform::setLoader([]() -> QWidget* { return frmBackgroundForm::program(); }),
                                true);

}  // namespace

frmBackgroundForm* frmBackgroundForm::program() {
    QPointer<frmBackgroundForm>& form = programForm();
    if (!form) {
        // The pointer is stored before the load runs, so a call to program() during Form_Load gets
        // this window and does not start a second one.
        form = new frmBackgroundForm(Mode::Program);
        form->Form_Load();
    }
    return form.data();
}

frmBackgroundForm::frmBackgroundForm(Mode mode, QObject* host, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mode(mode), m_host(host) {
    setObjectName(QStringLiteral("frmBackgroundForm"));
    setWindowTitle(QStringLiteral("Loading form . . ."));
    setFont(QFont(QStringLiteral("Arial"), 9));
    screen::keepFrameOnScreen(this);
    setWindowState(Qt::WindowMaximized);

    m_commonDialog = new brindle::CommonDialogObject(this);
    m_commonDialog->setObjectName(QStringLiteral("CommonDialog1"));
    m_prt = new PrintDocument(this);
    m_prt->setObjectName(QStringLiteral("prt"));
    // The program shares one checker with its other users; a library window owns its checker as a
    // child, which is deleted with it.
    m_spell = mode == Mode::Program ? &brindle::VSSpell::background() : new brindle::VSSpell(this);

    m_logo = drawLogo();
    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("imgCorvaneLogoForForms"));
    m_logoLabel->setPixmap(m_logo);
    m_logoLabel->hide();

    m_label1 = new QLabel(QStringLiteral("Form Loading, please wait a few seconds."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->adjustSize();

    connect(m_spell, &brindle::VSSpell::BadWord, this, [this]() { VSSpell_BadWord(); });
    connect(m_spell, &brindle::VSSpell::TextChanged, this, &frmBackgroundForm::VSSpell_TextChanged);
    connect(m_spell, &brindle::VSSpell::DialogAction, this, &frmBackgroundForm::VSSpell_DialogAction);
    connect(m_spell, &brindle::VSSpell::CheckComplete, this, &frmBackgroundForm::VSSpell_CheckComplete);
}

frmBackgroundForm::~frmBackgroundForm() {
    // The program-wide checker outlives its window.
    if (m_mode == Mode::Program) disconnect(m_spell, nullptr, this, nullptr);
}

// These getters are defined here because the header only forward-declares the classes, and the
// conversion to QObject* needs their full definitions.
QObject* frmBackgroundForm::CommonDialog1() const { return m_commonDialog; }
QObject* frmBackgroundForm::prtObject() const { return m_prt; }
QObject* frmBackgroundForm::VSSpellObject() const { return m_spell; }
QObject* frmBackgroundForm::imgCorvaneLogoForForms() const { return m_logoLabel; }
QObject* frmBackgroundForm::Label1() const { return m_label1; }

// The title selects the settings that both loaders read. A library asks its host first and falls
// back to MyFormSubs when the host gives no answer.
QString frmBackgroundForm::appTitle() const {
    if (m_mode == Mode::Library && m_host) {
        const CallResult title = getOptional(m_host.data(), u"MyAppTitle");
        if (title.done()) return title.value.toString();
    }
    return MyFormSubs().MyAppTitle();
}

void frmBackgroundForm::Form_Load() {
    if (m_mode == Mode::Library)
        loadLibrary();
    else
        loadProgram();
}

// A VbError ends the remaining stages: a failure in stage 2 is reported as "Line: 2" and the saved
// printer is not applied.
void frmBackgroundForm::loadProgram() {
    int step = 1;
    try {
        // 1. The label in the field colour, in the middle of the screen.
        QPalette pal = m_label1->palette();
        pal.setColor(QPalette::Window, OleColor::fromLong(MyFormSubs().MyYellow()).toQColor());
        m_label1->setPalette(pal);
        // A label does not paint its palette background by itself; without this the colour would
        // not show.
        m_label1->setAutoFillBackground(true);
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                              : QRect(0, 0, 1024, 768);
        resize(screen.size());
        // Needs the resize above, since it reads the new window size: in a window 1024 wide, a
        // label of 200 goes to x = 412.
        m_label1->move((width() - m_label1->width()) / 2, (height() - m_label1->height()) / 2);

        // 2. The spell checker: suggestions, the user dictionary, the
        // typing-error action.
        step = 2;
        m_spell->setDispatch(42, true);
        m_spell->setDispatch(7, MyFormSubs().ProgDir() + QStringLiteral("/UserDict.txt"));
        m_spell->setDispatch(
            57, vb::CLng(GetSetting(appTitle(), QStringLiteral("Options"), QStringLiteral("TypingErrorAction2"),
                                    QStringLiteral("2"))));

        // 3. The picture-fill printer; one no longer installed is ignored
        // and the default stays.
        step = 3;
        const QString device = GetSetting(appTitle(), QStringLiteral("PrintingPreferences"),
                                          QStringLiteral("DefaultDevicePF"), QString());
        if (!device.isEmpty()) {
            try {
                // The inner catch keeps a missing printer from being reported as a failed load.
                m_prt->setDevice(device);
            } catch (const VbError&) {
            }
        }
    } catch (const VbError& e) {
        reportFailure("FRMBF", e, step);
    }
}

// Unlike loadProgram, this drops a VbError without a message and leaves the current printer in
// place.
void frmBackgroundForm::loadLibrary() {
    // Only the saved printer, and only when it differs from the current one.
    try {
        const QString device = GetSetting(appTitle(), QStringLiteral("PrintingPreferences"),
                                          QStringLiteral("DefaultDevicePF"), QString());
        if (!device.isEmpty() && device.compare(m_prt->Device(), Qt::CaseInsensitive) != 0) m_prt->setDevice(device);
    } catch (const VbError&) {
    }
}

void frmBackgroundForm::VSSpell_BadWord() { ++m_badWordCount; }

// Keeps the latest text only; for a one-word check that is the replacement put into the field at
// completion.
void frmBackgroundForm::VSSpell_TextChanged() { m_vsSpellText = m_spell->Text(); }

// Both flags are rewritten on each action, so the last one counts, and a code other than ChangeAll
// or Change clears both.
void frmBackgroundForm::VSSpell_DialogAction(qint16 code) {
    try {
        m_changeAll = code == spellcode::ChangeAll;
        m_changeOne = code == spellcode::Change;
    } catch (const VbError& e) {
        reportFailure("VSS-DA", e, 1);
    }
}

// Relies on the count, text and flags left by the earlier events. A check without errors only
// shows a message, and a whole-field check with errors shows none.
void frmBackgroundForm::VSSpell_CheckComplete() {
    int step = 1;
    try {
        if (m_badWordCount == 0) {
            if (m_manualOneWordCheck)
                ui().msgBox(QStringLiteral("Spell check is complete: no spelling errors detected. The word checked "
                                           "was: \"") +
                                m_badWord + QStringLiteral("\""),
                            vbInformation, QStringLiteral("Spell Check: ") + m_badWord);
            else
                ui().msgBox(QStringLiteral("Spell check is complete: no spelling errors detected."), vbOKOnly);
        } else if (m_manualOneWordCheck) {
            // A whole-field check corrected the field itself; a one-word
            // check applies the replacement here.
            step = 2;
            if (m_changeAll || m_changeOne) {
                auto* field = qobject_cast<QWidget*>(m_activeControl.data());
                // The field is null when the control has been destroyed since the check began or
                // is not a widget; the error is caught below and reported as step 2.
                if (!field) raiseVb(vberr::ObjectRequired);
                const QString text = getRequired(field, u"Text").toString();
                QString changed;
                if (m_changeAll) {
                    // Whole words only: a longer word holding the bad one stays.
                    changed = replaceWholeWords(text, m_badWord, m_vsSpellText);
                } else {
                    // Text before the word's start is kept, so an earlier copy of the word is not
                    // the one changed: in "teh cat teh" with start 8, "teh cat " stays and the
                    // result is "teh cat the". A start beyond the end is cut to the text length,
                    // which leaves nothing to replace.
                    const int keep = qBound(0, int(m_wordStartPos), int(text.size()));
                    changed = text.left(keep) + replaceFirst(text.mid(keep), m_badWord, m_vsSpellText);
                }
                vbctl::setText(field, changed);
            }
        }
        step = 3;
        // Without the reset, the next check would still see these errors and would not report a
        // clean result.
        m_badWordCount = 0;
    } catch (const VbError& e) {
        reportFailure("VSSC", e, step);
        return;
    }
    // Spelling as you type again on the field; its own failures are its own.
    if (m_mode == Mode::Program) {
        MyFormSubs().TypeAsYouGo(m_activeControl.data());
    } else if (m_host) {
        QObject* field = m_activeControl.data();
        // The call takes the pointer by reference and may change it, so a plain local variable is
        // passed and then written back to the guarded member.
        callByName(m_host.data(), u"TypeAsYouGo", {byRef(field)});
        m_activeControl = field;
    }
}

}  // namespace brindle

#include "moc_frmBackgroundForm.cpp"
