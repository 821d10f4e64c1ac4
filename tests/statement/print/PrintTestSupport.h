#pragma once
// What the statement print tests share: a statement whose every field is
// stored empty, with its totals object; a print document with the print
// layer drawing on it; the items the document drew; and page drawers that
// record the build's calls instead of drawing.
#include "calc/CalcTestSupport.h"

#include "platform/printdoc/DisplayList.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/Printer.h"
#include "statement/print/PrintDisplay.h"
#include "statement/print/modPrint.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace brindle::test {

class PrintTest : public StatementCashTest {
protected:
    void SetUp() override {
        StatementCashTest::SetUp();
        ledra::modPrint::state().clock = [] { return QDate(2026, 3, 7); };
    }
    void TearDown() override {
        Printer::setProcessFontList(std::nullopt);
        StatementCashTest::TearDown();
    }
    // The page set up and a document started, as a drawer finds it.
    void startPage() {
        display.SetUpPage();
        vp.StartDoc();
        ledra::modPrint::state().FormLeft = vp.MarginLeft().toDouble();
    }
    const printdoc::Page& page(int number = 1) const { return vp.document().pages.at(static_cast<size_t>(number - 1)); }
    std::vector<printdoc::TextRun> runs(int number = 1) const {
        std::vector<printdoc::TextRun> out;
        for (const printdoc::DisplayItem& item : page(number).items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out.push_back(*r);
        return out;
    }
    std::vector<printdoc::LineItem> lines(int number = 1) const {
        std::vector<printdoc::LineItem> out;
        for (const printdoc::DisplayItem& item : page(number).items)
            if (const auto* l = std::get_if<printdoc::LineItem>(&item)) out.push_back(*l);
        return out;
    }
    // The first run of that text; fails the test when there is none.
    printdoc::TextRun run(const QString& text, int number = 1) const {
        for (const printdoc::TextRun& r : runs(number))
            if (r.text == text) return r;
        ADD_FAILURE() << "no run " << text.toStdString();
        return {};
    }

    PrintDocument vp;
    ledra::PrintDisplay display{&vp};
};

// Page drawers that note each call and do what a test gives them; by
// default page 1 starts a legal document and ends with a new page and page
// 3 ends the document, as the real pages do.
class RecordingDrawer : public ledra::StatementPageDrawer {
public:
    explicit RecordingDrawer(PrintDocument& vp) : m_vp(vp) {}
    QStringList calls;
    std::function<void(const QString& page)> during;

    void DrawForm1() override {
        note(QStringLiteral("DrawForm1"));
        m_vp.setPaperSize(5);
        m_vp.StartDoc();
        m_vp.setText(QStringLiteral("page one"));
        m_vp.NewPage();
    }
    void DrawForm2() override {
        note(QStringLiteral("DrawForm2"));
        m_vp.setText(QStringLiteral("page two"));
    }
    void DrawForm1500() override {
        note(QStringLiteral("DrawForm1500"));
        m_vp.setText(QStringLiteral("page three"));
        m_vp.EndDoc();
    }
    void DrawHud1A() override {
        note(QStringLiteral("DrawHud1A"));
        m_vp.StartDoc();
        m_vp.setText(QStringLiteral("hud-1a"));
        m_vp.EndDoc();
    }

private:
    void note(const QString& page) {
        calls << page;
        if (during) during(page);
    }
    PrintDocument& m_vp;
};

}  // namespace brindle::test
