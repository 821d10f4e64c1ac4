// The frame of the print-markup interpreter: page start, the scan, how a
// command and its argument are cut out, dispatch and hand-over, failures.
#include "MarkupDoubles.h"

#include "host/markup/CommandTable.h"
#include "host/markup/Interpreter.h"
#include "host/markup/MarkupPage.h"
#include "host/markup/NewLine.h"
#include "host/markup/SimpleMarkupHost.h"

#include <gtest/gtest.h>

namespace brindle::markup {
namespace {

using test::DataFormDouble;
using test::PrintWindowDouble;
using test::runsOn;

// Prints one page text per call through printPage. The results are read in two places: the text
// runs in the document, and the boxes, settings and counts in the host. Commands are plugged in by
// the tests through ScopedCommand for as long as that object lives.
class MarkupFrame : public ::testing::Test {
protected:
    void SetUp() override {
        doc.StartDoc();
        host.setPrintControl(&doc);
        host.setPageFileDate(QStringLiteral("MyFront"), QStringLiteral("01/02/2024 03:04:05"));
    }
    // Prints a page text; returns the page name as the caller keeps it.
    QString print(const QString& text, const QString& pageName = {}) {
        window.rich.text = text;
        QString name = pageName;
        // The name is passed by reference and may be changed by the call, so the local copy is
        // what the caller would be left with.
        printPage(host, &window, name);
        return name;
    }
    QStringList boxTitles() const {
        QStringList out;
        for (const auto& b : host.boxes()) out << b.title;
        return out;
    }
    // Gives the prompt of the box shown when a page ends by an error, or an empty text if there
    // was none. The checks on its content then fail and print that empty text.
    QString gtpBox() const {
        for (const auto& b : host.boxes())
            if (b.prompt.contains(QLatin1String("[GTP]"))) return b.prompt;
        return {};
    }

    SimpleMarkupHost host;
    PrintDocument doc;
    PrintWindowDouble window;
};

TEST_F(MarkupFrame, TheTableHoldsTheCommandNamesInTheirOrder) {
    const QStringList& names = commandNames();
    ASSERT_EQ(names.size(), 127);
    EXPECT_EQ(names.first(), "n");
    EXPECT_EQ(names.last(), "MsgBox");
    // A set drops duplicates, so the same size of 127 means that no name is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 127);
    // A few neighbours, as they stand in the list.
    EXPECT_EQ(names.mid(14, 3), (QStringList{"dt", "np", "tf"}));
    EXPECT_EQ(names.mid(29, 4), (QStringList{"DrawPictureWidth", "DrawPictureTop", "DrawPicture", "LineSpacingReduction"}));
    EXPECT_EQ(names.mid(94, 3), (QStringList{"fi", "co", "PageHeight"}));
    // The search regards letter case: "n" is the first name in the table, while "N" is not found.
    // ANameDiffersByLetterCaseAndGoesToTheDataForm shows what follows from that.
    EXPECT_EQ(commandIndex("N"), -1);
    // Positions count from 0, in line with mid(14, 3) above, where np is the second of the three
    // names.
    EXPECT_EQ(commandIndex("np"), 15);
}

TEST_F(MarkupFrame, PlainTextPrintsWholeAfterThePageTopLine) {
    print(QStringLiteral("Plain words of a page."));
    EXPECT_EQ(runsOn(doc, 0), QStringList{"Plain words of a page."});
    EXPECT_EQ(host.numberOfPages(), 1);
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(MarkupFrame, TextAroundACommandPrintsAndTheCommandRunsWithItsArgument) {
    QStringList ran;
    ScopedCommand b(QStringLiteral("b"), [&ran](MarkupPage& p) {
        ran << p.state.command + ":" + p.state.argument + ":" + p.state.formPart + ":" + p.state.fieldPart;
    });
    print(QStringLiteral("abc^b^s^def"));
    // The name stands between the first and second caret, the argument between the second and
    // third. Without ".." the argument is the field part, and the form part is the default form,
    // which is still empty here.
    EXPECT_EQ(ran, QStringList{"b:s::s"});
    EXPECT_EQ(runsOn(doc, 0).join(QString()), "abcdef");
}

TEST_F(MarkupFrame, ArgumentsSplitAtTheirFirstDoubleDot) {
    struct Case {
        const char* argument;
        const char* form;
        const char* field;
    };
    // The first ".." is the only one that splits, so "a..b..c" leaves "b..c" as the field. A
    // leading ".." gives an empty form and not the default; the default is used only when there is
    // no ".." at all.
    const Case cases[] = {{"frmGroupA..txtCloseDate", "frmGroupA", "txtCloseDate"},
                          {"..x", "", "x"},
                          {"a..b..c", "a", "b..c"},
                          {"txtPlain", "frmDefault", "txtPlain"}};
    for (const Case& c : cases) {
        const ArgumentParts parts = splitArgument(QString::fromUtf8(c.argument), QStringLiteral("frmDefault"));
        EXPECT_EQ(parts.form, c.form) << c.argument;
        EXPECT_EQ(parts.field, c.field) << c.argument;
    }
    // "wi" sets the default form; an argument beginning with ".." still has none.
    QStringList forms;
    ScopedCommand wi(QStringLiteral("wi"), [](MarkupPage& p) { p.state.defaultForm = p.state.fieldPart; });
    ScopedCommand u(QStringLiteral("u"), [&forms](MarkupPage& p) { forms << "[" + p.state.formPart + "]"; });
    print(QStringLiteral("^wi^frmGroupA^^u^txtA^^u^..txtB^"));
    // The first argument has no ".." and takes the form that wi has just set. The second begins
    // with ".." and stays without a form.
    EXPECT_EQ(forms, (QStringList{"[frmGroupA]", "[]"}));
}

TEST_F(MarkupFrame, PageNameLosesEveryTxtAndTheCallerKeepsIt) {
    // "txt" goes wherever it stands and in any letter case, each time with its dot, so both
    // endings are removed here and not just the last.
    EXPECT_EQ(withoutTxt(QStringLiteral("a.TXT.txt")), "a");
    EXPECT_EQ(print(QStringLiteral("x"), QStringLiteral("MyFront.Txt")), "MyFront");
    EXPECT_EQ(print(QStringLiteral("x"), QStringLiteral("a.TXT.txt")), "a");
}

TEST_F(MarkupFrame, ANameDiffersByLetterCaseAndGoesToTheDataForm) {
    QStringList ran;
    ScopedCommand n(QStringLiteral("n"), [&ran](MarkupPage&) { ran << "n"; });
    DataFormDouble form(QStringLiteral("frmX"));
    host.addForm(QStringLiteral("frmX"), &form);
    print(QStringLiteral("^N^frmX..txtA^"));
    EXPECT_TRUE(ran.isEmpty());
    // The order matters. The form prints inside GetToPrintInForm from the members set before it,
    // so that call has to come last, and vsP must already be the document. MyDataType receives the
    // form part of the argument.
    EXPECT_EQ(form.log, (QStringList{"vsP", "MyFunction=N", "FieldName=txtA", "MyDataType=frmX", "MyPrinterForm",
                                     "GetToPrintInForm"}));
    EXPECT_EQ(form.vsP(), &doc);
    EXPECT_EQ(form.MyPrinterForm(), &window);
    EXPECT_EQ(runsOn(doc, 0), QStringList{"N(txtA)"});
}

TEST_F(MarkupFrame, AnEmptyNameGoesToTheDefaultForm) {
    DataFormDouble form(QStringLiteral("frmDefault"));
    host.addForm(QStringLiteral("frmDefault"), &form);
    ScopedCommand wi(QStringLiteral("wi"), [](MarkupPage& p) { p.state.defaultForm = p.state.fieldPart; });
    // After the third caret of wi comes "^^x^": a command with an empty name and the argument x.
    // With no ".." in the argument, the form is the default that wi set.
    print(QStringLiteral("^wi^frmDefault^^^x^"));
    EXPECT_TRUE(form.log.contains("MyFunction="));
    EXPECT_TRUE(form.log.contains("FieldName=x"));
}

TEST_F(MarkupFrame, UnpluggedNamesDoNothingAndAreNeverHandedOver) {
    // Both names are in the table but have no command plugged in. They are skipped together with
    // their arguments: no box appears for the form that is not installed, and np starts no sheet,
    // so all three letters are on the first page.
    print(QStringLiteral("a^tf^frmNone..txtA^b^np^^c"));
    EXPECT_EQ(runsOn(doc, 0).join(QString()), "abc");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(MarkupFrame, VariantArrayCommandsRunTheirCommandOnTheRegisteredElement) {
    // The window is asked with the form and field parts joined without the "..", so frmX..txtAmt
    // becomes frmXtxtAmt.
    window.controlsCollection.knownKey = QStringLiteral("frmXtxtAmt");
    window.controlsCollection.index = 7;
    QStringList ran;
    ScopedCommand tf(QStringLiteral("tf"), [&ran](MarkupPage& p) { ran << p.state.command + ":" + p.state.formPart + ":" + p.state.fieldPart; });
    ScopedCommand ck(QStringLiteral("ck"), [&ran](MarkupPage& p) { ran << p.state.command + ":" + p.state.fieldPart; });
    print(QStringLiteral("^txtVar*tf^frmX..txtAmt^^chkVar*ck^frmX..txtAmt^"));
    // The part after "*" becomes the command. The field is replaced by txtVarious or chkVarious,
    // after the control kind in front of "Var", followed by the Index of the element found, here
    // 7.
    EXPECT_EQ(ran, (QStringList{"tf:frmX:txtVarious7", "ck:chkVarious7"}));
    EXPECT_EQ(window.controlsCollection.keys, (QStringList{"frmXtxtAmt", "frmXtxtAmt"}));

    // A key the window does not know ends the page.
    print(QStringLiteral("^txtVar*tf^frmX..txtOther^after"));
    // The window answers null for this key, and the page ends there. The message already names tf,
    // the command after the "*", and not the whole name.
    EXPECT_TRUE(gtpBox().contains(QLatin1String(" Line: 27 Function: tf"))) << gtpBox().toStdString();
}

TEST_F(MarkupFrame, AMissingFormShowsItsBoxThenEndsThePageAndTheNextPagePrints) {
    print(QStringLiteral("before^xx^frmGone..txtA^after"));
    // Two boxes in this order: the one naming the missing form, then the general one that ends the
    // page. Error 91 in the latter is the use of an object that is not set.
    ASSERT_EQ(boxTitles(), (QStringList{"Error: Form not Installed", "Error"}));
    EXPECT_EQ(gtpBox(),
              "Your system is not properly set up to print from this application [GTP]. \r\nError : Object variable or "
              "With block variable not set Error Number:  91 Line: 28 Function: xx");
    EXPECT_EQ(host.boxes().last().style, 16);
    // Text in front of the command is printed before the command is tried, so it stays on the
    // page. The text behind it is dropped.
    EXPECT_EQ(runsOn(doc, 0), QStringList{"before"});

    host.clearBoxes();
    // Only the page was ended, not the job. The same host and document carry on, and the new text
    // must land on the second sheet without leftovers of the failure.
    doc.NewPage();
    print(QStringLiteral("next page"));
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_EQ(runsOn(doc, 1), QStringList{"next page"});
}

TEST_F(MarkupFrame, ACaretWithoutItsThirdWarnsOnceAndEndsThePageAfterTheTextInFront) {
    // The second caret closes the name cd, but no third one closes the argument. The name is
    // therefore known and appears in the message, while "ef" is neither printed nor used as an
    // argument.
    print(QStringLiteral("ab^cd^ef __ g"));
    ASSERT_EQ(host.boxes().size(), 2);
    EXPECT_EQ(host.boxes()[0].prompt, "Field End Error");
    EXPECT_EQ(host.boxes()[0].title, "Error");
    EXPECT_TRUE(gtpBox().endsWith(QLatin1String(" Line: 24 Function: cd"))) << gtpBox().toStdString();
    EXPECT_EQ(runsOn(doc, 0), QStringList{"ab"});
}

TEST_F(MarkupFrame, ALongPagePrintsWhole) {
    // Carets beyond character 32,767 are no overflow.
    QString text;
    for (int i = 0; i < 800; ++i) text += QStringLiteral("Line %1 of a long page of forty thousand characters.\r\n").arg(i, 4, 10, QLatin1Char('0'));
    // Makes sure the text really is past the 16-bit range, since the command appended below has to
    // be found beyond it.
    ASSERT_GT(text.size(), 40000);
    QStringList seen;
    ScopedCommand b(QStringLiteral("b"), [&seen](MarkupPage& p) { seen << p.state.argument; });
    text += QStringLiteral("^b^last^end");
    print(text);
    EXPECT_EQ(seen, QStringList{"last"});
    EXPECT_TRUE(host.boxes().isEmpty());
    QStringList all;
    // The text fills more than one sheet, so the runs of all sheets are collected in order.
    for (int p = 0; p < doc.PageCount(); ++p) all += runsOn(doc, p);
    EXPECT_EQ(all.first(), "Line 0000 of a long page of forty thousand characters.");
    EXPECT_EQ(all.last(), "end");
    // One run for each of the 800 lines plus the "end" behind the command. A line lost or split at
    // a sheet break would change the number.
    EXPECT_EQ(all.size(), 801);
}

TEST_F(MarkupFrame, PageTopOffsetPrintsItsLinesAndReadsAnUnreadableValueAsOne) {
    const double top = doc.MarginTop().toDouble();
    // The height of one line at the document's font.
    PrintDocument probe;
    probe.StartDoc();
    probe.setText(QStringLiteral("\r\n"));
    // One line's height is measured by printing an empty line in a fresh document and seeing how
    // far the position moved below the top margin. This keeps the test free of a fixed font
    // height.
    const double line = probe.CurrentY().toDouble() - top;
    struct Case {
        const char* stored;
        int lines;
    };
    // 4 is still accepted and 5 gives no lines at all. 2.5 is rounded to 2. "x" and 70000, which
    // does not fit in 16 bits, cannot be read and give 1, as does a missing setting, written here
    // as a null pointer.
    const Case cases[] = {{"0", 0}, {"4", 4}, {"5", 0}, {"x", 1}, {"2.5", 2}, {"70000", 1}, {nullptr, 1}};
    for (const Case& c : cases) {
        host.settings().clear();
        if (c.stored) host.saveSetting(QStringLiteral("Preferences"), QStringLiteral("PageTopOffset"), QString::fromUtf8(c.stored));
        doc.StartDoc();
        // An empty page prints nothing of its own, so the position afterwards comes from the
        // page-top lines alone.
        print(QString());
        EXPECT_DOUBLE_EQ(doc.CurrentY().toDouble(), top + c.lines * line) << (c.stored ? c.stored : "missing");
    }
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(MarkupFrame, PageStartResetsTheLineRecordsAndThePageKind) {
    host.setLoadedPage(QStringLiteral("front"));
    // These values are left over from an earlier page on purpose. The page start has to reset
    // them, so each differs from what is expected below.
    host.setLineNumberingOn(true);
    host.setStartingLineNo(12);
    auto old = std::make_shared<Collection>();
    host.setXOLines(old);
    PageState seen;
    // Copies the whole state from inside the page. By then the page start is done, and the copy
    // can still be read after printPage has returned.
    ScopedCommand n(QStringLiteral("n"), [&seen](MarkupPage& p) { seen = p.state; });
    print(QStringLiteral("^n^^"));
    EXPECT_DOUBLE_EQ(seen.sideOffset, 330);
    EXPECT_DOUBLE_EQ(seen.lineNumberEdge, 206);
    EXPECT_EQ(seen.baseFontName, "Arial");
    EXPECT_DOUBLE_EQ(seen.underlineDrop, 10);
    EXPECT_DOUBLE_EQ(seen.pageWidth, doc.PageWidth());
    EXPECT_FALSE(host.lineNumberingOn());
    EXPECT_EQ(host.startingLineNo(), 0);
    ASSERT_EQ(host.newLines()->Count(), 1);
    // Collections count from 1. The single record left by the page start holds position 0 and
    // stands in front of any line the page adds.
    EXPECT_EQ(newLineOf(host.newLines()->At(1))->CurrentY.toDouble(), 0);
    EXPECT_EQ(host.xoLines(), old);   // kept outside developer mode

    host.setExe(false);
    host.setLoadedPage(QStringLiteral("back"));
    print(QStringLiteral("^n^^"));
    EXPECT_DOUBLE_EQ(seen.sideOffset, 262);
    EXPECT_DOUBLE_EQ(seen.lineNumberEdge, 223);
    // In developer mode the collection is replaced by a new empty one, not emptied in place, so
    // whoever still holds the old one keeps its content.
    EXPECT_NE(host.xoLines(), old);
    EXPECT_TRUE(host.xoLines()->IsEmpty());

    // The FAR/BAR-6 window's pages are never front or back pages.
    PrintWindowDouble farBar(QStringLiteral("frmPrintFarBarFar"));
    farBar.rich.text = QStringLiteral("^n^^");
    QString name;
    printPage(host, &farBar, name);
    // The window is told apart by its object name. The page kind was last set to "back" and is
    // cleared, so the side offset is 0 and not 262.
    EXPECT_EQ(host.loadedPage(), "");
    EXPECT_DOUBLE_EQ(seen.sideOffset, 0);
}

TEST_F(MarkupFrame, InsertedTextIsReadNext) {
    ScopedCommand fi(QStringLiteral("fi"), [](MarkupPage& p) {
        // The inserted text contains fi again, so it must be read by the same scan. Only the
        // argument "one" inserts anything; without that condition the command would go on
        // inserting itself without end.
        if (p.state.argument == QLatin1String("one")) p.insertAfterCommand(QStringLiteral("[in^fi^two^side]"));
    });
    print(QStringLiteral("a^fi^one^b"));
    // "[in", the inner command that prints nothing, and "side]" are all read before the "b" that
    // followed the outer command.
    EXPECT_EQ(runsOn(doc, 0).join(QString()), "a[inside]b");
}

TEST_F(MarkupFrame, CountedSheetsRaiseThePageCount) {
    ScopedCommand np(QStringLiteral("np"), [](MarkupPage& p) { startCountedSheet(p); });
    print(QStringLiteral("one^np^^two"));
    EXPECT_EQ(doc.PageCount(), 2);
    // The sheet the page began on counts as one and the command adds the second, so host and
    // document agree.
    EXPECT_EQ(host.numberOfPages(), 2);
    EXPECT_EQ(runsOn(doc, 1), QStringList{"two"});
}

TEST_F(MarkupFrame, NoPrintJobControlEndsThePageWithTheMessage) {
    host.setPrintControl(nullptr);
    print(QStringLiteral("text"));
    // The function name is empty because the page failed before a command was read. Error 91 is
    // again the object that is not set, here the print control.
    EXPECT_TRUE(gtpBox().contains(QLatin1String("Error Number:  91 Line: 5 Function: "))) << gtpBox().toStdString();
}

}  // namespace
}  // namespace brindle::markup

#include "moc_MarkupDoubles.cpp"
