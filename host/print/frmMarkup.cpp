/*
 * Lets the user choose a kind of markup, shows a sample of it, and hands the choice to the form
 * being marked up. Form_Load fills the lists and draws an instruction page in m_vp; each chosen
 * option then goes through optXO_Click to drawSample, which draws over that page, and showPage
 * copies the result into the picture. cmdInsert_Click makes no mark itself: it sets the option,
 * text and size controls of m_form and closes, and the form's next mouse-down does the rest.
 */
#include "host/print/frmMarkup.h"
#include "platform/controls/BoxKind.h"

#include "host/forms/TabbedFormsGeometry.h"
#include "host/hub/FormSubs.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/frmInitials.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PagePicture.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QLayout>
#include <cmath>
#include <functional>

namespace brindle {
namespace {

const QString kMarkupInsertCaption = QStringLiteral("Insert at Next Click on Form");
const QString kMarkupSampleText = QStringLiteral(" your text goes here");

// The order is fixed: the position chosen in cmbMargins is the index into the six-entry tables of
// markupCode. A margin moved here has to move there too.
const char* const kMarkupMargins[] = {"Left Margin",
                                      "Right Margin",
                                      "Top Margin on Left Side",
                                      "Top Margin on Right Side",
                                      "Bottom Margin on Left Side",
                                      "Bottom Margin on Right Side"};

// The instruction page, line by line.
QString markupInstructions() {
    const QStringList lines = {
        QStringLiteral("\tMARKUP OPTIONS"),
        QString(),
        QStringLiteral("With Inkhaven you can add text to a form in virtually any location (in the margins, between "
                       "paragraphs or even between lines of \"pre-printed\" text). You can also add lines that point "
                       "to text that you add."),
        QString(),
        QStringLiteral("There are three basic options:"),
        QStringLiteral("1) Add text only onto a form;"),
        QStringLiteral("2) Add a Line Group onto a form that points to text that you have inserted separately;"),
        QStringLiteral("3) Add a Line Group to Form along with an attached box containing custom text."),
        QString(),
        QStringLiteral("Choose a markup type on the left, and a sample will be displayed here. To add the text or "
                       "lines to the form, click the \"Insert\" button below. After this windows closes, click where "
                       "you want the text or line grouping to begin."),
    };
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

// A handler's failure: its context, the description, number and step.
void markupFailure(const char* context, int step) {
    // Every caller is a catch block, so the exception is still the current one. The step is the
    // value the handler had reached, which narrows down the failing statement.
    const VbFailure f = currentVbFailure();
    MsgBox(QString::fromLatin1(context) + QStringLiteral("\r\n\r\n") + f.description +
               QStringLiteral(" Error Number:  ") + QString::number(f.number) + QStringLiteral(" Line: ") +
               QString::number(step),
           vbCritical, QStringLiteral("Error"));
}

// Override cursors form a stack and one restore removes only the top one, so the loop runs until
// none is left.
void restoreMarkupPointer() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// All options share the name "optXO" and are told apart by the Index property. The lookups in this
// dialog depend on both.
QRadioButton* markupOption(QWidget* parent, int index, const QString& caption, int y) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QStringLiteral("optXO"));
    button->setProperty("Index", index);
    // The set spans several containers: the dialog keeps it one group.
    button->setAutoExclusive(false);
    button->setGeometry(10, y, 450, 22);
    return button;
}

QLabel* markupLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 20) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, h);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Options 8, 12 and 19 have a separate code for each margin, while any other option is its own
// code. For example, option 12 with margin 2 gives 24, option 8 with margin 0 gives 8, and option
// 10 gives 10 whatever the margin. One of the three without a valid margin gives 0, which
// cmdInsert_Click takes as nothing to set.
int frmMarkup::markupCode(int option, int margin) {
    static const int insertWords[] = {8, 7, 20, 21, 22, 23};
    static const int strikeOut[] = {12, 18, 24, 25, 26, 27};
    static const int paragraphs[] = {19, 28, 29, 30, 31, 32};
    const int* byMargin = option == 8 ? insertWords : option == 12 ? strikeOut : option == 19 ? paragraphs : nullptr;
    if (!byMargin) return option;
    return margin >= 0 && margin < 6 ? byMargin[margin] : 0;
}

frmMarkup::frmMarkup(FormSubs& hub, QWidget* parent) : ShowableDialog(parent), m_hub(hub), m_vp(new PrintDocument(this)) {
    setObjectName(QStringLiteral("frmMarkup"));
    setWindowTitle(QStringLiteral("Inkhaven (tm)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_vp->setObjectName(QStringLiteral("Vp"));
    // The menu bar adds its height to the window.
    setFixedSize(950, 622 + 22);

    m_menus = printwindows::addMenuBar(this);
    // The layout is used unchecked just below, so the dialog must have one by this point.
    QLayout* layout = this->layout();
    m_menus->addCommand(nullptr, QStringLiteral("mnuInitials"), QStringLiteral("Initials"));
    connect(m_menus, &MenuModel::Click, this, [this](MenuEntry* item) {
        if (item->Name().compare(QLatin1String("mnuInitials"), Qt::CaseInsensitive) == 0) mnuInitials_Click();
    });
    // Everything but the menu bar sits in this widget, so the fixed coordinates below count from
    // its corner, not from the dialog's.
    auto* body = new QWidget(this);
    layout->addWidget(body);

    markupLabel(body, "lblText", QStringLiteral("Text"), 10, 8, 120);
    m_text = new QLineEdit(body);
    m_text->setObjectName(QStringLiteral("txtInsertText"));
    vbctl::declareBoxKind(m_text, vbctl::BoxKind::Text);
    m_text->setGeometry(10, 28, 300, 24);
    markupLabel(body, "lblFontSize", QStringLiteral("Font size"), 320, 8, 100);
    m_sizes = new QComboBox(body);
    m_sizes->setObjectName(QStringLiteral("cmbInsertTextFontSize"));
    m_sizes->setGeometry(320, 28, 100, 24);

    auto* textOnly = new QGroupBox(body);
    textOnly->setObjectName(QStringLiteral("fraTextOnly"));
    textOnly->setGeometry(10, 60, 470, 100);
    markupOption(textOnly, 10, QStringLiteral("Horizontal Text Only"), 10);
    markupOption(textOnly, 9, QStringLiteral("Vertical Text Only"), 34);
    markupLabel(textOnly, "lblTextOnly",
                QStringLiteral("The Text Only option enters plain text only without a line grouping and without a box"),
                10, 58, 400, 36);

    auto* lines = new QGroupBox(body);
    lines->setObjectName(QStringLiteral("fraLines"));
    lines->setGeometry(10, 166, 470, 200);
    auto* placeAt = markupLabel(lines, "lblPlaceAt", QStringLiteral("Place text at:"), 10, 10, 120);
    QFont underlined = placeAt->font();
    underlined.setUnderline(true);
    placeAt->setFont(underlined);
    m_margins = new QComboBox(lines);
    m_margins->setObjectName(QStringLiteral("cmbMargins"));
    m_margins->setGeometry(130, 8, 270, 24);
    // The numbers are option indexes, not positions; markupCode and drawSample go by them, so the
    // rows can be reordered but not renumbered. The rows start at y 40 and step by 30, and the
    // fifth ends at 182 inside the 200-high frame.
    const std::pair<int, const char*> lineOptions[] = {
        {8, "Insert between words"},
        {19, "Insert between paragraphs"},
        {12, "Strikeout words, draw line to margin (drag mouse to strike out)"},
        {11, "Vertical line (drag mouse to create)"},
        {3, "Horizontal line (drag mouse to create)"},
    };
    int y = 40;
    for (const auto& [index, caption] : lineOptions) {
        markupOption(lines, index, QString::fromLatin1(caption), y);
        y += 30;
    }

    auto* segment = new QGroupBox(body);
    segment->setObjectName(QStringLiteral("fraSegment"));
    segment->setGeometry(10, 372, 470, 130);
    markupLabel(segment, "lblStep1", QStringLiteral("1) Draw line(s) without text, then highlight end point."), 10, 8,
                400);
    markupLabel(segment, "lblStep2", QStringLiteral("2) Choose:"), 10, 32, 400);
    markupOption(segment, 13, QStringLiteral("Add 90\u00BA segment"), 56);
    markupLabel(segment, "lblStep3", QStringLiteral("3) Click \"") + kMarkupInsertCaption + u'"', 10, 84, 400);

    m_insert = new QPushButton(kMarkupInsertCaption, body);
    m_insert->setObjectName(QStringLiteral("cmdInsert"));
    m_insert->setGeometry(10, 512, 250, 32);
    // Stays disabled until optXO_Click has seen a choice.
    m_insert->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the text field
    // would then press one of them.
    m_insert->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), body);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(270, 512, 160, 32);
    cancel->setAutoDefault(false);
    connect(m_insert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The preview on the right half; El1 over it shows its page 1.
    m_preview = new PrintPreview(m_vp, body);
    m_preview->setObjectName(QStringLiteral("VpView"));
    m_preview->setGeometry(490, 8, 450, 600);
    m_el1 = new QLabel(m_preview);
    m_el1->setObjectName(QStringLiteral("El1"));
    m_el1->setGeometry(0, 0, 450, 600);
    // The page image is stretched to the label, which covers the whole preview, so the page is
    // seen entire whatever size it was rendered at.
    m_el1->setScaledContents(true);
    // Clicks go through the picture to the preview, which knows the page.
    m_el1->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_preview, &PrintPreview::pageClicked, this, &frmMarkup::developerClick);

    // Connected in one pass once all the containers are filled; an option created after this loop
    // would get no handler.
    for (QRadioButton* button : body->findChildren<QRadioButton*>(QStringLiteral("optXO"))) {
        const int index = button->property("Index").toInt();
        connect(button, &QRadioButton::toggled, this, [this, index](bool on) { optionToggled(index, on); });
    }
}

frmMarkup::~frmMarkup() = default;

QObject* frmMarkup::printControl() const { return m_vp; }

// Gives null for an index that has no button, so callers have to test the result.
QRadioButton* frmMarkup::option(int index) const {
    for (QRadioButton* button : findChildren<QRadioButton*>(QStringLiteral("optXO")))
        if (button->property("Index").toInt() == index) return button;
    return nullptr;
}

void frmMarkup::Form_Load() {
    int step = 2;
    try {
        callRequired(objectOf(getRequired(m_form, u"pfControls")), u"InitializeCmbFontSize",
                     {static_cast<QObject*>(this)});
        step = 3;
        // Keeps a second load from listing the margins twice.
        m_margins->clear();
        for (const char* margin : kMarkupMargins) m_margins->addItem(QString::fromLatin1(margin));
        m_margins->setCurrentIndex(0);
    } catch (...) {
        markupFailure("Markup Form Load Error", step);
        return;
    }
    // Reached only when the lists were filled. It stands outside the try because drawInstructions
    // reports its own failures.
    drawInstructions();
}

void frmMarkup::drawInstructions() {
    try {
        m_vp->KillDoc();
        m_vp->setMarginLeft(500);
        m_vp->setMarginRight(500);
        m_vp->setMarginBottom(500);
        // The text starts far down the page to leave room for the samples, whose fixed y values in
        // drawSample run from 900 to 4800.
        m_vp->setMarginTop(8100);
        m_vp->setTextAlign(9);
        m_vp->setFontSize(9);
        m_vp->StartDoc();
        m_vp->setText(markupInstructions());
        m_vp->EndDoc();
        showPage();
    } catch (...) {
        markupFailure("Error diplaying sample text", 1);
    }
}

void frmMarkup::showPage() {
    // front() on an empty page list is undefined, so a document without pages leaves the picture
    // as it was.
    if (m_vp->PageCount() < 1) return;
    // The picture is a snapshot, so showPage has to be called again after every change to the
    // document.
    m_el1->setPixmap(QPixmap::fromImage(printdoc::renderPageImage(m_vp->document().pages.front())));
}

void frmMarkup::optionToggled(int index, bool on) {
    // A button that goes off also signals. Passing that on would select the very option the user
    // has just left.
    if (on) optXO_Click(index);
}

// Does the work of an exclusive group, which Qt is told not to do for these buttons. It is reached
// from a button's signal and also directly from mnuInitials_Click, where the option is not yet
// checked.
void frmMarkup::optXO_Click(int Index) {
    try {
        for (QRadioButton* button : findChildren<QRadioButton*>(QStringLiteral("optXO"))) {
            if (button->property("Index").toInt() == Index) continue;
            // Blocks the toggled signal while the state is changed from code.
            const QSignalBlocker quiet(button);
            button->setChecked(false);
        }
        // After a click the button is already checked and this is skipped. After a direct call it
        // checks the button silently, since a signal would run this method a second time.
        if (QRadioButton* chosen = option(Index); chosen && !chosen->isChecked()) {
            const QSignalBlocker quiet(chosen);
            chosen->setChecked(true);
        }
        m_insert->setEnabled(Index != 0);
    } catch (...) {
        markupFailure("OptXO Markup Error", 1);
        return;
    }
    drawSample(Index);
}

void frmMarkup::drawSample(int index) {
    // Option 13 has no sample and leaves the page as it stands. Without a page, as after a failed
    // drawInstructions, there is nothing to draw over.
    if (index == 13 || m_vp->PageCount() < 1) return;
    int step = 1;
    try {
        PrintDocument& vp = *m_vp;
        vp.setPenStyle(index == 9 || index == 10 ? 5 : 0);
        // Only option 10, the horizontal text, is drawn at angle 0.
        vp.setTextAngle(index == 10 ? 0 : 900);
        step = 2;
        // The overlay reopens the finished page 1, so the instructions stay below the sample.
        // EndOverlay has to close it before showPage takes its picture.
        vp.StartOverlay(1);
        vp.setFontSize(8);
        vp.setPenColor(255);
        vp.setTextColor(255);
        vp.setPenWidth(3);
        vp.setIndentLeft(30);
        vp.setBrushStyle(1);
        step = 3;
        // Measured only now because the result depends on the font size set above. The 100 added
        // to each side length is slack around the text. The shorter texts of option 10 use the
        // same box.
        const double boxWidth = vp.TextWidth(kMarkupSampleText) + 100;
        // The sample letters include tall ones and ones that reach below the line, so the height
        // suits any ordinary text.
        const double boxHeight = std::floor(vp.TextHeight(QStringLiteral("HjrqygjM"))) + 100;
        const auto box = [&](const QString& text, double left, double top) {
            vp.TextBox(text, left, top, boxWidth, boxHeight);
        };
        switch (index) {
        case 11: vp.DrawLine(2220, 900, 2220, 1100); break;
        case 3: vp.DrawLine(3500, 3300, 4300, 3300); break;
        case 8:
            box(kMarkupSampleText, 100, 2550);
            // The text is turned, so the box at left 100 takes up boxHeight across the page and
            // the line begins at its far edge. With a boxHeight of 300 it would run from x 400 to
            // 1250, and the next line then drops from there to 2730.
            vp.DrawLine(boxHeight + 100, 2550, 1250, 2550);
            vp.DrawLine(1250, 2550, 1250, 2730);
            break;
        case 9: box(kMarkupSampleText, 100, 3480); break;
        case 10:
            box(kMarkupSampleText, 500, 3350);
            box(QStringLiteral(" More text"), 500, 4800);
            // Placed one box height lower, so it sits directly under the one before.
            box(QStringLiteral(" Yet more text"), 500, 4800 + boxHeight);
            break;
        case 12:
            box(kMarkupSampleText, 100, 2550);
            vp.DrawLine(boxHeight + 100, 2550, 3250, 2550);
            vp.DrawLine(3250, 2550, 3250, 2670);
            // The thick pen makes the strikeout bar, 410 long from x 3250 back to 2840. The thin
            // lines before it must be drawn first.
            vp.setPenWidth(35);
            vp.DrawLine(3250, 2670, 3250 - 410, 2670);
            break;
        case 19:
            box(kMarkupSampleText, 100, 3480);
            vp.DrawLine(boxHeight + 100, 3480, 1250, 3480);
            break;
        default: break;
        }
        step = 4;
        // The settings belong to the document and outlast the overlay. drawInstructions sets no
        // colour, pen or angle of its own, so a later redraw would take over whatever is left
        // here.
        vp.setTextAngle(0);
        vp.setPenColor(0);
        vp.setTextColor(0);
        vp.setIndentLeft(0);
        vp.setPenWidth(3);
        vp.setPenStyle(0);
        vp.EndOverlay();
        showPage();
    } catch (...) {
        markupFailure("Error diplaying markup samples", step);
    }
}

// Each step writes to the other form, and this window is unloaded only at the end. When a step
// fails, the message names it and the window stays open, but what earlier steps wrote to the form
// remains.
void frmMarkup::cmdInsert_Click() {
    int step = 1;
    try {
        // 1.-2. The chosen option.
        int chosen = 0;
        for (QRadioButton* button : findChildren<QRadioButton*>(QStringLiteral("optXO"))) {
            if (button->isChecked()) {
                chosen = button->property("Index").toInt();
                break;
            }
        }
        // This can happen with the button enabled: a click on the checked option unchecks it, as
        // the buttons are not auto-exclusive, and optionToggled ignores that.
        if (chosen == 0) {
            MsgBox(QStringLiteral("Choose an option before clicking 'Insert'"), vbInformation,
                   QStringLiteral("Choose option"));
            return;
        }
        if (!m_form) raiseVb(vberr::ObjectNotSet);
        // The controls are looked up below a widget, so any other kind of object is refused before
        // anything is changed.
        auto* form = qobject_cast<QWidget*>(m_form.data());
        if (!form) raiseVb(vberr::NoSuchMember);
        // 3. The form's option of that code (none without a margin).
        step = 3;
        // Strikeout (12) with "Top Margin on Left Side" (position 2) gives 24, so the form's optXO
        // control of index 24 is set.
        if (const int code = markupCode(chosen, m_margins->currentIndex()))
            vbctl::setValueText(vbctl::findControl(form, QStringLiteral("optXO"), QString::number(code)),
                                QStringLiteral("True"));
        // 4. The cross-hair over every page of the form.
        step = 4;
        QList<QWidget*> pages = tabgeo::controlArray(form, QStringLiteral("El1"));
        // A one-page form has a single container.
        if (pages.isEmpty()) pages << vbctl::findControl(form, QStringLiteral("El1"));
        for (QWidget* page : pages) page->setCursor(Qt::CrossCursor);
        // 5. The form's next mouse-down makes the mark.
        step = 5;
        letRequired(objectOf(getRequired(form, u"pfControls")), u"ELXoMouseDownOption", 9999);
        // 6. The text and, with text, its size.
        step = 6;
        // A text of blanks alone counts as empty. For initials this drops the blanks after the
        // last set but keeps those between sets.
        const QString text = m_text->text().trimmed();
        // Written even when empty, so that no text from an earlier insert is left in the form. The
        // size is then left alone, having nothing to apply to.
        vbctl::setText(vbctl::findControl(form, QStringLiteral("txtInsertText")), text);
        if (!text.isEmpty())
            vbctl::setText(vbctl::findControl(form, QStringLiteral("cmbInsertTextFontSize")), m_sizes->currentText());
        step = 7;
        restoreMarkupPointer();
        vbctl::unloadForm(this);
    } catch (...) {
        markupFailure("Insert Markup Error", step);
    }
}

void frmMarkup::cmdCancel_Click() {
    restoreMarkupPointer();
    vbctl::unloadForm(this);
}

// Sends Escape through the Cancel handler, so the pointer is restored on that way out as well.
void frmMarkup::reject() { cmdCancel_Click(); }

void frmMarkup::mnuInitials_Click() {
    bool ok = false;
    QString initials;
    {
        // The inner block destroys the initials box before the insert goes on to unload this
        // window, which is its parent.
        frmInitials box(this);
        initials = box.Initials(ok);
    }
    if (!ok) return;
    // The option has to be checked first, because cmdInsert_Click reads it back from the buttons.
    // Option 9 has no margin table, so the margin list plays no part. The insert then closes this
    // window, and the user's next step is the click on the form.
    optXO_Click(9);
    m_text->setText(initials);
    cmdInsert_Click();
}

void frmMarkup::developerClick(double x, double y) {
    // The coordinates are shown only when the hub says the program is not running as an exe.
    if (m_hub.IsExe()) return;
    try {
        MsgBox(QStringLiteral("x: ") + QString::number(x) + QStringLiteral(" y: ") + QString::number(y));
    } catch (...) {
        // A developer's aid: nothing to report.
    }
}

}  // namespace brindle

#include "moc_frmMarkup.cpp"
