/*
 * Generates an addendum document from the transaction's values, opens it in the user's word
 * processor and records the changes saved there. The constructor fills hidden boxes from the
 * transaction, and OKButton_Click builds the file from them; cmdEditInWp_Click opens the file
 * already recorded. m_document watches the file, and its Updated signal sets
 * m_wordProcessorChanged, which stands until cmdSaveWp_Click records the change, a new addendum is
 * generated or the window closes. The recorded path lives in the hub, so refreshExisting has to
 * run after it changes.
 */
#include "host/texttools/frmOle.h"
#include "platform/controls/BoxKind.h"

#include "host/hub/FormSubs.h"
#include "host/texttools/AddendumFile.h"
#include "platform/controls/WrappingCheck.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "platform/wordproc/ExternalDocument.h"

#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace brindle {
namespace {

// Fifteen twips to the pixel with the remainder dropped: 4860 gives 324, and 1300 gives 86.
int olePixels(int twips) { return twips / 15; }

// The file type of new addenda: the user's last successful choice.
const QString kOleSection = QStringLiteral("Preferences");
const QString kOleKey = QStringLiteral("AddendumExtension");
// The dot belongs to the value, which is compared whole with the types in fileTypes().
const QString kOleDefaultExtension = QStringLiteral(".doc");
const QString kOleCrLf = QStringLiteral("\r\n");
const QString kOleInfoTitle = QStringLiteral("Addendum information . . .");

// left and top count from the parent's corner, so a button inside a group box moves with the box.
// The height is the same for all: 375 twips, or 25 pixels.
QPushButton* oleButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(olePixels(left), olePixels(top), olePixels(width), olePixels(375));
    return button;
}

QRadioButton* oleOption(QWidget* parent, const char* name, const QString& caption, int top, int height) {
    // The long captions wrap onto the lines their option has the height for.
    auto* option = new WrappingOptionButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    // The width is fixed at 440 pixels, so a longer caption needs more height: the .WPD option
    // gets 900 twips, or 60 pixels, where the others get 20.
    option->setGeometry(olePixels(240), olePixels(top), olePixels(6600), olePixels(height));
    return option;
}

}  // namespace

// The order of the steps counts. The hidden boxes must exist before LoadControlsFromCol fills this
// window's controls, and the options must exist before fileTypes() hands out their pointers.
frmOle::frmOle(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub) {
    setObjectName(QStringLiteral("frmOle"));
    setWindowTitle(QStringLiteral("Generate or Edit Addendum"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(olePixels(7440), olePixels(5595));

    // The transaction's shared values, which the template is filled with.
    for (const char* name : {"txtCOMBuyerName", "txtCOMSellerName", "txtCOMLegal", "txtCOMBuyer1", "txtCOMBuyer2",
                             "txtCOMSeller1", "txtCOMSeller2", "Text1"})
        hiddenField(name);

    m_lblExistingName = new QLabel(this);
    m_lblExistingName->setObjectName(QStringLiteral("lblExistingName"));
    m_lblExistingName->setWordWrap(true);
    m_lblExistingName->setGeometry(olePixels(120), olePixels(120), olePixels(7200), olePixels(480));

    auto* generate = new QGroupBox(QStringLiteral("Generate New Addendum"), this);
    generate->setObjectName(QStringLiteral("fraGenerate"));
    generate->setGeometry(olePixels(120), olePixels(660), olePixels(7200), olePixels(3000));
    auto* typeLabel = new QLabel(QStringLiteral("New Addendum File Type:"), generate);
    typeLabel->setObjectName(QStringLiteral("Label1"));
    QFont underlined(QStringLiteral("MS Sans Serif"));
    underlined.setPointSizeF(8.25);
    underlined.setUnderline(true);
    typeLabel->setFont(underlined);
    typeLabel->setGeometry(olePixels(240), olePixels(300), olePixels(6600), olePixels(255));
    m_optDoc = oleOption(generate, "optDoc", QStringLiteral(".DOC: Use for Microsoft Word or Wordpad"), 600, 300);
    m_optWpd = oleOption(generate, "optWpd",
                         QStringLiteral(".WPD: Use for WordPerfect for Windows (If asked to convert from RTF format, "
                                        "choose OK. If WordPerfect does not appear automatically, click WP in your "
                                        "task bar, then click Convert in your task bar.)"),
                         960, 900);
    m_optRtf = oleOption(generate, "optRtf", QStringLiteral(".RTF: Generic word processing format."), 1920, 300);
    auto* okButton = oleButton(generate, "OKButton", QStringLiteral("Generate Now"), 240, 2460, 1800);

    auto* editExisting = new QGroupBox(QStringLiteral("Edit Existing Addendum"), this);
    editExisting->setObjectName(QStringLiteral("fraEditExisting"));
    editExisting->setGeometry(olePixels(120), olePixels(3780), olePixels(7200), olePixels(900));
    m_cmdEditInWp = oleButton(editExisting, "cmdEditInWp", QStringLiteral("Edit in Word Processor"), 240, 360, 3000);
    m_cmdEditInWp->setEnabled(false);
    m_cmdSaveWp =
        oleButton(editExisting, "cmdSaveWp", QStringLiteral("Save Word Processor Changes"), 3840, 360, 3000);
    // Stays off until OLE1_Updated reports a save, as there is nothing to record before that.
    m_cmdSaveWp->setEnabled(false);

    auto* help = oleButton(this, "Command1", QStringLiteral("Help"), 120, 4860, 1300);
    auto* close = oleButton(this, "CancelButton", QStringLiteral("Close"), 6020, 4860, 1300);

    m_document = new ExternalDocument(this);
    m_document->setObjectName(QStringLiteral("OLE1"));

    connect(okButton, &QPushButton::clicked, this, &frmOle::OKButton_Click);
    connect(m_cmdEditInWp, &QPushButton::clicked, this, &frmOle::cmdEditInWp_Click);
    connect(m_cmdSaveWp, &QPushButton::clicked, this, &frmOle::cmdSaveWp_Click);
    connect(m_document, &ExternalDocument::Updated, this, &frmOle::OLE1_Updated);
    // clicked comes only from the user, not from setChecked, so selecting the options below leaves
    // m_extension alone. The lambda keeps a pointer to a string literal, which lives as long as
    // the program.
    for (const auto& [option, type] : fileTypes())
        connect(option, &QRadioButton::clicked, this, [this, type = type] { m_extension = QLatin1String(type); });
    // Help as Help > Contents opens it, failure box included.
    connect(help, &QPushButton::clicked, this, [this] { m_hub.ClickMenuHelpContents(this); });
    // The cancel button: Close and the Esc key.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the hidden fields from the transaction, the type last used.
    m_hub.LoadControlsFromCol(this);
    m_extension = GetSetting(m_hub.MyAppTitle(), kOleSection, kOleKey, kOleDefaultExtension);
    m_wordProcessorChanged = false;
    refreshExisting();
    // Watching starts with the window, so a save from a word processor that already has the file
    // open is noticed without pressing the edit button first.
    if (!m_hub.MyAddendumFile().isEmpty())
        m_document->watch(addendumfile::locate(m_hub.MyAddendumFile(), m_hub.OpenFile()));
    // Another stored type selects no option and is still used.
    for (const auto& [option, type] : fileTypes()) {
        // An exclusive option that is on cannot be turned off alone.
        option->setAutoExclusive(false);
        // The comparison is exact, case included: ".rtf" turns on m_optRtf alone, while ".RTF"
        // would turn on none.
        option->setChecked(m_extension == QLatin1String(type));
        option->setAutoExclusive(true);
    }
}

// The one table that ties each option to its type, used both to connect the options and to select
// one. A further type needs a row here, a larger array size and its option created before the
// first call.
std::array<std::pair<QRadioButton*, const char*>, 3> frmOle::fileTypes() const {
    return {{{m_optDoc, ".doc"}, {m_optWpd, ".wpd"}, {m_optRtf, ".rtf"}}};
}

QPlainTextEdit* frmOle::hiddenField(const char* name) {
    // No length limit, and the line breaks of a legal description kept.
    auto* box = new QPlainTextEdit(this);
    // The name is what fieldText() later finds the box by, so it must match the names used in
    // OKButton_Click.
    box->setObjectName(QString::fromLatin1(name));
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    box->setVisible(false);
    return box;
}

QString frmOle::fieldText(const char* name) const {
    // Searches only the window's direct children, which the hidden boxes are; controls inside the
    // group boxes are not looked at. A name that is not found gives an empty string.
    const auto* box = findChild<QPlainTextEdit*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return box ? box->toPlainText() : QString();
}

// Reads the path afresh from the hub, so label and edit button agree with the record. The save
// button is left alone, since it depends on changes to the document and not on there being one.
void frmOle::refreshExisting() {
    const QString existing = m_hub.MyAddendumFile();
    m_cmdEditInWp->setEnabled(!existing.isEmpty());
    m_lblExistingName->setText(QStringLiteral("Existing Addendum File: ") +
                               (existing.isEmpty() ? QStringLiteral("None") : existing));
}

void frmOle::OKButton_Click() {
    int step = 1;
    try {
        const QString base = m_hub.FilePathNameWithoutExtension(m_hub.OpenFile());
        // Filled by position, so the order here must be the order addendumfile::Values expects:
        // buyer name, seller name, legal description, two buyers, two sellers. The texts are those
        // loaded when the window was built.
        const addendumfile::Values values{fieldText("txtCOMBuyerName"), fieldText("txtCOMSellerName"),
                                          fieldText("txtCOMLegal"),     fieldText("txtCOMBuyer1"),
                                          fieldText("txtCOMBuyer2"),    fieldText("txtCOMSeller1"),
                                          fieldText("txtCOMSeller2")};
        step = 2;
        // False ends the handler quietly: the watched file, the change flag and the remembered
        // type all stay as they were.
        if (!GenerateAddendumFile(m_hub, m_hub.pubActiveForm(), base, m_extension, values)) return;
        step = 3;
        // The flag now speaks of the new document. Changes noted for an earlier one are dropped,
        // and closing the window asks nothing until the new file is saved in the word processor.
        m_wordProcessorChanged = false;
        refreshExisting();
        // The new document as written is the unchanged state.
        m_document->watch(m_hub.MyAddendumFile());
        step = 4;
        try {
            SaveSetting(m_hub.MyAppTitle(), kOleSection, kOleKey, m_extension);
        } catch (const VbError&) {
            // The document is made; only the choice is not remembered.
        }
        step = 5;
        // Where the document went comes first, as a PDF made says where it is.
        const int answer = MsgBox(
            QStringLiteral("The addendum file has been created: ") + m_hub.MyAddendumFile() + kOleCrLf + kOleCrLf +
                QStringLiteral("After clicking OK, the addendum that this program has created for you opens in your "
                               "word processor.") +
                kOleCrLf + kOleCrLf +
                QStringLiteral("Edit it there and save it from your word processor under the same name and in the "
                               "same format. This program notices the save while this window is open, and "
                               "\"Save Word Processor Changes\" then records it with your file. If you save it "
                               "under another name, you will only be able to reach it through your word "
                               "processor.") +
                kOleCrLf + kOleCrLf +
                QStringLiteral("Any changes to parties or legal description made through the data entry screens of "
                               "this program after generating your addendum will not be reflected in the addendum. "
                               "You can make those changes manually through your word processor."),
            vbInformation | vbOKCancel, kOleInfoTitle);
        step = 6;
        // Cancel does not undo anything: the document stays made, recorded and watched, and can be
        // opened later with the edit button.
        if (answer == vbOK) {
            openInWordProcessor(m_hub.MyAddendumFile());
        } else {
            m_cmdSaveWp->setEnabled(false);
        }
    } catch (const VbError& e) {
        const QString tail = e.description() + QStringLiteral(" Error Number: ") + QString::number(e.number()) +
                             QStringLiteral(" Line: ") + QString::number(step);
        // The recorded path chooses the wording: with one, the user is told how to find the file
        // by hand; without one, that nothing has been created.
        if (!m_hub.MyAddendumFile().isEmpty()) {
            m_cmdSaveWp->setEnabled(false);
            MsgBox(QStringLiteral("The program was unable to process your custom addendum. This function depends on "
                                  "your particular system configuration, a word processor installed that can open "
                                  "the addendum file, and the condition of your operating system.") +
                       kOleCrLf + kOleCrLf +
                       QStringLiteral("You can try again. If that does not work click on Help for instructions on how "
                                      "to manually locate the addendum file with your word processor.") +
                       kOleCrLf + kOleCrLf + tail,
                   vbExclamation, QStringLiteral("Error"));
        } else {
            MsgBox(QStringLiteral("The program was unable to process your custom addendum because it has not been "
                                  "created.") +
                       kOleCrLf + QStringLiteral("OKB: ") + tail,
                   vbExclamation, QStringLiteral("Error"));
        }
    }
}

void frmOle::cmdEditInWp_Click() {
    int step = 1;
    try {
        const QString recorded = m_hub.MyAddendumFile();
        // The edit button is off while no file is recorded, but its state dates from the last
        // refreshExisting(); the hub is asked again here.
        if (recorded.isEmpty()) {
            MsgBox(QStringLiteral("No addendum for this file has been generated."), vbExclamation, kOleInfoTitle);
            return;
        }
        step = 2;
        // The located path can differ from the recorded one, which is why it is written back to
        // the hub further down.
        const QString path = addendumfile::locate(recorded, m_hub.OpenFile());
        step = 3;
        // What the Windows program's container saved into the file is no
        // document a word processor opens: the file is left as it is.
        if (m_hub.MyAddendumOleSaved() == QLatin1String("True")) {
            MsgBox(QStringLiteral("This addendum file was saved by the Windows version of this program in a form that "
                                  "cannot be opened here.") +
                       kOleCrLf + kOleCrLf +
                       QStringLiteral("Generate a new addendum, or open the file with a program that reads it."),
                   vbExclamation, kOleInfoTitle);
            // Leaves before the hub's path or the watch is touched.
            return;
        }
        step = 4;
        // Opening comes before recording: if it raises an error, the steps below are skipped and
        // the hub keeps the path it had.
        openInWordProcessor(path);
        step = 5;
        // Kept in the transaction at its next save.
        m_hub.setMyAddendumFile(path);
        // A file already watched is left alone, because starting again would take its present
        // state as the unchanged one and could hide a save not yet recorded.
        if (m_document->path() != path) m_document->watch(path);
        refreshExisting();
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The program was unable to process your custom addendum.") + kOleCrLf + kOleCrLf +
                   QStringLiteral("Click on Generate and try this function again.") + kOleCrLf + kOleCrLf +
                   QStringLiteral("If that does not work, click on Help for instructions on how to manually locate "
                                  "the addendum file with your word processor.") +
                   kOleCrLf + kOleCrLf + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()) + QStringLiteral(" Line ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

// Writes nothing into the document, which the word processor has already saved; it records the
// link to the file with the transaction and then settles the pending change.
void frmOle::cmdSaveWp_Click() {
    try {
        const QString path = editedDocument();
        // A failed save has said why; the changes stay unrecorded.
        if (!addendumfile::recordLink(m_hub, m_hub.pubActiveForm(), path)) return;
        // Reached only once the link is recorded. After a failure the flag and the button stay on,
        // so the user can try again and reject() still asks.
        m_wordProcessorChanged = false;
        m_document->rearm();
        m_cmdSaveWp->setEnabled(false);
        refreshExisting();
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The program was unable to save your update to your custom addendum.") + kOleCrLf +
                   kOleCrLf + QStringLiteral("Click on Generate and try this function again.") + kOleCrLf + kOleCrLf +
                   QStringLiteral("If that does not work, click on Help for instructions on how to manually locate "
                                  "the addendum file with your word processor.") +
                   kOleCrLf + kOleCrLf + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()),
               vbExclamation | vbSystemModal, QStringLiteral("Error"));
    }
}

// The flag and the button are turned on together here and nowhere else in this code: the button
// lets the user record the change, the flag makes reject() ask about it.
void frmOle::OLE1_Updated() {
    m_wordProcessorChanged = true;
    m_cmdSaveWp->setEnabled(true);
}

// The title bar's close button ends here too, since QDialog turns a close into reject().
void frmOle::reject() {
    if (m_wordProcessorChanged) {
        const QString path = editedDocument();
        const int answer = MsgBox(QStringLiteral("Save changes you made in your word processor to: ") + path +
                                      QStringLiteral(" ?"),
                                  vbInformation | vbYesNoCancel, QStringLiteral("Save Changes?"));
        // Cancel keeps the window open and the watch running.
        if (answer == vbCancel) return;
        // No leaves the file on disk as the word processor saved it; only the recording is
        // skipped.
        if (answer == vbYes) cmdSaveWp_Click();
    }
    // Stopped only after the question is settled, because cmdSaveWp_Click still takes the path
    // from m_document and rearms it.
    m_document->stop();
    QDialog::reject();
}

QString frmOle::editedDocument() const {
    // The watched path goes first because it is the file as located on this machine, while the hub
    // may still hold the path as it was recorded. The hub's path serves when nothing is watched.
    return m_document->path().isEmpty() ? m_hub.MyAddendumFile() : m_document->path();
}

// Reports failure by raising an error instead of returning a value, so each caller's catch block
// adds its own advice and step number.
void frmOle::openInWordProcessor(const QString& path) {
    // Tested first so that a missing file, or a folder of that name, is reported as such and not
    // as a word processor that would not start.
    if (!QFileInfo(path).isFile()) raiseVb(vberr::FileNotFound, QStringLiteral("File not found: ") + path);
    if (!ExternalDocument::open(path))
        raiseVb(vberr::CantCreateObject, QStringLiteral("No word processor could be started for ") + path + '.');
}

}  // namespace brindle

#include "moc_frmOle.cpp"
