#pragma once
// A printed statement's pages as tests look at them: the statement on
// screen built as the print window builds it, its pages' text runs and
// rules, its PDF, and each page against its reviewed dump and picture.
#include "PrintProgram.h"

#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"
#include "statement/print/PrintDisplay.h"
#include "statement/print/modPrint.h"
#include "support/GoldenFiles.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace brindle::test {

class PrintedStatement : public PrintProgram {
protected:
    void SetUp() override {
        PrintProgram::SetUp();
        ledra::modPrint::state().clock = [] { return QDate(2026, 3, 7); };
    }
    // The statement on screen drawn as the print window draws it.
    void build(bool draft = false) {
        display = std::make_unique<ledra::PrintDisplay>(&vp);
        display->PrintDraftOn = draft;
        display->BuildDocument();
    }
    QString pdf() {
        const QString path = files.path() + QStringLiteral("/statement.pdf");
        printdoc::writePdfFile(vp.document(), path);
        return path;
    }
    const printdoc::Page& page(int number) const { return vp.document().pages.at(static_cast<size_t>(number - 1)); }
    std::vector<printdoc::TextRun> runs(int number) const {
        std::vector<printdoc::TextRun> out;
        for (const printdoc::DisplayItem& item : page(number).items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out.push_back(*r);
        return out;
    }
    std::vector<printdoc::LineItem> lines(int number) const {
        std::vector<printdoc::LineItem> out;
        for (const printdoc::DisplayItem& item : page(number).items)
            if (const auto* l = std::get_if<printdoc::LineItem>(&item)) out.push_back(*l);
        return out;
    }
    // The runs of that text on a page.
    std::vector<printdoc::TextRun> runsOf(const QString& text, int number) const {
        std::vector<printdoc::TextRun> out;
        for (const printdoc::TextRun& r : runs(number))
            if (r.text == text) out.push_back(r);
        return out;
    }
    printdoc::TextRun runOf(const QString& text, int number) const {
        const std::vector<printdoc::TextRun> found = runsOf(text, number);
        if (found.empty()) ADD_FAILURE() << "no run " << text.toStdString() << " on page " << number;
        return found.empty() ? printdoc::TextRun{} : found.front();
    }
    bool hasLine(int number, double x1, double y1, double x2, double y2) const {
        const std::vector<printdoc::LineItem> all = lines(number);
        return std::any_of(all.begin(), all.end(), [&](const printdoc::LineItem& l) {
            return std::abs(l.from.x() - x1) < 0.05 && std::abs(l.from.y() - y1) < 0.05 &&
                   std::abs(l.to.x() - x2) < 0.05 && std::abs(l.to.y() - y2) < 0.05;
        });
    }
    // Each page against its reviewed dump and picture.
    void expectGoldenPages(const QString& name) {
        const QString path = pdf();
        for (int n = 1; n <= vp.PageCount(); ++n) {
            SCOPED_TRACE(n);
            const QString base = fixturesDir() + QStringLiteral("/statement/print/") + name +
                                 QStringLiteral("-page") + QString::number(n);
            expectGoldenDump(base + QStringLiteral(".txt"), printdoc::dumpPage(page(n), n));
            expectGoldenImage(base + QStringLiteral(".png"), pdfPageImage(path, n));
        }
    }

    QTemporaryDir files;
    PrintDocument vp;
    std::unique_ptr<ledra::PrintDisplay> display;
};

}  // namespace brindle::test
