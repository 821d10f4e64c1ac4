/*
 * Turns a few entry boxes into one legal-description sentence, kept in the disabled txtLegal box,
 * and returns that text to the caller. LegalDescription drives one modal run: Load fills the boxes
 * from the active form through the hub, then a mode switch or an accepted field entry has
 * Lotwright rebuild the sentence. okClicked writes the entries back to the active form and sets
 * m_okPressed, by which LegalDescription tells OK from every other way of closing. The methods
 * that show the error box keep a step number, so that its text tells how far they got.
 */
#include "host/texttools/frmLotwright.h"
#include "platform/controls/BoxKind.h"

#include "host/commands/CommandWindows.h"
#include "host/fields/FieldStates.h"
#include "host/hub/FormSubs.h"
#include "host/texttools/LegalDescription.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace brindle {
namespace {

// Fifteen twips make one pixel, as at 96 dots per inch: the dialog's 9345 by 5295 becomes 623 by
// 353. The division drops the remainder, so 2600 gives 173.
int lotwrightPixels(int twips) { return twips / 15; }

// The entry boxes in the dialog's design order (the order its entries are
// stored in), with their labels, capacities and places in twips.
struct LotwrightBoxRow {
    // The object name is the key to the box: box() finds it by this name, and FieldEvent cuts the
    // same name out of a handler name.
    const char* name;
    const char* label;
    // Goes into the box's Tag property as text; the constructor sets no maximum length on the box
    // itself.
    const char* capacity;
    // top is neither the box's top nor the label's. The label runs from 240 twips above it to 240
    // below, and the box starts where the label ends: for txtPB, with top 2160, the label covers
    // 1920 to 2400 and the box begins at 2400.
    int left, top, width;
};
const LotwrightBoxRow kLotwrightBoxes[] = {
    {"txtBuilding", "OR    Condo Building", "20", 6240, 600, 2880},
    {"txtCounty", "County", "20", 6240, 1320, 2880},
    {"txtLot", "Lot or Unit No.", "20", 120, 600, 2880},
    {"txtBlock", "Block No.", "20", 3180, 600, 2880},
    {"txtSubdivision", "Subdivision or Condominium Name", "50", 120, 1320, 6000},
    {"txtPB", "Plat Book Number or Official Records Book  Number", "10", 120, 2160, 2880},
    {"txtPage", "Page Number", "10", 3180, 2160, 2880},
};

}  // namespace

frmLotwright::frmLotwright(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub) {
    setObjectName(QStringLiteral("frmLotwright"));
    setWindowTitle(QStringLiteral("Lotwright (tm)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(lotwrightPixels(9345), lotwrightPixels(5295));
    const QFont arial(QStringLiteral("Arial"), 8);
    for (const LotwrightBoxRow& row : kLotwrightBoxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(row.name));
        // A lot, a block, a plat book's page may carry letters: free text.
        vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
        box->setProperty("Tag", QString::fromLatin1(row.capacity));
        box->setFont(arial);
        box->setGeometry(lotwrightPixels(row.left), lotwrightPixels(row.top + 240), lotwrightPixels(row.width),
                         lotwrightPixels(285));
        // textChanged also fires when code changes the text, so filling a box in Load reaches the
        // hub just as typing does. A failure is swallowed because an exception must not pass
        // through Qt's signal delivery.
        connect(box, &QLineEdit::textChanged, this, [this] {
            try {
                m_hub.MyChangeEvent(this, true, false);
            } catch (...) {
            }
        });
    }
    m_legal = new QPlainTextEdit(this);
    m_legal->setObjectName(QStringLiteral("txtLegal"));
    vbctl::declareBoxKind(m_legal, vbctl::BoxKind::Text);
    m_legal->setProperty("Tag", QStringLiteral("215"));
    m_legal->setFont(arial);
    // Disabled, so the user cannot type into it; its text changes only through code, such as
    // Lotwright().
    m_legal->setEnabled(false);
    m_legal->setGeometry(lotwrightPixels(120), lotwrightPixels(2760), lotwrightPixels(9000), lotwrightPixels(780));
    auto* frame = new QGroupBox(QStringLiteral("Lotwright  tm"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setToolTip(QStringLiteral(
        "Select legal description type with arrow keys, press TAB to exit legal description choices."));
    frame->setStyleSheet(QStringLiteral("QGroupBox { background-color: #FFE0C0; }"));
    frame->setGeometry(lotwrightPixels(6240), lotwrightPixels(1860), lotwrightPixels(2880), lotwrightPixels(840));
    m_plat = new QRadioButton(QStringLiteral("Use Plat Builder"), frame);
    m_plat->setObjectName(QStringLiteral("optLotwright"));
    m_plat->setGeometry(lotwrightPixels(120), lotwrightPixels(300), lotwrightPixels(2600), lotwrightPixels(240));
    m_condo = new QRadioButton(QStringLiteral("Use Condo Builder"), frame);
    m_condo->setObjectName(QStringLiteral("optCondoBuilder"));
    m_condo->setGeometry(lotwrightPixels(120), lotwrightPixels(560), lotwrightPixels(2600), lotwrightPixels(240));

    for (const LotwrightBoxRow& row : kLotwrightBoxes) {
        // A long caption wraps upwards, over its box.
        auto* label = new QLabel(QString::fromLatin1(row.label), this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setGeometry(lotwrightPixels(row.left), lotwrightPixels(row.top - 240), lotwrightPixels(row.width),
                           lotwrightPixels(480));
    }
    auto* hint = new QLabel(QStringLiteral("(Building 3, Tower II)"), this);
    hint->setGeometry(lotwrightPixels(6240), lotwrightPixels(120), lotwrightPixels(2880), lotwrightPixels(240));
    auto* help = new QLabel(this);
    help->setObjectName(QStringLiteral("Label1"));
    help->setWordWrap(true);
    help->setGeometry(lotwrightPixels(120), lotwrightPixels(3600), lotwrightPixels(6900), lotwrightPixels(1200));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(lotwrightPixels(7300), lotwrightPixels(3720), lotwrightPixels(1800), lotwrightPixels(400));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(lotwrightPixels(7300), lotwrightPixels(4260), lotwrightPixels(1800), lotwrightPixels(400));

    // Plat mode at start: the building box is not used.
    box("txtBuilding")->setEnabled(false);
    // Checked before the toggled signals are connected, so modeClicked does not run while the
    // dialog is being built. That is why the building box is disabled by hand just above.
    m_plat->setChecked(true);
    // A switch of mode makes both buttons emit toggled, one with false and one with true. Acting
    // only on true gives one rebuild for each switch.
    connect(m_plat, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modeClicked();
    });
    connect(m_condo, &QRadioButton::toggled, this, [this](bool on) {
        if (on) modeClicked();
    });
    connect(ok, &QPushButton::clicked, this, &frmLotwright::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives null for a name that is no QLineEdit of this dialog, txtLegal included. Callers with a
// fixed name from the table use the result directly; FieldEvent, whose name comes from outside,
// tests it first.
QLineEdit* frmLotwright::box(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

// Call it only from inside a catch block: currentVbFailure() is given no exception and so relies
// on the one being handled.
void frmLotwright::errorBox(const QString& tag, int step) {
    const VbFailure f = currentVbFailure();
    MsgBox(tag + QStringLiteral(", Line ") + QString::number(step) + kCrLf + kCrLf + f.description +
               QStringLiteral(" Error Number:  ") + QString::number(f.number),
           vbCritical, QStringLiteral("Error"));
}

QVariant frmLotwright::LegalDescription(const QString& mTxtLegal, const QVariant& /*MyCounty*/) {
    int step = 1;
    QVariant result;
    try {
        step = 2;
        Load();
        step = 3;
        // Load() has to run first, because the form's text is compared with what m_legal holds
        // after the fill. Equal text needs no warning; text that differs, even by one blank, is
        // kept in m_priorLegal for okClicked to show. Text of nothing but blanks counts as no
        // entry.
        if (!mTxtLegal.trimmed().isEmpty() && vbctl::valueText(m_legal) != mTxtLegal) {
            m_freeFormWarning = true;
            m_priorLegal = mTxtLegal;
        }
        step = 4;
        commandwindows::showModal(this);
        step = 5;
        // okClicked sets this while the modal call above is running. Without it the result stays
        // an invalid QVariant and nothing is marked as changed.
        if (m_okPressed) {
            result = vbctl::valueText(m_legal);
            FormSubs& hub = m_hub;
            hub.setFileChanged(true);
            // The active form is known only as a QWidget, so its property is set by name. With no
            // active form, only the hub's own changed mark is set.
            if (QWidget* form = hub.pubActiveForm()) letRequired(form, u"Formchanged", true);
        }
        step = 6;
        // Cleared for the next run, so that a later Cancel is not taken for an OK.
        m_okPressed = false;
    } catch (...) {
        errorBox(QStringLiteral("Error LTW Function"), step);
    }
    return result;
}

void frmLotwright::Load() {
    int step = 1;
    try {
        FormSubs& hub = m_hub;
        // Comes before the county step below, which fills the box only if this has left it empty.
        hub.GetControlsFromPubActiveForm(this, hub.pubActiveForm());
        step = 2;
        findChild<QLabel*>(QStringLiteral("Label1"))
            ->setText(QStringLiteral(
                "Use this screen to format a standard legal description for an improved or unimproved platted lot or "
                "condominium unit. When you click the Ok button, the formatted legal description will be entered "
                "into your form. After the legal description is entered in the form, you can modify it or add to "
                "it."));
        step = 3;
        try {
            // A county already in the builder is kept even when the form has another one;
            // okClicked then warns of the difference.
            if (box("txtCounty")->text().isEmpty())
                box("txtCounty")->setText(
                    vbctl::valueText(vbctl::findControl(hub.pubActiveForm(), QStringLiteral("txtCOMCounty"))));
        } catch (...) {
            // A form without a county leaves the builder's empty.
        }
    } catch (...) {
        errorBox(QStringLiteral("Error Loading LTW"), step);
    }
}

void frmLotwright::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well as on gaining it; isActiveWindow()
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_formActivated = true;
}

// Exactly one of txtBlock and txtBuilding is open at a time: plat mode opens the block and greys
// the building, condo mode the reverse. The closed box keeps its text, which Lotwright does not
// read, so switching back brings the old entry into the sentence again.
void frmLotwright::modeClicked() {
    try {
        FormSubs& hub = m_hub;
        const bool plat = m_plat->isChecked();
        QLineEdit* unused = box(plat ? "txtBuilding" : "txtBlock");
        QLineEdit* used = box(plat ? "txtBlock" : "txtBuilding");
        fieldstate::set(unused, QStringLiteral("Enabled"), false);
        fieldstate::set(unused, QStringLiteral("BackColor"), hub.MyGrey());
        fieldstate::set(used, QStringLiteral("Enabled"), true);
        fieldstate::set(used, QStringLiteral("BackColor"), hub.MyWhite());
        Lotwright(this);
    } catch (...) {
        errorBox(QStringLiteral("Error OLW"), 1);
    }
}

void frmLotwright::Lotwright(QWidget* MyForm) {
    try {
        // Boxes are looked up by name on MyForm, which may be another window with boxes of the
        // same names; the mode still comes from this dialog's own buttons.
        auto text = [MyForm](const char* name) {
            return vbctl::valueText(vbctl::findControl(MyForm, QString::fromLatin1(name)));
        };
        const bool plat = m_plat->isChecked();
        legaltext::LegalEntries e;
        e.lot = text("txtLot");
        // One field serves both modes: the block in plat mode, the building in condo mode.
        e.blockOrUnit = text(plat ? "txtBlock" : "txtBuilding");
        e.subdivision = text("txtSubdivision");
        e.book = text("txtPB");
        e.page = text("txtPage");
        e.county = text("txtCounty");
        const std::optional<QString> sentence = plat ? legaltext::platSentence(e) : legaltext::condoSentence(e);
        // When no sentence comes back, txtLegal keeps the text it had.
        if (sentence) vbctl::setValueText(vbctl::findControl(MyForm, QStringLiteral("txtLegal")), *sentence);
    } catch (...) {
        errorBox(QStringLiteral("Error LW"), 1);
    }
}

void frmLotwright::okClicked() {
    int step = 1;
    try {
        FormSubs& hub = m_hub;
        const QString built = vbctl::valueText(m_legal);
        const QString warning = QStringLiteral("You previously entered the following free-form legal description: ") +
                                kCrLf + kCrLf + m_priorLegal + kCrLf + kCrLf +
                                QStringLiteral("Choose Yes to replace your prior free-form entry with: ") + kCrLf +
                                kCrLf + built;
        step = 2;
        // Any answer but Yes leaves the dialog open with nothing saved, since all changes to the
        // form and the flags come after this point.
        if (m_freeFormWarning &&
            MsgBox(warning, vbInformation | vbYesNo, QStringLiteral("Free-form entry modification warning")) != vbYes)
            return;
        step = 3;
        m_okPressed = true;
        m_formActivated = false;
        step = 4;
        QWidget* form = hub.pubActiveForm();
        hub.SaveControlsToPubActiveForm(this, form);
        step = 5;
        try {
            QWidget* county = vbctl::findControl(form, QStringLiteral("txtCOMCounty"));
            const QString mine = box("txtCounty")->text();
            const QString theirs = vbctl::valueText(county);
            // An empty county on the form takes the builder's. If both are filled and
            // countiesDiffer() finds them different, the user is only told and neither is changed.
            if (theirs.isEmpty())
                vbctl::setValueText(county, mine);
            else if (legaltext::countiesDiffer(mine, theirs))
                MsgBox(QStringLiteral("The county in the legal description is different from the county already "
                                      "entered on the form. You may need to correct one or the other."),
                       vbExclamation, QStringLiteral("Warning"));
        } catch (...) {
            // The county is only a courtesy: the dialog still closes.
        }
        step = 6;
        accept();
    } catch (...) {
        errorBox(QStringLiteral("Error Loading LTW"), step);
    }
}

bool frmLotwright::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    // "txtLot_Validate" splits at the last underscore into the box "txtLot" and the event
    // "validate". A name without an underscore, a non-empty index, an unknown box or an event not
    // listed below returns false, so the caller can tell that nothing was handled.
    const qsizetype cut = Handler.lastIndexOf(QLatin1Char('_'));
    if (cut < 0 || (Index.isValid() && !Index.toString().isEmpty())) return false;
    QLineEdit* field = box(Handler.left(cut).toLatin1().constData());
    if (!field) return false;
    const QString event = Handler.mid(cut + 1).toLower();
    FormSubs& hub = m_hub;
    const QString category = QStringLiteral("text");
    if (event == u"validate" && !Args.isEmpty()) {
        // Args[0] carries the value in and out: the hub works on a local copy, which is then
        // written back for the caller.
        bool cancel = Args[0].toBool();
        hub.MyValidate(field, cancel, category);
        Args[0] = cancel;
        // The sentence is rebuilt when an entry is accepted, not at each keystroke, so a refused
        // entry never reaches it.
        if (!cancel) Lotwright(this);
        return true;
    }
    if (event == u"gotfocus") {
        hub.MyGotFocus(field, category);
        try {
            if (field->objectName() == u"txtBlock") field->setToolTip(QStringLiteral("Enter block number"));
            if (field->objectName() == u"txtBuilding")
                field->setToolTip(QStringLiteral("Enter phrase like 'Building 3' or 'Tower II'"));
        } catch (...) {
        }
        return true;
    }
    if (event == u"lostfocus") {
        hub.MyLostFocus(category);
        return true;
    }
    if (event == u"keydown" && !Args.isEmpty()) {
        qint16 keyCode = qint16(Args[0].toInt());
        qint16 shift = 0;
        hub.MyKeyDown(field, keyCode, shift, false);
        Args[0] = int(keyCode);
        return true;
    }
    if (event == u"keypress" && !Args.isEmpty()) {
        qint16 keyAscii = qint16(Args[0].toInt());
        QString cat = category;
        bool multi = false;
        hub.MyKeypress(field, keyAscii, cat, multi);
        // Only the key goes back to the caller; whatever the hub does to cat and multi ends here.
        Args[0] = int(keyAscii);
        return true;
    }
    return false;
}

}  // namespace brindle

#include "moc_frmLotwright.cpp"
