#pragma once
// One page text being printed: what every markup command works on. The
// interpreter (Interpreter.h) makes one for each page and hands it to the
// command it dispatches; the values in PageState start afresh with every
// page, those that last longer are the host's (MarkupHost.h).
#include <QSet>
#include <QString>
#include <vector>

class QObject;

namespace brindle {
class PrintDocument;
}

namespace brindle::markup {

class MarkupHost;

// The page-local values.
struct PageState {
    // The page text after the underline rewrite. The scan reads it from
    // `scan` on; what lies before has been printed or run.
    QString text;
    qsizetype scan = 0;
    // The command being run: its name (after a "txtVar*"/"chkVar*" prefix
    // was taken off), its argument, the argument's form and field parts, and
    // where its third caret stands in `text`.
    QString command;
    QString argument;
    QString formPart;
    QString fieldPart;
    qsizetype argumentEnd = 0;
    // The control's CurrentX and CurrentY once the text in front of the
    // command was printed, and the sheet they are on.
    double commandX = 0;
    double commandY = 0;
    int commandSheet = 0;
    // The control's PageWidth at the start of the page.
    double pageWidth = 0;
    // The calibration level: subtracted from the line spacing of the page;
    // "LineSpacingReduction" may replace it, the end-of-page check uses it.
    int level = 0;
    // The line spacing after the calibration step.
    double baseLineSpacing = 100;
    // The form of arguments without "..", set by "wi".
    QString defaultForm;
    // 330 twips on a "front" page, 262 on a "back" page, else 0; the
    // control's MarginLeft before every command in the FAR/BAR package.
    double sideOffset = 0;
    // 206 twips on a "front" page, 223 on a "back" page, else 0.
    double lineNumberEdge = 0;
    // How far below the text an underline is drawn.
    double underlineDrop = 10;
    QString baseFontName = QStringLiteral("Arial");
    // The font name a field command keeps while it prints in another font
    // (its size is the run-long RunState::savedFontSize).
    QString savedFontName;
    // FontBold as a field command found it when bold values are on.
    bool savedBold = false;
    // The width "dt" pads numbers to, set by "ds".
    int fieldWidth = 0;
    // The three personal-property lines of the last "pp", and the last line
    // printed by "pp", "tl", "cd" or "cr".
    QString propertyLines[3];
    QString lastLine;
    // What of an entry's line did not fit on its rule, for the entry's next
    // line, and the entry it belongs to ("property", "legal").
    QString lineCarry;
    QString carryEntry;
    // The top of the line a value was last printed on and the baseline of
    // its letters: a rule drawn on that line goes below them.
    double valueLineTop = -1;
    double valueBaseline = 0;
    // A "kb" ran on this page, so "ke" has a block top of this page.
    bool blockBegun = false;
    // The text "cs" prints, set by "cn".
    QString strikeCaption;
    // A second user logo was drawn ("hg"): the firm details move left.
    bool doubleLogo = false;
    // The page's calibration flag: the window's PrinterCalibration at the end.
    bool calibrate = true;
    // The font size "sf" marked; 0 until it runs.
    double fontSizeMark = 0;
    // The Y bookmarks of "yp" and "y2", and the position "StorePos" and
    // "gb" store; 0 until something is stored.
    double firstYMark = 0;
    double secondYMark = 0;
    double storedX = 0;
    double storedY = 0;
    // The width (a measure, as written) and top of the page picture;
    // empty and 0 until set.
    QString pictureWidth;
    int pictureTop = 0;
    // The start number "SetStartLineNumberPF" remembers; 0 until it runs.
    int rememberedStartNumber = 0;
    // The included files whose text the scan is still in, outermost first,
    // each with the end of its text in `text`; and how many files this page
    // included so far.
    struct Inclusion {
        QString name;
        qsizetype end = 0;
    };
    std::vector<Inclusion> includeChain;
    int inclusions = 0;
    // Files (names in folded case) the page found unusable (no plain name,
    // missing, unreadable or empty: not read again on the page), and those
    // it told were left out of an inclusion: each is told once.
    QSet<QString> unusableFiles;
    QSet<QString> refusalsTold;
};

class MarkupPage {
public:
    MarkupPage(MarkupHost& host, PrintDocument& document, QObject* window, const QString& pageName)
        : host(host), document(document), window(window), pageName(pageName) {}

    MarkupHost& host;
    // The print job's control (clsPrint.vsP).
    PrintDocument& document;
    // The print window (or the picture-fill form) that holds the page text.
    QObject* window;
    // The page name without ".txt"; empty: no calibration, no overflow check.
    const QString pageName;
    PageState state;

    // Puts text right after the third caret of the command being run, so
    // that the scan reads it next (the file inclusion does this).
    void insertAfterCommand(const QString& inserted);
};

// Starts a new sheet on purpose and counts it in the job's page count, so
// that the end-of-page check takes only text running over for an overflow.
// Every command that starts a sheet on purpose goes through it.
void startCountedSheet(MarkupPage& page);
// Counts a sheet some other call of the document started on purpose (a new
// column that needed a new sheet).
void countStartedSheet(MarkupPage& page);

}  // namespace brindle::markup
