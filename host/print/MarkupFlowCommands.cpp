// The markup commands that steer the page rather than draw on the line: a
// break that keeps a block together, columns, the running footer of
// addendum pages, included texts and files printed as they are, and the
// document's overlay and document calls.
#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/Rewrite.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace brindle::markup {
namespace {

// A block that fits moves down by at most this much.
constexpr double kFlowBlockGap = 700;
constexpr int kFlowNewColumn = 10;
// Included texts may include others, but a chain of files never comes back
// to one of its own, nests no deeper than this, and a page takes no more
// inclusions than the second limit.
constexpr std::size_t kFlowIncludeDepth = 8;
constexpr int kFlowIncludesPerPage = 100;

void keepBlockTogether(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const double height = vb::Val(page.state.fieldPart);
    const double y = doc.CurrentY().toDouble();
    const double room = doc.PageHeight() - y - doc.MarginBottom().toDouble();
    if (room < height) startCountedSheet(page);
    else if (room - height >= kFlowBlockGap) doc.setCurrentY(y + kFlowBlockGap);
    else doc.setCurrentY(y + room - height);
}

// 10 goes on in the next column (a new sheet after the last one counts as
// one started on purpose); any other number is the column count.
void columns(MarkupPage& page) {
    PrintDocument& doc = page.document;
    if (cmd::strictNumber(page.state.fieldPart) != kFlowNewColumn) {
        doc.setColumns(page.state.fieldPart);
        return;
    }
    const int sheets = doc.PageCount();
    doc.NewColumn();
    if (doc.PageCount() > sheets) countStartedSheet(page);
}

void runningFooter(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& text = page.state.argument;
    doc.setHdrFont(doc.FontName());
    if (text.isEmpty()) {
        doc.setFooter(QStringLiteral("|Addendum Page %d"));
        // The addendum numbers its own pages: printed after five rider
        // pages it is footed "Addendum Page 1", not 6.
        doc.setFooterFirstPage(std::max(1, doc.PageCount()));
    } else if (text == QLatin1String("Cancel")) {
        doc.setFooter(QString());
    } else {
        doc.setFooter(text);
    }
}

// The window holding the control prints the addendum footer, counting its
// pages from here.
void manualFooter(MarkupPage& page) {
    QObject* holder = page.document.Parent();
    if (!holder) raiseVb(vberr::ObjectNotSet);
    letRequired(holder, u"AddendumFooter", page.state.argument);
    letRequired(holder, u"AddendumPageNumber", 0);
    callRequired(holder, u"AddendumFooterPrint");
}

// Page texts name files of the program folder; a name that could reach
// another folder is treated as a file that is not there.
bool flowPlainFileName(const QString& name) {
    static const QRegularExpression folderPart(QStringLiteral(R"([/\\:])"));
    return !name.isEmpty() && !name.contains(folderPart) && !name.contains(QLatin1String(".."));
}

// A page that names the same unusable file again is told about it once.
bool flowFirstTime(QSet<QString>& told, const QString& fileName) {
    const QString key = fileName.toCaseFolded();
    if (told.contains(key)) return false;
    told.insert(key);
    return true;
}

QString flowProgramFileText(MarkupPage& page, const QString& fileName) {
    QSet<QString>& unusable = page.state.unusableFiles;
    if (unusable.contains(fileName.toCaseFolded())) return {};
    if (!flowPlainFileName(fileName)) {
        flowFirstTime(unusable, fileName);
        page.host.msgBox(QStringLiteral("File Not Found: ") + fileName +
                             QStringLiteral("\r\nOnly a file of the program folder can be printed."),
                         vbExclamation, QStringLiteral("Error"));
        return {};
    }
    const QString text = page.host.fileToString(files::findCaseInsensitive(page.host.progDir(), fileName));
    // Missing, unreadable or empty: nothing to read again on this page.
    if (text.isEmpty()) flowFirstTime(unusable, fileName);
    return text;
}

QString flowCopyrightYear() {
    const QDate today = QDate::currentDate();
    return today.isValid() ? QString::number(today.year()).trimmed() : QStringLiteral("2009");
}

// The included files the scan has read past are left.
void leaveFinishedInclusions(PageState& s) {
    while (!s.includeChain.empty() && s.includeChain.back().end <= s.argumentEnd) s.includeChain.pop_back();
}

bool inclusionRefused(MarkupPage& page, const QString& name) {
    const PageState& s = page.state;
    QString why;
    for (const PageState::Inclusion& outer : s.includeChain)
        if (outer.name.compare(name, Qt::CaseInsensitive) == 0)
            why = QStringLiteral("it includes itself, directly or through other files");
    if (why.isEmpty() && s.includeChain.size() >= kFlowIncludeDepth)
        why = QStringLiteral("included files nest deeper than %1").arg(kFlowIncludeDepth);
    if (why.isEmpty() && s.inclusions >= kFlowIncludesPerPage)
        why = QStringLiteral("the page includes more than %1 files").arg(kFlowIncludesPerPage);
    if (why.isEmpty()) return false;
    if (flowFirstTime(page.state.refusalsTold, name))
        page.host.msgBox(QStringLiteral("The file ") + name + QStringLiteral(" was not included: ") + why + u'.',
                     vbExclamation, QStringLiteral("Error"));
    return true;
}

// The file's text goes into the page text right after the command, so that
// it prints (and its commands run) before the rest of the page.
void includeFile(MarkupPage& page) {
    PageState& s = page.state;
    const QString name = s.argument + QStringLiteral(".txt");
    leaveFinishedInclusions(s);
    if (flowPlainFileName(name) && inclusionRefused(page, name)) return;
    ++s.inclusions;
    QString text = flowProgramFileText(page, name);
    if (text.isEmpty()) return;
    bool fieldEndError = false;
    text = underlineRuns(text, &fieldEndError);
    if (fieldEndError) page.host.msgBox(QStringLiteral("Field End Error"), vbExclamation, QStringLiteral("Error"));
    text.replace(QLatin1String("<CopyrightYear>"), flowCopyrightYear(), Qt::CaseInsensitive);
    page.insertAfterCommand(text);
    for (PageState::Inclusion& outer : s.includeChain) outer.end += text.size();
    s.includeChain.push_back({name, s.argumentEnd + 1 + text.size()});
}

}  // namespace

void plugPageFlowCommands() {
    plugCommand(QStringLiteral("ConditionalPage"), keepBlockTogether);
    plugCommand(QStringLiteral("co"), columns);
    plugCommand(QStringLiteral("Footer"), runningFooter);
    plugCommand(QStringLiteral("FooterManual"), manualFooter);
    plugCommand(QStringLiteral("fi"), includeFile);
    // The file's text prints as it is: carets and all.
    plugCommand(QStringLiteral("RTFfile"),
                [](MarkupPage& p) { p.document.setText(flowProgramFileText(p, p.state.argument)); });
    plugCommand(QStringLiteral("StartOverlay"), [](MarkupPage& p) { p.document.StartOverlay(1); });
    plugCommand(QStringLiteral("EndOverlay"), [](MarkupPage& p) { p.document.EndOverlay(); });
    plugCommand(QStringLiteral("StartDoc"), [](MarkupPage& p) { p.document.StartDoc(); });
    plugCommand(QStringLiteral("LoadDoc"), [](MarkupPage& p) {
        p.document.LoadDoc(files::findCaseInsensitive(p.host.progDir(), QStringLiteral("TestSaveDoc.vpd")));
    });
}

}  // namespace brindle::markup
