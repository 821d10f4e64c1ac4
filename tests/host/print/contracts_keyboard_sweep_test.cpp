// Every box of every window of the contracts edition swept by keys, as the
// customer's program and as the developer's.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// Every window of the contracts edition types as a user types: each form
// the Select Form menu offers, chosen as the user chooses it, its boxes
// typed into by keys (a character each takes, Tab, Shift+Tab, Escape), then
// every command of the menus it shows and the windows those open, swept
// alike. No box may say that something went wrong, no typed character may
// be lost, a window that changed nothing may not mark the transaction
// changed, and every box a user can type into declares its kind (each box
// that does not is named by its window and box).
TEST_F(SamplePrintFromTheMenus, EveryBoxOfEveryContractsWindowTakesTypingByKeys) { sweepContractsWindows(false); }

// The developer's program (started with its developer switch) offers what
// the customer's hides: File > DevPrint, the Format menu, the Dev tools
// (the page-text workbench among them), and windows that show more (the
// print windows' Edit > Find, the clause library's standard list). Those
// are swept as the customer's windows are; the rest the customer's pass
// sweeps.
TEST_F(SamplePrintFromTheMenus, EveryBoxOfEveryDeveloperWindowTakesTypingByKeys) { sweepContractsWindows(true); }

}  // namespace

void SamplePrintFromTheMenus::sweepContractsWindows(bool developer) {
    // Developer mode from the start, as the main window's menus are made.
    hub->setIsExe(!developer);
    offerFarBarWindows();
    offerThePictureFillSamples();
    // The rest of the program folder as the build installs it, and a
    // transaction of the user's open.
    const QDir built(test::buildOutDir() + QStringLiteral("/system"));
    for (const QString& file : built.entryList(QDir::Files))
        if (!QFile::exists(hub->ProgDir() + u'/' + file)) QFile::copy(built.filePath(file), hub->ProgDir() + u'/' + file);
    QDir().mkpath(hub->ProgDir() + QStringLiteral("/help"));
    for (const QString& page : QDir(built.filePath(QStringLiteral("help"))).entryList(QDir::Files))
        QFile::copy(built.filePath(QStringLiteral("help/") + page), hub->ProgDir() + QStringLiteral("/help/") + page);
    QTemporaryDir deals;
    placeTheUntitledTransaction();
    hub->setOpenFile(deals.filePath(QStringLiteral("Sweep.") + TransactionExtensionUC));
    hub->setIsExe(!developer);
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);
    test::SweepFindings findings;
    // Every box a user can type into declares what it takes.
    findings.kindsRequired = true;
    // The transaction as the forms hold it, and as the windows reach it by
    // name (the program's one hub, titled and placed as this one below).
    test::WindowSweep windows(findings, [this] { return (hub && hub->FileChanged()) || MyFormSubs().FileChanged(); });
    // A print window's Print Preview is a window of its own, not a print.
    windows.reachFurther(QRegularExpression(QStringLiteral("\\bpreview\\b"), QRegularExpression::CaseInsensitiveOption));
    // A print window with nothing ticked has nothing to preview: its first
    // form ticked, as a user ticks one before Print Preview.
    windows.setPrepare([](QWidget* window) {
        auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        if (!print || print->isEnabled()) return;
        for (QCheckBox* form : window->findChildren<QCheckBox*>())
            if (form->isVisibleTo(window) && form->isEnabled() && !form->isChecked()) {
                form->click();
                if (print->isEnabled()) return;
                form->click();
            }
    });
    // A clause of the user's own, so that the clause library's Edit has one
    // to edit: chosen there as a keyboard user chooses it (the Custom list by
    // Space, the one clause by Space), then Edit pressed.
    {
        const QString yen(QChar(0x00A5)), oe(QChar(0x0152));
        QFile custom(clauses::pathOf(*hub, clauses::CustomList));
        ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
        custom.write(cp1252::encode(QStringLiteral("Name") + yen + QStringLiteral("Text") + yen + QStringLiteral("ClauseType") +
                                    yen + oe + QStringLiteral("Appraisal") + yen +
                                    QStringLiteral("Subject to an appraisal at or above the price.") + yen +
                                    QStringLiteral("1") + yen + oe));
    }
    const auto editAClauseOfTheUsers = [&windows](QWidget* window, const QString& name) {
        QRadioButton* custom = nullptr;
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            if (option->text() == QLatin1String("Custom") && option->isVisible()) custom = option;
        if (custom) {
            custom->setFocus(Qt::TabFocusReason);
            QTest::keyClick(custom, Qt::Key_Space);
        }
        QListWidget* list = nullptr;
        for (QListWidget* l : window->findChildren<QListWidget*>())
            if (l->isVisible()) list = l;
        auto* edit = window->findChild<QPushButton*>(QStringLiteral("cmdEditClause"));
        ASSERT_TRUE(list && edit);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, list->count() > 1 ? Qt::Key_Down : Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_TRUE(edit->isEnabled()) << "a clause of the user's own highlighted by keys may be edited";
        if (edit->isEnabled()) windows.pressButton(edit, name);
    };
    // A print preview as a user reaches it: one on show as its window
    // opens (the picture-fill forms', the markup window's), as it opens; a
    // print window's own, by its Print Preview, after the window's buttons.
    // Its pages are turned, which needs pages to turn: while nothing can
    // be previewed, or the preview shows one page, another form is ticked,
    // as a user ticks several before Print Preview. Hide Preview then
    // leaves the window as it was. Previewing keeps the forms ticked with
    // the transaction, as printing does: it marks it changed by design.
    test::PreviewSweep previews(windows, findings);
    const auto previewOnCommand = [](QWidget* window) {
        return window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview")) ||
               test::PreviewSweep::menuCommand(window, QStringLiteral("Print Preview")) ||
               test::PreviewSweep::menuCommand(window, QStringLiteral("Hide Preview"));
    };
    windows.setWindowSteps([&](QWidget* window, const QString& name) {
        if (window->objectName() == QLatin1String("frmClauseLib")) return editAClauseOfTheUsers(window, name);
        if (previewOnCommand(window)) return;
        for (PrintPreview* preview : window->findChildren<PrintPreview*>())
            if (preview->isVisibleTo(window)) return previews.use(window, preview, name);
    });
    windows.setWindowCommands([&](QWidget* window, const QString& name) {
        const QList<PrintPreview*> shown = window->findChildren<PrintPreview*>();
        if (!previewOnCommand(window) || shown.size() != 1) return;
        PrintPreview* preview = shown.first();
        QPointer<QPushButton> button = window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"));
        QPointer<QPushButton> print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        const auto showPreview = [&] {
            // Print is on while a form is ticked: else nothing to preview.
            if (print && !print->isEnabled()) return false;
            if (button && button->isVisibleTo(window) && button->isEnabled()) {
                const int before = test::KeyboardSweep::callCount();
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                windows.keys().checkBoxes(before, name + QStringLiteral(", button \"Print Preview\""));
            } else if (!previews.choose(window, QStringLiteral("Print Preview"), true, name + QStringLiteral(" menu Print Preview"))) {
                return false;
            }
            return window->isVisible() && preview->isVisibleTo(window) && preview->document();
        };
        const auto hidePreview = [&] {
            previews.choose(window, QStringLiteral("Hide Preview"), true, name + QStringLiteral(" menu Hide Preview"));
        };
        // The preview the window's buttons left on show, over what they
        // changed beneath it, hidden first.
        if (preview->isVisibleTo(window)) hidePreview();
        QList<QPointer<QCheckBox>> unticked;
        for (QWidget* c : vbctl::formControls(window))
            if (auto* b = qobject_cast<QCheckBox*>(c); b && b->isVisibleTo(window) && b->isEnabled() && !b->isChecked())
                unticked << b;
        for (const QPointer<QCheckBox>& form : unticked) {
            if (showPreview()) {
                if (preview->document()->PageCount() > 1) break;
                hidePreview();
            }
            if (!window->isVisible()) return;
            if (!form || !form->isVisibleTo(window) || !form->isEnabled() || form->isChecked()) continue;
            QApplication::setActiveWindow(window);
            form->setFocus(Qt::TabFocusReason);
            const int before = test::KeyboardSweep::callCount();
            QTest::keyClick(form, Qt::Key_Space);
            QApplication::processEvents();
            windows.keys().checkBoxes(before, name + QStringLiteral(": ") + test::KeyboardSweep::boxName(form) +
                                                  QStringLiteral(", Space to tick another form"));
        }
        if (!preview->isVisibleTo(window) && !showPreview()) return;
        previews.use(window, preview, name);
        hidePreview();
    });
    // The program's own spelling window, shown as the program's other
    // windows are, so that the sweep meets it.
    setSpellWindowRunner([](QDialog& spelling) { commandwindows::showModal(&spelling); });
    struct SpellingBack {
        ~SpellingBack() { setSpellWindowRunner({}); }
    } spellingBack;
    // Every window opens on an unchanged transaction: what the typing
    // before changed is saved by the program's own Save.
    const QString saved = deals.filePath(QStringLiteral("Sweep.") + TransactionExtensionUC);
    // File > Save As chosen by keys from a box takes the sweep's file, as
    // a user names it in the dialog.
    windows.setAnswers([saved](MenuEntry* entry) {
        if (entry->Name() == QLatin1String("mnuFileSaveAs")) test::scriptedUi().queueSaveFile({true, saved, 1});
    });
    windows.setSave([this, saved] {
        if (hub->OpenFile() != saved) test::scriptedUi().queueSaveFile({true, saved, 1});
        if (MenuModel* menus = MenuModel::of(hub->fMainForm()))
            if (MenuEntry* save = menus->entry(QStringLiteral("mnuFileSave")); save && test::WindowSweep::reachable(save))
                save->action()->trigger();
    });
    // The untitled file has no addendum of its own: after File > New the
    // transaction is given its name first, by the program's own Save As,
    // so that Generate or Edit Addendum opens its window.
    windows.setBeforeCommand([this, saved, &windows](MenuEntry* entry, const QString& name) {
        if (entry->Name() != QLatin1String("mnuToolsGenerate") || hub->OpenFile().toUpper() != hub->UntitledFileUC()) return;
        MenuEntry* saveAs = MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFileSaveAs"));
        if (!saveAs || !test::WindowSweep::reachable(saveAs)) return;
        test::scriptedUi().queueSaveFile({true, saved, 1});
        QPointer<QAction> action = saveAs->action();
        windows.run(name + QStringLiteral(" (File > Save As first)"), [action] {
            if (action) action->trigger();
        });
    });
    // The boxes the program shows on purpose at a step, and why, each by
    // its step, its box where it has one, and its whole title or prompt.
    const auto box = [](const char* step, const char* text, const char* reason, QStringList boxes = {}) {
        return test::ExpectedBox{QString::fromUtf8(step), QString::fromUtf8(text), QString::fromUtf8(reason), boxes};
    };
    QStringList riders;
    for (int i = 1; i <= 7; ++i) riders << QStringLiteral("txtPnRider%1").arg(i);
    findings.expected = {
        box("Spell Check Current Field", "Spell check is complete: no spelling errors detected.", "says the check is done"),
        box("menu Access FAR/BAR Only Package", "FAR/BAR Only Access", "says what the switch did"),
        box("menu Access FAR Package", "FAR Forms Access", "says what the switch did"),
        box("menu Transaction History", "Notice", "no form of this file was printed yet"),
        box("menu Transaction History -- Select/Print Forms Used", "Notice", "no form of this file was printed yet"),
        box("menu Transaction History -- Select Form to Edit or Print", "Notice", "no form of this file was printed yet"),
        box("Tab", "Line Width", "the figure typed is no width of the range: told, and not kept",
            {QStringLiteral("txtXOPenWidth")}),
        box("menu Create Pdf from Print Preview", "Need to Preview before creating PDF", "no preview is on show"),
        box("menu View Pdf for the Current File", "No PDF available for viewing",
            "the transaction is the untitled one (File > New before)"),
        box("menu Create Pdf from Print Preview", "No PDF available for viewing",
            "the transaction is the untitled one (File > New before)"),
        box("Tab", "Paper Size", "letters are no paper size: told, and not kept", {QStringLiteral("txtPaperSize")}),
        box("Tab", "Page Number", "letters are no page number: told, and not kept", riders),
        box("Space", "Information for Broker Notice", "a broker notice ticked asks for the firm it names",
            {QStringLiteral("chkSingle"), QStringLiteral("chkTransaction"), QStringLiteral("chkTransition")}),
        box("menu View PDF for Current File", "Pdf File Created", "says where the PDF went"),
        box("menu Create Pdf from Print Preview", "Pdf File Created", "says where the PDF went"),
        box("button \"Create PDF from Preview\"", "Overwrite existing PDF File?",
            "the PDF the sweep made before is there: asked before it is replaced"),
        box("button \"Create New Group\"", "Group Already Exists",
            "the sweep's name is taken by the group it made the time before"),
        box("its button \"OK\"", "Free-form entry modification warning",
            "the legal description typed by hand is replaced by the one built: told first"),
    };
    for (const char* preview : {"menu Print Preview", "menu Page Forward", "menu Full Page", "menu Hide Preview",
                                "menu Hide Preview (by the mouse)"})
        findings.expected << box(preview, "Print Preview", "no form is ticked to preview");
    // Found, reported and left to their owners; each stays a finding until
    // its entry goes.
    const auto known = [&findings](const QString& fault, const char* why) {
        findings.known << test::KnownFault{fault, QString::fromUtf8(why)};
    };
    if (developer)
        known(QStringLiteral("frmFarBarAddendum: rtfForm(0): Tab never reaches it (only a click does)"),
              "the addendum's background text is reached by a click only, by design");
    if (developer) {
        findings.expected
            << box("menu Save to Factory Default", "Factory Default File", "says the copy is made")
            << box("menu GenXO Lines", "Corvane Brindle", "says the strike-out lines are written")
            << box("button \"Preview\"", "Print Preview", "no form is ticked to preview");
        // The picture-fill samples' page texts, as the print window's Save
        // Doc writes them.
        RichTextBox page;
        page.setText(kSampleLine);
        for (const QString& form : QDir(hub->ProgDir()).entryList({QStringLiteral("frmSample*PF.unt")}, QDir::Files))
            ASSERT_TRUE(hub->SaveRtfToBin(&page, hub->ProgDir() + QStringLiteral("/chkPf") + QFileInfo(form).baseName() +
                                                     QStringLiteral(".txt")));
        // DevPrint lays the page text over the lower part of its print
        // window, the window's own boxes staying there out of reach.
        windows.keys().passOverUnder(QStringLiteral("RichTextBox1"));
        // The example document Load Doc opens, in the user files folder.
        const QString userFiles = QuillonMod::UserFilesFolder(hub->ProgPath());
        QDir().mkpath(userFiles);
        PrintDocument example;
        example.StartDoc();
        example.setParagraph(kSampleLine);
        example.EndDoc();
        example.SaveDoc(userFiles + QStringLiteral("DevExample.vpd"));
        ASSERT_TRUE(QFile::exists(userFiles + QStringLiteral("DevExample.vpd")));
    }
    // The user's files folder, as an installed program has it: the PDFs
    // the sweep makes go there.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Corvane"));
    // The brochures open in the desktop's PDF viewer, no window of the program.
    windows.passOver(QStringLiteral("*** RIDERS ON THIS SCREEN ARE PRIOR VERSIONS *** For current forms, use the "
                                    "Select Form menu"),
                     {QStringLiteral("Energy Brochure"), QStringLiteral("Lead Paint Pamphlet")});
    // The one hub the program's windows reach by name, titled and placed
    // as this one.
    const QString globalTitle = MyFormSubs().MyAppTitle();
    const QString globalProgDir = MyFormSubs().ProgDir();
    MyFormSubs().setMyAppTitle(hub->MyAppTitle());
    MyFormSubs().setProgDir(hub->ProgDir());
    struct GlobalBack {
        QString title, dir;
        ~GlobalBack() {
            MyFormSubs().setMyAppTitle(title);
            MyFormSubs().setProgDir(dir);
        }
    } globalBack{globalTitle, globalProgDir};
    // The menu bar on show: each form with menus of its own brings its own
    // bar into the forms window, and the main window's is hidden meanwhile.
    const auto bar = [this]() -> QMenuBar* {
        QWidget* carrier = hub->fMainForm();
        if (!carrier) return nullptr;
        const QList<QMenuBar*> bars = carrier->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly);
        for (QMenuBar* b : bars)
            if (b->isVisible()) return b;
        return bars.isEmpty() ? nullptr : bars.first();
    };
    ASSERT_NE(bar(), nullptr);
    // The forms the program offers, by the captions of its Select Form menu.
    const auto underSelectForm = [](MenuEntry* e) {
        for (MenuEntry* up = e->parentEntry(); up; up = up->parentEntry())
            if (up->Name() == QLatin1String("mnuSelectForm")) return true;
        return false;
    };
    QList<QPair<QString, QString>> choices;   // the menu above it, the caption
    for (MenuEntry* e : MenuModel::of(hub->fMainForm())->entries())
        if (e->kind() == MenuEntry::Kind::Command && underSelectForm(e) && test::WindowSweep::reachable(e))
            choices.append({e->parentEntry()->Caption(), e->Caption().isEmpty() ? e->Name() : e->Caption()});
    ASSERT_FALSE(choices.isEmpty());
    const auto choiceOf = [this](const QString& menu, const QString& caption) -> MenuEntry* {
        QWidget* carrier = hub->fMainForm();
        if (!carrier) return nullptr;
        // The package in use hides some menus: of two entries of one
        // caption, the one the user can reach.
        MenuEntry* choice = nullptr;
        for (MenuEntry* e : MenuModel::of(carrier)->entries())
            if (e->Caption() == caption && e->parentEntry() && e->parentEntry()->Caption() == menu &&
                test::WindowSweep::reachable(e))
                choice = e;
        return choice;
    };
    // The commands whose state or window follows the box the keyboard is in.
    const QStringList onTheBox = {QStringLiteral("mnuToolsStrikeout"), QStringLiteral("mnuToolsInsertSymbolDegree"),
                                  QStringLiteral("mnuToolsInsertSymbolSection"),
                                  QStringLiteral("Spell Check Current Field")};
    // A form the package in use does not offer is reached as the user
    // reaches it: by switching the package first.
    const auto offered = [&](const QString& menu, const QString& caption) -> MenuEntry* {
        if (MenuEntry* choice = choiceOf(menu, caption)) return choice;
        QWidget* carrier = hub->fMainForm();
        if (!carrier) return nullptr;
        for (MenuEntry* e : MenuModel::of(carrier)->entries()) {
            const QString c = e->Caption();
            if (c.startsWith(QLatin1String("Access ")) && c.endsWith(QLatin1String("Package")) &&
                test::WindowSweep::reachable(e)) {
                windows.run(QStringLiteral("menu ") + c, [e] { e->action()->trigger(); });
                break;
            }
        }
        return choiceOf(menu, caption);
    };
    QSet<QString> skipped = {QStringLiteral("mnuFileExit")};
    // What the developer's program alone offers, or shows otherwise: its
    // own menus, and the windows that have more in developer mode (the
    // print windows, the clause library); the others by name and index.
    // "GenXO Lines" makes a picture-fill form's strike-out lines from its
    // page pictures: on another form it says that it found none.
    const auto notTheDevelopers = [](MenuModel* menus, bool pictureFill) {
        QSet<QString> out;
        for (MenuEntry* e : menus->entries()) {
            bool own = e->Name() == QLatin1String("mnuFileDevPrint") || e->Name() == QLatin1String("mnuFilePrint") ||
                       e->Caption() == QLatin1String("Clause Library");
            for (MenuEntry* up = e->parentEntry(); up; up = up->parentEntry())
                own = own || up->Name() == QLatin1String("mnuDevTools") || up->Name() == QLatin1String("mnuFormat");
            if (!own || (!pictureFill && e->Caption() == QLatin1String("GenXO Lines")))
                out << e->Name() + QString::number(e->Index());
        }
        return out;
    };
    // The main window's own Dev tools, before a form is chosen: the page-
    // text workbench is on them alone.
    if (developer) {
        QSet<QString> notTools = notTheDevelopers(main->menus(), false);
        for (MenuEntry* e : main->menus()->entries())
            if (e->parentEntry() && e->parentEntry()->Name() == QLatin1String("mnuFile"))
                notTools << e->Name() + QString::number(e->Index());
        windows.setPath(QStringLiteral("frmMain"));
        windows.useMenus([this] { return main ? main->menus() : nullptr; }, QStringLiteral("frmMain"), notTools, true);
    }
    bool misspelt = false;
    // Forms whose activation may bring the font-size notice.
    QList<QPair<QString, QString>> noticeForms;
    for (const auto& [menu, caption] : choices) {
        MenuEntry* choice = offered(menu, caption);
        if (!choice) {
            ADD_FAILURE() << "no package offers " << qPrintable(menu) << " > " << qPrintable(caption);
            continue;
        }
        const QString step = QStringLiteral("Select Form > %1").arg(caption);
        windows.run(step, [&] { windows.chooseByMouse(bar(), choice, step); });
        QPointer<QWidget> form = hub->pubActiveForm();
        if (!form) continue;
        windows.checkKeysAfterSwitch(bar(), form, step + QStringLiteral(" (by the mouse)"));
        const QString name = form->objectName();
        if (!name.endsWith(QLatin1String("PF"), Qt::CaseInsensitive)) noticeForms.append({menu, caption});
        windows.setPath(name);
        // The buttons that come only with the keyboard in a box (a date's
        // Calendar) are those beyond the ones on show now.
        const QSet<QAbstractButton*> standing = test::WindowSweep::buttonsOnShow(form);
        windows.keys().typeIntoBoxes(form, name, true, [&](QWidget* box) {
            const QString where = name + QStringLiteral(": ") + test::KeyboardSweep::boxName(box);
            if (form && hub->pubActiveForm() == form) windows.pressButtonsShownBy(form, box, standing, where);
            // A misspelt word in the first box of words, so that its spell
            // check opens the spelling window.
            if (!misspelt && box && test::KeyboardSweep::candidates(box).value(0) == QLatin1String("k")) {
                misspelt = true;
                QWidget* keys = test::KeyboardSweep::keyTarget(box);
                keys->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(keys, Qt::Key_Home);
                QTest::keyClicks(keys, QStringLiteral("Recieve "));
                QApplication::processEvents();
            }
            if (box) windows.useOnBox(box, MenuModel::of(hub->fMainForm()), onTheBox, where);
        });
        // The form's own buttons that open a window (names, the legal-
        // description builder, the calendar, the markup window), before its
        // menus, which may put another form in front.
        if (form && hub->pubActiveForm() == form) windows.pressFormButtons(form, name);
        // Its menus, but the choice of another form, which the loop makes.
        QSet<QString> notHere = skipped;
        for (MenuEntry* e : MenuModel::of(hub->fMainForm())->entries())
            if (underSelectForm(e)) notHere << e->Name();
        // The developer's pass runs only what the customer's program does
        // not offer or shows otherwise; the rest the customer's pass ran.
        if (developer) notHere = notTheDevelopers(MenuModel::of(hub->fMainForm()), name.endsWith(QLatin1String("PF")));
        // A command that put another form in front (the package switch
        // goes back to the start-up form) is followed by the form chosen
        // again, as a user does, so that each command runs on its own form.
        const auto inFront = [&, name, step]() -> MenuModel* {
            QWidget* front = hub->pubActiveForm();
            if (!front || front->objectName() != name) {
                if (MenuEntry* again = offered(menu, caption))
                    windows.run(step + QStringLiteral(" (again)"), [again] { again->action()->trigger(); });
                front = hub->pubActiveForm();
            }
            return front && front->objectName() == name && hub->fMainForm() ? MenuModel::of(hub->fMainForm()) : nullptr;
        };
        // Each chosen by keys from the form's first box, after another menu
        // was opened by its Alt key and left by Escape: as each window it
        // opens closes, and once it is done, the keyboard is back in that box.
        const test::WindowSweep::ByKeysFrom fromBox{bar, [this, name]() -> QWidget* {
            QWidget* front = hub->pubActiveForm();
            const QList<QWidget*> boxes = front && front->objectName() == name ? test::KeyboardSweep::editableBoxes(front)
                                                                                : QList<QWidget*>();
            return boxes.isEmpty() ? nullptr : boxes.first();
        }};
        windows.useMenus(inFront, name, notHere, developer, fromBox);
    }
    // Each form again, chosen by keys (as in the customer's program).
    for (const auto& [menu, caption] : developer ? decltype(choices)() : choices) {
        MenuEntry* choice = offered(menu, caption);
        if (!choice) continue;
        const QString step = QStringLiteral("Select Form > %1").arg(caption);
        windows.run(step, [&] { windows.chooseByKeys(bar(), choice, step); });
        if (QWidget* form = hub->pubActiveForm()) windows.checkKeysAfterSwitch(bar(), form, step + QStringLiteral(" (by keys)"));
    }
    // The font-size notice, as a user with large fonts meets it: a form
    // chosen on a display whose system font is taller than small fonts'
    // (after another, when it is in front). It is typed through and left
    // by Escape; met again as the form is chosen again, it is left by its
    // Cancel, "Exit Program", which asks the program to end: a window
    // standing in for the program's main window takes that, so that the
    // sweep goes on.
    ASSERT_GE(noticeForms.size(), 2);
    struct ProgramEnd : QWidget {
        int asked = 0;
        void closeEvent(QCloseEvent* e) override {
            ++asked;
            e->accept();
        }
    } programEnd;
    struct LargeFonts {
        QPointer<QWidget> main = MyFormSubs().fMainForm();
        explicit LargeFonts(QWidget* end) {
            const screen::ScreenFacts small = screen::facts();
            screen::setSource([small] { return screen::ScreenFacts{small.widthPixels, small.heightPixels, 120.0, 120.0}; });
            MyFormSubs().setFMainForm(end);
        }
        ~LargeFonts() {
            screen::setSource({});
            MyFormSubs().setFMainForm(main);
        }
    };
    {
        LargeFonts large(&programEnd);
        const QString step = QStringLiteral("Select Form with large fonts");
        windows.run(step, [&] {
            const auto choose = [&](const QPair<QString, QString>& form) {
                if (MenuEntry* choice = offered(form.first, form.second))
                    windows.chooseByMouse(bar(), choice, step + QStringLiteral(" > ") + form.second);
            };
            choose(noticeForms.at(1));
            choose(noticeForms.at(0));
        });
    }
    const bool noticeMet = std::any_of(findings.windows.begin(), findings.windows.end(),
                                       [](const QString& w) { return w.endsWith(QLatin1String("> Font Size Setting")); });
    EXPECT_TRUE(noticeMet);
    EXPECT_EQ(programEnd.asked, 1);
    windows.report();
    EXPECT_GT(previews.turns(), 0);
    EXPECT_TRUE(test::newFaults(findings).isEmpty()) << test::newFaults(findings).join(QLatin1Char('\n')).toStdString();
}

namespace {

}  // namespace
}  // namespace brindle
