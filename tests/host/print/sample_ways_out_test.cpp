// A figure an amount box refuses is refused once by every way out of the
// box (leaving it, a command, a save, a print) and never reaches the file.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Every amount box of every contracts form, by the user's own ways. A
// letter is refused with a word on the status line saying what the box
// takes. A figure beyond what an amount holds, typed in front of the
// amount the box held, is refused by one box however the user leaves the
// box or runs a command with the caret still in it: Tab, Shift+Tab, Enter,
// a click on another box, File > Save by keys and by the mouse, File >
// Print, File > Exit, Select Form by keys and by the mouse. A menu opened
// by its Alt key and left by Escape asks nothing. Each time the program
// runs on, the box shows the amount the refused figure replaced with the
// caret in it, and the command is dropped: nothing is saved, printed,
// ended or switched. The transaction then saved holds the amount, never
// the refused figure.
TEST_F(SamplePrintFromTheMenus, EveryAmountBoxRefusesATooLargeFigureOnceByEveryWayOut) {
    offerFarBarWindows();
    offerThePictureFillSample();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Amounts.") + TransactionExtension);
    hub->setOpenFile(file);
    main->show();
    QApplication::setActiveWindow(main);
    MyFormSubs().setFMainForm(main);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    QStringList windowsShown;
    commandwindows::setModalShower([&windowsShown](QObject* window) { windowsShown << window->objectName(); });
    struct Back {
        ~Back() {
            setEndProgramHandler({});
            MyFormSubs().setFMainForm(nullptr);
        }
    } back;

    struct Amount {
        const char* name;
        const char* index;
    };
    struct Form {
        const char* caption;
        const char* name;
        std::vector<Amount> amounts;
    };
    const Form forms[] = {
        {"Sample Contract",
         "frmSampleContract",
         {{"txtPrice", ""}, {"txtLoanAmount", ""}, {"txtVarious", "1"}, {"txtVarious", "2"}, {"txtBalanceDue", ""},
          {"txtAssessment", ""}}},
        {"Sample Riders",
         "frmGroupC",
         {{"txtCurrentMaint", ""}, {"txtAppraisalRepairs", ""}, {"txtKickDeposit", ""}, {"txtPreRent", ""},
          {"txtPostRent", ""}, {"txtGrossRents", ""}}},
        {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", {{"txtPrice", ""}}},
        {"Sample FAR Residential Riders", "frmFarResRider", {{"txtVaFundingFee", ""}}},
        {"Sample Picture-Fill Form", "frmSamplePF", {{"txtPrice", ""}, {"txtDepositDollars", ""}}},
    };
    const QString held = QStringLiteral("1,234,567.89");
    const QString tooLarge = QStringLiteral("99999999");
    // A command of the menus of the window in front, by its name or caption.
    const auto command = [this](const QString& name) -> MenuEntry* {
        for (MenuModel* m : {menus(), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if ((e->Name() == name || e->Caption().remove(u'&') == name) && e->isClickable()) return e;
        return nullptr;
    };
    const auto chooseByKeys = [&command](const char* name) {
        MenuEntry* entry = command(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(test::chooseByKeys(entry)) << name;
    };
    const auto chooseByMouse = [&command](const QString& name) {
        MenuEntry* entry = command(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        EXPECT_TRUE(test::chooseByMouse(entry)) << name.toStdString();
    };
    const FormChoice groupA = {"Far/Bar Sample Forms", "Sample Group A", "frmGroupA"};
    struct WayOut {
        const char* name;
        std::function<void(QWidget* other)> leave;
    };
    const WayOut ways[] = {
        {"Tab", [](QWidget*) { typeKey(Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*) { typeKey(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Enter", [](QWidget*) { typeKey(Qt::Key_Return); }},
        {"a click on another box",
         [](QWidget* other) { QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center()); }},
        {"File > Save by keys", [&](QWidget*) { chooseByKeys("mnuFileSave"); }},
        {"File > Save by the mouse", [&](QWidget*) { chooseByMouse(QStringLiteral("mnuFileSave")); }},
        {"File > Print by keys", [&](QWidget*) { chooseByKeys("mnuFilePrint"); }},
        {"File > Exit by the mouse", [&](QWidget*) { chooseByMouse(QStringLiteral("mnuFileExit")); }},
        {"Select Form by keys", [&](QWidget*) { selectByKeys(groupA); }},
        {"Select Form by the mouse", [&](QWidget*) { chooseByMouse(QString::fromLatin1(groupA.caption)); }},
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
    for (const Form& f : forms) {
        SCOPED_TRACE(f.caption);
        MenuEntry* choice = menuItem(QString::fromLatin1(f.caption));
        ASSERT_NE(choice, nullptr);
        choice->action()->trigger();
        QApplication::processEvents();
        QWidget* form = hub->pubActiveForm();
        ASSERT_TRUE(form && form->objectName() == QLatin1String(f.name));
        QApplication::setActiveWindow(form->window());
        for (const Amount& a : f.amounts) {
            SCOPED_TRACE(a.name + std::string(a.index));
            QWidget* control = vbctl::findControl(form, QLatin1String(a.name), QLatin1String(a.index));
            ASSERT_NE(control, nullptr);
            QWidget* target = test::KeyboardSweep::keyTarget(control);
            QWidget* other = test::KeyboardSweep::anotherBoxThan(form, control);
            ASSERT_NE(other, nullptr);
            const auto enter = [target] { test::clickIntoUnlessFocused(target); };
            // The amount the box holds, typed and taken.
            enter();
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, QStringLiteral("1234567.89"));
            typeKey(Qt::Key_Tab);
            ASSERT_EQ(vbctl::text(control), held);

            // A letter, at the end and in the middle: refused with a word.
            test::scriptedUi().clear();
            enter();
            for (const char* letters : {"x", "abc", "k"}) {
                typeKey(Qt::Key_End);
                QTest::keyClicks(target, QLatin1String(letters));
                EXPECT_EQ(vbctl::text(control), held) << letters;
                EXPECT_EQ(statusLine(form), entry::amountOnlyMessage(QString(QLatin1Char(letters[strlen(letters) - 1]))))
                    << letters;
            }

            // A menu opened by its Alt key and left asks nothing.
            typeKey(Qt::Key_Home);
            QTest::keyClicks(target, tooLarge);
            typeKey(Qt::Key_F, Qt::AltModifier);
            EXPECT_NE(QApplication::activePopupWidget(), nullptr);
            typeKey(Qt::Key_Escape);
            if (QApplication::activePopupWidget()) typeKey(Qt::Key_Escape);
            EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
            EXPECT_EQ(vbctl::text(control), tooLarge + held);

            for (const WayOut& way : ways) {
                SCOPED_TRACE(way.name);
                enter();
                if (vbctl::text(control) == held) {
                    typeKey(Qt::Key_Home);
                    QTest::keyClicks(target, tooLarge);
                }
                ASSERT_EQ(vbctl::text(control), tooLarge + held);
                test::scriptedUi().clear();
                way.leave(other);
                QApplication::processEvents();
                ASSERT_NO_FATAL_FAILURE(expectOneTooLargeRefusal());
                EXPECT_EQ(vbctl::text(control), held);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
                EXPECT_EQ(QApplication::focusWidget(), target);
                EXPECT_EQ(hub->pubActiveForm(), form);
                EXPECT_EQ(ends, 0);
                EXPECT_TRUE(windowsShown.isEmpty()) << windowsShown.join(' ').toStdString();
                windowsShown.clear();
            }
        }
        // Saved, the transaction holds each amount as the box shows it.
        const QString saved = savedByFileSave(file);
        EXPECT_FALSE(saved.contains(tooLarge));
        for (const Amount& a : f.amounts) {
            const QString record = QStringList{QLatin1String(f.name), QLatin1String(a.name), QLatin1String(a.index), held}.join(
                                       QChar(0xA4)) +
                                   QChar(0xA4);
            EXPECT_TRUE(saved.contains(record)) << record.toStdString();
        }
    }
}

// A box of a contracts form: the form chosen from Select Form >
// Far/Bar Sample Forms by its caption, and the box.
struct RuledBox {
    const char* caption;
    const char* form;
    const char* box;
    const char* index;
};

class BoxesWaysOut;

// A way of leaving a box with the caret in it that the walk above does not
// take, the boxes it is tried on, and what comes before the figure is typed
// (nothing, or a print of the form).
struct BoxWayOut {
    const char* name;
    std::vector<RuledBox> boxes;
    void (*leave)(BoxesWaysOut&);
    void (*before)(BoxesWaysOut&, QWidget* form) = nullptr;
};

void PrintTo(const BoxWayOut& w, std::ostream* os) { *os << w.name; }

// The contracts edition with a transaction named, the main window in front
// and its menus serving the forms shown in it; the program's end and every
// window shown modally are recorded, nothing is shown.
class BoxesWaysOut : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<BoxWayOut> {
protected:
    void SetUp() override {
        SamplePrintFromTheMenus::SetUp();
        offerFarBarWindows();
        offerThePictureFillSample();
        file = deals.filePath(QStringLiteral("Amounts.") + TransactionExtension);
        hub->setOpenFile(file);
        main->show();
        QApplication::setActiveWindow(main);
        MyFormSubs().setFMainForm(main);
        setEndProgramHandler([this] { ++ends; });
        recordWindows();
    }
    void TearDown() override {
        setEndProgramHandler({});
        MyFormSubs().setFMainForm(nullptr);
        SamplePrintFromTheMenus::TearDown();
    }
    void recordWindows() {
        commandwindows::setModalShower([this](QObject* window) { windowsShown << window->objectName(); });
    }
    // Select Form > Far/Bar Sample Forms > the box's form, in front.
    QWidget* choose(const RuledBox& b) {
        MenuEntry* choice = menuItem(QString::fromLatin1(b.caption));
        if (!choice) return nullptr;
        choice->action()->trigger();
        QApplication::processEvents();
        QWidget* form = hub->pubActiveForm();
        if (!form || form->objectName() != QLatin1String(b.form)) return nullptr;
        QApplication::setActiveWindow(form->window());
        return form;
    }
public:
    // A command of the menus of the window in front, by its name.
    MenuEntry* command(const QString& name) const {
        for (MenuModel* m : {menus(), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if (e->Name() == name && e->isClickable()) return e;
        return nullptr;
    }
    void chooseByKeys(const char* name) {
        MenuEntry* entry = command(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_TRUE(test::chooseByKeys(entry)) << name;
    }
    // File > Print; the print window shown prints every page it offers and
    // is closed by its Close button, as the user does.
    static void printTheForm(BoxesWaysOut& t, QWidget* form) {
        commandwindows::setModalShower([](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::setActiveWindow(widget);
            // A page's box carries the paper it prints on.
            for (QCheckBox* page : widget->findChildren<QCheckBox*>())
                if (page->isEnabled() && page->property("Tag").toString().toInt() > 0) page->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            QApplication::processEvents();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        t.chooseByKeys("mnuFilePrint");
        QApplication::processEvents();
        t.recordWindows();
        QApplication::setActiveWindow(form->window());
        QApplication::processEvents();
    }
protected:
    // The box's key target, after `typed` replaced what the box held, by
    // keys; left by Tab unless `leave` is False.
    static QWidget* typeInto(QWidget* control, const QString& typed, bool leave = true) {
        QWidget* target = test::KeyboardSweep::keyTarget(control);
        test::clickIntoUnlessFocused(target);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, typed);
        if (leave) typeKey(Qt::Key_Tab);
        return target;
    }
    // What the saved transaction holds for a box.
    QString savedRecord(const RuledBox& b, const QString& value) const {
        return QStringList{QLatin1String(b.form), QLatin1String(b.box), QLatin1String(b.index), value}.join(
                   QChar(0xA4)) +
               QChar(0xA4);
    }

    QTemporaryDir deals;
    QString file;
    int ends = 0;
    QStringList windowsShown;
};

const RuledBox kContractPrice = {"Sample Contract", "frmSampleContract", "txtPrice", ""};

const RuledBox kRidersRepairs = {"Sample Riders", "frmGroupC", "txtAppraisalRepairs", ""};

const RuledBox kFarBar5Price = {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "txtPrice", ""};

const RuledBox kPictureFillPrice = {"Sample Picture-Fill Form", "frmSamplePF", "txtPrice", ""};

const RuledBox kPictureFillDeposit = {"Sample Picture-Fill Form", "frmSamplePF", "txtDepositDollars", ""};

// A figure beyond what an amount holds, typed in front of the amount a box
// of a contracts form held, and the box left by a way the walk above does
// not take: the main window's close as the window manager sends it, File >
// New and File > Open by keys, the picture-fill form's File > Print Several
// Forms, or Tab after the form was printed from its print window. One box
// refuses the figure, the box shows the amount it held with the caret in it,
// nothing else is asked, shown or ended; the transaction then saved, and
// the page printed again after a print, hold the amount, never the figure. (Date, days and rate boxes join the table
// by their own rows.)
TEST_P(BoxesWaysOut, ARefusedFigureIsRefusedOnceAndNeverReachesTheFile) {
    const QString held = QStringLiteral("1,234,567.89");
    const QString tooLarge = QStringLiteral("99999999");
    for (const RuledBox& b : GetParam().boxes) {
        SCOPED_TRACE(b.form + std::string(" ") + b.box);
        QWidget* form = choose(b);
        ASSERT_NE(form, nullptr);
        QWidget* control = vbctl::findControl(form, QLatin1String(b.box), QLatin1String(b.index));
        ASSERT_NE(control, nullptr);
        QWidget* target = typeInto(control, QStringLiteral("1234567.89"));
        ASSERT_EQ(vbctl::text(control), held);
        test::clickIntoUnlessFocused(target);
        if (GetParam().before) {
            GetParam().before(*this, form);
            ASSERT_EQ(QApplication::focusWidget(), target);
        }

        typeKey(Qt::Key_Home);
        QTest::keyClicks(target, tooLarge);
        ASSERT_EQ(vbctl::text(control), tooLarge + held);
        test::scriptedUi().clear();
        windowsShown.clear();
        GetParam().leave(*this);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(expectOneTooLargeRefusal());
        EXPECT_EQ(vbctl::text(control), held);
        while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        EXPECT_EQ(QApplication::focusWidget(), target);
        EXPECT_EQ(hub->pubActiveForm(), form);
        ASSERT_EQ(ends, 0);
        ASSERT_TRUE(form->window()->isVisible());
        EXPECT_TRUE(windowsShown.isEmpty()) << windowsShown.join(' ').toStdString();
        if (GetParam().before) {
            // Printed again, the page carries the amount, never the figure.
            const size_t printed = printers.output.documents.size();
            GetParam().before(*this, form);
            ASSERT_EQ(printers.output.documents.size(), printed + 1);
            const QString pdf = test::testOutputDir() + QStringLiteral("/refused-after-a-print.pdf");
            test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents.back()));
            const QString text =
                test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(held)) << text.toStdString();
            EXPECT_FALSE(text.contains(tooLarge)) << text.toStdString();
        }
    }
    const QString saved = savedByFileSave(file);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.contains(tooLarge));
    for (const RuledBox& b : GetParam().boxes) EXPECT_TRUE(saved.contains(savedRecord(b, held))) << b.form << b.box;
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, BoxesWaysOut,
    ::testing::Values(
        BoxWayOut{"TheMainWindowsClose",
                  {kContractPrice, kRidersRepairs, kFarBar5Price},
                  // The window system's close request to the main window's
                  // native window, while the program waits for the user.
                  [](BoxesWaysOut&) {
                      QPointer<QWidget> front = QApplication::activeWindow();
                      QEventLoop waiting;
                      QTimer::singleShot(0, &waiting, [&] {
                          if (front) front->windowHandle()->close();
                          waiting.quit();
                      });
                      waiting.exec();
                  }},
        BoxWayOut{"FileNewByKeys", {kContractPrice, kPictureFillDeposit},
                  [](BoxesWaysOut& t) { t.chooseByKeys("mnuFileNew"); }},
        BoxWayOut{"FileOpenByKeys", {kRidersRepairs, kPictureFillPrice},
                  [](BoxesWaysOut& t) { t.chooseByKeys("mnuFileOpen"); }},
        BoxWayOut{"PrintSeveralFormsByKeys", {kPictureFillPrice, kPictureFillDeposit},
                  [](BoxesWaysOut& t) { t.chooseByKeys("mnuFilePrintSeveral"); }},
        BoxWayOut{"TabAfterAPrint", {kContractPrice, kRidersRepairs},
                  [](BoxesWaysOut&) { test::keyAtFront(Qt::Key_Tab); }, &BoxesWaysOut::printTheForm}),
    [](const ::testing::TestParamInfo<BoxWayOut>& info) { return std::string(info.param.name); });

// Print Several Forms with an amount typed into the picture-fill form's
// price and not yet left: the amount is taken as money, and another form
// opened from the window's list, by a double-click on its title or by Enter
// on its row, becomes the form in front; the transaction then saved holds
// the price as money.
TEST_F(BoxesWaysOut, PrintSeveralFormsListOpensAFormByDoubleClickAndByEnterWithTheAmountTaken) {
    struct Opening {
        const char* name;
        void (*open)(FlexGridView* view, const QModelIndex& row);
    };
    const Opening openings[] = {
        {"a double-click", [](FlexGridView* view, const QModelIndex& row) {
             const QPoint at = view->visualRect(row).center();
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Enter", [](FlexGridView* view, const QModelIndex& row) {
             view->setFocus();
             view->setCurrentIndex(row);
             QTest::keyClick(view, Qt::Key_Return);
         }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        QWidget* form = choose(kPictureFillPrice);
        ASSERT_NE(form, nullptr);
        typeInto(vbctl::findControl(form, QStringLiteral("txtPrice")), QStringLiteral("250000"), false);
        bool listed = false;
        commandwindows::setModalShower([&](QObject* window) {
            auto* dialog = qobject_cast<frmSelectPrintPF*>(window);
            ASSERT_NE(dialog, nullptr) << window->objectName().toStdString();
            dialog->show();
            FlexGridModel* grid = dialog->grid();
            for (int r = FlexGridModel::FixedRows; r < grid->rows() && !listed; ++r) {
                if (grid->text(r, frmSelectPrintPF::ColFormName) != QLatin1String("frmSampleContract")) continue;
                listed = true;
                FlexGridView* view = dialog->gridView();
                o.open(view, grid->index(r - FlexGridModel::FixedRows, frmSelectPrintPF::ColTitle));
            }
            dialog->hide();
        });
        test::scriptedUi().clear();
        chooseByKeys("mnuFilePrintSeveral");
        QApplication::processEvents();
        recordWindows();
        EXPECT_TRUE(listed);
        EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
        ASSERT_NE(hub->pubActiveForm(), nullptr);
        EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
        const QString saved = savedByFileSave(file);
        EXPECT_TRUE(saved.contains(savedRecord(kPictureFillPrice, QStringLiteral("250,000.00"))));
        EXPECT_FALSE(saved.contains(QLatin1String("250000")));
        QFile::remove(file);
    }
}

// Whatever stores a form's boxes into the transaction (a save, a switch, a
// print, the close), also by a way out that checks nothing first, reads of
// a box with a rule only a text its rule accepts: a figure it refuses is
// refused once, the box shows its amount again and the amount is stored; a
// figure it takes is stored as money; a plain box's typing is stored as
// typed, untouched.
TEST_F(BoxesWaysOut, StoringAFormTakesOfAnAmountBoxOnlyWhatItsRuleAccepts) {
    const RuledBox contractSeller = {"Sample Contract", "frmSampleContract", "txtSeller", ""};
    const RuledBox pictureFillBuyer = {"Sample Picture-Fill Form", "frmSamplePF", "txtBuyer", ""};
    struct Draft {
        RuledBox box;
        const char* typed;
        const char* stored;
        int refusals;
    } const drafts[] = {
        {kContractPrice, "9999999999", "1,234,567.89", 1},   {kContractPrice, "250000", "250,000.00", 0},
        {contractSeller, "Jane Sellers", "Jane Sellers", 0}, {kPictureFillPrice, "9999999999", "1,234,567.89", 1},
        {kPictureFillPrice, "250000", "250,000.00", 0},      {pictureFillBuyer, "Alice Buyer", "Alice Buyer", 0},
    };
    for (const Draft& d : drafts) {
        SCOPED_TRACE(d.box.form + std::string(" ") + d.box.box + " " + d.typed);
        QWidget* form = choose(d.box);
        ASSERT_NE(form, nullptr);
        QWidget* price = vbctl::findControl(form, QStringLiteral("txtPrice"));
        typeInto(price, QStringLiteral("1234567.89"));
        ASSERT_EQ(vbctl::text(price), QStringLiteral("1,234,567.89"));
        QWidget* control = vbctl::findControl(form, QLatin1String(d.box.box));
        typeInto(control, QLatin1String(d.typed), false);
        ASSERT_EQ(vbctl::text(control), QLatin1String(d.typed));
        test::scriptedUi().clear();
        ASSERT_TRUE(hub->DeSelectForm(form, true, false));
        EXPECT_EQ(boxesShown().size(), d.refusals) << boxesShown().join('\n').toStdString();
        const CollItem* stored = hub->DataCol()->Find(QLatin1String(d.box.form) + QLatin1String(d.box.box));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->as<DataItem>()->DataValue, QLatin1String(d.stored));
        EXPECT_EQ(vbctl::text(control), QLatin1String(d.stored));
    }
}

}  // namespace
}  // namespace brindle
