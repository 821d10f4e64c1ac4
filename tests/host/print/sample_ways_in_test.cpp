// Every ruled box of the contract forms takes by every way in (typing,
// pastes, a drop, undo and redo) only what typing takes.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Every box of the contracts forms that holds an amount, a date, a number
// of days or a rate, by every way of putting text into it: typed, pasted
// from its context menu, by Shift+Insert and by the middle button, dropped,
// and a step undone and done again. Each takes only what typing takes
// there: the letters are refused with the word typing gives on the status
// line, the box keeps what it held, and a refused drop is ignored so that
// the drag ends. A figure typing would take but the box does not (a date
// that does not exist, too many days, a rate above a hundred, an amount
// beyond what an amount holds), dropped in front of what the box held, is
// refused once when the box is left, and the box shows again what it held
// before the drop. The saved transaction holds what the boxes took, and the
// riders print it.
TEST_F(SamplePrintFromTheMenus, EveryRuledBoxOfTheContractFormsTakesOnlyWhatTypingTakesByEveryWayIn) {
    offerFarBarWindows();
    offerThePictureFillSample();
    offerTheAddendum();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("WaysIn.") + TransactionExtension);
    hub->setOpenFile(file);
    main->show();
    QApplication::setActiveWindow(main);
    MyFormSubs().setFMainForm(main);
    struct Back {
        ~Back() { MyFormSubs().setFMainForm(nullptr); }
    } back;

    enum class Kind { Amount, Date, Days, Rate };
    struct KindCase {
        const char* typed;       // typed and taken
        const char* shown;       // what the box then shows
        const char* letters;     // pasted or dropped: refused
        char refused;            // the character the word names
        const char* beyond;      // dropped in front: refused on leaving
        const char* refusal;     // what the refusal says
    };
    const auto caseOf = [](Kind kind) -> KindCase {
        switch (kind) {
        case Kind::Amount:
            return {"1234567.89", "1,234,567.89", "12,5x0.00", 'x', "5000000000",
                    "Your number cannot be greater than 999,999,999.99"};
        case Kind::Date:
            return {"01/15/2027", "01/15/2027", "zz", 'z', "02/30/2027", "mm/dd/yyyy"};
        case Kind::Days: return {"15", "15", "ab99999", 'a', "99999", "days"};
        case Kind::Rate: return {"6.875", "6.875", "1000pct", 'p', "1000", "percentage"};
        }
        return {};
    };
    struct Box {
        const char* name;
        const char* index;
        Kind kind;
    };
    struct Form {
        const char* caption;
        const char* name;
        std::vector<Box> boxes;
    };
    const Form forms[] = {
        {"Sample Contract",
         "frmSampleContract",
         {{"txtPrice", "", Kind::Amount},
          {"txtLoanAmount", "", Kind::Amount},
          {"txtVarious", "1", Kind::Amount},
          {"txtVarious", "2", Kind::Amount},
          {"txtBalanceDue", "", Kind::Amount},
          {"txtAssessment", "", Kind::Amount},
          {"txtCloseDate", "", Kind::Date}}},
        {"Sample Riders",
         "frmGroupC",
         {{"txtCondoApproveDays", "", Kind::Days},
          {"txtCurrentMaint", "", Kind::Amount},
          {"txtAppraisalRepairs", "", Kind::Amount},
          {"txtAsIsDays", "", Kind::Days},
          {"txtAssumedLoanRate", "", Kind::Rate},
          {"txtSFTitleDays", "", Kind::Days},
          {"txtInsuranceDays", "", Kind::Days},
          {"txtInspectDays", "", Kind::Days},
          {"txtBuyerApprovalDate", "", Kind::Date},
          {"txtSellerApprovalDate", "", Kind::Date},
          {"txtKickDeposit", "", Kind::Amount},
          {"txtBackUpDate", "", Kind::Date},
          {"txtPmmRate", "", Kind::Rate},
          {"txtPreRent", "", Kind::Amount},
          {"txtPostRent", "", Kind::Amount},
          {"txtGrossRents", "", Kind::Amount}}},
        {"Sample FAR/BAR-5 Contract",
         "frmSampleFarBar5",
         {{"txtPrice", "", Kind::Amount}, {"txtCloseDate", "", Kind::Date}}},
        {"Sample FAR Residential Riders",
         "frmFarResRider",
         {{"txtVaFundingFee", "", Kind::Amount}, {"txtAsIsDays", "", Kind::Days}}},
        {"Sample Picture-Fill Form",
         "frmSamplePF",
         {{"txtPrice", "", Kind::Amount},
          {"txtClosingDate", "", Kind::Date},
          {"txtInspectionDays", "", Kind::Days},
          {"txtBuyerSignDate", "", Kind::Date},
          {"txtSellerSignDate", "", Kind::Date},
          {"txtDate", "", Kind::Date},
          {"txtContractDate", "", Kind::Date},
          {"txtDepositDollars", "", Kind::Amount}}},
        {"Built-In User Multi-Page Addendum",
         "frmFarBarAddendum",
         {{"txtDate", "1", Kind::Date}, {"txtDate", "2", Kind::Date}, {"txtDate", "3", Kind::Date},
          {"txtDate", "4", Kind::Date}}},
    };
    // The status line in front of the user: the form's own where it stands
    // as a window of its own, else the main window's.
    const auto statusLine = [this](QWidget* form) {
        for (QWidget* window : {form->window(), static_cast<QWidget*>(main.data())})
            for (QStatusBar* bar : window->findChildren<QStatusBar*>(QStringLiteral("sbStatusBar")))
                if (bar->isVisible())
                    return bar->property("SimpleText").isValid() ? bar->property("SimpleText").toString()
                                                                 : bar->currentMessage();
        return QString();
    };
    const auto clearStatus = [this](QWidget* form) {
        for (QWidget* window : {form->window(), static_cast<QWidget*>(main.data())})
            for (QStatusBar* bar : window->findChildren<QStatusBar*>(QStringLiteral("sbStatusBar"))) {
                if (bar->property("SimpleText").isValid()) bar->setProperty("SimpleText", QString());
                bar->clearMessage();
            }
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct WayIn {
        const char* name;
        std::function<void(QWidget* target, const QString& text)> put;
        // Then, once the word is checked: the steps of the box undone and
        // done again.
        bool undoAfter = false;
    };
    const WayIn ways[] = {
        {"typed", [](QWidget* target, const QString& text) { QTest::keyClicks(target, text); }},
        {"Paste from the context menu",
         [clipboard](QWidget* target, const QString& text) {
             clipboard->setText(text);
             test::pasteFromContextMenu(target);
         }},
        {"Shift+Insert",
         [clipboard](QWidget* target, const QString& text) {
             clipboard->setText(text);
             QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the middle button",
         [clipboard](QWidget* target, const QString& text) {
             // Where the platform has no selection (offscreen), the button
             // pastes nothing; the way is walked all the same.
             if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
             QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
         }},
        {"a drop",
         [](QWidget* target, const QString& text) {
             EXPECT_EQ(test::dropTextAt(target, text, QPoint(target->width() - 3, target->height() / 2)),
                       Qt::IgnoreAction);
         }},
        {"Shift+Insert, then Undo and Redo from the context menu",
         [clipboard](QWidget* target, const QString& text) {
             clipboard->setText(text);
             QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
         },
         true},
    };

    for (const Form& f : forms) {
        SCOPED_TRACE(f.caption);
        MenuEntry* choice = menuItem(QString::fromLatin1(f.caption));
        ASSERT_NE(choice, nullptr);
        choice->action()->trigger();
        QApplication::processEvents();
        QWidget* form = hub->pubActiveForm();
        ASSERT_TRUE(form && form->objectName() == QLatin1String(f.name));
        QApplication::setActiveWindow(form->window());
        // A context menu closed leaves no window active here; a window
        // manager gives the keyboard back to the form's window.
        const auto backInFront = [form] {
            if (!QApplication::activeWindow()) QApplication::setActiveWindow(form->window());
        };
        for (const Box& b : f.boxes) {
            SCOPED_TRACE(b.name + std::string(b.index));
            const KindCase k = caseOf(b.kind);
            QWidget* control = vbctl::findControl(form, QLatin1String(b.name), QLatin1String(b.index));
            ASSERT_NE(control, nullptr);
            QWidget* target = test::KeyboardSweep::keyTarget(control);
            QWidget* other = test::KeyboardSweep::anotherBoxThan(form, control);
            ASSERT_NE(other, nullptr);
            // What the box holds, typed and taken.
            test::clickIntoUnlessFocused(target);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, QLatin1String(k.typed));
            typeKey(Qt::Key_Tab);
            ASSERT_EQ(vbctl::text(control), QLatin1String(k.shown));

            const QString word = QStringLiteral("The character \"%1\" was not entered").arg(QLatin1Char(k.refused));
            for (const WayIn& way : ways) {
                SCOPED_TRACE(way.name);
                backInFront();
                test::clickIntoUnlessFocused(target);
                typeKey(Qt::Key_End);
                clearStatus(form);
                test::scriptedUi().clear();
                const QString letters = QString::fromLatin1(k.letters);
                // Typed, the letter the word names.
                way.put(target, QLatin1String(way.name) == QLatin1String("typed") ? QString(QLatin1Char(k.refused))
                                                                                  : letters);
                QApplication::processEvents();
                EXPECT_EQ(vbctl::text(control), QLatin1String(k.shown));
                if (QLatin1String(way.name) != QLatin1String("the middle button") || clipboard->supportsSelection())
                    EXPECT_TRUE(statusLine(form).startsWith(word)) << statusLine(form).toStdString();
                if (b.kind == Kind::Amount && statusLine(form).startsWith(word))
                    EXPECT_EQ(statusLine(form), entry::amountOnlyMessage(QString(QLatin1Char(k.refused))));
                if (way.undoAfter) {
                    // Whatever the box's own steps are, none brings in what
                    // it refused.
                    test::chooseFromContextMenu(target, QStringLiteral("&Undo"));
                    backInFront();
                    test::chooseFromContextMenu(target, QStringLiteral("&Redo"));
                    EXPECT_EQ(vbctl::text(control), QLatin1String(k.shown));
                }
                EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
                while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
            }

            // A figure dropped in front of what the box holds, from another
            // box: refused once the box is left, what it held before back.
            backInFront();
            QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
            QApplication::processEvents();
            ASSERT_NE(QApplication::focusWidget(), target);
            test::scriptedUi().clear();
            test::dropTextAt(target, QLatin1String(k.beyond), QPoint(2, target->height() / 2));
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), target);
            EXPECT_EQ(vbctl::text(control), QLatin1String(k.beyond) + QLatin1String(k.shown));
            typeKey(Qt::Key_Tab);
            const QStringList boxes = boxesShown();
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes[0].contains(QLatin1String(k.refusal))) << boxes[0].toStdString();
            EXPECT_EQ(vbctl::text(control), QLatin1String(k.shown));
            EXPECT_EQ(QApplication::focusWidget(), target);
            typeKey(Qt::Key_Tab);
            EXPECT_EQ(boxesShown().size(), 1);
        }
        // Saved, the transaction holds what each box took.
        test::scriptedUi().clear();
        MenuModel::of(hub->fMainForm() ? hub->fMainForm() : main.data())
            ->entry(QStringLiteral("mnuFileSave"))
            ->action()
            ->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(QFile::exists(file)) << boxesShown().join('\n').toStdString();
        const QString saved = cp1252::decode(test::readBytes(file));
        for (const Box& b : f.boxes) {
            const QString record =
                QStringList{QLatin1String(f.name), QLatin1String(b.name), QLatin1String(b.index),
                            QLatin1String(caseOf(b.kind).shown)}
                    .join(QChar(0xA4)) +
                QChar(0xA4);
            EXPECT_TRUE(saved.contains(record)) << record.toStdString();
        }
        for (const Kind kind : {Kind::Amount, Kind::Date, Kind::Days, Kind::Rate}) {
            EXPECT_FALSE(saved.contains(QLatin1String(caseOf(kind).letters)));
            EXPECT_FALSE(saved.contains(QLatin1String(caseOf(kind).beyond)));
        }
    }

    // The riders print what their boxes took.
    ASSERT_NE(menuItem(QStringLiteral("Sample Riders")), nullptr);
    menuItem(QStringLiteral("Sample Riders"))->action()->trigger();
    QApplication::processEvents();
    printers.output.documents.clear();
    printTicked(hub->fMainForm() ? hub->fMainForm() : main.data(),
                {"chkCondo", "chkAssumption", "chkBuyerAtty", "chkBackUp", "chkSellerFinancing"});
    ASSERT_EQ(printers.output.documents.size(), 1u) << boxesShown().join('\n').toStdString();
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-riders-ways-in.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* line : {"Days to approve: 15", "Assumed rate: 6.875", "Approval date: 01/15/2027",
                             "Back-up date: 01/15/2027", "Rate: 6.875"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    for (const char* refused : {"ab99999", "1000pct", "zz", "Letters"})
        EXPECT_FALSE(text.contains(QLatin1String(refused))) << refused;
}

}  // namespace
}  // namespace brindle
