// What prints on every sample page stands where it belongs: within the
// margins, clear of the other words, within its own field.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Every sample form's printed pages keep the margins of the contracts'
// other pages (the built-in addendum's): the first line half an inch below
// the top edge, the text three quarters of an inch in from either side.
// Select Form > Far/Bar Sample Forms > the sample, File > Print, pages
// ticked, Print; the job as PDF, its words measured.
TEST_F(SamplePrintFromTheMenus, EverySamplePagePrintsWithinTheMarginsOfTheOtherPages) {
    offerFarBarWindows();
    const struct {
        const char* caption;
        const char* form;
        const char* window;
        std::vector<const char*> pages;  // besides those ticked already
    } samples[] = {{"Sample Contract", "frmSampleContract", "frmSamplePrint", {}},
                   {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", {"chkFront", "chkBack", "chkCondo"}},
                   {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "frmPrintFarBar", {"chkFront", "chkAsIs"}},
                   {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", {"chkFront", "chkFarVA"}}};
    const double top = 36, side = 54;  // points
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.caption);
        ASSERT_NE(selectFarBarSample(QLatin1String(sample.caption), QLatin1String(sample.form)), nullptr);
        const std::size_t jobs = printers.output.documents.size();
        EXPECT_EQ(printTicked(main, sample.pages), QStringList{QLatin1String(sample.window)});
        commandwindows::setModalShower({});
        ASSERT_EQ(printers.output.documents.size(), jobs + 1);
        const QString pdf = test::testOutputDir() + QStringLiteral("/margins-%1.pdf").arg(QLatin1String(sample.form));
        test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents.back()));
        const std::vector<test::PdfPageInfo> sizes = test::pdfPages(pdf);
        ASSERT_GE(sizes.size(), 2u);
        for (std::size_t page = 0; page < sizes.size(); ++page) {
            const std::vector<test::PdfWord> words = test::pdfWords(pdf, static_cast<int>(page) + 1);
            ASSERT_FALSE(words.empty()) << "page " << page + 1;
            const test::PdfWord* first = &words.front();
            double left = sizes[page].width, right = 0;
            for (const test::PdfWord& w : words) {
                if (w.yMin < first->yMin) first = &w;
                left = std::min(left, w.xMin);
                right = std::max(right, w.xMax);
            }
            EXPECT_GE(first->yMin, top - 0.5) << "page " << page + 1 << ": " << first->text.toStdString();
            EXPECT_GE(left, side - 0.5) << "page " << page + 1;
            EXPECT_LE(right, sizes[page].width - side + 0.5) << "page " << page + 1;
        }
    }
}

// Where the letters of a printed run stand on the page (twips): the ink of
// its glyphs, not the font's whole line height.
QRectF inkOf(const printdoc::TextRun& run) {
    const QFontMetricsF metrics(printdoc::makeFont(run.font), &printdoc::twipDevice());
    return metrics.tightBoundingRect(run.text).translated(run.pos.x(), run.pos.y() + run.ascent);
}

// What a printed page shows that stands over something else: a value (a
// run in the fixed-pitch field font) whose letters touch another run's, a
// circle or check box over letters, a rule through a check box, a run
// that starts left of the left margin (line numbers aside, which stand
// there by design). Each finding names the page and the texts.
QStringList layoutFaults(const printdoc::DocumentData& doc, double marginLeft) {
    QStringList faults;
    for (std::size_t n = 0; n < doc.pages.size(); ++n) {
        const printdoc::Page& page = doc.pages[n];
        const QString where = QStringLiteral("page %1: ").arg(n + 1);
        std::vector<const printdoc::TextRun*> runs;
        std::vector<QRectF> circles, boxes;
        std::vector<const printdoc::LineItem*> rules;
        for (const auto& item : page.items) {
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->angle == 0) runs.push_back(r);
            if (const auto* e = std::get_if<printdoc::EllipseItem>(&item)) circles.push_back(e->rect);
            if (const auto* b = std::get_if<printdoc::RectItem>(&item); b && b->rect.width() < 200 && b->rect.height() < 200)
                boxes.push_back(b->rect);
            if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->from.y() == l->to.y()) rules.push_back(l);
        }
        const auto isValue = [](const printdoc::TextRun* r) {
            return r->font.family == QLatin1String("Liberation Mono") && r->text.trimmed() != QLatin1String("x");
        };
        for (const printdoc::TextRun* r : runs) {
            const QRectF ink = inkOf(*r);
            bool numbers = true;
            for (const QChar c : r->text.trimmed()) numbers = numbers && c.isDigit();
            if (!numbers && r->pos.x() < marginLeft - 0.5)
                faults << where + QStringLiteral("\"%1\" starts left of the margin").arg(r->text);
            for (const QRectF& c : circles)
                if (c.adjusted(-10, -10, 10, 10).intersects(ink))
                    faults << where + QStringLiteral("a circle over \"%1\"").arg(r->text);
            for (const QRectF& b : boxes)
                if (r->text.trimmed() != QLatin1String("x") && b.intersects(ink))
                    faults << where + QStringLiteral("a check box over \"%1\"").arg(r->text);
            if (!isValue(r)) continue;
            for (const printdoc::TextRun* other : runs)
                if (other != r && inkOf(*other).intersects(ink))
                    faults << where + QStringLiteral("\"%1\" over \"%2\"").arg(r->text, other->text);
        }
        // A rule through a check box: not the box's own shadow below it.
        for (const QRectF& b : boxes)
            for (const printdoc::LineItem* l : rules) {
                const double y = l->from.y();
                const double left = std::min(l->from.x(), l->to.x()), right = std::max(l->from.x(), l->to.x());
                if (y > b.top() - 20 && y < b.bottom() + 30 && right > b.left() - 20 && left < b.right() + 20 &&
                    (left < b.left() - 60 || right > b.right() + 60))
                    faults << where + QStringLiteral("a rule at %1 through a check box").arg(y);
            }
    }
    return faults;
}

// Sample Contract with long values in every box, File > Print, Print: no
// value stands over other words, no circle or check box over letters or on
// a rule, nothing left of the margin, on every page; and so in the preview
// of the print window. The pages are kept as pictures to look at.
TEST_F(SamplePrintFromTheMenus, LongValuesOnEverySampleContractPageStandClearOfTheOtherWords) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    const struct {
        const char* field;
        int index;
        const char* typed;
    } entries[] = {
        {"txtSeller", -1, "Montgomery-Fairweather Holdings of Southwest Florida, LLC"},
        {"txtBuyer", -1, "Alexandra Catherine Worthington-Blackwood and Benjamin Worthington"},
        {"txtAddress", -1, "12345 Royal Palm Boulevard North, Unit 1402, Naples, FL 34102"},
        {"txtLegal", -1, "Lot 17, Block B, Palm Shores Unit Two, Plat Book 12, Page 34, Collier County"},
        {"txtPrice", -1, "1250000"},
        {"txtLoanAmount", -1, "240000"},
        {"txtCloseDate", -1, "12/31/2027"},
        {"txtVarious", 1, "125000"},
        {"txtVarious", 2, "885000"},
        {"txtBalanceDue", -1, "12500"},
        {"txtAssessment", -1, "1450"},
        {"txtAddlTerms", -1,
         "Seller pays the association's transfer fee and the estoppel letter; Buyer pays the survey, the "
         "inspections and the title insurance premium."},
    };
    for (const auto& e : entries) ASSERT_NE(typeIntoContractBox(form, e.field, e.index, e.typed), nullptr) << e.field;
    for (const char* name : {"chkMandatory", "chkNoApproval"})
        form->findChild<QCheckBox*>(QLatin1String(name))->click();
    EXPECT_EQ(printTicked(main, {}), QStringList{"frmSamplePrint"});
    commandwindows::setModalShower({});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_GE(printed.pages.size(), 3u);
    const QString text = [&] {
        QStringList all;
        for (const printdoc::Page& page : printed.pages) all << textsOn(page);
        return all.join(u' ');
    }();
    for (const char* shown : {"240,000.00", "1,250,000.00", "Montgomery-Fairweather"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    EXPECT_EQ(layoutFaults(printed, 1080), QStringList());
    // Looked at: every page as a picture.
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-long-values.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    for (int page = 1; page <= static_cast<int>(printed.pages.size()); ++page)
        pictureOfPage(pdf, page, QStringLiteral("sample-contract-long-values-%1").arg(page), 100);
}

// Sample Contract with long names, File > Print, Print: on the rider the
// paragraph that prints the parties in other faces (the base font, Times
// New Roman, Courier) wraps each long name over several lines, and every
// wrapped line stands below the line before it: no word of the page stands
// in another's box, and every word of the names is printed.
TEST_F(SamplePrintFromTheMenus, LongNamesInOtherFacesWrapBelowTheLineBefore) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    const char* buyer = "Christopher Jonathan Vanderbilt-Montgomery and Anastasia Seraphina Vanderbilt-Montgomery";
    const char* seller =
        "Bartholomew Maximilian Featherstonehaugh-Worthington III and Genevieve Alexandra Featherstonehaugh-Worthington";
    ASSERT_NE(typeIntoContractBox(form, "txtBuyer", -1, buyer), nullptr);
    ASSERT_NE(typeIntoContractBox(form, "txtSeller", -1, seller), nullptr);
    EXPECT_EQ(printTicked(main, {}), QStringList{"frmSamplePrint"});
    commandwindows::setModalShower({});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_GE(printed.pages.size(), 3u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-long-names.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    pictureOfPage(pdf, 3, QStringLiteral("sample-contract-long-names-3"), 100);
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 3);
    EXPECT_EQ(test::pdfWordsOverlapping(words, 1.0), QStringList());
    for (const char* name : {buyer, seller})
        for (const QString& word : QString::fromLatin1(name).split(u' '))
            EXPECT_NE(test::findWord(words, word), nullptr) << word.toStdString();
}

// Sample Contract, File > Print, Print: on the standards page the closing
// checklist's black bar holds its title only. "(office use)" beside it and
// the lines below print clear of the bar and of the check boxes, each box
// on its own caption's line.
TEST_F(SamplePrintFromTheMenus, TheClosingChecklistsBarAndBoxesCoverNoWordOfThePage) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    EXPECT_EQ(printTicked(main, {}), QStringList{"frmSamplePrint"});
    commandwindows::setModalShower({});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_GE(printed.pages.size(), 2u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/closing-checklist.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    // The black boxes drawn on the page, in points.
    std::vector<QRectF> black;
    for (const auto& item : printed.pages[1].items)
        if (const auto* r = std::get_if<printdoc::RectItem>(&item); r && r->brush.filled() && r->brush.color == 0)
            black.push_back(QRectF(r->rect.topLeft() / 20, r->rect.size() / 20));
    ASSERT_GE(black.size(), 3u);
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 2);
    const auto boxOf = [](const test::PdfWord& w) {
        return QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)).adjusted(0.5, 0.5, -0.5, -0.5);
    };
    QStringList covered;
    for (const test::PdfWord& w : words)
        for (const QRectF& b : black)
            if (b.intersects(boxOf(w))) covered << w.text;
    // Only the white titles on their bars.
    EXPECT_EQ(covered, (QStringList{"STANDARDS", "INCLUDED", "BY", "REFERENCE", "CLOSING", "CHECKLIST"}));
    ASSERT_NE(test::findWord(words, QStringLiteral("(office")), nullptr);
    // Each check box stands on the line of its caption.
    for (const char* caption : {"Title", "Survey"}) {
        const test::PdfWord* word = test::findWord(words, QLatin1String(caption));
        ASSERT_NE(word, nullptr) << caption;
        const auto box = std::find_if(black.begin(), black.end(), [&](const QRectF& b) {
            return b.width() < 10 && b.right() < word->xMin && b.center().y() > word->yMin && b.center().y() < word->yMax;
        });
        EXPECT_NE(box, black.end()) << caption;
    }
    // Looked at: the page as a picture.
    pictureOfPage(pdf, 2, QStringLiteral("closing-checklist-2"), 100);
}

// A rule drawn through a value's letters (a run of the fixed-pitch field
// font): between the top of its letters and their baseline, across them.
QStringList rulesThroughValues(const printdoc::DocumentData& doc) {
    QStringList out;
    for (std::size_t n = 0; n < doc.pages.size(); ++n) {
        std::vector<const printdoc::TextRun*> values;
        std::vector<const printdoc::LineItem*> rules;
        for (const auto& item : doc.pages[n].items) {
            if (const auto* r = std::get_if<printdoc::TextRun>(&item);
                r && r->angle == 0 && r->font.family == QLatin1String("Liberation Mono") && !r->text.trimmed().isEmpty())
                values.push_back(r);
            if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->from.y() == l->to.y()) rules.push_back(l);
        }
        for (const printdoc::TextRun* v : values) {
            const QRectF ink = inkOf(*v);
            const double baseline = v->pos.y() + v->ascent;
            for (const printdoc::LineItem* l : rules) {
                const double left = std::min(l->from.x(), l->to.x()), right = std::max(l->from.x(), l->to.x());
                const double pen = l->pen.width / 2;
                if (right - 20 > ink.left() && left + 20 < ink.right() && l->from.y() - pen < baseline &&
                    l->from.y() + pen > ink.top())
                    out << QStringLiteral("page %1: the rule at %2 through \"%3\"").arg(n + 1).arg(l->from.y()).arg(v->text);
            }
        }
    }
    return out;
}

// Every value drawn over a page picture that stands loose: with no rule of
// the picture under it (within a few lines, as a value broken into lines
// above its rule is) or no caption of the picture beside it on its line or
// above it.
QStringList looseValues(const printdoc::DocumentData& doc) {
    QStringList out;
    for (std::size_t n = 0; n < doc.pages.size(); ++n) {
        const printdoc::PictureItem* picture = nullptr;
        for (const auto& item : doc.pages[n].items) {
            if (const auto* pic = std::get_if<printdoc::PictureItem>(&item); pic && pic->format == QLatin1String("svg")) {
                picture = pic;
                continue;
            }
            const auto* run = std::get_if<printdoc::TextRun>(&item);
            if (!picture || !run || run->angle != 0 || run->text.trimmed().isEmpty()) continue;
            const test::PictureMarks marks = test::pictureMarks(*picture);
            const double left = run->pos.x(), right = run->pos.x() + run->width;
            const double baseline = run->pos.y() + run->ascent;
            const bool ruled = std::any_of(marks.rules.begin(), marks.rules.end(), [&](const QRectF& r) {
                return r.height() < 60 && r.top() >= baseline - 10 && r.top() < baseline + 600 && r.left() < left + 100 &&
                       r.right() > std::min(right, left + 400);
            });
            const bool captioned = std::any_of(marks.words.begin(), marks.words.end(), [&](const auto& word) {
                const QRectF& w = word.first;
                const bool beside = w.right() <= left + 20 && w.bottom() > run->pos.y() && w.top() < baseline;
                const bool above = w.bottom() <= run->pos.y() + 20 && w.bottom() > run->pos.y() - 1200 && w.left() <= left + 200;
                return beside || above;
            });
            if (!ruled) out << QStringLiteral("page %1: \"%2\" has no rule under it").arg(n + 1).arg(run->text);
            if (!captioned) out << QStringLiteral("page %1: \"%2\" has no caption").arg(n + 1).arg(run->text);
        }
    }
    return out;
}

// Long values a closer meets, typed where a user types them (the parties,
// the address and the legal description on the Sample Contract, the
// personal property and the legal lines on Sample Group A), and every
// sample page printed: the contract's pages from the contract and from
// Group A, and the picture-fill form, the note and the disclosure from
// their previews. On every page of the PDFs no word stands over another,
// none outside the margins, and every word of the values is there; on the
// display lists no value's letters stand on a rule drawn through them. The
// pages are left in test-output/ as pictures to look at.
TEST_F(SamplePrintFromTheMenus, LongValuesPrintWithinTheirOwnFieldsOnEverySamplePage) {
    offerThePictureFillSamples();
    const QString buyer = QStringLiteral(
        "Christopher Jonathan Vanderbilt-Montgomery and Anastasia Seraphina Vanderbilt-Montgomery");
    const QString seller = QStringLiteral("Bartholomew Maximilian Featherstonehaugh-Worthington III and Genevieve "
                                          "Alexandra Featherstonehaugh-Worthington");
    const QString address =
        QStringLiteral("12345 Northeast Bougainvillea Boulevard Unit 1407, Saint Petersburg Beach, Florida 33706-1234");
    const QString legal = QStringLiteral(
        "Lot 17, Block 42, Sunset Harbour Estates Replat Unit Three, according to the plat thereof recorded in Plat "
        "Book 123, Page 45, Public Records of Pinellas County, Florida");
    const QString property = QStringLiteral(
        "Refrigerator, range, dishwasher, microwave, washer and dryer, all window treatments with their rods, the "
        "ceiling fans, the pool equipment and its cover, the dock's boat lift with its remote control, the storage "
        "shed behind the garage");
    QWidget* contract = selectTheSampleContract();
    ASSERT_NE(contract, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    for (const auto& [field, value] : {std::pair{"txtBuyer", buyer}, std::pair{"txtSeller", seller},
                                       std::pair{"txtAddress", address}, std::pair{"txtLegal", legal}})
        ASSERT_NE(typeIntoContractBox(contract, field, -1, value.toLatin1().constData()), nullptr) << field;
    // Group A's boxes: the property, and the legal description as one line.
    entryCaptioned(QStringLiteral("Sample Group A"))->action()->trigger();
    QWidget* groupA = hub->pubActiveForm();
    ASSERT_TRUE(groupA && groupA->objectName() == QLatin1String("frmGroupA"));
    for (const auto& [field, value] : {std::pair{"txtPersonalProperty", property}, std::pair{"txtLegalLine1", legal}})
        ASSERT_NE(typeIntoContractBox(groupA, field, -1, value.toLatin1().constData()), nullptr) << field;
    // The picture-fill form's boxes of its own, typed key by key, each box
    // taking what its room lets in (the legal description of page 2, the
    // deposit in words and the disclosure's property are shared or made).
    const auto typeOnPictureFill = [this](const char* caption, const std::vector<std::pair<const char*, QString>>& typed) {
        entryCaptioned(QLatin1String(caption))->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        ASSERT_NE(form, nullptr) << caption;
        for (const auto& [field, value] : typed) {
            QWidget* control = vbctl::findControl(form, QLatin1String(field));
            ASSERT_NE(control, nullptr) << field;
            QWidget* box = control->findChild<QWidget*>(QStringLiteral("txtTextBox"));
            if (!box) box = control;
            box->setFocus();
            QTest::keyClicks(box, value);
        }
        hub->DeSelectForm(form, true);
    };
    typeOnPictureFill("Sample Picture-Fill Form",
                      {{"txtProperty", address},
                       {"txtLegalMultiDisplay", legal},
                       {"txtCOMBuyer1", QStringLiteral("Christopher Jonathan Vanderbilt-Montgomery")},
                       {"txtCOMBuyer2", QStringLiteral("Anastasia Seraphina Vanderbilt-Montgomery")},
                       {"txtCOMBuyerName", buyer},
                       {"txtContractDate", QStringLiteral("December 31, 2027")},
                       {"txtCOMCounty", QStringLiteral("Pinellas")},
                       {"txtDepositDollars", QStringLiteral("125000.00")},
                       {"txtStipulations", QStringLiteral("Seller pays the association's transfer fee and the estoppel "
                                                          "letter; Buyer pays the survey and the inspections.")}});
    struct Printed {
        QString name;
        printdoc::DocumentData document;
        double side;  // the pages' side margins, points
    };
    std::vector<Printed> printed;
    // The contract's pages, from the contract and from Group A.
    for (const auto& [caption, name] : {std::pair{"Sample Contract", "contract"}, std::pair{"Sample Group A", "group-a"}}) {
        entryCaptioned(QLatin1String(caption))->action()->trigger();
        const std::size_t jobs = printers.output.documents.size();
        EXPECT_EQ(printTicked(main, {}), QStringList{"frmSamplePrint"}) << caption;
        commandwindows::setModalShower({});
        ASSERT_EQ(printers.output.documents.size(), jobs + 1) << caption;
        printed.push_back({QLatin1String(name), printers.output.documents.back(), 54});
    }
    // The picture-fill samples, each from its preview.
    for (const auto& [caption, name] : {std::pair{"Sample Picture-Fill Form", "picture-fill"},
                                        std::pair{"Sample Note", "note"},
                                        std::pair{"Sample Seller's Disclosure", "disclosure"}}) {
        entryCaptioned(QLatin1String(caption))->action()->trigger();
        printdoc::DocumentData document;
        commandwindows::setModalShower([&document](QObject* window) {
            if (auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt"))))
                document = prt->document();
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        ASSERT_FALSE(document.pages.empty()) << caption;
        printed.push_back({QLatin1String(name), document, 45});
    }
    QStringList everything;
    for (const Printed& p : printed) {
        SCOPED_TRACE(p.name.toStdString());
        const QString pdf = test::testOutputDir() + QStringLiteral("/long-values-%1.pdf").arg(p.name);
        test::writeBytes(pdf, printdoc::renderPdf(p.document));
        const std::vector<test::PdfPageInfo> sizes = test::pdfPages(pdf);
        for (std::size_t page = 0; page < sizes.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::vector<test::PdfWord> words = test::pdfWords(pdf, int(page) + 1);
            EXPECT_EQ(test::pdfWordsOverlapping(words), QStringList());
            for (const test::PdfWord& w : words) {
                everything << w.text;
                // The picture-fill form's title block stands in the sheet's
                // corner, above its margin, by design.
                if (w.yMax < 36) continue;
                EXPECT_GE(w.xMin, p.side - 0.5) << w.text.toStdString();
                EXPECT_LE(w.xMax, sizes[page].width - p.side + 0.5) << w.text.toStdString();
            }
            pictureOfPage(pdf, int(page) + 1, QStringLiteral("long-values-%1-%2").arg(p.name).arg(page + 1), 100);
        }
        QStringList faults = layoutFaults(p.document, p.side * 20) + test::valuesOverOtherMarks(p.document) +
                             rulesThroughValues(p.document);
        // The forms drawn over their page pictures: every value on a
        // captioned rule of its page.
        if (p.side == 45) faults += looseValues(p.document);
        faults.removeIf([](const QString& f) { return f.contains(QLatin1String("Sample Picture-Fill")) ||
                                                      f.contains(QLatin1String("Purchase Agreement")); });
        EXPECT_EQ(faults, QStringList());
    }
    for (const QString& value : {buyer, seller, address, legal, property})
        for (const QString& word : value.split(u' '))
            EXPECT_TRUE(everything.contains(word)) << word.toStdString();
}

}  // namespace
}  // namespace brindle
