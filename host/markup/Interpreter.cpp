#include "host/markup/Interpreter.h"

#include "host/markup/Calibration.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/NewLine.h"
#include "host/markup/Rewrite.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <limits>
#include <memory>

namespace brindle::markup {
namespace {

const QString kFarBarFarWindow = QStringLiteral("frmPrintFarBarFar");

// Step numbers of the [GTP] message.
namespace gtp {
constexpr int FileObject = 1, VersionCheck = 2, CalibrationFlag = 3, CountPage = 4, PageName = 5, Level = 6,
              PageValues = 7, LineRecords = 8, UnderlineDrop = 9, PagePlace = 10, PageText = 11, FirstCaret = 12,
              PageTopOffset = 13, ApplyLevel = 14;
constexpr int PrintFront = 21, CommandPosition = 22, CutName = 23, CutArgument = 24, SplitArgument = 25,
              SideOffset = 26, VariantArray = 27, Dispatch = 28, NextCommand = 29, EndCheck = 30;
}  // namespace gtp

void countPage(MarkupHost& host) {
    if (host.numberOfPages() == std::numeric_limits<int>::max()) raiseVb(vberr::Overflow);
    host.setNumberOfPages(host.numberOfPages() + 1);
}

PrintDocument& jobDocument(MarkupHost& host) {
    QObject* control = host.printControl();
    if (!control) raiseVb(vberr::ObjectNotSet);
    auto* doc = qobject_cast<PrintDocument*>(control);
    if (!doc) raiseVb(vberr::NoSuchMember, QStringLiteral("The print job's control is no print document"));
    return *doc;
}

QString windowName(QObject* window) { return window ? window->objectName() : QString(); }

// "PageTopOffset" of "Preferences": 1 to 4 empty lines at the top of the
// page. A value that is no 16-bit whole number counts as missing ("1").
int pageTopLines(MarkupHost& host) {
    int lines = 1;
    try {
        lines = vb::CInt(host.getSetting(QStringLiteral("Preferences"), QStringLiteral("PageTopOffset"),
                                         QStringLiteral("1")));
    } catch (const VbError&) {
        lines = 1;
    }
    return lines >= 1 && lines <= 4 ? lines : 0;
}

void applyLevel(PrintDocument& doc, PageState& state) {
    bool numeric = false;
    const double spacing = doc.LineSpacing().toDouble(&numeric);
    // A pitch ("264twip") takes no percentage off.
    if (!numeric) raiseVb(vberr::TypeMismatch);
    doc.setLineSpacing(spacing - state.level);
    state.baseLineSpacing = doc.LineSpacing().toDouble();
}

void rewriteVariantArray(MarkupPage& page) {
    PageState& s = page.state;
    const bool text = s.command.startsWith(QLatin1String("txtVar*"));
    if (!text && !s.command.startsWith(QLatin1String("chkVar*"))) return;
    s.command = s.command.mid(7);
    const int index = variantIndex(page.window, s.formPart + s.fieldPart);
    s.fieldPart = (text ? QStringLiteral("txtVarious") : QStringLiteral("chkVarious")) + QString::number(index);
}

// A command the interpreter does not know goes to the data-entry form its
// argument names, which prints it on the job's control.
void handOver(MarkupPage& page) {
    const PageState& s = page.state;
    // No form to hand it to: the command is a mistake of the page text,
    // told once, by the print error that names it; no form is looked for.
    if (s.formPart.trimmed().isEmpty())
        throw VbError(vberr::InvalidProcedureCall,
                      QStringLiteral("\"") + s.command + QStringLiteral("\" is no markup command"), kPageTextFault);
    QObject* form = page.host.formFromString(s.formPart);
    if (!form) raiseVb(vberr::ObjectNotSet);
    setRequired(form, u"vsP", &page.document);
    letRequired(form, u"MyFunction", s.command);
    letRequired(form, u"FieldName", s.fieldPart);
    letRequired(form, u"MyDataType", s.formPart);
    setRequired(form, u"MyPrinterForm", page.window);
    callRequired(form, u"GetToPrintInForm");
}

void dispatch(MarkupPage& page) {
    const int i = commandIndex(page.state.command);
    if (i < 0) {
        handOver(page);
        return;
    }
    if (const CommandHandler& run = commandHandler(i)) run(page);
}

void startPage(MarkupPage& page, int& step) {
    MarkupHost& host = page.host;
    PageState& s = page.state;
    PrintDocument& doc = page.document;

    step = gtp::Level;
    s.level = 0;
    if (!page.pageName.isEmpty()) s.level = pageLevel(host, doc.Device(), page.pageName);
    step = gtp::PageValues;
    // Field values print larger than the page text: a line holding one is
    // as high as the value.
    doc.setLinesFitTallestText(true);
    s.savedBold = false;
    s.baseLineSpacing = 100;
    host.setStartingLineNo(0);
    host.setLineNumberingOn(false);
    step = gtp::LineRecords;
    auto lines = std::make_shared<Collection>();
    lines->Add(CollItem(std::make_shared<NewLine>()));
    host.setNewLines(lines);
    if (!host.isExe()) host.setXOLines(std::make_shared<Collection>());
    step = gtp::UnderlineDrop;
    s.underlineDrop = 10;
    if (windowName(page.window) == kFarBarFarWindow) host.setLoadedPage({});
    step = gtp::PagePlace;
    s.baseFontName = QStringLiteral("Arial");
    s.sideOffset = 0;
    s.pageWidth = doc.PageWidth();
    const QString loaded = host.loadedPage();
    if (loaded == QLatin1String("front")) {
        s.lineNumberEdge = 206;
        s.sideOffset = 330;
    } else if (loaded == QLatin1String("back")) {
        s.lineNumberEdge = 223;
        s.sideOffset = 262;
    }
    step = gtp::PageText;
    QObject* box = objectOf(getRequired(page.window, u"RichTextBox1"));
    if (!box) raiseVb(vberr::ObjectNotSet);
    bool fieldEndError = false;
    s.text = underlineRuns(getRequired(box, u"Text").toString(), &fieldEndError);
    if (fieldEndError) host.msgBox(QStringLiteral("Field End Error"), vbExclamation, QStringLiteral("Error"));
    step = gtp::FirstCaret;
    s.scan = 0;
    step = gtp::PageTopOffset;
    if (const int lines = pageTopLines(host)) doc.setText(QStringLiteral("\r\n").repeated(lines));
    step = gtp::ApplyLevel;
    applyLevel(doc, s);
}

// The scan: text up to each command is printed, the command is cut out and
// run; the rest of the text prints at the end.
void scanPage(MarkupPage& page, int& step) {
    PageState& s = page.state;
    PrintDocument& doc = page.document;
    for (;;) {
        const qsizetype first = s.text.indexOf(u'^', s.scan);
        if (first < 0) break;
        step = gtp::PrintFront;
        // Nothing to print is no call: a command may have ended the document
        // (a saved one loaded in its place).
        if (first > s.scan) doc.setText(s.text.mid(s.scan, first - s.scan));
        step = gtp::CommandPosition;
        s.commandX = doc.CurrentX().toDouble();
        s.commandY = doc.CurrentY().toDouble();
        s.commandSheet = doc.CurrentPage();
        step = gtp::CutName;
        const qsizetype second = s.text.indexOf(u'^', first + 1);
        if (second < 0) raiseVb(vberr::InvalidProcedureCall);
        s.command = s.text.mid(first + 1, second - first - 1);
        s.scan = second + 1;
        step = gtp::CutArgument;
        const qsizetype third = s.text.indexOf(u'^', s.scan);
        if (third < 0) raiseVb(vberr::InvalidProcedureCall);
        s.argument = s.text.mid(s.scan, third - s.scan);
        s.argumentEnd = third;
        step = gtp::SplitArgument;
        const ArgumentParts parts = splitArgument(s.argument, s.defaultForm);
        s.formPart = parts.form;
        s.fieldPart = parts.field;
        step = gtp::SideOffset;
        if (page.host.farBarFar()) s.sideOffset = doc.MarginLeft().toDouble();
        step = gtp::VariantArray;
        rewriteVariantArray(page);
        step = gtp::Dispatch;
        dispatch(page);
        step = gtp::NextCommand;
        s.scan = s.argumentEnd + 1;
    }
    step = gtp::PrintFront;
    if (s.scan < s.text.size()) doc.setText(s.text.mid(s.scan));
}

}  // namespace

QString withoutTxt(const QString& pageName) { return QString(pageName).remove(QLatin1String(".txt"), Qt::CaseInsensitive); }

ArgumentParts splitArgument(const QString& argument, const QString& defaultForm) {
    const qsizetype dots = argument.indexOf(QLatin1String(".."));
    if (dots < 0) return {defaultForm, argument};
    return {argument.left(dots), argument.mid(dots + 2)};
}

int variantIndex(QObject* window, const QString& key) {
    QObject* controls = objectOf(getRequired(window, u"controlscollection"));
    if (!controls) raiseVb(vberr::ObjectNotSet);
    QObject* control = objectOf(callRequired(controls, u"clscontrolfromKey", {key}));
    if (!control) raiseVb(vberr::ObjectNotSet);
    // The element's Index: declared by its class or kept as the dynamic
    // property of a control array.
    const QVariant index = control->property("Index");
    if (!index.isValid()) raiseVb(vberr::NoSuchMember, QStringLiteral("Index"));
    return vb::CInt(index.toString());
}

void MarkupPage::insertAfterCommand(const QString& inserted) { state.text.insert(state.argumentEnd + 1, inserted); }

void startCountedSheet(MarkupPage& page) {
    page.document.NewPage();
    countPage(page.host);
}

void countStartedSheet(MarkupPage& page) { countPage(page.host); }

void printPage(MarkupHost& host, QObject* window, QString& pageName) {
    int step = gtp::FileObject;
    QString command;
    std::unique_ptr<MarkupPage> page;
    try {
        step = gtp::VersionCheck;
        checkStoreVersion(host);
        step = gtp::CalibrationFlag;
        // (The flag is part of the page's values below.)
        step = gtp::CountPage;
        countPage(host);
        step = gtp::PageName;
        pageName = withoutTxt(pageName);
        page = std::make_unique<MarkupPage>(host, jobDocument(host), window, pageName);
        page->state.calibrate = true;
        if (!window) raiseVb(vberr::ObjectNotSet);
        startPage(*page, step);
        scanPage(*page, step);
        step = gtp::EndCheck;
        checkPageFit(*page);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        if (page) command = page->state.command;
        // A fault of the page text is the text's to mend; anything else may
        // lie in the printer's set-up.
        const QString head = f.source == kPageTextFault
                                 ? QStringLiteral("This page text cannot be printed as written [GTP]. \r\nError : ")
                                 : QStringLiteral("Your system is not properly set up to print from this application "
                                                  "[GTP]. \r\nError : ");
        host.msgBox(head +
                        f.description + QStringLiteral(" Error Number:  ") + QString::number(f.number) +
                        QStringLiteral(" Line: ") + QString::number(step) + QStringLiteral(" Function: ") + command,
                    vbCritical | vbOKOnly, QStringLiteral("Error"));
    }
}

}  // namespace brindle::markup
