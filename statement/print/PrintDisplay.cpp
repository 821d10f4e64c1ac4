/*
 * Builds the settlement statement as a print document, compares its printed totals with the
 * recorded ones, and writes the document to the desktop as a PDF. BuildDocument runs the sequence:
 * it resets the document, sets up the page, has the page drawer draw each page, and then runs the
 * cross-check, which reads the Printed... amounts. A step number advances along the way, so that a
 * failure message can say how far the work got. SendPdfToDesktop is the common path for viewing
 * the PDF and for printing without a printer; its callers act on the outcome it returns.
 */
#include "statement/print/PrintDisplay.h"

#include "host/commands/PdfExport.h"
#include "host/hub/HostContract.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/LayoutSwitch.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

#include <QFileInfo>
#include <QStringBuilder>

namespace brindle::ledra {

namespace {

constexpr int kStatementLegal = 5;
constexpr int kStatementLetter = 1;
constexpr int kStatementPortrait = 0;
// The preview fits the whole page.
constexpr int kSetupWholePage = 4;
// The steps of BuildDocument, as its message names them.
enum PrintBuildStep {
    // These numbers reach the user through the failure message: a failure while page 1 is drawn
    // shows 6, and one in the HUD-1 check shows 10. A step inserted in the middle renumbers those
    // after it.
    BuildStepReset = 1,
    BuildStepSetUp,
    BuildStepHud1A,
    BuildStepHud1ACheck,
    BuildStepAttachment,
    BuildStepPage1,
    BuildStepPage2,
    BuildStepPage3,
    BuildStepEnd,
    BuildStepHud1Check,
};

// Gives amounts in a message the host's currency format. It serves as the formatter for printed
// amounts and also makes the text of recorded ones.
QString checkFormatCurrency(Currency amount) {
    QVariant v = amount.toNumberText();
    return host().FormatCurrency(v);
}

const QString kPdfErrorTitle = QStringLiteral("Error creating PDF file.");

}  // namespace

QString printWindowFailureText(const QString& message, const VbFailure& f, int step) {
    return message % f.description % QStringLiteral(" Error Number: ") % QString::number(f.number) %
           QStringLiteral(" Line ") % QString::number(step);
}

// The display is its own page drawer until another one is set. The PDF writer is created as a
// child object, so Qt deletes it with the display; the print document is passed in and is not
// deleted here.
PrintDisplay::PrintDisplay(PrintDocument* vp, QObject* parent)
    : QObject(parent), m_vp(vp), m_drawer(this), m_pdf(new PdfWriter(this)) {
    m_pdf->setObjectName(QStringLiteral("VSPDF"));
    // The document keeps a callback that holds this object, so it must not call it once the
    // display is gone. The null test covers this line alone: BuildDocument uses m_vp without
    // testing it and needs a document.
    if (m_vp) m_vp->setPagesWithoutPrinter([this](const printdoc::DocumentData&) { PdfInsteadOfPrinter(); });
}

PrintDisplay::~PrintDisplay() = default;

// Null goes back to the display itself, so m_drawer can be called without a test.
void PrintDisplay::setPageDrawer(StatementPageDrawer* drawer) { m_drawer = drawer ? drawer : this; }

// ---- The document -----------------------------------------------------------

void PrintDisplay::BuildDocument() {
    // Set just before each stage begins, so that the handler below knows which stage failed and
    // whether the document was already finished.
    int step = BuildStepReset;
    try {
        m_vp->setPaperSize(kStatementLegal);
        m_vp->setOrientation(kStatementPortrait);
        m_vp->KillDoc();
        m_vp->setPaperSize(kStatementLegal);
        m_vp->setOrientation(kStatementPortrait);
        step = BuildStepSetUp;
        SetUpPage();
        if (Module1().Hud1AMode) {
            step = BuildStepHud1A;
            // This branch makes no EndDoc call afterwards, so ending the document is left to the
            // drawer.
            m_drawer->DrawHud1A();
            step = BuildStepHud1ACheck;
            CrossCheckHud1A();
            return;
        }
        step = BuildStepAttachment;
        // Settled before page 1 is drawn, so the answer is the same for the whole build.
        DecideAttachmentPage();
        step = BuildStepPage1;
        m_drawer->DrawForm1();
        step = BuildStepPage2;
        m_drawer->DrawForm2();
        if (HasAttachmentPage) {
            step = BuildStepPage3;
            // The attachment is on letter paper, while pages 1 and 2 are on legal.
            m_vp->setPaperSize(kStatementLetter);
            m_vp->NewPage();
            m_vp->setPaperSize(kStatementLetter);
            m_drawer->DrawForm1500();
        }
        step = BuildStepEnd;
        m_vp->EndDoc();  // after page 3 the document is ended already: this changes nothing
        step = BuildStepHud1Check;
        // Runs after EndDoc, so the drawers have finished and the printed totals are complete. A
        // difference is reported to the user, but the document stays.
        CrossCheckHud1();
    } catch (const StatementBuildStopped&) {
        // The drawer told the user why; nothing of it may be printed.
        m_vp->KillDoc();
    } catch (...) {
        // Taken inside the handler, while the exception is still current, and before KillDoc or
        // the message box can get in the way.
        const VbFailure f = currentVbFailure();
        // A statement cut short must not be printed or converted as if it
        // were whole; a failing check comes after a finished document, which
        // stays.
        if (step != BuildStepHud1ACheck && step != BuildStepHud1Check) m_vp->KillDoc();
        ledra::MsgBox(printWindowFailureText(QStringLiteral("Print Display Error.\r\n\r\n"), f, step), vbExclamation,
                      QStringLiteral("Error"));
    }
}

void PrintDisplay::SetUpPage() {
    modPrint::PrintState& print = modPrint::state();
    m_vp->setFontSize(11.25);
    m_vp->setZoomMode(kSetupWholePage);
    m_vp->setCurrentX(0);
    m_vp->setCurrentY(0);
    MyBold = false;
    // The scales go back to 1 before the calls to ScaleVertical and ScaleToPage below, so the
    // positions do not depend on a scale left from an earlier build.
    print.VerticalScale = 1;
    print.HorizontalScale = 1;
    // Each build comes through here, so the position objects of the last build are replaced. Both
    // pointers must be null or valid at this point, and a pointer to the old objects kept
    // elsewhere is dangling afterwards.
    delete xPos;
    delete yPos;
    xPos = new clsPOS(this);
    yPos = new clsPOS(this);
    yPos->setExpansion(1);
    xPos->setExpansion(1);
    TotalsVerticalSpace = ScaleVertical(400);
    // 720 twips is half an inch. The bottom margin is 0, so the page can be filled down to its
    // edge.
    m_vp->setMarginLeft(720);
    m_vp->setMarginRight(720);
    m_vp->setMarginTop(720);
    m_vp->setMarginBottom(0);
    MyPageWidth = m_vp->PageWidth();
    m_vp->setPaperSize(kStatementLegal);
    m_vp->setOrientation(kStatementPortrait);
    // The width between the margins. A page 12240 twips wide, which is 8.5 inches, leaves 12240 -
    // 720 - 720 = 10800.
    FormWidth = MyPageWidth - m_vp->MarginLeft().toDouble() - m_vp->MarginRight().toDouble();
    ColumnNumberLM = modPrint::ScaleToPage(50);
    CaptionMarginTop = ScaleVertical(20);
    MyBoxMarginTop = ScaleVertical(40);
    CaptionMarginLeft = modPrint::ScaleToPage(50);
    UnderCaptionMargin = ScaleVertical(200);
    DescriptionLM = modPrint::ScaleToPage(100);
    // This and the three pen and text sizes after it, like TextBase, are plain numbers that do not
    // go through the scaling functions, unlike the positions around them.
    MyBoxHeight = 250;
    MyPenWidth = 10;
    TextIndent = 15;
    ThickPenWidth = 30;
    TextBase = 10;
    // Used as a position on the page, not as a distance from the left edge: the payee methods set
    // the cursor straight to it.
    ToPos = modPrint::ScaleToPage(4000);
    CaptionIndent = modPrint::ScaleToPage(400);
    CaptionIndent2 = modPrint::ScaleToPage(450);
    AmountColWidth2 = modPrint::ScaleToPage(1100);
    AmountColWidth = modPrint::ScaleToPage(1250);
}

void PrintDisplay::RefreshPrint() {
    m_vp->KillDoc();
    BuildDocument();
}

void PrintDisplay::DecideAttachmentPage() {
    // An answer of yes is kept, so a rebuild does not look again.
    if (HasAttachmentPage) return;
    const clsHud& totals = HudTotals();
    if (totals.Total1500S() != Currency() || totals.Total1500B() != Currency()) {
        HasAttachmentPage = true;
        return;
    }
    // Amounts paid outside closing are not part of the totals, so both totals can be zero while
    // such an amount still needs its line printed. The first one found settles it.
    for (int line = 1501; line <= 1515; ++line) {
        const QString poc =
            ControlPropertyOnForm(QStringLiteral("frmHud1P2D"), QStringLiteral("ztPOC"), QString::number(line));
        // Compared as an amount, so a text that reads as zero does not bring on the extra page.
        if (MoneyToCurrency(poc) != Currency()) {
            HasAttachmentPage = true;
            return;
        }
    }
}

// ---- Totals check -----------------------------------------------------------

QString collectTotalsDifferences(const TotalsCheckLine* lines, int count,
                                 const std::function<QString(Currency)>& formatCurrency) {
    // Returns an empty text when nothing differs, which showCalculationErrors takes as nothing to
    // report. The currency formatter is a parameter, so the comparison itself does not depend on
    // the host.
    QString collected;
    bool anyDifference = false;
    // A blank line between the lines of the checks that failed; a check
    // that passed adds nothing.
    for (int i = 0; i < count; ++i) {
        const TotalsCheckLine& c = lines[i];
        // The amounts must match exactly; a difference of one cent is reported.
        if (c.printed == c.recorded) continue;
        if (anyDifference) collected += QStringLiteral("\r\n\r\n");
        anyDifference = true;
        // The brackets are split between the pieces: head opens one, middle closes it and opens
        // the next, and the last one is closed here. The result reads "Total Buyer expenses
        // (1,500.00) does not equal recorded expenses (1,490.00)". The recorded text is shown as
        // it was given, without being formatted again.
        collected += QLatin1String(c.head) % formatCurrency(c.printed) % QLatin1String(c.middle) % c.recordedText %
                     QLatin1Char(')');
    }
    return anyDifference ? collected : QString();
}

void PrintDisplay::showCalculationErrors(const QString& collected) {
    if (collected.isEmpty()) return;
    ledra::MsgBox(QStringLiteral("A calculation error has been detected. \r\n\r\n") % collected %
                      QStringLiteral(". Please contact Corvane Technical Support and provide them with these figures "
                                     "and an unmodified copy of the .HUD file that you are working on."),
                  vbCritical | vbOKOnly, QStringLiteral("Calculation Error"));
}

void PrintDisplay::CrossCheckHud1() {
    const clsHud& totals = HudTotals();
    // A recorded text, compared as the amount it reads as.
    const auto check = [](const char* head, Currency printed, const QString& text, const char* middle) {
        // The text itself is kept for the message and its value for the comparison, so the user
        // sees the recorded entry as it stands.
        return TotalsCheckLine{head, printed, text, MoneyToCurrency(text), middle};
    };
    // A recorded amount of the totals object, compared as it is held.
    const auto checkAmount = [](const char* head, Currency printed, Currency recorded, const char* middle) {
        return TotalsCheckLine{head, printed, checkFormatCurrency(recorded), recorded, middle};
    };
    const TotalsCheckLine lines[] = {
        check("Total Buyer expenses (", PrintedL1400BAmount, FieldValue(QStringLiteral("L103")),
              ") does not equal recorded expenses ("),
        check("Total Seller expenses (", PrintedL1400SAmount, FieldValue(QStringLiteral("L502")),
              ") does not equal recorded expenses ("),
        checkAmount("Total additional Buyer disbursements (", PrintedL1520BAmount, totals.Total1500B(),
                    ") does not equal recorded expenses ("),
        checkAmount("Total additional Seller disbursements (", PrintedL1520SAmount, totals.Total1500S(),
                    ") does not equal recorded expenses ("),
        check("Total Gross Due from Buyer (", PrintedL120Amount, totals.L120Text(),
              ") does not equal recorded amount due ("),
        check("Total Gross Due to Seller (", PrintedL420Amount, totals.L420Text(),
              ") does not equal recorded amount due ("),
        check("Total Paid By Buyer (", PrintedL220Amount, totals.L220Text(), ") does not equal recorded amount paid ("),
        check("Total Seller Reductions (", PrintedL520Amount, totals.L520Text(),
              ") does not equal recorded amount due ("),
        check("Calculated due from/to borrower (", PrintedL120Amount - PrintedL220Amount, totals.L303Dollars(),
              ") does not equal recorded net to/from borrower ("),
        check("Calculated due from/to seller (", PrintedL420Amount - PrintedL520Amount, totals.L603Dollars(),
              ") does not equal recorded net proceeds to seller ("),
    };
    // The count must equal the number of entries above. An entry added without raising it would
    // not be checked, and a larger count would read past the array.
    showCalculationErrors(collectTotalsDifferences(lines, 10, checkFormatCurrency));
}

void PrintDisplay::CrossCheckHud1A() {
    const clsHud& totals = HudTotals();
    const QString l103 = FieldValue(QStringLiteral("L103"));
    const QString l1520 = totals.L1520Text();
    const QString dueTo = totals.DueFromToBuyerHud1A(1);
    // The net is worked out again from the printed totals. With 100,000 in L1600, nothing from the
    // buyer, 2,000 of charges and 90,000 of disbursements, it is 100,000 + 0 - 2,000 - 90,000 =
    // 8,000. The borrower's totals are enough, since this form is for transactions without
    // sellers.
    const Currency netProceeds = MoneyToCurrency(FieldValue(QStringLiteral("L1600"))) +
                                 MoneyToCurrency(totals.DueFromToBuyerHud1A(0)) - PrintedL1400BAmount -
                                 PrintedL1520BAmount;
    const TotalsCheckLine lines[] = {
        {"Total expenses (", PrintedL1400BAmount, l103, MoneyToCurrency(l103), ") does not equal recorded expenses ("},
        {"Total additional disbursements (", PrintedL1520BAmount, l1520, MoneyToCurrency(l1520),
         ") does not equal recorded expenses ("},
        {"Calculated net proceeds (", netProceeds, dueTo, MoneyToCurrency(dueTo),
         ") does not equal recorded net proceeds ("},
    };
    showCalculationErrors(collectTotalsDifferences(lines, 3, checkFormatCurrency));
}

// ---- Draft stamp and description kinds -----------------------------------------

void PrintDisplay::PrintDraftStamp(int style) {
    if (!PrintDraftOn) return;
    // The cursor, font size and font name are saved here and put back at the end, so the caller's
    // drawing goes on where it was.
    const QVariant x = m_vp->CurrentX(), y = m_vp->CurrentY();
    m_vp->setPenWidth(50);
    m_vp->setBrushStyle(1);
    m_vp->setFontBold(true);
    const QVariant size = m_vp->FontSize();
    const QString name = m_vp->FontName();
    try {
        m_vp->setFontName(QStringLiteral("Times New Roman"));
        // Set second, so this name wins if the document accepts it. If it is refused, the name set
        // just before stays in use.
        m_vp->setFontName(modPrint::TimesNewRomanName());
    } catch (...) {
        // The stamp prints in whichever of the fonts was taken.
    }
    m_vp->setFontItalic(true);
    if (style == 1) {
        m_vp->setFontSize(24);
        m_vp->setText(QStringLiteral("D R A F T"));
        // The line break ends the line of the large letters, so it is taken
        // at their size: the date goes on the line below them, not across.
        PrintLineBreak();
        m_vp->setFontSize(8);
        m_vp->setCurrentY(m_vp->CurrentY().toDouble() + ScaleVertical(100));
        // Style 1 fixes the date and the other style just reads it. The large stamp must therefore
        // come first in a build, and later stamps then carry the same date even when midnight
        // passes in between.
        DraftPrintedDate = modPrint::Today();
        m_vp->setText(QStringLiteral("Printed on: ") + modPrint::ShortDate(DraftPrintedDate));
    } else {
        m_vp->setCurrentX(modPrint::ScaleToPage(5500));
        m_vp->setFontSize(13);
        // The alignment is saved and restored here because the common ending below does not deal
        // with it.
        const QVariant align = m_vp->TextAlign();
        m_vp->setText(QStringLiteral("D R A F T"));
        m_vp->setFontSize(8);
        m_vp->setText(QStringLiteral("          Printed on: ") + modPrint::ShortDate(DraftPrintedDate));
        m_vp->setTextAlign(align);
    }
    // Bold, italic, pen and brush are set to fixed values, not to what they were before. A caller
    // that was drawing in bold or with another pen has to set it again after the stamp.
    m_vp->setFontBold(false);
    m_vp->setFontSize(size);
    m_vp->setCurrentX(x);
    m_vp->setCurrentY(y);
    m_vp->setFontItalic(false);
    m_vp->setFontName(name);
    m_vp->setPenWidth(0);
    m_vp->setBrushStyle(0);
    m_vp->setBrushColor(0xFFFFFF);
}

QString PrintDisplay::StandardLineDescription(int index) {
    switch (index) {
    case 0: return QStringLiteral("Payoff of first mortgage loan");
    case 1: return QStringLiteral("Appraisal Fee");
    case 2: return QStringLiteral("Credit Report");
    case 3: return QStringLiteral("Lender's Inspection Fee");
    // This description and the next come from methods of their own instead of a fixed text, so
    // what counts as standard for them is decided there.
    case 4: return Line806Description();
    case 5: return Line807Description(false);
    case 6: return QStringLiteral("Abstract or title search");
    case 7: return QStringLiteral("Title examination");
    case 8: return QStringLiteral("Attorney fees");
    case 9: return QStringLiteral("Title insurance binder");
    case 10: return QStringLiteral("Document preparation");
    case 11: return QStringLiteral("Notary fees");
    case 12: return QStringLiteral("Survey");
    case 13: return QStringLiteral("Pest Inspection");
    case 14: return QStringLiteral("Architect./engineer. svcs");
    case 15: return QStringLiteral("Building permit");
    default: return {};
    }
}

int PrintDisplay::DefaultLineDescription(const QString& text, int index) const {
    // An index without a standard text gives 1 and no comparison is made.
    if (index < 0 || index > 15) return 1;
    // 1 means the standard wording and 2 a wording of the user's own. The comparison is exact and
    // minds case: for index 1, "Appraisal Fee" gives 1 but "Appraisal fee" gives 2.
    return text == StandardLineDescription(index) ? 1 : 2;
}

// ---- Draft switch and PDF --------------------------------------------------------

void PrintDisplay::ReadDraftSetting() {
    // Draft printing is on for exactly "True", the text TogglePrintDraft stores. An empty field or
    // any other spelling means off.
    PrintDraftOn = FieldValue(QStringLiteral("PrintDraft")) == QLatin1String("True");
}

void PrintDisplay::TogglePrintDraft() {
    bool written = false;
    const bool on = !PrintDraftOn;
    // Stored first: a setting that could not be stored is not switched.
    SetFieldValue(QStringLiteral("PrintDraft"), on ? QStringLiteral("True") : QStringLiteral("False"), written);
    PrintDraftOn = on;
    // The document is rebuilt just when PrintActivated is set; otherwise the new setting waits for
    // the next build.
    if (PrintActivated) RefreshPrint();
    HostContract& h = host();
    h.MyOptClickEvent(h.pubActiveForm());
}

// Puts the path together from the hub's desktop folder and file name. An empty result means that
// one of them is lacking, and SendPdfToDesktop treats it as nothing to write; a missing hub raises
// an error instead.
QString PrintDisplay::PdfPath() const {
    QObject* hub = Module1().Host.data();
    if (!hub) raiseVb(vberr::ObjectNotSet);
    // Looked up by name at run time, so the spelling must match what the hub offers; the compiler
    // does not check it.
    const QString desktop = callRequired(hub, u"DeskTop").toString();
    if (desktop.isEmpty()) return {};
    const QString name = callRequired(hub, u"PdFileName").toString();
    // A transaction without a name gives ".pdf" alone: no file name.
    if (QFileInfo(name).completeBaseName().isEmpty()) return {};
    return desktop + QLatin1Char('/') + name;
}

PrintDisplay::PdfOutcome PrintDisplay::SendPdfToDesktop() {
    int step = 1;
    try {
        // Stored before anything is written, so m_pdfPath may name a file that was not created.
        // The callers use it just when the outcome is Written.
        m_pdfPath = PdfPath();
        const QString path = m_pdfPath;
        if (path.isEmpty()) {
            // No desktop or no file name: nothing to write to (the lookup
            // told the user).
            PdfNotCreated = true;
            return PdfOutcome::NotCreated;
        }
        step = 2;
        // The question appears just when the file exists. Any answer but OK, such as closing the
        // box, keeps the old file.
        if (QFileInfo::exists(path) &&
            ledra::MsgBox(path + QStringLiteral(" already exists. Do you want to overwrite it?"),
                          vbOKCancel | vbInformation, QStringLiteral("PDF File Exists")) != vbOK) {
            PdfNotCreated = true;
            return PdfOutcome::NotCreated;
        }
        step = 3;
        // Written is returned if this call comes back; an exception from it leads to the message
        // below and to Failed.
        m_pdf->ConvertDocument(QVariant::fromValue<QObject*>(m_vp), path);
        return PdfOutcome::Written;
    } catch (...) {
        ledra::MsgBox(
            printWindowFailureText(QStringLiteral("Unable to create PDF file. If a PDF file with the same name "
                                                  "is open, it must be closed before regenerating it."),
                                   currentVbFailure(), step),
            vbExclamation, kPdfErrorTitle);
        // PdfNotCreated is not set here. ViewPdf can thus tell a failure already reported from a
        // file that was not attempted, and does not show a second box.
        return PdfOutcome::Failed;
    }
}

void PrintDisplay::PdfInsteadOfPrinter() {
    // Just a success is announced. A failure has already shown its own message, and a refusal to
    // overwrite needs none.
    if (SendPdfToDesktop() == PdfOutcome::Written) QuillonMod::SayPdfCreated(m_pdfPath);
}

void PrintDisplay::ViewPdf() {
    int step = 1;
    try {
        // SendPdfToDesktop sets this flag but does not clear it, so without the reset an earlier
        // refusal would be reported again.
        PdfNotCreated = false;
        step = 2;
        const PdfOutcome outcome = SendPdfToDesktop();
        step = 3;
        if (PdfNotCreated) {
            ledra::MsgBox(QStringLiteral("Pdf file cannot be viewed from Brindle since the program was unable to "
                                         "regenerate it."),
                          vbExclamation, QStringLiteral("Unable to Create PDF File"));
            return;
        }
        // A failed write showed its box; an older file must not be opened
        // in its place.
        if (outcome != PdfOutcome::Written) return;
        step = 4;
        // Raised so that the handler below shows the failure, with 4 as the step number.
        if (!ui().openWithDesktop(m_pdfPath)) raiseVb(0, QStringLiteral("The desktop could not open ") + m_pdfPath);
    } catch (...) {
        ledra::MsgBox(printWindowFailureText(QStringLiteral("Unable to view PDF file. Adobe Acrobat Reader Required."),
                                             currentVbFailure(), step),
                      vbExclamation, kPdfErrorTitle);
    }
}

}  // namespace brindle::ledra

#include "moc_PrintDisplay.cpp"
