// Every window of both editions, as the program makes it, at the two screen
// sizes the windows are meant for: no caption is cut off or drawn over
// another, no tab caption is shortened where its strip has room, and no
// control lies partly outside its window.
#include "ProgramTestSupport.h"
#include "payees/QbLinkSupport.h"
#include "support/CaptionCheck.h"
#include "support/WayOutCheck.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Edition.h"
#include "host/print/PrintWindowParts.h"
#include "host/print/PrintWindows.h"
#include "host/print/RidersInUse.h"
#include "host/print/frmInitials.h"
#include "host/print/frmPrintFarBar.h"
#include "host/print/frmPrintFarBarFar.h"
#include "host/print/frmPrintFarRes.h"
#include "host/shell/dlgFontSize.h"
#include "host/shell/frmAbout.h"
#include "host/shell/frmContact.h"
#include "host/shell/frmDisplayReleaseInfo.h"
#include "host/shell/frmMain.h"
#include "host/shell/frmOptions2.h"
#include "host/shell/frmPaths.h"
#include "host/shell/frmSplash.h"
#include "host/shell/frmSplashHUD.h"
#include "host/texttools/TextToolsWindows.h"
#include "host/texttools/frmClauseLib.h"
#include "host/windows/frmBackColor.h"
#include "host/windows/frmDatePicker.h"
#include "host/windows/frmFinder.h"
#include "host/windows/frmNewLoanPercent.h"
#include "host/windows/frmTip.h"
#include "platform/controls/VbControls.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/FillScreen.h"
#include "platform/resizer/ScreenFacts.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/dialogs/StatementDialog.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/payees/dlgPayees.h"
#include "statement/payees/frmQB.h"
#include "platform/quickbooks/QbConnection.h"
#include "platform/quickbooks/QbRequestProcessor.h"
#include "statement/payees/frmRollback.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/screens/frmProrate.h"
#include "statement/screens/frmRecording.h"
#include "statement/screens/frmStamps.h"
#include "statement/shell/dlgChoose.h"
#include "statement/shell/dlgOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace brindle::ledra {
namespace {

struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kScreens[] = {{1280, 1024}, {1024, 768}};

// A window made for the check, and how it is made.
struct WindowMaker {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};

class Captions : public StatementInProgram {
protected:
    // The whole program folder as the build installs it, so that the
    // contract windows find their page and background texts as well.
    static void SetUpTestSuite() {
        StatementInProgram::SetUpTestSuite();
        const QDir from(test::buildOutDir() + QStringLiteral("/system"));
        const QString to = s_tree->path() + QStringLiteral("/system/");
        for (const QString& file : from.entryList(QDir::Files))
            if (!QFile::exists(to + file)) QFile::copy(from.filePath(file), to + file);
        // The sample forms the program folder offers by default.
        QFile::copy(test::buildOutDir() + QStringLiteral("/../tests/plugins/libTabsSampleForms.so"),
                    s_tree->path() + QStringLiteral("/libTabsSampleForms.so"));
    }
    void TearDown() override {
        screen::setSource({});
        SettlementEdition = true;
        StatementInProgram::TearDown();
    }

    void useScreen(const ScreenSize& s) {
        screen::setSource([s] { return screen::ScreenFacts{s.width, s.height, 96.0, 96.0}; });
        size = s;
    }
    QString where(const QString& window) const {
        return window + QStringLiteral(" (%1) at %2x%3")
                            .arg(SettlementEdition ? QStringLiteral("statement") : QStringLiteral("contracts"))
                            .arg(size.width)
                            .arg(size.height);
    }

    // Shows the window as the screen would: a maximised window fills it,
    // any other keeps its own size; then checks it. A form that is a page
    // of a window fills the window it stands in, which is what is sized.
    void checkShown(QWidget* form, const QString& name) {
        form->show();
        QWidget* window = form->window();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        // The offscreen screen is of one size: a maximised window is given
        // the size of the screen checked.
        if ((window->windowState() & Qt::WindowMaximized) || window->property("checkedMaximised").toBool()) {
            window->setProperty("checkedMaximised", true);
            window->setWindowState(Qt::WindowNoState);
            window->setGeometry(0, 0, size.width, size.height);
            QApplication::processEvents();
        }
        if (window->width() > size.width || window->height() > size.height)
            findings.clipped << where(name) + QStringLiteral(": the window (%1x%2) is larger than the screen")
                                                  .arg(window->width())
                                                  .arg(window->height());
        check(form, name);
    }

    // Checks the window as it stands; with BRINDLE_SCREENSHOTS naming a
    // folder, its picture goes there too.
    void check(QWidget* window, const QString& name) {
        test::CaptionCheck(findings).check(window, where(name));
        // A statement dialog's caption has the room a window manager's title
        // bar needs for it.
        if (auto* dialog = qobject_cast<StatementDialog*>(window->window());
            dialog && dialog->width() < screen::captionWidthNeeded(dialog))
            findings.clipped << where(name) + QStringLiteral(": its caption \"%1\" needs %2 pixels in a title bar, "
                                                             "the window is %3 wide")
                                                  .arg(dialog->windowTitle())
                                                  .arg(screen::captionWidthNeeded(dialog))
                                                  .arg(dialog->width());
        const QString shots = qEnvironmentVariable("BRINDLE_SCREENSHOTS");
        if (!shots.isEmpty()) {
            QString file = where(name);
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            QPixmap picture(window->size());
            picture.fill(Qt::white);
            window->render(&picture);
            picture.save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
        }
    }

    void checkMade(const WindowMaker& maker) {
        if (wayOut) return checkWayOut(maker);
        std::unique_ptr<QWidget> window;
        try {
            window = maker.make();
        } catch (const VbError& e) {
            ADD_FAILURE() << maker.name.toStdString() << " could not be made: " << e.what();
            return;
        }
        if (!window) {
            ADD_FAILURE() << maker.name.toStdString() << " was not made";
            return;
        }
        // A window the program prepares before it shows it (the print
        // windows take the transaction's choices) is prepared here too.
        try {
            callOptional(window.get(), u"Preprocess");
        } catch (const VbError& e) {
            ADD_FAILURE() << maker.name.toStdString() << " could not be prepared: " << e.what();
        }
        // The statement library's windows belong to the statement edition.
        if (QByteArray(window->metaObject()->className()).startsWith("brindle::ledra::"))
            statementLibraryWindows << maker.name;
        checkShown(window.get(), maker.name);
        window->hide();
    }

    // A window made for each of the two ways out, prepared as for the
    // captions; one that deletes itself on closing is not deleted again.
    void checkWayOut(const WindowMaker& maker) {
        if (kModeless.contains(maker.name)) return;
        if (!SettlementEdition && statementLibraryWindows.contains(maker.name)) return;
        QList<QPointer<QWidget>> made;
        test::WayOutCheck(trapped).check(
            [&]() -> QWidget* {
                std::unique_ptr<QWidget> window;
                try {
                    window = maker.make();
                    if (window) callOptional(window.get(), u"Preprocess");
                } catch (const VbError& e) {
                    ADD_FAILURE() << maker.name.toStdString() << " could not be made: " << e.what();
                }
                // The statement library's windows belong to the statement edition.
                if (window && QByteArray(window->metaObject()->className()).startsWith("brindle::ledra::"))
                    statementLibraryWindows << maker.name;
                made << window.get();
                return window.release();
            },
            where(maker.name));
        for (const QPointer<QWidget>& w : made) delete w.data();
    }

    // The statement forms on screen, each tab in turn (a tab may bring
    // another form up).
    void checkStatementTabs(const QString& layout) {
        auto* first = qobject_cast<StatementForm*>(select(QStringLiteral("frmHud1")));
        ASSERT_NE(first, nullptr);
        // The forms are pages of one window, which fills the screen.
        checkShown(first->window(), first->objectName());
        const int tabs = first->tabStrip()->count();
        for (int tab = 1; tab <= tabs; ++tab) {
            active()->tabStrip()->setSelectedIndex(tab);
            QApplication::processEvents();
            StatementForm* form = active();
            ASSERT_NE(form, nullptr);
            if (form->window()->size() != QSize(size.width, size.height)) checkShown(form->window(), form->objectName());
            check(form, form->objectName() + QLatin1Char(' ') + layout + QStringLiteral(" tab ") + QString::number(tab));
        }
    }

    // A splash is maximised: loaded, it covers the screen exactly, as a
    // window manager would size it (and where none does).
    void checkSplashFillsScreen(const QWidget& splash) {
        if (splash.geometry() != QRect(0, 0, size.width, size.height))
            findings.clipped << where(QStringLiteral("splash")) +
                                    QStringLiteral(": the window (%1x%2 at %3,%4) does not fill the screen")
                                        .arg(splash.width())
                                        .arg(splash.height())
                                        .arg(splash.x())
                                        .arg(splash.y());
    }

    static QWidget* field(const char* name) {
        QWidget* form = nullptr;
        return FieldControl(QString::fromLatin1(name), form);
    }

    // The windows that need the statement: its worksheets and dialogs.
    QList<WindowMaker> statementWindows() {
        QList<WindowMaker> w;
        const auto setup = [](const char* caption, bool untitled, bool agent) {
            return [=]() -> std::unique_ptr<QWidget> {
                commandwindows::NamedWindow made = commandwindows::makeWindow(QStringLiteral("frmSetup"));
                QObject* window = made.get();
                letRequired(window, u"UsingUntitledFile", untitled);
                if (agent) letRequired(window, u"SetupSettlementAgent", true);
                letRequired(window, u"Caption", QString::fromLatin1(caption));
                setRequired(window, u"HudForm", MyFormSubs().pubActiveForm());
                return std::unique_ptr<QWidget>(qobject_cast<QWidget*>(made.release()));
            };
        };
        w << WindowMaker{QStringLiteral("frmSetup (stamps, current file)"),
                         setup("Setup Stamps/Taxes (1202-1205) for Current File Only", false, false)};
        w << WindowMaker{QStringLiteral("frmSetup (stamps, new files)"),
                         setup("Setup Default Entries for Stamps/Taxes (1202-1205) for New Files", true, false)};
        w << WindowMaker{QStringLiteral("frmSetup (settlement agent)"),
                         setup("Setup Default Settlement Agent Information for New Files", true, true)};
        // With a changed file the choice of defaults explains why it is off.
        w << WindowMaker{QStringLiteral("dlgChooseCurrentFileOrUntitledChanges (changed file)"), [this] {
                             hub->setFileChanged(true);
                             commandwindows::NamedWindow made =
                                 commandwindows::makeWindow(QStringLiteral("dlgChooseCurrentFileOrUntitledChanges"));
                             hub->setFileChanged(false);
                             return std::unique_ptr<QWidget>(qobject_cast<QWidget*>(made.release()));
                         }};
        w << WindowMaker{QStringLiteral("frmStamps"), [] {
                             return std::make_unique<frmStamps>(QStringLiteral("Other tax/stamps -- Line 1204"));
                         }};
        w << WindowMaker{QStringLiteral("frmPrePaidInterest"), [] { return std::make_unique<frmPrePaidInterest>(); }};
        w << WindowMaker{QStringLiteral("frmRecording"), [] { return std::make_unique<frmRecording>(); }};
        w << WindowMaker{QStringLiteral("frmProrate"), [] {
                             Prorations()->setIndex(QStringLiteral("L106"));
                             return std::make_unique<frmProrate>(*Prorations());
                         }};
        w << WindowMaker{QStringLiteral("dlgPayoff"), [this] {
                             select(QStringLiteral("frmHud1B"));
                             return std::make_unique<dlgPayoff>(field("L504"));
                         }};
        w << WindowMaker{QStringLiteral("dlgMortgage"), [this] {
                             select(QStringLiteral("frmHud1B"));
                             return std::make_unique<dlgMortgage>(field("L202"));
                         }};
        w << WindowMaker{QStringLiteral("dlgPayees"), [this] {
                             select(QStringLiteral("frmHud1P2C"));
                             return std::make_unique<dlgPayees>(field("ztPayTo1101"));
                         }};
        w << WindowMaker{QStringLiteral("dlgOptions"), [] { return std::make_unique<dlgOptions>(); }};
        w << WindowMaker{QStringLiteral("dlgChoose"), [] { return std::make_unique<dlgChoose>(); }};
        // The QuickBooks transfer window, over a worksheet of its own.
        w << WindowMaker{QStringLiteral("frmQB"), [this] {
                             return std::make_unique<frmQB>(qbSheet, QStringLiteral("Corvane Brindle"),
                                                            QStringLiteral("smith.hud"));
                         }};
        // The same through the QuickBooks Web Connector, whose texts differ
        // (the window asks nothing of the link while it opens).
        w << WindowMaker{QStringLiteral("frmQB (Web Connector)"), [this] {
                             auto link = std::make_shared<qb::QbConnection>(
                                 [] { return std::unique_ptr<qb::QbRequestProcessor>(); }, qb::QbLinkInfo{true, {}});
                             return std::make_unique<frmQB>(qbSheet, QStringLiteral("Corvane Brindle"),
                                                            QStringLiteral("smith.hud"), link);
                         }};
        // Its roll-back window, reviewing and rolling back a posting.
        for (const auto mode : {QbRollback::ReviewMode, QbRollback::RollbackMode})
            w << WindowMaker{mode == QbRollback::ReviewMode ? QStringLiteral("frmRollback (review)")
                                                            : QStringLiteral("frmRollback"),
                             [this, mode] {
                                 auto* transfer = new frmQB(qbSheet, QStringLiteral("Corvane Brindle"),
                                                            QStringLiteral("smith.hud"));
                                 auto posting = std::make_unique<QbRollbackPosting>();
                                 posting->BankAccountName = QStringLiteral("Trust Account");
                                 posting->AssignedAccountName = QStringLiteral("Settlement");
                                 auto window = std::make_unique<frmRollback>(*transfer, std::move(posting), mode);
                                 transfer->setParent(window.get(), transfer->windowFlags());
                                 return window;
                             }};
        w << WindowMaker{QStringLiteral("frmTip (statement)"),
                         [] { return std::make_unique<frmTip>(frmTip::Variant::Ledra); }};
        return w;
    }

    // The program's own windows, in either edition.
    QList<WindowMaker> programWindows() {
        QList<WindowMaker> w;
        w << WindowMaker{QStringLiteral("frmMain"), [] { return std::make_unique<frmMain>(); }};
        w << WindowMaker{QStringLiteral("frmTip"), [] { return std::make_unique<frmTip>(); }};
        w << WindowMaker{QStringLiteral("frmAbout"), [] { return std::make_unique<frmAbout>(); }};
        w << WindowMaker{QStringLiteral("frmContact"), [] { return std::make_unique<frmContact>(); }};
        w << WindowMaker{QStringLiteral("frmDisplayReleaseInfo"),
                         [] { return std::make_unique<frmDisplayReleaseInfo>(); }};
        w << WindowMaker{QStringLiteral("dlgFontSize"), [] { return std::make_unique<dlgFontSize>(); }};
        w << WindowMaker{QStringLiteral("frmOptions2"), [] { return std::make_unique<frmOptions2>(); }};
        // Its other tabs, the edition's own pages among them.
        for (int tab = 1; tab < frmOptions2().tbsOptions->count(); ++tab)
            w << WindowMaker{QStringLiteral("frmOptions2 (tab %1)").arg(tab), [tab] {
                                 auto dialog = std::make_unique<frmOptions2>();
                                 dialog->tbsOptions->setCurrentIndex(tab);
                                 return dialog;
                             }};
        w << WindowMaker{QStringLiteral("frmPaths"), [] { return std::make_unique<frmPaths>(); }};
        w << WindowMaker{QStringLiteral("frmBackColor"), [] { return std::make_unique<frmBackColor>(); }};
        w << WindowMaker{QStringLiteral("frmDatePicker"), [] { return std::make_unique<frmDatePicker>(); }};
        w << WindowMaker{QStringLiteral("frmFinder"), [] { return std::make_unique<frmFinder>(); }};
        w << WindowMaker{QStringLiteral("frmNewLoanPercent"), [] { return std::make_unique<frmNewLoanPercent>(); }};
        w << WindowMaker{QStringLiteral("frmInitials"), [] { return std::make_unique<frmInitials>(); }};
        w << WindowMaker{QStringLiteral("frmPrintFarBar"),
                         [this] { return std::make_unique<frmPrintFarBar>(*hub); }};
        w << WindowMaker{QStringLiteral("frmPrintFarBarFar"),
                         [this] { return std::make_unique<frmPrintFarBarFar>(*hub); }};
        w << WindowMaker{QStringLiteral("frmPrintFarRes"),
                         [this] { return std::make_unique<frmPrintFarRes>(*hub); }};
        // The edition's splash, loaded as the start loads it; its dismissal
        // starts nothing here.
        w << WindowMaker{QStringLiteral("splash"), [this]() -> std::unique_ptr<QWidget> {
                             std::unique_ptr<SplashWindow> splash;
                             if (SettlementEdition)
                                 splash = std::make_unique<frmSplashHUD>(*hub);
                             else
                                 splash = std::make_unique<frmSplash>(*hub);
                             splash->setStartHandler([](QWidget*) {});
                             splash->Form_Load();
                             checkSplashFillsScreen(*splash);
                             return splash;
                         }};
        // The clause library's own add window, over the library.
        w << WindowMaker{QStringLiteral("frmClauseAdd"), [this] {
                             auto* library = new frmClauseLib(*hub);
                             auto add = std::make_unique<frmClauseAdd>(*library, QString(), QString());
                             library->setParent(add.get(), library->windowFlags());
                             return add;
                         }};
        // Every window the registry makes by name.
        for (const QString& name : commandwindows::registeredNames())
            // The built-in addendum is a data-entry form: checked as the
            // user selects it, its texts loaded.
            if ((SettlementEdition || !statementLibraryWindows.contains(name)) &&
                name.compare(QLatin1String("frmFarBarAddendum"), Qt::CaseInsensitive) != 0)
            w << WindowMaker{name, [name]() -> std::unique_ptr<QWidget> {
                                 commandwindows::NamedWindow made = commandwindows::makeWindow(name);
                                 if (!made.owned()) return nullptr;
                                 return std::unique_ptr<QWidget>(qobject_cast<QWidget*>(made.release()));
                             }};
        return w;
    }

    void checkStatementEdition() {
        // The field colour the start routine gives the run.
        hub->setMyYellow(46202879);
        startUntitled();
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
        EnsureHudTotals();
        AttachProrations(active());
        if (wayOut) {
            // On screen, as the windows' commands find it.
            checkShown(active(), active()->objectName());
            for (const WindowMaker& maker : statementWindows()) checkMade(maker);
            for (const WindowMaker& maker : programWindows()) checkMade(maker);
            return;
        }
        checkStatementTabs(QStringLiteral("HUD-1"));
        // The refinance layout, as the user turns it on for a new file.
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
        active()->tabStrip()->setSelectedIndex(1);
        QApplication::processEvents();
        auto* refi = active()->findChild<QCheckBox*>(QStringLiteral("chkRefi"));
        ASSERT_NE(refi, nullptr);
        QTest::mouseClick(refi, Qt::LeftButton, {}, QPoint(8, refi->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(Module1().Hud1AMode) << test::shownBoxes();
        checkStatementTabs(QStringLiteral("HUD-1A"));
        ASSERT_NE(select(QStringLiteral("frmHud1")), nullptr);
        for (const WindowMaker& maker : statementWindows()) checkMade(maker);
        for (const WindowMaker& maker : programWindows()) checkMade(maker);
    }

    // The contracts edition as the program starts it, on its built-in
    // addendum, then its windows.
    void checkContractsEdition() {
        hub.reset();
        SettlementEdition = false;
        Publics::EditionExtensions();
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(s_tree->path());
        hub->setProgDir(s_tree->path() + QStringLiteral("/system"));
        hub->setMyAppTitle(QStringLiteral("Brindle Contracts Tests"));
        hub->setIsExe(true);
        hub->setMyYellow(46202879);
        hub->CreateInForms();
        hub->ClickMenuSelectFarBarAddendum(nullptr);
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        QPointer<QWidget> addendum = hub->pubActiveForm();
        ASSERT_NE(addendum, nullptr);
        if (!wayOut) {
            checkShown(addendum, addendum->objectName());
            checkAddendumStates(addendum);
        }
        for (const WindowMaker& maker : programWindows()) checkMade(maker);
        if (addendum) addendum->hide();
        if (!wayOut) checkPrintWindowStates();
        checkSampleForms();
        hub.reset();
        // The windows made by name work with the program's hub again.
        printwindows::install(MyFormSubs());
        texttools::install(MyFormSubs());
        SettlementEdition = true;
        Publics::EditionExtensions();
    }

    // ---- The contracts edition's windows in the states a user meets ----

    // A print window with its preview open from its own menu: the preview
    // lies within the window and below its menu bar, whose items stay in
    // reach; then the window again with the preview hidden.
    void checkPreviewOpen(QWidget* window, const QString& name, const char* pageFrame) {
        test::scriptedUi().clear();
        callOptional(window, u"Preprocess");
        window->show();
        QApplication::processEvents();
        QCheckBox* page = nullptr;
        for (QCheckBox* box : vbctl::findControl(window, QLatin1String(pageFrame))->findChildren<QCheckBox*>())
            if (!page && box->isVisibleTo(window) && box->isEnabled() && box->objectName() != QLatin1String("chkNumberLines"))
                page = box;
        ASSERT_NE(page, nullptr) << name.toStdString();
        page->setChecked(true);
        MenuModel::of(window)->element(QStringLiteral("mnuPreview"), 0)->action()->trigger();
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        const QString open = name + QStringLiteral(" (preview open)");
        checkShown(window, open);
        auto* preview = window->findChild<PrintPreview*>();
        auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(preview && bar);
        EXPECT_TRUE(preview->isVisible()) << name.toStdString();
        if (preview->geometry().intersects(bar->geometry()))
            findings.overlapping << where(open) + QStringLiteral(": the preview covers the menu bar");
        MenuEntry* hide = MenuModel::of(window)->element(QStringLiteral("mnuPreview"), 4);
        ASSERT_NE(hide, nullptr);
        EXPECT_TRUE(hide->action()->isVisible() && hide->action()->isEnabled());
        hide->action()->trigger();
        window->setProperty("checkedMaximised", false);
        checkShown(window, name + QStringLiteral(" (preview hidden)"));
        window->hide();
    }

    // The FAR/BAR-6 and prior-FAR print windows with their previews open,
    // and with every rider in use, their page captions bold.
    void checkPrintWindowStates() {
        {
            frmPrintFarBarFar window(*hub);
            checkPreviewOpen(&window, QStringLiteral("frmPrintFarBarFar"), "fraMiscForms");
        }
        {
            frmPrintFarRes window(*hub);
            checkPreviewOpen(&window, QStringLiteral("frmPrintFarRes"), "fraFarMain");
        }
        {
            frmPrintFarBarFar window(*hub);
            window.Preprocess();
            printwindows::showRiderMarks(&window, riders::farBar6Marks([](const QString&) { return QStringLiteral("1"); }),
                                         printwindows::InUseMark::Bold);
            checkShown(&window, QStringLiteral("frmPrintFarBarFar (riders in use)"));
        }
        for (const bool legal : {false, true}) {
            frmPrintFarRes window(*hub);
            window.Preprocess();
            window.show();
            // Every tab index of the riders' form marks its pages.
            qobject_cast<QAbstractButton*>(vbctl::findControl(&window, QStringLiteral("optPaperSize"),
                                                                QString::number(legal ? 1 : 0)))
                ->click();
            for (int tab = 0; tab <= 200; ++tab) window.Underliner(tab);
            checkShown(&window, QStringLiteral("frmPrintFarRes (riders in use, %1)")
                                    .arg(legal ? QStringLiteral("legal") : QStringLiteral("letter")));
        }
    }

    // The sample forms the program folder offers, each selected as the user
    // selects it and checked in the window that shows it: a form inside the
    // main window is within reach (the area scrolls to what it does not
    // show), a picture-fill form at every stretch of its scrolled pages.
    void checkSampleForms() {
        QPointer<QWidget> mainWindow;
        hub->storeMainWindow([this, &mainWindow]() -> QWidget* { return mainWindow = new frmMain(hub.get()); });
        const char* const samples[] = {"frmSampleContract", "frmGroupA",  "frmGroupC",       "frmSampleFarBar5",
                                       "frmFarResRider",    "frmSamplePF", "frmSampleNotePF", "frmSampleDisclosurePF"};
        for (const char* sample : samples) {
            const QString name = QLatin1String(sample);
            test::scriptedUi().clear();
            QWidget* old = hub->pubActiveForm();
            hub->SelectForm(old, name);
            EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << sample << test::shownBoxes();
            QWidget* form = hub->pubActiveForm();
            ASSERT_TRUE(form && form->objectName() == name) << sample;
            QWidget* window = hub->fMainForm();
            ASSERT_NE(window, nullptr);
            if (wayOut) {
                checkPrintWindowOf(form);
                continue;
            }
            checkShown(window, name);
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
                QMdiArea* area = frame->mdiArea();
                const QRect shown = area->viewport()->rect();
                const QRect placed = frame->geometry();
                const bool wider = placed.right() > shown.right() || placed.left() < 0;
                const bool taller = placed.bottom() > shown.bottom() || placed.top() < 0;
                if (placed.left() < 0 || placed.top() < 0 || (wider && !area->horizontalScrollBar()->isVisible()) ||
                    (taller && !area->verticalScrollBar()->isVisible()))
                    findings.clipped << where(name) + QStringLiteral(": the form (%1,%2 %3x%4) is cut by the main "
                                                                     "window's area (%5x%6) with nothing to scroll it")
                                                          .arg(placed.x())
                                                          .arg(placed.y())
                                                          .arg(placed.width())
                                                          .arg(placed.height())
                                                          .arg(shown.width())
                                                          .arg(shown.height());
            }
            auto* scroller = form->findChild<QScrollArea*>(QStringLiteral("qt_pageScroller"));
            if (!scroller) continue;
            QScrollBar* scroll = scroller->verticalScrollBar();
            for (int at = scroll->pageStep(); scroll->value() < scroll->maximum(); at += scroll->pageStep()) {
                scroll->setValue(std::min(at, scroll->maximum()));
                QApplication::processEvents();
                check(window, name + QStringLiteral(" scrolled to %1 px").arg(scroll->value()));
            }
        }
        delete mainWindow.data();
    }

    // The print window File > Print shows modally for the form, prepared
    // as the command prepares it.
    void checkPrintWindowOf(QWidget* form) {
        QWidget* window = qobject_cast<QWidget*>(objectOf(getOptional(form, u"PrinterForm").value));
        if (!window) return;
        const QString name = form->objectName() + QStringLiteral("'s print window ") + window->objectName();
        test::WayOutCheck(trapped).check(
            [&]() -> QWidget* {
                QWidget* shown = qobject_cast<QWidget*>(objectOf(getOptional(form, u"PrinterForm").value));
                if (shown) {
                    letOptional(shown, u"EditorMode", false);
                    callOptional(shown, u"Preprocess");
                }
                return shown;
            },
            where(name));
    }

    // The built-in addendum with a date field in use: its Calendar button
    // shows, over nothing of the form's text; its names lines apart.
    void checkAddendumStates(QWidget* addendum) {
        auto* seller = vbctl::findControl(addendum, QStringLiteral("txtCOMSellerName"));
        auto* buyer = vbctl::findControl(addendum, QStringLiteral("txtCOMBuyerName"));
        if (seller->geometry().intersects(buyer->geometry()))
            findings.overlapping << where(addendum->objectName()) + QStringLiteral(": txtCOMSellerName and txtCOMBuyerName share %1x%2 px")
                                                                   .arg(seller->geometry().intersected(buyer->geometry()).width())
                                                                   .arg(seller->geometry().intersected(buyer->geometry()).height());
        for (const char* row : {"1", "2", "3", "4"}) {
            QWidget* date = vbctl::findControl(addendum, QStringLiteral("txtDate"), QLatin1String(row));
            date->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QWidget* calendar = vbctl::findControl(addendum, QStringLiteral("cmdGetDate"), QStringLiteral("0"));
            EXPECT_TRUE(calendar->isVisible()) << row;
            check(addendum, addendum->objectName() + QStringLiteral(" (date %1 in use)").arg(QLatin1String(row)));
        }
    }

    void report() const {
        QString out;
        QTextStream s(&out);
        for (const QString& line : findings.clipped) s << "clipped: " << line << '\n';
        for (const QString& line : findings.overlapping) s << "overlapping: " << line << '\n';
        s << "captions: " << findings.windows << " windows, " << findings.captions << " captions checked, "
          << findings.clipped.size() << " clipped, " << findings.overlapping.size() << " overlapping\n";
        std::fputs(out.toLocal8Bit().constData(), stdout);
    }

    ScreenSize size{1280, 1024};
    // On: the windows made are checked for their way out, not their captions.
    bool wayOut = false;
    QStringList trapped;
    // The windows that are not shown modally: the main window and the splash.
    static inline const QSet<QString> kModeless = {QStringLiteral("frmMain"), QStringLiteral("splash")};
    QSet<QString> statementLibraryWindows;
    test::QbTransferSheet qbSheet;
    test::CaptionFindings findings;
};

TEST_F(Captions, EveryWindowOfBothEditionsShowsItsCaptionsWholeAtBothScreenSizes) {
    for (const ScreenSize& s : kScreens) {
        // Each size and edition starts the program afresh, so that every
        // window lays itself out for that screen.
        if (&s != kScreens) {
            TearDown();
            SetUp();
        }
        useScreen(s);
        checkStatementEdition();
        TearDown();
        SetUp();
        useScreen(s);
        checkContractsEdition();
    }
    report();
    EXPECT_EQ(findings.clipped.size(), 0);
    EXPECT_EQ(findings.overlapping.size(), 0);
}

// Every window either edition shows modally, the print window of every
// sample form among them, lets the user out by Escape and by a button.
TEST_F(Captions, EveryModalWindowOfBothEditionsClosesByEscapeAndByAButton) {
    wayOut = true;
    useScreen(kScreens[0]);
    checkStatementEdition();
    TearDown();
    SetUp();
    useScreen(kScreens[0]);
    checkContractsEdition();
    EXPECT_TRUE(trapped.isEmpty()) << trapped.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::ledra
