#pragma once
// PrintDisplay: everything the statement's print window does but being a
// window. It builds the statement document on a print document (`Vp`): the
// page setup and its layout variables, the page drawers (HUD-1 pages 1 and
// 2, the attachment page of section 1500, or the HUD-1A) through one
// interface, and at the end the check of the printed totals against the
// recorded ones. It holds the drawing primitives the drawers print with
// (fonts, values, decimal-aligned amounts, fitted texts, check boxes, table
// rules, the draft stamp), the PDF commands and the draft switch.
//
// Fields are read through the statement's field access only
// (statement/fields/FieldAccess.h); positions are twips on `Vp`. The print
// state shared with the rest of the library (scales, FormLeft, FormMiddle)
// is modPrint's.
//
// The primitives report nothing themselves: a failure passes to the page
// drawer and from there to BuildDocument, which shows "Print Display
// Error." with its step and leaves no printable partial statement.
#include "platform/core/Currency.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace brindle {
class PdfWriter;
class PrintDocument;
struct VbFailure;
}  // namespace brindle

namespace brindle::ledra {

class clsPOS;

// The page drawers of the statement. PrintDisplay draws its pages itself;
// tests give drawers of their own (setPageDrawer).
class StatementPageDrawer {
public:
    virtual ~StatementPageDrawer() = default;
    // HUD-1 page 1: starts the document on legal paper, ends with a new page.
    virtual void DrawForm1() = 0;
    // HUD-1 page 2 (section L); leaves its page open.
    virtual void DrawForm2() = 0;
    // Page 3, the attachment of lines 1501-1520; ends the document.
    virtual void DrawForm1500() = 0;
    // The whole HUD-1A, starting and ending the document itself.
    virtual void DrawHud1A() = 0;
};

// Thrown by a drawer that has told the user why the statement cannot be
// drawn: the build discards the document and shows nothing more.
struct StatementBuildStopped {};

class PrintDisplay : public QObject, public StatementPageDrawer {
    Q_OBJECT

public:
    // Draws on `vp`, which stays the caller's.
    explicit PrintDisplay(PrintDocument* vp, QObject* parent = nullptr);
    ~PrintDisplay() override;

    PrintDocument* Vp() const { return m_vp; }
    // The drawers BuildDocument calls; nullptr: this object's own pages.
    void setPageDrawer(StatementPageDrawer* drawer);

    // ---- The document ---------------------------------------------------
    // Builds the whole document: previous document discarded, page setup,
    // the pages, the end, the totals check. Reports its own failure ("Print
    // Display Error."); a failure before the document was ended discards
    // what was drawn, so nothing partial can be printed or converted. A
    // drawer that stops with StatementBuildStopped has shown its own box:
    // the document is discarded and nothing more is shown.
    void BuildDocument();
    // The page setup: print document settings and layout variables.
    void SetUpPage();
    // The document discarded and built again (Refresh Print).
    void RefreshPrint();
    // Whether section 1500 needs page 3: its totals or any POC of
    // 1501-1515. Once True it stays True for this object.
    void DecideAttachmentPage();

    // ---- Totals check -----------------------------------------------------
    // Compare the printed totals with the recorded ones and show every
    // difference in one "Calculation Error" box. Failures reach the caller.
    void CrossCheckHud1();
    void CrossCheckHud1A();

    // ---- Draft stamp and description kinds -------------------------------
    // While PrintDraftOn: style 1 prints "D R A F T" and today's date at the
    // current position; any other style the caption stamp at x 5500 with the
    // date of the last heading stamp. Leaves the pen 0 and a solid white
    // brush, bold and italic off, font and position as they were.
    void PrintDraftStamp(int style);
    // 1 when the text is the standard description of that index (exact
    // case) or the index is outside 0-15; else 2.
    int DefaultLineDescription(const QString& text, int index) const;
    // The standard descriptions by index, for the current layout; "" outside 0-15.
    static QString StandardLineDescription(int index);

    // ---- Draft switch and PDF -----------------------------------------------
    // PrintDraftOn from the field "PrintDraft": only the exact "True".
    void ReadDraftSetting();
    // Switches the stamp, stores "True"/"False" in "PrintDraft", rebuilds
    // once the document exists, and tells the host the active form changed.
    void TogglePrintDraft();
    // The path the PDF goes to: the host's desktop, "/", its PdFileName.
    // "" without a desktop (its lookup showed its own message) or without a
    // file name (an empty name, or ".pdf" alone).
    QString PdfPath() const;
    enum class PdfOutcome { Written, NotCreated, Failed };
    // Writes the document held now to the desktop PDF, asking before it
    // replaces a file. NotCreated (PdfNotCreated True): refused or no path;
    // Failed: the "Unable to create PDF file." box was shown.
    PdfOutcome SendPdfToDesktop();
    // Writes the PDF again, then opens it with the desktop.
    void ViewPdf();
    // Print where no printer is installed: the pages go into the desktop
    // PDF Send PDF to Desktop writes, and the box says where.
    void PdfInsteadOfPrinter();

    // ---- Value printing ---------------------------------------------------
    void SetCaptionFontName();
    void SetCaptionFontSize();
    void GoToLeftMargin();
    void PrintLineBreak();
    // IndentLeft = indent (twips or a measure such as "3 in"), then
    // CurrentX = MarginLeft + IndentLeft.
    void IndentTo(const QVariant& indent);
    double ScaleVertical(double distance) const;
    void BoldOn();
    void BoldRestore();
    // A 180-twip box at (x, y), " X" inside when the state is True: "True"
    // in any letter case, True, or a non-zero number; anything else (empty,
    // null, other text) is an empty box. The pen comes back.
    void DrawCheckBox(double x, double y, const QVariant& state);
    // Prints a data value in the value font (Times New Roman at 9 points,
    // or the size given when above 4; Arial when neither Times name is
    // taken): alignment 1 ends the text at CurrentX, 2 starts it there (0 or
    // less becomes 2, written back to a variable), anything else prints
    // nothing. The caller's font comes back.
    void PrintValue(const QString& text, int& alignment, const QVariant& size = QVariant());
    void PrintValue(const QString& text, const int& alignment, const QVariant& size = QVariant());
    // Prints the amount so that its decimal point (or its end when it has
    // none) stands at CurrentX: shifted by the width of the part before the
    // point in the font in force, printed in the value font.
    void PrintAmountAtDecimal(const QString& amount);
    // The size that fits the text into the width (twips) in the value font:
    // empty when the print size fits, else print size - 1 or - 2; when even
    // that is too wide, the text becomes its longest beginning of at least
    // 10 characters that fits (no ellipsis). Leaves the font name Arial.
    QVariant FitTextToWidth(QString& text, double width);
    // Kind 1: the text as a caption in the current font; else a value,
    // fitted into 1.2 inches (shortening the caller's text) in a HUD-1A.
    void PrintDescription(int kind, QString& text);
    void PrintDescription(int kind, const QString& text);
    // The trimmed text of a statement field, "" when it is only "." and "0"
    // characters; "" when it cannot be read.
    QString FieldText(const QString& fieldName) const;
    // "" for a text made only of "." and "0" characters ("" included).
    static QString BlankIfZero(const QString& text);

    // ---- Table rules --------------------------------------------------------
    // x of the form's left edge, middle and right edge.
    double LeftEdge() const;
    double MiddleX() const;
    double RightEdge() const;
    // LeftEdge + 7200: the HUD-1A column divider.
    double DividerX() const;
    // DividerX - width (AmountColWidth2 when none is given).
    double ColumnLeftOfDivider(std::optional<double> width = std::nullopt) const;
    // The row cursor's y.
    double RowY() const;
    void DrawHorizontalRule();
    void DrawVerticalColumn(double width);
    void DrawVerticalColumn2(double width);
    void DrawVerticalColumn1A(std::optional<double> width = std::nullopt);
    void DrawVerticalColumn1aM();
    void DrawVerticalDivider1A();

    // ---- Page drawers -------------------------------------------------------
    void DrawForm1() override;
    void DrawForm2() override;
    void DrawForm1500() override;
    void DrawHud1A() override;

    // ---- HUD-1 rows and their annotations ------------------------------------
    // Each row entry moves the row cursor down one row, draws the row's top
    // rule (none for style 3; style 2 thick and bold, style 3 bold; 0 or less
    // becomes 1, written back) and prints its texts on the row's text line.
    // An amount is added into the total given (as money) before it prints.
    // Descriptions print as captions with kind 1, else as values.
    // Page 1: the borrower's and the seller's line side by side, amounts on
    // their decimal tabs; in style 2 the seller's description and amount
    // take the bold state BoldOn saved.
    void PrintSummaryLine(const QString& buyerLabel, QString buyerDescription, int buyerKind,
                          const QString& sellerLabel, QString sellerDescription, int sellerKind, QString buyerAmount,
                          QString sellerAmount, int& style, Currency* buyerTotal = nullptr,
                          Currency* sellerTotal = nullptr);
    // A settlement charge: amounts right-aligned in the two columns. In a
    // HUD-1A the rule stops at the divider unless `fullWidth`, and the
    // seller's amount is neither printed nor added.
    void PrintChargeLine(const QString& label, QString description, int kind, const QString& buyerAmount,
                         const QString& sellerAmount, int& style, bool fullWidth, Currency* buyerTotal = nullptr,
                         Currency* sellerTotal = nullptr);
    // A HUD-1A disbursement: two rows high, the cursor left on the second.
    void PrintDisbursementLine(const QString& label, QString description, int kind, const QString& amount,
                               int& style, Currency* total = nullptr);
    // One HUD-1A line of section M (1501-1515): the disbursement entry (its
    // amount added into the total), "to" and the payee on its second row,
    // and, when the line's POC is not zero, a third row with "poc", "$", the
    // POC and the payer's first letter. `vp` is where the payee row's y goes.
    void PrintDisbursementToOthers(const QString& lineNumber, PrintDocument* vp, Currency* total = nullptr);
    // A column-heading row whose rule stops at the amount columns (Thick:
    // across the form, always thick); style 4 prints the column texts as
    // headings inside the columns, other styles as amounts.
    void PrintHeadingLine(const QString& label, const QString& description, int kind, const QString& buyerText,
                          const QString& sellerText, int& style);
    void PrintHeadingLineThick(const QString& label, const QString& description, int kind,
                               const QString& buyerText, const QString& sellerText, int& style);
    // The proration periods of a page-1 row: each from-date, and "to   " with
    // the to-date when there is one.
    void ProrateTo(const QString& buyerFrom, const QString& buyerTo, const QString& sellerFrom,
                   const QString& sellerTo);
    // "to" at ToPos and the payee at PayeePos. A payee beginning with "."
    // prints without it whatever the amounts; another is left out when the
    // amount and the POC (when either is given) are both blank or zero.
    void PrintPayeeTo(const QString& payee, const QVariant& amount = QVariant(), const QVariant& poc = QVariant());
    // The payee alone at PayeePos, by the same rule; a HUD-1A fits it into
    // 2.25 inches, or 1.45 with a POC.
    void PrintPayee(const QString& payee, const QString& amount, const QString& poc);
    // "to" and the payee of a page-2 or section-1500 line, read from the
    // line's screen (LineForm).
    void PrintLinePayee(const QString& lineNumber);
    // The screen that holds a line's boxes: frmHud1P2 below 900, frmHud1P2C
    // to 1099, frmHud1P2B to 1499, frmHud1P2D from 1500.
    static QString LineForm(int line);
    // "poc $" and the amount left of the borrower's column; nothing for a
    // blank or zero amount. The HUD-1A form: "poc", "$" and the amount left
    // of the right table's or the left table's amount column.
    void PrintPocAmount(const QString& amount);
    void PrintPocAmount1A(const QString& amount, bool rightTable);
    // Where the HUD-1A's "poc" of that table begins.
    double PocTextX1A(bool rightTable) const;
    // The reserve rows 1001-1008 with their months and monthly amounts
    // (1006-1008 only when they hold either), amounts into the totals;
    // `columnFromFirstLine`: AmountColStart at line 1001's row.
    void PrintReserveRows(bool columnFromFirstLine, Currency* buyerTotal, Currency* sellerTotal = nullptr);
    // An "(Includes above line numbers:" row with the field's numbers and
    // the closing ")" at `closeX`.
    void PrintItemNumbersRow(const char* numbersField, double closeX);
    // Lines 1109 and 1110: the coverages, "$ " at ToPos and the amount on
    // its decimal point 800 twips right of PayeePos; nothing is added.
    void PrintCoverageRows();
    // Line 901's interest period (its two dates from the screen), "@ $" and
    // the daily interest, on the row's text line.
    void PrintInterestPeriod();
    // The months (ending at NumberOfMonthsPos), "months @  $  ", the monthly
    // amount and "per month"; nothing when skipping and both are blank.
    void PrintReserveMonths(QString months, QString amount, bool skipWhenEmpty);
    // The payee columns of the charges pages: ToPos after the caption
    // font's width of line 806's standard text and three blanks from the
    // description indent, PayeePos 240 further.
    void SetPayeeColumns();
    // The footer line of a HUD-1 page: the credit in 7 points, `blanks`
    // blanks, "Page <page> of " and 3 or 2 (HasAttachmentPage) in 8 points,
    // and the form's edition flush right on the same line.
    void PrintHudFooter(int page, int blanks);
    // Set by page 1 (box heights, the top of sections J and K) and page 2
    // (the signature block).
    double NewBoxHeight = 0, HorizLineJ = 0, ColumnDividerYStart = 0, TempYPos = 0, TempXPos = 0;

    // ---- Window state -------------------------------------------------------
    bool PrintDraftOn = false;
    bool PrintActivated = false;
    bool PdfNotCreated = false;
    bool HasAttachmentPage = false;
    // The totals of the amounts as the drawers printed them.
    Currency PrintedL120Amount, PrintedL220Amount, PrintedL420Amount, PrintedL520Amount;
    Currency PrintedL1400BAmount, PrintedL1400SAmount, PrintedL1520BAmount, PrintedL1520SAmount;
    // The date the heading stamp printed, reused by the caption stamps.
    QDate DraftPrintedDate;

    // ---- Layout variables (SetUpPage; the drawers set the rest) ------------
    bool MyBold = false;
    double MyPageWidth = 0, FormWidth = 0;
    double TotalsVerticalSpace = 0;
    double ColumnNumberLM = 0, CaptionMarginTop = 0, MyBoxMarginTop = 0, CaptionMarginLeft = 0;
    double UnderCaptionMargin = 0, DescriptionLM = 0;
    double MyBoxHeight = 0, MyPenWidth = 0, TextIndent = 0, ThickPenWidth = 0, TextBase = 0;
    double ToPos = 0, CaptionIndent = 0, CaptionIndent2 = 0, AmountColWidth2 = 0, AmountColWidth = 0;
    // Cursors made by each page setup (owned by this object).
    clsPOS* xPos = nullptr;
    clsPOS* yPos = nullptr;
    // Set by the page drawers.
    double yStart = 0;
    double AmountColStart = 0;
    double PageOneBuyerColDecTab = 0, PageOneSellerColDecTab = 0;
    double DateFromPos = 0, DateToPos = 0;
    double PayeePos = 0, NumberOfMonthsPos = 0, MonthsPos = 0, PerMonthsPos = 0;
    double DividerTopPos = 0;

private:
    // The value font: Arial, then Times New Roman and the printer's name of
    // it, refusals ignored.
    void setValueFont();
    void drawLine(double x1, double y1, double x2, double y2);
    void showCalculationErrors(const QString& collected);

    PrintDocument* m_vp;
    StatementPageDrawer* m_drawer;
    PdfWriter* m_pdf;
    QString m_pdfPath;  // of the last PDF command
};

// The text of the print window's failure boxes: the message, the
// failure's description, " Error Number: ", its number, " Line " and the step.
QString printWindowFailureText(const QString& message, const VbFailure& failure, int step);

// One line of the totals check: the printed total P against the recorded
// value R (its text as shown). Equal means equal at four decimals.
struct TotalsCheckLine {
    const char* head;
    Currency printed;
    QString recordedText;
    Currency recorded;
    const char* middle;
};

// The collected differences: the lines of the checks that failed, in check
// order, CR LF CR LF between two of them; "" when all are equal. `formatCurrency` shows the printed totals.
QString collectTotalsDifferences(const TotalsCheckLine* lines, int count,
                                 const std::function<QString(Currency)>& formatCurrency);

}  // namespace brindle::ledra
