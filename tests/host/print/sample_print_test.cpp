// The sample contract printed the way a user prints it: the contracts
// edition's main window, Select Form > Far/Bar Sample Forms > Sample
// Contract, File > Print, and the print window's Print button. The sample
// library and its form list come from a temporary program folder; the page
// files are those the build made.
#include "PrintFixture.h"

#include "host/commands/CommandWindows.h"
#include "host/commands/ProgramEnd.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/background/frmBackgroundForm.h"
#include "host/groups/GroupsWindows.h"
#include "host/hub/BackgroundForm.h"
#include "host/groups/frmSelectPrintPF.h"
#include "host/forms/FormSwitch.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/fields/RichTextBox.h"
#include "platform/printdoc/PrintDocument.h"
#include "host/print/PrintWindows.h"
#include "host/print/frmInitials.h"
#include "host/print/frmMarkup.h"
#include "host/shell/frmMain.h"
#include "host/texttools/ClauseFiles.h"
#include "host/texttools/frmClauseLib.h"
#include "host/windows/SmallDialogs.h"
#include "host/texttools/frmLotwright.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridView.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PrintFonts.h"
#include "support/EntryModel.h"
#include "support/GoldenFiles.h"
#include "support/EditGestures.h"
#include "support/KeyboardSweep.h"
#include "support/MenuGestures.h"
#include "support/PreviewSweep.h"
#include "support/OutputSupport.h"
#include "support/PageGestures.h"
#include "support/PictureMarks.h"
#include "support/SeededWalk.h"
#include "support/WalkAnswers.h"
#include "support/WindowShowings.h"
#include "support/WayOutCheck.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintPreview.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include <QStandardPaths>
#include "platform/spell/VSSpell.h"
#include "platform/ui/UiServices.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QAction>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRadioButton>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>
#include <QSet>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <tuple>

namespace brindle {
namespace {

const QString kSampleLine = QStringLiteral(
    "SAMPLE PAGE: written for Corvane Brindle as an example of a page text. It is not a licensed contract form and "
    "must not be used as one.");

class SamplePrintFromTheMenus : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(install.isValid());
        const QString system = install.path() + QStringLiteral("/system");
        ASSERT_TRUE(QDir().mkpath(system));
        const QString built = test::buildOutDir() + QStringLiteral("/system/");
        for (const char* file : {"informs.txt", "chkSampleFront.txt", "chkSampleBack.txt", "chkSampleRider.txt",
                                 "samplestandards.txt", "samplenotice.txt"})
            ASSERT_TRUE(QFile::copy(built + QLatin1String(file), system + u'/' + QLatin1String(file))) << file;
        for (const char* file : {"informso.txt", "frmSampleContract.unt", "frmGroupA.unt", "frmSamplePrint.unt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TABS_FIXTURES_DIR "/frmSampleContract1w.svg"),
                                system + QStringLiteral("/frmSampleContract1w.svg")));
        const QString plugin = test::buildOutDir() + QStringLiteral("/../tests/plugins/libTabsSampleForms.so");
        ASSERT_TRUE(QFile::copy(plugin, install.path() + QStringLiteral("/libTabsSampleForms.so"))) << plugin.toStdString();

        SettlementEdition = false;
        Publics::EditionExtensions();
        formswitch::setMenuBuilder({});
        // The title of the process's message boxes follows the package a
        // test switches to; the next test starts a program of its own.
        programTitle = applicationTitle();
        startProgram();
    }
    // The program as the start routine leaves it, on the installation.
    void devPrintTheSample(const QString& pageText, const std::function<void(QWidget&)>& inside);
    void startProgram() {
        const QString system = install.path() + QStringLiteral("/system");
        hub = std::make_unique<FormSubs>();
        hub->setProgPath(install.path());
        hub->setProgDir(system);
        // As the start routine sets them by default.
        hub->setFarBarFar(true);
        hub->setShowFar(true);
        hub->setBoldIt(true);
        hub->setReverseTitle(true);
        // The user's logo, which the page headers draw.
        QImage logo(96, 36, QImage::Format_RGB32);
        logo.fill(Qt::darkGray);
        ASSERT_TRUE(logo.save(system + QStringLiteral("/userlogo.bmp"), "BMP"));
        hub->CreateInForms();
        hub->storeMainWindow([this]() -> QWidget* { return main = new frmMain(hub.get()); });
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        delete main.data();
        hub.reset();
        SettlementEdition = true;
        Publics::EditionExtensions();
        setApplicationTitle(programTitle);
    }
    QString programTitle;
    // Select Form > Far/Bar Sample Forms > Sample Contract on the main window.
    QWidget* selectTheSampleContract() {
        formswitch::showMainWindowAlone(*hub);
        if (!main) return nullptr;
        MenuEntry* contract = entryCaptioned(QStringLiteral("Sample Contract"));
        if (!contract || !contract->parentEntry()) return nullptr;
        EXPECT_EQ(contract->parentEntry()->Caption(), "Far/Bar Sample Forms");
        contract->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        EXPECT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
        return form;
    }
    // The contracts edition's FAR/BAR print windows as the start routine
    // registers them, with their default files and the sample FAR/BAR pages
    // and the default files of the FAR/BAR sample forms.
    void offerFarBarWindows() {
        const QDir pages(QStringLiteral(SAMPLE_PAGES_DIR));
        for (const QString& name : pages.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(pages.filePath(name), hub->ProgDir() + u'/' + name));
        for (const char* name : {"frmPrintFarBarFar.unt", "frmPrintFarBar.unt", "frmPrintFarRes.unt"})
            QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(name),
                        hub->ProgDir() + u'/' + QLatin1String(name));
        for (const char* name : {"frmGroupC.unt", "frmSampleFarBar5.unt", "frmFarResRider.unt"})
            QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(name),
                        hub->ProgDir() + u'/' + QLatin1String(name));
        hub->setMyAppTitle(QStringLiteral("Sample FarBar Print"));
        printwindows::registerFarBarWindows(*hub);
        formswitch::showMainWindowAlone(*hub);
    }
    // Select Form > Far/Bar Sample Forms > <caption>: the form shown; its
    // shipped default file is the one the form makes (BRINDLE_UPDATE_GOLDEN=1
    // rewrites it).
    QWidget* selectFarBarSample(const QString& caption, const QString& name) {
        MenuEntry* entry = entryCaptioned(caption);
        if (!entry || !entry->parentEntry()) return nullptr;
        EXPECT_EQ(entry->parentEntry()->Caption(), "Far/Bar Sample Forms");
        entry->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        if (!form || form->objectName() != name) return nullptr;
        QTemporaryDir made;
        hub->CreateFormUntitledFile(form, made.path());
        const QString shipped = QStringLiteral(SAMPLE_FORMS_DIR "/") + name + QStringLiteral(".unt");
        const QByteArray own = files::readAll(made.filePath(name + QStringLiteral(".unt")));
        if (test::updatingGoldens()) files::writeAllAtomic(shipped, own);
        EXPECT_EQ(own, test::readBytes(shipped));
        return form;
    }
    // The picture-fill sample's pages, line file and defaults in the
    // program folder.
    void offerThePictureFillSample() {
        for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file),
                                    hub->ProgDir() + u'/' + QLatin1String(file)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"),
                                hub->ProgDir() + QStringLiteral("/frmSamplePF.unt")));
    }
    // Select Form > Far/Bar Sample Forms > Sample Picture-Fill Form, for the
    // transaction `file` of `folder`; the PDF of its preview goes beside it.
    QWidget* openThePictureFillSample(const QTemporaryDir& folder, const QString& file) {
        offerThePictureFillSample();
        hub->setOpenFile(folder.filePath(file));
        hub->setMyAppTitle(QStringLiteral("Sample PicFill Marks"));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
        formswitch::showMainWindowAlone(*hub);
        entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        return form && form->objectName() == QLatin1String("frmSamplePF") ? form : nullptr;
    }
    // Markup…, the option (its text typed first, its "Place text at" row
    // chosen), Insert; then the drag on the form's page `page` from `from`
    // to `to` (twips).
    static void markUp(QWidget* form, int option, const QString& text, int page, QPointF from, QPointF to,
                       int margin = 0) {
        commandwindows::setModalShower([option, text, margin](QObject* window) {
            auto* dialog = qobject_cast<frmMarkup*>(window);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(text);
            dialog->findChild<QComboBox*>(QStringLiteral("cmbMargins"))->setCurrentIndex(margin);
            dialog->option(option)->click();
            dialog->cmdInsert_Click();
        });
        form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
        commandwindows::setModalShower({});
        test::dragOnPage(vbctl::findControl(form, QStringLiteral("El1"), QString::number(page)), from, to);
        QCoreApplication::processEvents();
    }
    // The picture-fill sample's print font: the hub's, bold and italic, at
    // the sample's 10 points.
    static void useTheSamplesPrintFont(PrintDocument& measure) {
        measure.setFontName(QStringLiteral("Arial"));
        measure.setFontBold(true);
        measure.setFontItalic(true);
        measure.setFontSize(10);
    }
    // The marks a page shows: the mark controls after the unused first of
    // each set.
    static QList<QWidget*> marksOn(QWidget* form, int page) {
        QList<QWidget*> out;
        for (QWidget* w : vbctl::findControl(form, QStringLiteral("El1"), QString::number(page))
                              ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if ((w->objectName() == QLatin1String("ztInsertText") || w->objectName() == QLatin1String("linSegment")) &&
                w->property("Index").toInt() > 0)
                out << w;
        return out;
    }
    // The inserted text of `marks` that holds `words`; nullptr for none.
    static QWidget* textMark(const QList<QWidget*>& marks, const QString& words) {
        for (QWidget* m : marks)
            if (m->objectName() == QLatin1String("ztInsertText") && vbctl::text(m) == words) return m;
        return nullptr;
    }
    // A strike-out drawn at height `y` from `x1`, and the other segments
    // within 300 twips of that height (the lines that lead to it).
    struct StrikeWithLeaders {
        QWidget* strike = nullptr;
        QList<QWidget*> leaders;
    };
    static StrikeWithLeaders strikeAt(const QList<QWidget*>& marks, double y, double x1) {
        StrikeWithLeaders out;
        for (QWidget* m : marks) {
            if (m->objectName() != QLatin1String("linSegment")) continue;
            const double y1 = getRequired(m, u"Y1").toDouble(), y2 = getRequired(m, u"Y2").toDouble();
            if (std::abs(y1 - y) > 300 && std::abs(y2 - y) > 300) continue;
            if (y1 == y2 && getRequired(m, u"X1").toDouble() == x1)
                out.strike = m;
            else
                out.leaders << m;
        }
        return out;
    }
    // File > Print on the form, Create PDF from Preview and Close; the
    // preview's first page as it was drawn.
    static printdoc::Page printToPdf(QWidget* form) {
        printdoc::Page first;
        commandwindows::setModalShower([&first](QObject* window) {
            auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt")));
            if (prt && !prt->document().pages.empty()) first = prt->document().pages.front();
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        return first;
    }
    // One page of a PDF as a grey picture in the build's test-output/, to
    // look at and to measure; the picture's path.
    static QString pictureOfPage(const QString& pdf, int page, const QString& name, int dpi) {
        const QString picture = test::testOutputDir() + u'/' + name;
        QFile::remove(picture + QStringLiteral(".png"));
        test::runTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                       QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                       QStringLiteral("-l"), QString::number(page), pdf, picture});
        return picture + QStringLiteral(".png");
    }
    static bool saveOffered(FormSubs& hub, QWidget* form) {
        hub.ClickMenuFile(form);
        return MenuModel::of(form)->entry(QStringLiteral("mnuFileSave"))->Enabled();
    }
    // The built-in addendum's files of the program folder the build makes.
    void offerTheAddendum() {
        for (const char* name : {"frmFarBarAddendum.unt", "FarBarAddendum.bgr", "chkFarBarAddendum.txt",
                                 "chkFarBarAddendumLegal.txt"})
            ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(name),
                                    hub->ProgDir() + u'/' + QLatin1String(name)))
                << name;
    }
    // Select Form > Built-In User Multi-Page Addendum from the main window's
    // menus: the addendum's window, active; nullptr when it did not come.
    QWidget* chooseTheAddendum() {
        entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"))->action()->trigger();
        QWidget* addendum = hub->pubActiveForm();
        if (!addendum || addendum->objectName() != QLatin1String("frmFarBarAddendum")) return nullptr;
        QApplication::setActiveWindow(addendum);
        QApplication::processEvents();
        return addendum;
    }
    // The item of a window's menu bar with that caption.
    static MenuEntry* itemOf(QWidget* window, const QString& caption) {
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->Caption() == caption && e->isClickable()) return e;
        return nullptr;
    }
    // The picture-fill sample's page pictures, lines and defaults, as the
    // program folder holds them.
    void installPictureFillSample() const {
        const QDir built(test::buildOutDir() + QStringLiteral("/system"));
        for (const char* file :
             {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns", "frmSamplePF.unt"})
            ASSERT_TRUE(QFile::copy(built.filePath(QLatin1String(file)), hub->ProgDir() + u'/' + QLatin1String(file)));
    }
    // Select Form > Sample Picture-Fill Form from the main window alone:
    // the form in front, or nullptr.
    QWidget* choosePictureFillSample() {
        formswitch::showMainWindowAlone(*hub);
        MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
        if (!sample) return nullptr;
        sample->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        return form && form->objectName() == QLatin1String("frmSamplePF") ? form : nullptr;
    }
    MenuEntry* entryCaptioned(const QString& caption) const {
        for (MenuEntry* e : MenuModel::of(main)->entries())
            if (e->Caption() == caption && e->isClickable()) return e;
        return nullptr;
    }
    // The window that carries the menus now.
    MenuModel* menus() const { return MenuModel::of(hub->fMainForm() ? hub->fMainForm() : main.data()); }
    MenuEntry* menuItem(const QString& caption) const {
        for (MenuModel* m : {menus(), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if (e->Caption() == caption && e->isClickable()) return e;
        return nullptr;
    }
    // File > Print on `menus`' window: the print screen shown ticks `pages`,
    // prints and closes (so does any later showing in the test). Answers the
    // names of the windows shown by then.
    static QStringList printTicked(QWidget* menus, const std::vector<const char*>& pages) {
        auto shown = std::make_shared<QStringList>();
        commandwindows::setModalShower([shown, ticks = pages](QObject* window) {
            *shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            for (const char* page : ticks) widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(menus)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        return *shown;
    }
    // The picture-fill samples' pictures, line file and defaults as the
    // build installs them.
    void offerThePictureFillSamples() {
        const QDir built(test::buildOutDir() + QStringLiteral("/system"));
        for (const QString& file : built.entryList({QStringLiteral("frmSample*PF*")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(built.filePath(file), hub->ProgDir() + u'/' + file)) << file.toStdString();
    }
    // The untitled transaction, as the start puts it in the settings folder,
    // and the contracts edition's start on the built-in addendum.
    void placeTheUntitledTransaction() {
        const QString untitled = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        QDir().mkpath(QFileInfo(untitled).path());
        // A template not found would be written as a damaged untitled file,
        // and File > New would fail far from here: said where it happens.
        const QString shipped = test::buildOutDir() + QStringLiteral("/system/") + QuillonMod::UntitledTemplateName();
        ASSERT_TRUE(QFileInfo(shipped).isFile()) << shipped.toStdString();
        test::writeBytes(untitled, test::readBytes(shipped));
        hub->setStartUpForm(QStringLiteral("frmFarBarAddendum"));
        hub->setStartUpFormDefault(QStringLiteral("frmFarBarAddendum"));
    }
    // Opens the menu that holds the item on the window's menu bar and clicks
    // the item with the mouse; answers the menu.
    static QPointer<QMenu> clickMenuItem(QWidget* window, const QString& item) {
        QAction* action = MenuModel::of(window)->entry(item)->action();
        QMenu* menu = nullptr;
        for (QObject* o : action->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
        if (!menu) return nullptr;
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        QPointer<QMenu> watch = menu;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return watch;
    }
    // Keys typed at the window, as a user's go: to whatever it has focused
    // (the window it is shown in, when it is a page of one).
    static void typeKeys(QWidget* window, const QString& text) {
        for (const QChar c : text) QTest::keyClick(window->window()->windowHandle(), c.toLatin1());
    }
    // The boxes shown so far, each as "title: prompt".
    static QStringList boxesShown() {
        QStringList boxes;
        for (const UiCall& c : test::scriptedUi().boxes()) boxes << c.title + ": " + c.prompt;
        return boxes;
    }
    // File > Save on the window in front: the transaction's text as saved
    // ("" when nothing was written; the boxes shown are named).
    QString savedByFileSave(const QString& file) const {
        test::scriptedUi().clear();
        menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
        QApplication::processEvents();
        if (!QFile::exists(file)) {
            ADD_FAILURE() << "not saved: " << boxesShown().join('\n').toStdString();
            return {};
        }
        return cp1252::decode(test::readBytes(file));
    }
    // The boxes shown so far are one: the refusal of a figure beyond what an
    // amount holds.
    static void expectOneTooLargeRefusal() {
        const QStringList boxes = boxesShown();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(QLatin1String("Your number cannot be greater than 999,999,999.99")))
            << boxes[0].toStdString();
    }
    // The forms Select Form offers in the sample set: the menu under Select
    // Form that holds each, and its caption.
    struct FormChoice {
        const char* menu;
        const char* caption;
        const char* form;
    };
    static const std::vector<FormChoice>& formChoices() {
        static const std::vector<FormChoice> choices = {
            {"Far/Bar Forms", "Built-In User Multi-Page Addendum", "frmFarBarAddendum"},
            {"Far/Bar Sample Forms", "Sample Contract", "frmSampleContract"},
            {"Far/Bar Sample Forms", "Sample Group A", "frmGroupA"},
            {"Far/Bar Sample Forms", "Sample Picture-Fill Form", "frmSamplePF"},
            {"Far/Bar Sample Forms", "Sample Note", "frmSampleNotePF"},
            {"Far/Bar Sample Forms", "Sample Seller's Disclosure", "frmSampleDisclosurePF"},
            {"Far/Bar Sample Forms", "Sample Riders", "frmGroupC"},
            {"Far/Bar Sample Forms", "Sample FAR/BAR-5 Contract", "frmSampleFarBar5"},
            {"Far/Bar Sample Forms", "Sample FAR Residential Riders", "frmFarResRider"}};
        return choices;
    }
    // A key typed at the window in front, as a user's goes: to its open
    // menu, else to what it has focused.
    static void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* front = QApplication::activeWindow();
        if (!front || !front->windowHandle()) return;
        QTest::keyClick(front->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }
    // Down in the open menu until its highlighted item is `caption`.
    static bool highlight(const QString& caption) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        for (int press = 0; press <= menu->actions().size(); ++press) {
            if (menu->activeAction() && menu->activeAction()->text().remove(u'&') == caption) return true;
            typeKey(Qt::Key_Down);
        }
        return false;
    }
    // Alt+S, Down to the form's menu, Right, Down to the form, Return: the
    // choice made by keys alone. False when the menus did not follow.
    static bool selectByKeys(const FormChoice& choice) {
        typeKey(Qt::Key_S, Qt::AltModifier);
        if (!highlight(QLatin1String(choice.menu))) return false;
        typeKey(Qt::Key_Right);
        if (!highlight(QLatin1String(choice.caption))) return false;
        typeKey(Qt::Key_Return);
        return true;
    }
    // The File menu of the window in front opens with Alt+F; Escape closes it.
    bool altFOpensFile() {
        QWidget* carrier = hub->fMainForm();
        MenuModel* menus = carrier ? MenuModel::of(carrier) : nullptr;
        if (!menus) return false;
        typeKey(Qt::Key_F, Qt::AltModifier);
        const bool opened = QApplication::activePopupWidget() == menus->entry(QStringLiteral("mnuFile"))->menu();
        typeKey(Qt::Key_Escape);
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        return opened;
    }
    // A box of the Sample Contract typed into by keys and left by Return;
    // nullptr when the form has no such box.
    // Types into a box of the contract by keys and leaves it by Tab, as a
    // user goes from box to box (the terms box takes several lines).
    static QWidget* typeIntoContractBox(QWidget* form, const char* field, int index, const char* typed) {
        QWidget* box = index < 0 ? vbctl::findControl(form, QLatin1String(field))
                                 : vbctl::findControl(form, QLatin1String(field), QString::number(index));
        if (!box) return nullptr;
        box->setFocus();
        QTest::keyClicks(box, QLatin1String(typed));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        return box;
    }
    static QStringList textsOn(const printdoc::Page& page) {
        QStringList out;
        for (const auto& item : page.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out << r->text;
        return out;
    }

    // Every window of the contracts edition swept by keys, as the
    // customer's program or, with `developer`, as the developer's.
    void sweepContractsWindows(bool developer);

    QTemporaryDir install;
    std::unique_ptr<FormSubs> hub;
    QPointer<frmMain> main;
    test::FakePrinters printers;
};

TEST_F(SamplePrintFromTheMenus, SelectFormThenFilePrintPrintsTheSamplePages) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    // The shipped default file is the one the form itself makes.
    QTemporaryDir made;
    hub->CreateFormUntitledFile(form, made.path());
    EXPECT_EQ(files::readAll(made.filePath(QStringLiteral("frmSampleContract.unt"))),
              files::readAll(QStringLiteral(SAMPLE_FORMS_DIR "/frmSampleContract.unt")));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtSeller")), QStringLiteral("Sam Seller"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtLegal")), QStringLiteral("Lot 7, Block B, Palm Shores"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtPrice")), QStringLiteral("315,000.00"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtAssessment")), QStringLiteral("450.00"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBalanceDue")), QStringLiteral("1,250.00"));
    // The terms run on to a sheet of their own.
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtAddlTerms")),
                        QStringLiteral("Seller pays the transfer fee.<<pb>>Buyer pays the survey."));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("chkMandatory")), QStringLiteral("1"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("chkNoApproval")), QStringLiteral("1"));
    // The transaction's shared form holds the personal property and the
    // legal description; printing loads it, has it fill itself and stores it.
    for (const auto& [field, value] :
         {std::pair{"txtPersonalProperty",
                    "Pool table, patio furniture, two ceiling fans, the storage shed behind the garage and the "
                    "dock's boat lift with its remote control"},
          std::pair{"txtLegalLine1", "Lot 7, Block B, Palm Shores, Unit 2"},
          std::pair{"txtLegalLine2", "Plat Book 12, Page 34"},
          std::pair{"txtLegalLine3", "Collier County, Florida"}}) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("frmGroupA");
        item->DataName = QString::fromLatin1(field);
        item->DataValue = QString::fromLatin1(value);
        hub->DataCol()->Add(item, EntryKey(*item));
    }
    hub->setMyAppTitle(QStringLiteral("Sample Print"));
    // The firm's details, entered as a user does: Tools > Set User
    // Preferences, the "Firm details" tab, a box each, then Close.
    commandwindows::setModalShower([](QObject* window) {
        auto* dialog = qobject_cast<QWidget*>(window);
        dialog->show();
        auto* tabs = dialog->findChild<QTabBar*>(QStringLiteral("tbsOptions"));
        tabs->setCurrentIndex(tabs->count() - 1);
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), "Firm details");
        // All six: the rider page prints each of them.
        for (const auto& [name, text] : {std::pair{"txtFirmName", "Palm Realty Group"},
                                         std::pair{"txtBrokerName", "Palm Realty"},
                                         std::pair{"txtAssociationName", "Gulf Board"},
                                         std::pair{"txtAddress1", "1 Main Street, Naples"},
                                         std::pair{"txtAddress2", "Suite 200"},
                                         std::pair{"txtAddress3", "Naples, FL 34102"}}) {
            auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
            box->setFocus();
            QTest::keyClicks(box, QLatin1String(text));
        }
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    // The dialog works with the program's hub, as in the program, where it
    // is the only one: it is given this run's title.
    const QString programTitle = MyFormSubs().MyAppTitle();
    MyFormSubs().setMyAppTitle(hub->MyAppTitle());
    MenuModel::of(main)->entry(QStringLiteral("mnuToolsSetUserPreferences"))->action()->trigger();
    MyFormSubs().setMyAppTitle(programTitle);
    commandwindows::setModalShower({});

    // The print window is shown modally; here its Print button is clicked.
    QStringList shown;
    commandwindows::setModalShower([&shown](QObject* window) {
        shown << window->objectName();
        auto* numberLines = qobject_cast<QWidget*>(window)->findChild<QAbstractButton*>(QStringLiteral("chkNumberLines"));
        EXPECT_FALSE(numberLines->isChecked());
        numberLines->click();
        callRequired(window, u"cmdPrint_Click");
    });
    MenuEntry* print = MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"));
    ASSERT_NE(print, nullptr);
    print->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmSamplePrint"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    EXPECT_EQ(printers.output.jobs[0].device, "Office Laser");
    // One sheet a page: the dense front page fits legal paper, the back page
    // and the rider are letter pages; the rider's terms break onto a fourth.
    ASSERT_EQ(printed.pages.size(), 4u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_EQ(printed.pages[1].paperSize, 1);
    EXPECT_EQ(printed.pages[2].paperSize, 1);
    EXPECT_EQ(printed.pages[3].paperSize, 1);
    for (int i = 0; i < 3; ++i) {
        const QStringList texts = textsOn(printed.pages[static_cast<std::size_t>(i)]);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), kSampleLine);
    }
    // The pages as drawn, item by item: the front page, and the back page
    // and the rider with their line numbers, logos, bars, rules and included
    // texts. After a deliberate change of a sample page or of the layout,
    // review the difference and update the fixtures (BRINDLE_UPDATE_GOLDEN).
    // (The included text carries the year it is printed in.)
    const QString year = QString::number(QDate::currentDate().year());
    const std::pair<int, const char*> golden[] = {{0, "sample-front"}, {1, "sample-back"}, {2, "sample-rider"}};
    for (const auto& [index, name] : golden) {
        test::expectGoldenDump(test::fixturesDir() + QStringLiteral("/print/%1.dump").arg(QLatin1String(name)),
                               printdoc::dumpPage(printed.pages[static_cast<std::size_t>(index)], index + 1)
                                   .replace(QStringLiteral("copyright ") + year, QStringLiteral("copyright <year>")));
    }
    const QString front = textsOn(printed.pages[0]).join('\n');
    EXPECT_TRUE(front.contains(QLatin1String("SAMPLE RESIDENTIAL SALE AGREEMENT")));
    // Justified lines print word by word.
    EXPECT_TRUE(textsOn(printed.pages[0]).join(' ').contains(QLatin1String("16. EFFECTIVE DATE:")));
    // The signature lines are the sample contract's own command, handed over.
    EXPECT_TRUE(front.contains(QLatin1String("______________________________   Carol Buyer   Date: __________")));
    EXPECT_TRUE(front.contains(QLatin1String("______________________________   Sam Seller   Date: __________")));
    // A short legal description prints on a line of its own, in the
    // fixed-pitch font, and the page text goes on behind it.
    const printdoc::TextRun* legal = nullptr;
    const printdoc::TextRun* legalCaption = nullptr;
    const printdoc::TextRun* afterLegal = nullptr;
    for (const auto& item : printed.pages[0].items) {
        const auto* r = std::get_if<printdoc::TextRun>(&item);
        if (!r) continue;
        if (legal && !afterLegal) afterLegal = r;
        if (r->text == QLatin1String("Lot 7, Block B, Palm Shores")) legal = r;
        // (The caption's line is justified: its last word may print alone.)
        if (r->text.contains(QLatin1String("description:"))) legalCaption = r;
    }
    ASSERT_TRUE(legal && legalCaption && afterLegal);
    EXPECT_EQ(legal->pos.x(), 1080);
    EXPECT_GT(legal->pos.y(), legalCaption->pos.y());
    EXPECT_EQ(legal->font.requested, "Courier New");
    EXPECT_TRUE(afterLegal->text.startsWith(QLatin1String("(d) Personal property")));
    EXPECT_GT(afterLegal->pos.y(), legal->pos.y());
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("A. EVIDENCE OF TITLE:")));
    const QStringList rider = textsOn(printed.pages[2]);
    EXPECT_TRUE(rider.join('\n').contains(QLatin1String("SAMPLE RIDER: HOMEOWNERS' ASSOCIATION")));
    // The transaction's values on their blanks: the price right-aligned in
    // its width, the rider's amounts, terms, firm and check marks.
    EXPECT_TRUE(front.contains(QLatin1String("315,000.00")));
    EXPECT_TRUE(rider.contains(QLatin1String("    450.00")));
    EXPECT_TRUE(rider.contains(QLatin1String("1,250.00")));
    EXPECT_TRUE(rider.join('\n').contains(QLatin1String("Seller pays the transfer fee.")));
    EXPECT_FALSE(rider.join('\n').contains(QLatin1String("Buyer pays the survey.")));
    const QStringList continued = textsOn(printed.pages[3]);
    ASSERT_FALSE(continued.isEmpty());
    EXPECT_EQ(continued.first(), "Buyer pays the survey.");
    // The firm as entered in the preferences.
    EXPECT_TRUE(continued.contains(QLatin1String("Palm Realty / Gulf Board")));
    EXPECT_TRUE(continued.contains(QLatin1String("1 Main Street, Naples")));
    for (const char* detail : {"Palm Realty Group", "Suite 200", "Naples, FL 34102"})
        EXPECT_TRUE(continued.join('\n').contains(QLatin1String(detail))) << detail;
    EXPECT_TRUE(rider.contains(QLatin1String("x")));
    // The personal property broken after the last blank within 78 characters.
    // (The line is justified: it prints word by word.)
    EXPECT_TRUE(rider.join(' ').contains(QLatin1String("Pool table, patio furniture, two ceiling fans, the storage shed behind the")));
    EXPECT_TRUE(rider.contains(QLatin1String("garage and the dock's boat lift with its remote control")));
    for (const char* line : {"Lot 7, Block B, Palm Shores, Unit 2", "Plat Book 12, Page 34", "Collier County, Florida"})
        EXPECT_TRUE(rider.contains(QLatin1String(line))) << line;
    // The shared form was made for the values and is gone again.
    EXPECT_TRUE(hub->PreProcessedForms()->Contains(QStringLiteral("frmGroupA")));
    EXPECT_NE(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    int boxes3 = 0, struck = 0;
    bool captionStruck = false;
    for (const auto& item : printed.pages[2].items) {
        if (std::holds_alternative<printdoc::RectItem>(item)) ++boxes3;
        if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->pen.width == 25) ++struck;
        if (const auto* r = std::get_if<printdoc::TextRun>(&item);
            r && r->text == QLatin1String("The association must approve Buyer."))
            captionStruck = r->font.strikeout;
    }
    // Three check boxes ("x", "x2", "xold"), a title bar and a drawn box;
    // three strike-out lines and the bar of an initials circle.
    EXPECT_EQ(boxes3, 5);
    EXPECT_EQ(struck, 4);
    EXPECT_TRUE(captionStruck);
    // The lines are numbered on the back page from 1 and on the rider on
    // from there; the included text and the file printed as it holds it.
    const auto numbersOn = [&](int index) {
        QStringList out;
        for (const auto& item : printed.pages[static_cast<std::size_t>(index)].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->font.size == 7) out << r->text;
        return out;
    };
    const QStringList backNumbers = numbersOn(1);
    ASSERT_FALSE(backNumbers.isEmpty());
    EXPECT_EQ(backNumbers.first(), "1");
    const QStringList riderNumbers = numbersOn(2);
    ASSERT_FALSE(riderNumbers.isEmpty());
    EXPECT_EQ(riderNumbers.first().toInt(), backNumbers.last().toInt() + 1);
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("K. STANDARDS BY REFERENCE:")));
    EXPECT_TRUE(continued.join('\n').contains(QLatin1String("^b^s^ stays as written.")));
    EXPECT_EQ(getRequired(hub.get(), u"LineNumbering").toBool(), true);
    EXPECT_EQ(PerUserSettings::instance().GetSetting(hub->MyAppTitle(), "Data", "LineNumbering", {}), "1");
    // Each page starts half an inch below the top, at 7.12 points, centred
    // between the edges (its margins are alike on either side).
    const auto* first = std::get_if<printdoc::TextRun>(&printed.pages[0].items.front());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->font.size, 7.12);
    EXPECT_NEAR(first->pos.x() * 2 + first->width, printed.pages[0].width, 2);
    EXPECT_EQ(first->pos.y(), 720);
    // The job counted its three pages and the terms' sheet; nothing ran over.
    EXPECT_EQ(getRequired(objectOf(getRequired(hub.get(), u"PrintSubs")), u"NumberOfPages").toInt(), 4);

    // The same pages as PDF text.
    // (Left in the build's test-output/ for a look.)
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QLatin1String("SAMPLE PAGE: written for Corvane Brindle")), 3);
    EXPECT_EQ(text.count(u'\f'), 4);
    EXPECT_TRUE(text.contains(QLatin1String("Buyer pays the survey.")));
    EXPECT_TRUE(text.contains(QLatin1String("garage and the dock's boat lift with its remote control")));
    EXPECT_TRUE(text.contains(QLatin1String("Plat Book 12, Page 34")));
    EXPECT_TRUE(text.contains(QLatin1String("1,250.00")));
    EXPECT_TRUE(text.contains(QLatin1String("Carol Buyer")));
    EXPECT_TRUE(text.contains(QLatin1String("Palm Realty / Gulf Board")));
    // The six firm details, on paper.
    EXPECT_TRUE(text.simplified().contains(QLatin1String("Prepared by Palm Realty Group, Palm Realty / Gulf Board, 1 Main "
                                                         "Street, Naples, Suite 200, Naples, FL 34102")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("315,000.00")));
    EXPECT_TRUE(text.contains(QLatin1String("copyright ") + year));
    EXPECT_TRUE(text.contains(QLatin1String("STANDARDS INCLUDED BY REFERENCE")));
}

// The contract's Financing % button opens the host's financing window on
// the form's price: 90% chosen by keys, Enter puts the loan amount in.
TEST_F(SamplePrintFromTheMenus, TheContractsFinancingButtonPutsThePercentageOfThePriceIn) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtPrice")), QStringLiteral("315,000.00"));
    auto* button = form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent"));
    ASSERT_NE(button, nullptr);
    QString caption;
    smalldialogs::setModalRunner([&caption](QDialog& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        caption = window.findChild<QLabel*>(QStringLiteral("lblSalesPrice"))->text();
        for (QRadioButton* option : window.findChildren<QRadioButton*>(QStringLiteral("optPercent")))
            if (option->text() == QLatin1String("90%")) {
                option->setFocus(Qt::TabFocusReason);
                QTest::keyClick(option, Qt::Key_Space);
            }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(caption, "Contract Sales price: 315,000.00");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLoanAmount"))), "283,500.00");
}

// A percent typed into the Financing % window's Other box with a fraction
// ("96.5") keeps its whole part: the decimal mark and the digits after it
// are refused with a word under the box, so the loan is never worked out
// from a percent nobody typed (965 %). Typing goes on normally once the
// caret moved, and the word goes as soon as what is typed is taken (85
// typed again after "8.5"). The loan the window puts in prints on the
// contract's front page.
TEST_F(SamplePrintFromTheMenus, TheFinancingOtherBoxKeepsTheWholePercentAndRefusesTheFraction) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    auto* price = qobject_cast<QLineEdit*>(vbctl::findControl(form, QStringLiteral("txtPrice")));
    auto* loan = vbctl::findControl(form, QStringLiteral("txtLoanAmount"));
    ASSERT_TRUE(price && loan);
    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("315000"));
    QTest::keyClick(price, Qt::Key_Return);
    struct Case {
        const char* typed;   // '\b' is Backspace, '>' a click at the end of the box
        const char* kept;
        const char* note;
        const char* loan;    // "" when no percent was kept: Insert stays off
    } cases[] = {
        {"96.5", "96", "Whole percents only: the decimal point and the digits after it were not entered.", "302,400.00"},
        {"96,25", "96", "Whole percents only: the comma and the digits after it were not entered.", "302,400.00"},
        {"80.", "80", "Whole percents only: the decimal point was not entered.", "252,000.00"},
        {".5", "", "Whole percents only: the decimal point and the digits after it were not entered.", ""},
        // The word goes once what is typed is taken: the entry is valid.
        {"96.5\b7", "97", "", "305,550.00"},
        {"9.>5", "95", "", "299,250.00"},
        {"8.5\b85", "85", "", "267,750.00"},
    };
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vbctl::setValueText(loan, QString());
        QString kept, note;
        bool insertOn = false, noteWhole = false;
        smalldialogs::setModalRunner([&](QDialog& window) {
            window.show();
            QApplication::setActiveWindow(&window);
            auto* other = window.findChild<QLineEdit*>(QStringLiteral("txtOtherPercent"));
            other->setFocus(Qt::MouseFocusReason);
            for (const QChar ch : QString::fromLatin1(c.typed)) {
                if (ch == u'\b')
                    QTest::keyClick(other, Qt::Key_Backspace);
                else if (ch == u'>')
                    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(other->width() - 4, other->height() / 2));
                else
                    QTest::keyClicks(other, QString(ch));
            }
            kept = other->text();
            auto* noteLabel = window.findChild<QLabel*>(QStringLiteral("lblPercentNote"));
            note = noteLabel->text();
            // The word is shown whole, in the window as it opened.
            QApplication::processEvents();
            noteWhole = noteLabel->height() >= noteLabel->heightForWidth(noteLabel->width());
            QTest::keyClick(other, Qt::Key_Return);
            auto* insert = window.findChild<QPushButton*>(QStringLiteral("OKButton"));
            insertOn = insert->isEnabled();
            if (insertOn)
                QTest::mouseClick(insert, Qt::LeftButton);
            else
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
        EXPECT_EQ(kept, QLatin1String(c.kept));
        EXPECT_EQ(note, QLatin1String(c.note));
        EXPECT_TRUE(noteWhole);
        EXPECT_EQ(insertOn, *c.loan != '\0');
        EXPECT_EQ(vbctl::valueText(loan), QLatin1String(c.loan));
    }

    // The first case's loan, on paper.
    smalldialogs::setModalRunner([](QDialog& window) {
        window.show();
        auto* other = window.findChild<QLineEdit*>(QStringLiteral("txtOtherPercent"));
        other->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(other, QStringLiteral("96.5"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
    ASSERT_EQ(vbctl::valueText(loan), QStringLiteral("302,400.00"));
    commandwindows::setModalShower([](QObject* window) { callRequired(window, u"cmdPrint_Click"); });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-financing-other.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
    // The front page carries the loan on its financing blank.
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
    EXPECT_NE(test::findWord(words, QStringLiteral("302,400.00")), nullptr);
    EXPECT_EQ(test::findWord(words, QStringLiteral("3,039,750.00")), nullptr);
}

// The Sample Contract's amount boxes, typed by keys: a letter is refused
// with a word on the status line saying what the box takes; a figure the
// box refuses (typed in front of the amount it held, beyond what an amount
// holds) leaves the amount it replaced, the caret in the box.
TEST_F(SamplePrintFromTheMenus, TheContractsAmountBoxesSayWhatTheyTakeAndKeepTheAmountARefusalReplaced) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    MyFormSubs().setFMainForm(main);
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        const char* index;
    } cases[] = {{"txtPrice", ""}, {"txtVarious", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = qobject_cast<QLineEdit*>(
            vbctl::findControl(form, QString::fromLatin1(c.name), QString::fromLatin1(c.index)));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("250000"));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(box->text(), QStringLiteral("250,000.00"));

        test::scriptedUi().clear();
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->text(), QStringLiteral("250,000.00"));
        EXPECT_EQ(bar->currentMessage(), entry::amountOnlyMessage(QStringLiteral("x")));
        QTest::keyClicks(box, QStringLiteral("9999"));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        const QStringList boxes = boxesShown();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes[0].contains(QLatin1String("Your number cannot be greater than 999,999,999.99")))
            << boxes[0].toStdString();
        EXPECT_EQ(box->text(), QStringLiteral("250,000.00"));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    MyFormSubs().setFMainForm(nullptr);
}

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

// Every value the sample contract's screen takes, typed by keys as a user
// does, prints in its place on the printed pages (the PDF's text): the
// amounts as money ("250000" typed is 250,000.00 on the screen, in the
// financing window and on paper) and the new loan amount on the front
// page's "(c) financing under paragraph 3" line.
TEST_F(SamplePrintFromTheMenus, EveryValueOfTheContractsScreenPrintsInItsPlaceAndMoneyAsMoney) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    struct Entry {
        const char* field;
        int index;
        const char* typed;
        const char* shown;   // on the screen once left by Tab, and on paper
    };
    const Entry entries[] = {
        {"txtSeller", -1, "Sam Seller", "Sam Seller"},
        {"txtBuyer", -1, "Carol Buyer", "Carol Buyer"},
        {"txtAddress", -1, "12 Palm Way, Naples", "12 Palm Way, Naples"},
        {"txtLegal", -1, "Lot 7, Block B, Palm Shores", "Lot 7, Block B, Palm Shores"},
        {"txtPrice", -1, "250000", "250,000.00"},
        {"txtCloseDate", -1, "06/30/2027", "06/30/2027"},
        {"txtVarious", 1, "10000", "10,000.00"},
        {"txtVarious", 2, "40000.5", "40,000.50"},
        {"txtBalanceDue", -1, "1250", "1,250.00"},
        {"txtAssessment", -1, "450", "450.00"},
        {"txtAddlTerms", -1, "Seller pays the transfer fee.", "Seller pays the transfer fee."},
    };
    for (const Entry& e : entries) {
        QWidget* box = typeIntoContractBox(form, e.field, e.index, e.typed);
        ASSERT_NE(box, nullptr) << e.field;
        EXPECT_EQ(vbctl::valueText(box), QLatin1String(e.shown)) << e.field;
    }
    // The loan as 80% of the price, through the Financing % window.
    QString caption;
    smalldialogs::setModalRunner([&caption](QDialog& window) {
        window.show();
        caption = window.findChild<QLabel*>(QStringLiteral("lblSalesPrice"))->text();
        for (QRadioButton* option : window.findChildren<QRadioButton*>(QStringLiteral("optPercent")))
            if (option->text() == QLatin1String("80%")) option->click();
        window.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    struct RunnerBack {
        ~RunnerBack() { smalldialogs::setModalRunner({}); }
    } runnerBack;
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdLoanPercent")), Qt::LeftButton);
    EXPECT_EQ(caption, "Contract Sales price: 250,000.00");
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLoanAmount"))), "200,000.00");

    commandwindows::setModalShower([](QObject* window) { callRequired(window, u"cmdPrint_Click"); });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/sample-contract-values.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents[0]));
    // In the order printed: a value in the field font beside smaller words
    // would let the layout analysis read its line apart.
    const QString text =
        test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
    for (const Entry& e : entries) EXPECT_TRUE(text.contains(QLatin1String(e.shown))) << e.field << ": " << e.shown;
    EXPECT_FALSE(text.contains(QLatin1String("250000"))) << text.toStdString();
    // The loan on its line of the front page.
    const QString front = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("1"),
                                                                     QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                                     QStringLiteral("-")})
                              .simplified();
    const qsizetype financing = front.indexOf(QLatin1String("financing under paragraph 3"));
    ASSERT_GE(financing, 0);
    EXPECT_TRUE(front.mid(financing, 80).contains(QLatin1String("200,000.00"))) << front.mid(financing, 80).toStdString();
}

// The preview's Page Back and Page Forward of the print window's menu bar
// follow the page shown, however the user turned it: by the preview's own
// buttons or its keys as well as by the menu.
TEST_F(SamplePrintFromTheMenus, ThePreviewsPageItemsFollowThePageHoweverItIsTurned) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    struct Turn {
        const char* how;
        std::function<void(PrintPreview*)> turn;
        int page;
    };
    const auto bar = [](PrintPreview* preview, const char* caption) {
        for (QToolButton* b : preview->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->text() == QLatin1String(caption)) return b;
        return static_cast<QToolButton*>(nullptr);
    };
    const std::vector<Turn> turns = {
        {"the bar's Page Forward clicked", [&](PrintPreview* p) { QTest::mouseClick(bar(p, "Page Forward"), Qt::LeftButton); }, 2},
        {"Page Down", [](PrintPreview* p) { QTest::keyClick(p->window(), Qt::Key_PageDown); }, 3},
        {"the bar's Page Back clicked", [&](PrintPreview* p) { QTest::mouseClick(bar(p, "Page Back"), Qt::LeftButton); }, 2},
        {"Page Up", [](PrintPreview* p) { QTest::keyClick(p->window(), Qt::Key_PageUp); }, 1},
    };
    int count = 0;
    commandwindows::setModalShower([&](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        QApplication::setActiveWindow(widget);
        MenuModel* menus = MenuModel::of(window);
        auto* preview = widget->findChild<PrintPreview*>();
        ASSERT_TRUE(menus && preview);
        menus->element(QStringLiteral("mnuPreview"), 0)->action()->trigger();
        QApplication::processEvents();
        count = preview->document()->PageCount();
        for (const Turn& t : turns) {
            t.turn(preview);
            QApplication::processEvents();
            const int page = preview->document()->previewPageNumber();
            EXPECT_EQ(page, t.page) << t.how;
            EXPECT_EQ(menus->element(QStringLiteral("mnuPreview"), 1)->Enabled(), page > 1) << t.how << ": Page Back";
            EXPECT_EQ(menus->element(QStringLiteral("mnuPreview"), 2)->Enabled(), page < count) << t.how << ": Page Forward";
        }
        widget->close();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    EXPECT_EQ(count, 3);
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// The preview opened by the print window's Print Preview button lies over
// the window's boxes. The keyboard goes with it, wherever it was before (the
// button pressed, or the copies box typed into): Page Down turns the page,
// + zooms, Tab stays on the preview's bar, and no key reaches a box under
// it.
TEST_F(SamplePrintFromTheMenus, ThePreviewOverThePrintWindowTakesItsKeys) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    for (const char* before : {"cmdPrintPreview", "cmbNumberOfCopies"}) {
        SCOPED_TRACE(before);
        bool ran = false;
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::setActiveWindow(widget);
            auto* preview = widget->findChild<PrintPreview*>();
            auto* copies = widget->findChild<QComboBox*>(QStringLiteral("cmbNumberOfCopies"));
            auto* button = widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"));
            ASSERT_TRUE(preview && copies && button);
            const QString copiesBefore = copies->currentText();
            QWidget* first = widget->findChild<QWidget*>(QLatin1String(before));
            first->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(preview->isVisible());
            PrintDocument* doc = preview->document();
            ASSERT_GE(doc->PageCount(), 2);
            ASSERT_TRUE(preview->isAncestorOf(QApplication::focusWidget()));
            const int zoom = preview->effectiveZoom();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
            QApplication::processEvents();
            EXPECT_EQ(doc->previewPageNumber(), 2);
            EXPECT_GT(preview->effectiveZoom(), zoom);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
            QApplication::processEvents();
            EXPECT_EQ(preview->effectiveZoom(), zoom);
            EXPECT_EQ(copies->currentText(), copiesBefore);
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(preview->isAncestorOf(QApplication::focusWidget()))
                    << "Tab " << i << " to " << QApplication::focusWidget()->metaObject()->className();
            }
            widget->close();
            ran = true;
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        EXPECT_TRUE(ran);
    }
}

TEST_F(SamplePrintFromTheMenus, PreviewCopiesAndTheHistoryFromThePrintWindow) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    // The contract's entries stored, as saving or switching forms does:
    // the transaction has used it.
    ASSERT_TRUE(hub->DeSelectForm(form, true, false));
    hub->setMyAppTitle(QStringLiteral("Sample Print History"));
    QPointer<QObject> firstWindow;
    QStringList shown, listed;
    int previewPages = 0, pageShown = 0;
    std::size_t printedWhilePreviewing = 99;
    bool previewGone = false, usedFirst = false;
    // What the user does in each window shown: in the first print window a
    // preview, two collated copies and its own history item; in the history
    // dialog Go To Print Screen; the print window opened then is left alone.
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
            for (int i = 0; list && i < list->count(); ++i) listed << list->item(i)->text();
            callRequired(window, u"cmdSelectForm_Click", {1});
            return;
        }
        if (usedFirst) return;
        usedFirst = true;
        firstWindow = window;
        // Shown, the window is active.
        widget->show();
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        MenuModel* menus = MenuModel::of(window);
        ASSERT_TRUE(doc && menus);
        // The preview from the window's menu bar, a page on, hidden again.
        menus->element(QStringLiteral("mnuPreview"), 0)->action()->trigger();
        previewPages = doc->PageCount();
        menus->element(QStringLiteral("mnuPreview"), 2)->action()->trigger();
        pageShown = doc->PreviewPage().toInt();
        printedWhilePreviewing = printers.output.documents.size();
        menus->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
        previewGone = menus->element(QStringLiteral("mnuPreview"), 4) == nullptr && !doc->Preview();
        // Two copies, collated.
        qobject_cast<QComboBox*>(vbctl::findControl(widget, QStringLiteral("cmbNumberOfCopies")))
            ->setEditText(QStringLiteral("2"));
        vbctl::setValueText(vbctl::findControl(widget, QStringLiteral("chkCollate")), QStringLiteral("1"));
        qobject_cast<QPushButton*>(vbctl::findControl(widget, QStringLiteral("cmdPrint")))->click();
        // The window's own history item.
        menus->entry(QStringLiteral("mnuHistory"))->action()->trigger();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(printedWhilePreviewing, 0u);
    EXPECT_TRUE(previewGone);
    // Two whole documents of the three pages, one copy each.
    ASSERT_EQ(printers.output.documents.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(printers.output.documents[i].pages.size(), 3u);
        EXPECT_EQ(printers.output.jobs[i].copies, 1);
    }
    // The history lists the contract; Go To Print Screen closed the print
    // window it came from and opened the contract's print window afresh;
    // the old one is deleted afterwards.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed[0], "Sample Contract");
    EXPECT_EQ(shown, (QStringList{"frmSamplePrint", "dlgHistory", "frmSamplePrint"}));
    ASSERT_FALSE(firstWindow.isNull());
    EXPECT_TRUE(qobject_cast<QWidget*>(firstWindow.data())->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstWindow.isNull());
    // Printing kept the window's choices with the transaction.
    EXPECT_TRUE(hub->FileChanged());
    const CollItem* collate = hub->DataCol()->Find(QStringLiteral("frmSamplePrintchkCollate"));
    ASSERT_NE(collate, nullptr);
    EXPECT_EQ(collate->peek<DataItem>()->DataValue, "1");

    // Tools > Transaction History from the contract: Go To Print Screen.
    test::scriptedUi().clear();
    shown.clear();
    MenuEntry* history = entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    EXPECT_EQ(shown, (QStringList{"dlgHistory", "frmSamplePrint"}));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

// Tools > Generate or Edit Addendum on the sample contract of a saved
// transaction: the program's addendum dialog, Generate Now, the document
// beside the transaction, named in the box that follows, and remembered in
// it.
TEST_F(SamplePrintFromTheMenus, ToolsGeneratesTheWordProcessorAddendumOfTheSampleContract) {
    for (const char* name : {"addend.rtf", "frmOle.unt"})
        ASSERT_TRUE(QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(name),
                                hub->ProgDir() + u'/' + QLatin1String(name)));
    hub->setMyAppTitle(QStringLiteral("Sample Addendum"));
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    // An entry, changing the transaction as a form's field reports it.
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    hub->ChangedFormAndFile(form);
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Smith.") + TransactionExtension);
    hub->setOpenFile(file);
    MenuModel* menus = MenuModel::of(main);
    emit menus->entry(QStringLiteral("mnuFile"))->menu()->aboutToShow();
    menus->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    ASSERT_TRUE(QFile::exists(file)) << boxesShown().join('\n').toStdString();
    test::scriptedUi().clear();

    emit menus->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
    MenuEntry* generate = menus->entry(QStringLiteral("mnuToolsGenerate"));
    ASSERT_NE(generate, nullptr);
    EXPECT_EQ(generate->Caption(), "&Generate or Edit Addendum");
    ASSERT_TRUE(generate->Enabled());
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        // Not opened in the word processor here.
        test::scriptedUi().queueMsgBox(vbCancel);
        window->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    generate->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmOle"});
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Addendum information . . .");
    const QString addendum = deals.filePath(QStringLiteral("Smith.doc"));
    // The box says where the document went, as a PDF made says where it is.
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(
        QStringLiteral("The addendum file has been created: ") + addendum + QStringLiteral("\r\n\r\n")))
        << test::scriptedUi().boxes()[0].prompt.toStdString();
    EXPECT_TRUE(files::readAll(addendum).startsWith("{\\rtf1"));
    EXPECT_EQ(hub->MyAddendumFile(), addendum);
    EXPECT_TRUE(files::readAll(file).contains(QByteArray("filedata\xa4MRtf\xa4\xa4") + addendum.toUtf8() + "\xa4"));
}

TEST_F(SamplePrintFromTheMenus, DevPrintPreviewsTheSamplePagesAndRecordsTheirLines) {
    hub->setIsExe(false);
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    MenuEntry* devPrint = MenuModel::of(main)->entry(QStringLiteral("mnuFileDevPrint"));
    ASSERT_NE(devPrint, nullptr);
    devPrint->action()->trigger();
    // The contract stands in the main window: its print window is left
    // open beside it, in editor mode.
    auto* window = qobject_cast<QWidget*>(objectOf(getRequired(form, u"PrinterForm")));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(getRequired(window, u"EditorMode").toBool());
    callRequired(window, u"cmdPrintPreview_Click");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // Previewed, not printed.
    EXPECT_TRUE(printers.output.documents.empty());
    auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->PageCount(), 3);
    // In developer mode every line printed is also a strike-out line of its
    // page: here those of the last page, the rider.
    ASSERT_FALSE(hub->XOLines()->IsEmpty());
    EXPECT_EQ(hub->XOLines()->Count() + 1, hub->NewLines()->Count());
}

// File > Print on the sample contract holds the user in its modal print
// window until it is closed: Escape closes it, and so does its Close button.
TEST_F(SamplePrintFromTheMenus, ThePrintWindowLetsTheUserOutByEscapeAndByItsCloseButton) {
    ASSERT_NE(selectTheSampleContract(), nullptr);
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Escape",
         [](QWidget* window) {
             QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
         }},
        {"Close", [](QWidget* window) { window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        QPointer<QWidget> shown;
        // Runs inside the window's modal wait; a window still open at its end
        // is hidden, so that the wait ends and the failure shows.
        QTimer::singleShot(0, [&, leave = leave] {
            shown = QApplication::activeModalWidget();
            if (!shown) return;
            leave(shown);
            if (shown->isVisible()) {
                ADD_FAILURE() << "the print window stays open";
                shown->hide();
            }
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        ASSERT_TRUE(shown) << "no modal print window";
        EXPECT_EQ(shown->objectName(), "frmSamplePrint");
        EXPECT_FALSE(shown->isVisible());
    }
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

// The sample contract's print window takes a paper size of 1 or 5 or
// none: "abc" typed into it is put back when the box is left, with a word,
// and Save stores none of it in the transaction.
TEST_F(SamplePrintFromTheMenus, ThePaperSizeBoxRefusesWhatIsNoPaperSizeAndSaveStoresNone) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    QString shownAfter;
    QStringList told;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        QApplication::setActiveWindow(window);
        auto* paper = window->findChild<QLineEdit*>(QStringLiteral("txtPaperSize"));
        paper->setFocus();
        paper->selectAll();
        QTest::keyClicks(paper, QStringLiteral("abc"));
        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->setFocus();
        shownAfter = paper->text();
        QApplication::processEvents();
        told = boxesShown();
        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        // A size it prints on is kept.
        paper->setFocus();
        QTest::keyClicks(paper, QStringLiteral("5"));
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setFocus();
        window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    EXPECT_EQ(shownAfter, "");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QLatin1String("\"abc\" was not kept"))) << told[0].toStdString();
    const CollItem* stored = hub->DataCol()->Find(QStringLiteral("frmSamplePrinttxtPaperSize"));
    if (stored) EXPECT_FALSE(stored->as<DataItem>()->DataValue.contains(QLatin1String("abc")));
    EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
}

// In Print Sample Contract a paper size or a number of copies the box
// refuses, then a command of the window by a click, by its Alt key or by
// the mouse on the menu bar: the word comes first and alone, and the command
// is not carried out (nothing printed, previewed, stored, opened or closed);
// the box shows what it kept with the caret in it. Chosen again with what
// the boxes take, Print prints that many copies.
TEST_F(SamplePrintFromTheMenus, ARefusedPaperSizeOrCountOfCopiesDropsTheCommandThatFollows) {
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    const auto click = [](const char* button) {
        return [button](QWidget* window) {
            auto* b = window->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
    };
    const auto menuCommand = [](QWidget* window, const char* name) {
        MenuModel* menus = MenuModel::of(window);
        MenuEntry* entry = menus->entry(QLatin1String(name));
        return entry ? entry : menus->element(QLatin1String(name), 0);
    };
    const auto byKeys = [menuCommand](const char* name) {
        return [menuCommand, name](QWidget* window) { EXPECT_TRUE(test::chooseByKeys(menuCommand(window, name))); };
    };
    const auto byMouse = [menuCommand](const char* name) {
        return [menuCommand, name](QWidget* window) { EXPECT_TRUE(test::chooseByMouse(menuCommand(window, name))); };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QWidget*) { test::keyAtFront(k, modifiers); };
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> choose;
    } commands[] = {
        {"Print by a click", click("cmdPrint")},
        {"Print Preview by a click", click("cmdPrintPreview")},
        {"Save by a click", click("cmdSave")},
        {"Save by Alt+S", key(Qt::Key_S, Qt::AltModifier)},
        {"Print Preview by the mouse", byMouse("mnuPreview")},
        {"Transaction History by Alt+T", byKeys("mnuHistory")},
        {"Transaction History by the mouse", byMouse("mnuHistory")},
        {"Close by a click", click("cmdCancel")},
        {"Escape", key(Qt::Key_Escape)},
    };
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
        const char* title;
    } boxes[] = {
        {"txtPaperSize", "abc", "", "Paper Size"},
        {"cmbNumberOfCopies", "abc", "1", "Number of Copies"},
        {"cmbNumberOfCopies", "0", "1", "Number of Copies"},
    };
    QStringList shown;
    bool printedAgain = false;
    commandwindows::setModalShower([&](QObject* opened) {
        shown << opened->objectName();
        if (opened->objectName() != QLatin1String("frmSamplePrint") || shown.size() > 1) return;
        auto* window = qobject_cast<QWidget*>(opened);
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        ASSERT_NE(doc, nullptr);
        window->show();
        QApplication::setActiveWindow(window);
        const auto textOf = [window](const char* box) { return vbctl::valueText(vbctl::findControl(window, QLatin1String(box))); };
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box + std::string(" ") + b.typed);
            auto* box = qobject_cast<QWidget*>(vbctl::findControl(window, QLatin1String(b.box)));
            ASSERT_NE(box, nullptr);
            QWidget* edit = box->findChild<QLineEdit*>() ? box->findChild<QLineEdit*>() : box;
            for (const auto& c : commands) {
                SCOPED_TRACE(c.name);
                box->setFocus();
                qobject_cast<QLineEdit*>(edit)->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(b.typed));
                ASSERT_EQ(textOf(b.box), QLatin1String(b.typed));
                test::scriptedUi().clear();
                shown.clear();
                shown << "frmSamplePrint";
                const std::size_t printed = printers.output.documents.size();
                c.choose(window);
                QApplication::processEvents();
                const QStringList said = boxesShown();
                ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
                EXPECT_TRUE(said[0].startsWith(QLatin1String(b.title) + ": ")) << said[0].toStdString();
                EXPECT_TRUE(said[0].contains(QStringLiteral("\"%1\" was not kept").arg(QLatin1String(b.typed))))
                    << said[0].toStdString();
                EXPECT_EQ(test::scriptedUi().calls().size(), 1u);
                EXPECT_EQ(textOf(b.box), QLatin1String(b.kept));
                EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == edit);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(shown, QStringList{"frmSamplePrint"});
                EXPECT_EQ(printers.output.documents.size(), printed);
                EXPECT_FALSE(doc->Preview());
                EXPECT_EQ(hub->DataCol()->Find(QStringLiteral("frmSamplePrintcmbNumberOfCopies")), nullptr);
                // Whatever went wrong, the next command starts from the window.
                while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
                if (doc->Preview()) window->close();
                window->show();
                QApplication::setActiveWindow(window);
            }
        }
        // Chosen again with a size and a count the boxes take: two copies
        // of the legal pages.
        for (const auto& [box, typed] : {std::pair{"txtPaperSize", "5"}, std::pair{"cmbNumberOfCopies", "2"}}) {
            auto* control = qobject_cast<QWidget*>(vbctl::findControl(window, QLatin1String(box)));
            control->setFocus();
            if (auto* edit = control->findChild<QLineEdit*>() ? control->findChild<QLineEdit*>()
                                                              : qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
        }
        test::scriptedUi().clear();
        const std::size_t printed = printers.output.documents.size();
        click("cmdPrint")(window);
        QApplication::processEvents();
        printedAgain = printers.output.documents.size() == printed + 1 && printers.output.jobs.back().copies == 2;
        EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(textOf("txtPaperSize"), "5");
        EXPECT_EQ(textOf("cmbNumberOfCopies"), "2");
        click("cmdCancel")(window);
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(printedAgain);
}

// Print where no printer is installed, from File > Print on the FAR/BAR-5
// contract with values typed: the pages ticked go, once whatever the
// copies, into the PDF named and placed as Create PDF names and places a
// contract print screen's (beside the transaction; the untitled one's in
// the user files folder), and the box says where. Nothing goes to a
// printer.
TEST_F(SamplePrintFromTheMenus, Fb5PrintWithoutAPrinterWritesThePdfWhereCreatePdfPutsItAndSaysWhere) {
    offerFarBarWindows();
    ResetKeptFolders();
    QTemporaryDir deals;
    const struct {
        const char* label;
        QString openFile;
        QString pdf;
    } cases[] = {
        {"saved", deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC),
         deals.filePath(QStringLiteral("Harbor«Far-Bar-5 Contract-Riders».pdf"))},
        {"untitled", hub->UntitledFileUC(),
         test::testHome() + QStringLiteral("/Documents/Corvane/UNTITLED«Far-Bar-5 Contract-Riders».pdf")},
    };
    QWidget* form = selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5"));
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        hub->setOpenFile(c.openFile);
        for (const auto& [field, typed] : {std::pair{"txtBuyer", "Carol Buyer"}, std::pair{"txtSeller", "Dan Seller"}}) {
            auto* box = qobject_cast<QLineEdit*>(vbctl::findControl(form, QLatin1String(field)));
            ASSERT_NE(box, nullptr) << field;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QLatin1String(typed));
        }
        test::scriptedUi().clear();
        printdoc::FixedPrinterCatalog none({}, QString());
        printdoc::setPrinterCatalog(&none);
        QStringList shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            for (const char* page : {"chkFront", "chkAsIs"}) widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
            vbctl::setValueText(vbctl::findControl(widget, QStringLiteral("cmbNumberOfCopies")), QStringLiteral("3"));
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        printdoc::setPrinterCatalog(&printers.catalog);
        EXPECT_EQ(shown, QStringList{"frmPrintFarBar"});
        EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created. Click on the "
                                            "<Create/View Pdf Files> menu for more options.\r\n\r\n" + c.pdf});
        EXPECT_TRUE(printers.output.documents.empty());
        ASSERT_TRUE(QFile::exists(c.pdf));
        const std::vector<test::PdfPageInfo> pages = test::pdfPages(c.pdf);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].height, 1008);  // the legal contract, then the letter rider
        EXPECT_EQ(pages[1].height, 792);
        // In drawing order: a value stands lower on its line than the words
        // before it, and pdftotext's own line grouping splits them apart.
        const QString front = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"),
                                                                           QStringLiteral("1"), QStringLiteral("-l"),
                                                                           QStringLiteral("1"), c.pdf, QStringLiteral("-")})
                                  .simplified();
        EXPECT_TRUE(front.contains(QLatin1String("PAGE-MYFRONT"))) << front.toStdString();
        EXPECT_TRUE(front.contains(QLatin1String("Carol Buyer"))) << front.toStdString();
        EXPECT_TRUE(front.contains(QLatin1String("Dan Seller"))) << front.toStdString();
        EXPECT_TRUE(test::pdfPageText(c.pdf, 2).contains(QLatin1String("PAGE-ASIS")));
    }
}

// Every other print window's Print, and a preview's Print, where no
// printer is installed: the PDF its Create PDF makes, the box saying
// where, nothing on a printer. A printer installed again prints on it.
TEST_F(SamplePrintFromTheMenus, EveryPrintWindowsPrintWithoutAPrinterWritesItsPdfAndSaysWhere) {
    offerFarBarWindows();
    offerThePictureFillSample();
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    const auto click = [](const char* button) {
        return [button](QWidget* window) { window->findChild<QPushButton*>(QLatin1String(button))->click(); };
    };
    const auto previewThenPrint = [](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        auto* preview = window->findChild<PrintPreview*>();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();  // the preview takes the new pages
        preview->refresh();
        ASSERT_TRUE(preview->printAction()->isEnabled());
        preview->printAction()->trigger();
    };
    const struct {
        const char* caption;
        const char* form;
        const char* window;
        std::vector<const char*> pages;
        std::function<void(QWidget*)> print;
        const char* close;
        QString pdf;
        const char* text;
    } cases[] = {
        {"Sample Contract", "frmSampleContract", "frmSamplePrint", {}, click("cmdPrint"), "cmdCancel",
         QStringLiteral("Harbor«Sample Contract Print».pdf"), "SAMPLE PAGE"},
        {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", {"chkFront"}, click("cmdPrint"), "cmdCancel",
         QStringLiteral("Harbor«Far-Bar Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", {"chkFront"}, previewThenPrint, "cmdCancel",
         QStringLiteral("Harbor«Far-Bar Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", {"chkFront"}, click("cmdPrint"),
         "cmdCancel", QStringLiteral("Harbor«Far Residential Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", {"chkFront"}, previewThenPrint,
         "cmdCancel", QStringLiteral("Harbor«Far Residential Contract-Riders».pdf"), "SAMPLE PAGE"},
        {"Sample Picture-Fill Form", "frmSamplePF", "frmPrintPicFill", {}, click("OKButton"), "CancelButton",
         QStringLiteral("Harbor.pdf"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.pdf.toStdString());
        formswitch::showMainWindowAlone(*hub);
        entryCaptioned(QLatin1String(c.caption))->action()->trigger();
        ASSERT_EQ(hub->pubActiveForm()->objectName(), QLatin1String(c.form));
        const QString pdf = deals.filePath(c.pdf);
        QFile::remove(pdf);
        test::scriptedUi().clear();
        printdoc::FixedPrinterCatalog none({}, QString());
        printdoc::setPrinterCatalog(&none);
        QStringList shown;
        commandwindows::setModalShower([&](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            for (const char* page : c.pages) widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
            c.print(widget);
            widget->findChild<QPushButton*>(QLatin1String(c.close))->click();
        });
        MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        printdoc::setPrinterCatalog(&printers.catalog);
        EXPECT_EQ(shown, QStringList{QLatin1String(c.window)});
        ASSERT_EQ(test::scriptedUi().boxes().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(test::scriptedUi().boxes()[0].title, "Pdf File Created");
        EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.endsWith(QStringLiteral("\r\n\r\n") + pdf))
            << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(printers.output.documents.empty());
        ASSERT_TRUE(QFile::exists(pdf));
        if (c.text) EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String(c.text))) << test::pdfPageText(pdf, 1).toStdString();
    }
}

// The developer's way with a picture-fill form: DevPrint opens the
// registered prior-FAR window laid out for authoring, the form as its
// working file; the page text typed is drawn by Refresh and Save Doc
// writes the drawn page as the form's page picture with its line file.
TEST_F(SamplePrintFromTheMenus, DevPrintOnAPictureFillFormMakesItsPagePictureAndLines) {
    offerFarBarWindows();
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    hub->setIsExe(false);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSamplePF");
    QFile::remove(system + QStringLiteral("/frmSamplePF0.svg"));

    // The developer print command for the form (the main window's File >
    // DevPrint names the main window, not the form). The command looks the
    // window up in the program's own hub; this test's hub lends it.
    QWidget* widget = hub->FormFromString(QStringLiteral("frmPrintFarRes"));
    ASSERT_NE(widget, nullptr);
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), widget);
    bool editorMode = false, stripShown = false, workingTicked = false;
    QString working, inserted;
    int listedOption = -1;
    commandwindows::setModalShower([&](QObject*) {
        widget->show();
        editorMode = getRequired(widget, u"EditorMode").toBool();
        stripShown = vbctl::findControl(widget, QStringLiteral("fraDevPrint"))->isVisible();
        working = widget->findChild<QComboBox*>(QStringLiteral("cmbInforms"))->currentText();
        workingTicked = widget->findChild<QCheckBox*>(QStringLiteral("chkWorkingFileInforms"))->isChecked();
        auto* list = widget->findChild<QComboBox*>(QStringLiteral("cmbControls"));
        listedOption = list->findText(QStringLiteral("optXO5"));
        auto* text = widget->findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        text->setText(QStringLiteral("Deposit: "));
        text->setSelStart(9);
        list->setCurrentIndex(list->findText(QStringLiteral("txtDepositHolder")));
        widget->findChild<QPushButton*>(QStringLiteral("cmdInsertField"))->click();
        inserted = text->Text();
        // Drawn as it stands (a page of no form: its text only).
        text->setText(QStringLiteral("Deposit: held by the listing broker"));
        widget->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
        test::scriptedUi().queueMsgBox(vbOK);   // not the reference printer: go on
        MenuModel::of(widget)->entry(QStringLiteral("mnuSaveDoc"))->action()->trigger();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    hub->ClickMenuFileDevPrint(hub->pubActiveForm());
    commandwindows::setModalShower({});
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), nullptr);

    EXPECT_TRUE(editorMode);
    EXPECT_TRUE(stripShown);
    EXPECT_EQ(working, "frmSamplePF");
    EXPECT_TRUE(workingTicked);
    EXPECT_GE(listedOption, 0);
    EXPECT_EQ(inserted, "Deposit: ^tf^txtDepositHolder^");
    const QStringList boxes = boxesShown();
    EXPECT_EQ(boxes.size(), 2) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.value(0).startsWith("Select Correct Printer")) << boxes.value(0).toStdString();
    EXPECT_EQ(boxes.value(1), "MyPath: " + system + "/frmSamplePF");
    const QString picture = system + QStringLiteral("/frmSamplePF0.svg");
    ASSERT_TRUE(QFile::exists(picture));
    EXPECT_TRUE(QFile::exists(system + QStringLiteral("/frmSamplePF.lns")));
    EXPECT_TRUE(files::readAll(picture).contains("Deposit:"));
    // The window served the picture-fill form only while the command ran.
    EXPECT_FALSE(getRequired(hub->FormFromString(QStringLiteral("frmPrintFarRes")), u"PicFill").toBool());
}

// A picture-fill form whose page text has not been written yet: the
// developer types it and previews it. The page being made is the editor's
// text: the preview draws it, with no error about a missing file, and the
// editor keeps what was typed.
TEST_F(SamplePrintFromTheMenus, DevPrintPreviewsTheTypedPageOfAFormWithoutAPageTextYet) {
    const QString typed = QStringLiteral("Deposit: held by the listing broker");
    QString kept;
    QStringList drawn;
    devPrintTheSample(QString(), [&](QWidget& widget) {
        auto* text = widget.findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        text->setText(typed);
        widget.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        kept = text->Text();
        auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(&widget, u"vsPrinter1")));
        if (prt)
            for (const auto& page : prt->document().pages)
                for (const auto& item : page.items)
                    if (const auto* r = std::get_if<printdoc::TextRun>(&item)) drawn << r->text;
    });
    EXPECT_FALSE(QFile::exists(hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt")));
    // No box: the page still being written has no file to load or date.
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(kept, typed);
    EXPECT_TRUE(drawn.join(u' ').contains(QLatin1String("Deposit:"))) << drawn.join('|').toStdString();
}

// File > DevPrint on the picture-fill sample, whose page text the program
// folder holds when `pageText` is not empty; `inside` is what the developer
// does in the print window, opened as the command opens it.
void SamplePrintFromTheMenus::devPrintTheSample(const QString& pageText, const std::function<void(QWidget&)>& inside) {
    offerFarBarWindows();
    offerThePictureFillSample();
    if (!pageText.isEmpty()) {
        RichTextBox page;
        page.setText(pageText);
        ASSERT_TRUE(hub->SaveRtfToBin(&page, hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt")));
    }
    hub->setIsExe(false);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSamplePF");
    QWidget* widget = hub->FormFromString(QStringLiteral("frmPrintFarRes"));
    ASSERT_NE(widget, nullptr);
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), widget);
    commandwindows::setModalShower([&](QObject*) {
        widget->show();
        QApplication::setActiveWindow(widget);
        inside(*widget);
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuEntry* devPrint = MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFileDevPrint"));
    ASSERT_TRUE(devPrint && devPrint->action());
    devPrint->action()->trigger();
    commandwindows::setModalShower({});
    commandwindows::setLivingWindow(QStringLiteral("frmPrintFarRes"), nullptr);
}

// A form name typed into the forms list that names no page text: Print
// Preview, the developer's Preview and Print draw nothing and say so under
// the developer's buttons; Save before any page is loaded writes nothing
// and says so. No error box, no file made under the typed name, the
// form's page text untouched; put right, the name previews and saves.
TEST_F(SamplePrintFromTheMenus, DevPrintWithATypedNameThatNamesNoPageTextSaysSoAndSavesNothing) {
    const QString pageFile = hub->ProgDir() + QStringLiteral("/chkPffrmSamplePF.txt");
    QStringList words, drawn;
    QString savedText;
    devPrintTheSample(QStringLiteral("Sample page"), [&](QWidget& window) {
        auto* forms = window.findChild<QComboBox*>(QStringLiteral("cmbInforms"));
        auto* text = window.findChild<RichTextBox*>(QStringLiteral("RichTextBox1"));
        auto* word = window.findChild<QLabel*>(QStringLiteral("lblDevPrintWord"));
        auto* prt = qobject_cast<PrintDocument*>(objectOf(getRequired(&window, u"vsPrinter1")));
        ASSERT_TRUE(forms && text && word && prt);
        const auto press = [&window](const char* name) {
            auto* button = window.findChild<QPushButton*>(QLatin1String(name));
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        };
        ASSERT_EQ(forms->currentText(), "frmSamplePF");
        // Typed into before any preview: Save has no page to write to.
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Typed "));
        press("cmdSave");
        words << word->text();
        // A letter typed into the form's name.
        press("cmdMenu");
        forms->setFocus(Qt::TabFocusReason);
        QTest::keyClick(forms->lineEdit(), Qt::Key_End);
        QTest::keyClick(forms->lineEdit(), Qt::Key_X);
        ASSERT_EQ(forms->currentText(), "frmSamplePFx");
        for (const char* button : {"cmdPrintPreview", "cmdPreview", "cmdPrint"}) {
            word->clear();
            press(button);
            words << word->text();
        }
        // Put right: it previews its page, and Save writes the page back.
        press("cmdMenu");
        forms->setFocus(Qt::TabFocusReason);
        QTest::keyClick(forms->lineEdit(), Qt::Key_End);
        QTest::keyClick(forms->lineEdit(), Qt::Key_Backspace);
        press("cmdPreview");
        words << word->text();
        for (const auto& p : prt->document().pages)
            for (const auto& item : p.items)
                if (const auto* r = std::get_if<printdoc::TextRun>(&item)) drawn << r->text;
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End);
        QTest::keyClicks(text, QStringLiteral(" kept"));
        press("cmdSave");
        words << word->text();
        savedText = text->Text();
    });
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    ASSERT_EQ(words.size(), 6);
    EXPECT_EQ(words[0], "No page text is loaded yet: Preview the page first, then Save; nothing was saved.");
    EXPECT_EQ(words[1], "No page text is named \"frmSamplePFx\": no form of the forms list has that name, so it was not "
                        "previewed.");
    EXPECT_EQ(words[2], words[1]);
    EXPECT_EQ(words[3], "No page text is named \"frmSamplePFx\": no form of the forms list has that name, so nothing "
                        "was printed.");
    EXPECT_EQ(words[4], "");
    EXPECT_EQ(words[5], "");
    EXPECT_TRUE(drawn.join(u' ').contains(QLatin1String("Sample page"))) << drawn.join('|').toStdString();
    QStringList made = QDir(hub->ProgDir()).entryList({QStringLiteral("chkPf*")}, QDir::Files);
    EXPECT_EQ(made, QStringList{"chkPffrmSamplePF.txt"});
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), "Options", "LastDevPrintFormPF", {}), "frmSamplePF");
    RichTextBox stored;
    ASSERT_TRUE(hub->LoadRtfFromBin(&stored, pageFile));
    EXPECT_EQ(stored.Text(), savedText);
    EXPECT_TRUE(savedText.endsWith(QLatin1String("Sample page kept"))) << savedText.toStdString();
}

// The developer's authoring panel, shown by its Menu button, is gone
// through by Tab row by row as it shows (the lists, the option, the boxes,
// then the markup buttons), and Shift+Tab from each stop comes back to it.
TEST_F(SamplePrintFromTheMenus, DevPrintsPanelTakesTabInScreenOrderBothWays) {
    QStringList forward, notBack;
    devPrintTheSample(QStringLiteral("Sample page"), [&](QWidget& window) {
        auto* menu = window.findChild<QPushButton*>(QStringLiteral("cmdMenu"));
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Space);
        QWidget* panel = window.findChild<QWidget*>(QStringLiteral("Picture1"));
        ASSERT_TRUE(panel && panel->isVisible());
        QWidget* first = window.findChild<QWidget*>(QStringLiteral("chkWorkingFileInforms"));
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (!at || !panel->isAncestorOf(at) || at == first) break;
            // A list that takes typing has the keyboard in its line.
            if (auto* box = qobject_cast<QComboBox*>(at->parentWidget())) at = box;
            stops << at;
            forward << at->objectName();
        }
        for (QWidget* stop : stops) {
            QWidget* keys = qobject_cast<QComboBox*>(stop) && qobject_cast<QComboBox*>(stop)->lineEdit()
                                ? qobject_cast<QComboBox*>(stop)->lineEdit()
                                : stop;
            keys->setFocus(Qt::TabFocusReason);
            QTest::keyClick(keys, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget* at = QApplication::focusWidget();
            if (at != stop && !(at && stop->isAncestorOf(at))) notBack << stop->objectName();
        }
    });
    EXPECT_EQ(forward.mid(0, 7), (QStringList{"cmbInforms", "optActiveForm", "txtPaperSize", "cmbControls",
                                              "txtTabPosition", "cmdBold", "cmdBoldOff"}));
    EXPECT_EQ(forward.value(forward.size() - 1), "cmdLastForm");
    EXPECT_TRUE(notBack.isEmpty()) << notBack.join(' ').toStdString();
}

// ---- The picture-fill sample --------------------------------------------------

TEST_F(SamplePrintFromTheMenus, SelectFormOpensThePictureFillSampleWhoseWidthFieldRefusesTheOverflowingKey) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    hub->setIsExe(false);   // developer mode: the font-size box stays in view
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);
    // Field messages go to the program's status line.
    MyFormSubs().setFMainForm(main);

    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->parentEntry()->Caption(), "Far/Bar Sample Forms");
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "frmSamplePF");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The shipped default file is the one the form itself makes.
    QTemporaryDir made;
    hub->CreateFormUntitledFile(form, made.path());
    const QByteArray defaults = files::readAll(made.filePath(QStringLiteral("frmSamplePF.unt")));
    if (defaults != files::readAll(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"))) {
        test::writeBytes(test::buildOutDir() + QStringLiteral("/frmSamplePF.unt"), defaults);
        ADD_FAILURE() << "the sample's default file differs; as made: " << test::buildOutDir().toStdString();
    }
    // Its three pages over their pictures, its line file read, its own menus
    // shaped by the menu builder, its print command captioned.
    for (int page = 0; page < 3; ++page) {
        QWidget* container = vbctl::findControl(form, QStringLiteral("El1"), QString::number(page));
        EXPECT_FALSE(container->property("Picture").value<QPixmap>().isNull()) << page;
    }
    EXPECT_EQ(hub->XOLines()->Count(), 29);
    MenuModel* menus = MenuModel::of(form);
    ASSERT_NE(menus, nullptr);
    EXPECT_NE(menus, MenuModel::of(main));
    EXPECT_EQ(menus->entry(QStringLiteral("mnuFilePrint"))->Caption(), "Print/Preview/PDF");
    bool listed = false;
    for (MenuEntry* e : menus->entries())
        listed = listed || (e->Caption() == QLatin1String("Sample Picture-Fill Form") && e->isClickable());
    EXPECT_TRUE(listed);

    // Typing into the 2.5-inch buyer field: each key goes in while the name
    // fits at 10 points or a few below, the one that fits at none is refused.
    QWidget* buyer = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    QWidget* box = buyer->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    QString typed;
    while (vbctl::text(buyer) == typed && typed.size() < 80) {
        QTest::keyClick(box, 'M');
        typed += QLatin1Char('M');
    }
    EXPECT_EQ(vbctl::text(buyer).size() + 1, typed.size());
    auto* bar = main->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentMessage(), entry::fullFieldMessage());
    QWidget* sizeBox = vbctl::findControl(form, QStringLiteral("txtFontSize"));
    EXPECT_FALSE(sizeBox->isHidden());
    EXPECT_EQ(vbctl::text(sizeBox), QStringLiteral("Font size: 7"));
    MyFormSubs().setFMainForm(nullptr);
}

// The picture-fill sample as a user meets it: its title names it (the
// print selection's "The current form is:" reads the same name), its pages
// scroll so that page 2's legal-description builder and page 3's dates come
// into view, the property and the legal description take what their printed
// room holds, and a field that is full says so on the form's own status bar.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSampleNamesItselfScrollsToEveryPageAndSaysWhenAFieldIsFull) {
    installPictureFillSample();
    hub->setIsExe(true);
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    formswitch::showMainWindowAlone(*hub);
    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Sample Picture-Fill Form - (") + hub->OpenFile() + u')');
    EXPECT_EQ(vbctl::formTag(form), "Sample Picture-Fill Form");
    // It starts in its first field, the buyer, not on the Markup button.
    QWidget* first = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    EXPECT_TRUE(form->focusWidget() && first->isAncestorOf(form->focusWidget()))
        << (form->focusWidget() ? form->focusWidget()->objectName().toStdString() : "nothing");
    form->resize(900, 700);
    QApplication::processEvents();

    // Page by page down the scroll bar of the pages, as its Page Down key
    // moves it: each field the user needs comes into the view on the way.
    auto* pages = form->findChild<QScrollArea*>();
    ASSERT_NE(pages, nullptr);
    QSet<QString> seen;
    const QStringList wanted = {"txtProperty", "txtCOMBuyer1", "cmdNamesBuyers", "cmdCalendar",
                                "cmdLegal",    "txtBuyerSignDate", "txtSellerSignDate"};
    QScrollBar* bar = pages->verticalScrollBar();
    for (int turn = 0; turn < 20; ++turn) {
        const QRect view(pages->viewport()->mapTo(form, QPoint(0, 0)), pages->viewport()->size());
        for (const QString& name : wanted) {
            QWidget* w = vbctl::findControl(form, name);
            if (view.contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size()))) seen.insert(name);
        }
        if (bar->value() == bar->maximum()) break;
        QTest::keyClick(bar, Qt::Key_PageDown);
    }
    for (const QString& name : wanted) EXPECT_TRUE(seen.contains(name)) << name.toStdString();
    bar->setValue(0);

    // The field messages go to the window that carries the menus, as in the
    // program, where the hub is one.
    MyFormSubs().setFMainForm(hub->fMainForm());
    const auto typeInto = [form](const char* name, const QString& text) {
        QWidget* field = vbctl::findControl(form, QLatin1String(name));
        QWidget* box = field->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        box->setFocus();
        QTest::keyClicks(box, text);
        return vbctl::text(field);
    };
    const QString street = QStringLiteral("1400 Pelican Cove Drive, Unit 12, Naples");
    EXPECT_EQ(typeInto("txtProperty", street), street);
    EXPECT_EQ(typeInto("txtLegalMultiDisplay", QStringLiteral("Lot 7, Block B, Palm Shores Unit 2")),
              QStringLiteral("Lot 7, Block B, Palm Shores Unit 2"));
    const QString name = QStringLiteral("Carol Anne Buyer and Robert James Buyer, husband and wife");
    EXPECT_LT(typeInto("txtBuyer", name).size(), name.size());
    auto* status = form->findChild<QStatusBar*>(QStringLiteral("sbStatusBar"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisibleTo(form));
    EXPECT_TRUE(QRect(QPoint(0, 0), form->size()).contains(status->geometry()));
    EXPECT_EQ(getRequired(status, u"SimpleText").toString(), entry::fullFieldMessage());
    MyFormSubs().setFMainForm(nullptr);
}

// The check box after "10. INSPECTIONS ... days." takes a click and Space as
// a check box does: it ticks and unticks, and no box says something went
// wrong; Enter moves on to the next field.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSamplesCheckBoxTakesSpaceAndAClickWithoutABox) {
    installPictureFillSample();
    hub->setIsExe(true);
    QWidget* form = choosePictureFillSample();
    ASSERT_NE(form, nullptr);
    auto* waived = qobject_cast<QCheckBox*>(vbctl::findControl(form, QStringLiteral("chkInspectionWaived")));
    ASSERT_NE(waived, nullptr);
    const bool before = waived->isChecked();
    auto* pages = form->findChild<QScrollArea*>();
    ASSERT_NE(pages, nullptr);
    pages->ensureWidgetVisible(waived);
    QApplication::processEvents();
    QTest::mouseClick(waived, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), waived);
    EXPECT_NE(waived->isChecked(), before);
    QTest::keyClick(waived, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(waived->isChecked(), before);
    QTest::keyClick(waived, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_NE(waived->isChecked(), before);
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
    QTest::keyClick(waived, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), waived);
    EXPECT_NE(waived->isChecked(), before);
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// The print-selection dialog until its own lands: records the view it was
// opened in and closes without a choice.
class SelectPrintStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool TransactionHistory MEMBER history)
public:
    Q_INVOKABLE QString MyFunction(QString& MyParameter) {
        opened << (history ? QStringLiteral("history") : QStringLiteral("print"));
        MyParameter = chosenForm;
        return chosenForm.isEmpty() ? QString() : QStringLiteral("SelectForm");
    }
    bool history = false;
    static inline QStringList opened;
    // The form the user picks, if any.
    static inline QString chosenForm;
};

// The picture-fill sample printed as a user prints it: Select Form > Far/Bar
// Sample Forms > Sample Picture-Fill Form, a value typed, the form's own File
// > Print opening "Print Preview", its Create PDF; then Tools > Transaction
// History opening the print selection in its history view.
TEST_F(SamplePrintFromTheMenus, ThePictureFillSamplePrintsToPreviewAndPdfAndOpensItsHistory) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Print"));
    // The PDF beside the transaction.
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"),
                                   []() -> std::unique_ptr<QObject> { return std::make_unique<SelectPrintStandIn>(); });
    struct Restore {
        ~Restore() { commandwindows::setWindowMaker(QStringLiteral("frmSelectPrintPF"), {}); }
    } restore;
    SelectPrintStandIn::opened.clear();
    SelectPrintStandIn::chosenForm.clear();

    formswitch::showMainWindowAlone(*hub);
    MenuEntry* sample = entryCaptioned(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_NE(sample, nullptr);
    sample->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), "frmSamplePF");
    QWidget* property = vbctl::findControl(form, QStringLiteral("txtProperty"));
    QWidget* box = property->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Pelican Cove"));
    ASSERT_EQ(vbctl::text(property), "Pelican Cove");

    int pages = 0;
    QString title;
    commandwindows::setModalShower([&](QObject* window) {
        title = qobject_cast<QWidget*>(window)->windowTitle();
        pages = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"Prt")))->PageCount();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_EQ(title, "Print Preview");
    EXPECT_EQ(pages, 3);
    const QStringList boxes = boxesShown();
    const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
    // The message names the file made.
    EXPECT_EQ(boxes, QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(test::pdfPages(pdf).size(), 3u);
    EXPECT_TRUE(test::pdfPageText(pdf, 1).contains(QLatin1String("Pelican Cove")));
    // A picture of the first page, to look at.
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_from_menus"), 50)));

    // Tools > Transaction History of the sample's own menus.
    test::scriptedUi().clear();
    MenuModel::of(form)->element(QStringLiteral("mnuToolsSubMenu"), 0)->action()->trigger();
    EXPECT_EQ(SelectPrintStandIn::opened, QStringList{"history"});
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    EXPECT_EQ(hub->pubActiveForm(), form);
    // A form picked in the dialog becomes the active form.
    SelectPrintStandIn::chosenForm = QStringLiteral("frmSampleContract");
    hub->SelectPrintPF(false);
    EXPECT_EQ(SelectPrintStandIn::opened, (QStringList{"history", "print"}));
    ASSERT_NE(hub->pubActiveForm(), nullptr);
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    SelectPrintStandIn::chosenForm.clear();
}

// The deposit in figures on page 2 of the picture-fill sample, typed by
// keys as the issue's user typed it: the letters and the minus sign are
// refused with a beep as they are typed, so the box holds what an amount can
// be; left by Tab it shows the amount and the words beside it, and no error.
TEST_F(SamplePrintFromTheMenus, TheDepositBoxRefusesWhatNoAmountHoldsAsItIsTyped) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Deposit.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    QCoreApplication::processEvents();
    QWidget* dollars = vbctl::findControl(form, QStringLiteral("txtDepositDollars"));
    QWidget* box = dollars->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    test::scriptedUi().clear();
    QTest::keyClicks(box, QStringLiteral("ValPF-P2b"));
    EXPECT_EQ(vbctl::text(dollars), "2");
    int beeps = 0;
    for (const UiCall& c : test::scriptedUi().calls()) beeps += c.kind == QLatin1String("beep");
    EXPECT_EQ(beeps, 8);   // V a l P F - P b
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(vbctl::text(dollars), "2.00");
    EXPECT_EQ(vbctl::text(vbctl::findControl(form, QStringLiteral("txtDepositWords"))), "Two dollars and 0 cents");
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

// The legal-description builder on the picture-fill sample, as a user
// fills it: Select Form > Sample Picture-Fill Form, the Legal button, the
// builder's entries and OK; then File > Print and Create PDF from Preview.
// The description the builder wrote prints on page 2, at its field;
// the builder's own entries, which the form keeps in a hidden box for the
// next opening, never print, and nothing is reported on the way.
TEST_F(SamplePrintFromTheMenus, TheLegalBuildersDescriptionPrintsAndTheEntriesItKeepsDoNot) {
    offerThePictureFillSample();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Sunny.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Legal"));
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));

    commandwindows::setModalShower([](QObject* window) {
        auto* builder = qobject_cast<frmLotwright*>(window);
        ASSERT_NE(builder, nullptr) << window->objectName().toStdString();
        builder->box("txtLot")->setText(QStringLiteral("7"));
        builder->box("txtBlock")->setText(QStringLiteral("C"));
        builder->box("txtSubdivision")->setText(QStringLiteral("Sunny Acres"));
        builder->box("txtPB")->setText(QStringLiteral("12"));
        builder->box("txtPage")->setText(QStringLiteral("34"));
        builder->box("txtCounty")->setText(QStringLiteral("Hillsborough"));
        QVariantList cancel{false};
        builder->FieldEvent(QStringLiteral("txtCounty_Validate"), QVariant(), cancel);
        builder->okClicked();
    });
    form->findChild<QPushButton*>(QStringLiteral("cmdLegal"))->click();
    const QString legal = QStringLiteral(
        "Lot 7, Block C, of Sunny Acres, according to the Plat thereof recorded in Plat Book 12, Page 34, of the "
        "Public Records of Hillsborough County, Florida.");
    ASSERT_EQ(vbctl::text(vbctl::findControl(form, QStringLiteral("txtCOMLegal"))), legal);
    ASSERT_TRUE(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtLotwright"))).contains("Hillsborough"));

    commandwindows::setModalShower([](QObject* window) {
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    const QString pdf = deals.filePath(QStringLiteral("Sunny.pdf"));
    EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
    ASSERT_EQ(test::pdfPages(pdf).size(), 3u);
    const QString page2 = test::pdfPageText(pdf, 2);
    EXPECT_TRUE(page2.contains(QLatin1String("Lot 7, Block C, of Sunny Acres, according to the Plat thereof")))
        << page2.toStdString();
    EXPECT_TRUE(page2.contains(QLatin1String("Hillsborough County, Florida."))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QLatin1String("txtBuilding"))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QLatin1String("optCondoBuilder"))) << page2.toStdString();
    // The page as a picture, to look at.
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 2, QStringLiteral("frmSamplePF_legal"), 60)));
}

// A copy of the program folder without the picture of the picture-fill
// sample's first page. Opening the form names the file; printing it, by
// File > Print on the form and by Go To Print Screen of the transaction
// history with the sample contract in front, says once which file is
// missing, and no empty preview opens.
TEST_F(SamplePrintFromTheMenus, AMissingPagePictureIsNamedOnceAndNoEmptyPreviewOpens) {
    offerThePictureFillSample();
    const QString missing = hub->ProgDir() + QStringLiteral("/frmSamplePF0.svg");
    ASSERT_TRUE(QFile::rename(missing, missing + QStringLiteral(".away")));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Missing.") + TransactionExtensionUC));
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Missing"));
    formswitch::showMainWindowAlone(*hub);
    // The box comes with the form on screen, never over a window with
    // nothing to draw.
    QStringList onScreenAtBox;
    test::scriptedUi().setMsgBoxResponder([&](const UiCall&) {
        QWidget* active = hub->pubActiveForm();
        onScreenAtBox << (active && active->isVisible() ? active->objectName() : QStringLiteral("nothing shown"));
        return vbOK;
    });
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QCoreApplication::processEvents();
    test::scriptedUi().setMsgBoxResponder({});
    EXPECT_EQ(onScreenAtBox, QStringList{QStringLiteral("frmSamplePF")});
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    // What happened and what to do, in words: no error or step number. The
    // form is whole: its other pages carry their pictures.
    const auto inWords = [&missing](const QString& box, const QString& what) {
        return box.contains(what) && box.contains(missing) &&
               box.contains(QLatin1String("reinstall the program"), Qt::CaseInsensitive) &&
               !box.contains(QLatin1String("Error Number")) && !box.contains(QLatin1String("Line")) &&
               !box.contains(QLatin1String("line:"));
    };
    ASSERT_EQ(boxesShown().size(), 1);
    EXPECT_TRUE(inWords(boxesShown()[0], QStringLiteral("The picture of page 1 of this form is missing")))
        << boxesShown()[0].toStdString();
    const QList<QWidget*> pages = tabgeo::controlArray(form, QStringLiteral("El1"));
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[1]->property("Picture").value<QPixmap>().isNull());
    QWidget* buyer = vbctl::findControl(form, QStringLiteral("txtBuyer"));
    vbctl::setText(buyer, QStringLiteral("Mia Missing"));

    QStringList shown;
    commandwindows::setModalShower([&shown](QObject* window) {
        shown << window->objectName();
        if (window->objectName() == QLatin1String("dlgHistory")) {
            auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
            const QList<QListWidgetItem*> rows =
                list->findItems(QStringLiteral("Sample Picture-Fill Form"), Qt::MatchExactly);
            ASSERT_FALSE(rows.isEmpty());
            list->setCurrentItem(rows.front());
            callRequired(window, u"cmdSelectForm_Click", {1});
            return;
        }
        qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    struct Restore {
        ~Restore() { commandwindows::setModalShower({}); }
    } restore;
    const auto printedOnce = [&](const char* path, const QStringList& windows) {
        SCOPED_TRACE(path);
        EXPECT_EQ(shown, windows);
        const QStringList boxes = boxesShown();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(inWords(boxes[0], QStringLiteral("Page 1 of this form cannot be printed"))) << boxes[0].toStdString();
        shown.clear();
        test::scriptedUi().clear();
    };
    test::scriptedUi().clear();
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QCoreApplication::processEvents();
    printedOnce("File > Print", {});

    entryCaptioned(QStringLiteral("Sample Contract"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmSampleContract");
    test::scriptedUi().clear();
    MenuEntry* history = entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    QCoreApplication::processEvents();
    printedOnce("Go To Print Screen", {QStringLiteral("dlgHistory")});
}

// A strike-out as a user draws it: Markup…, "Strikeout words…", Insert, a
// drag across "4. TERMS agreed between the parties:" a little below the
// middle of the words. The line goes through the middle of the words on
// screen, in the preview and in the PDF, whose picture shows it there.
TEST_F(SamplePrintFromTheMenus, AStrikeOutGoesThroughTheMiddleOfTheWordsItStrikes) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Terms.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    markUp(form, 12, QString(), 0, {900, 4170}, {3900, 4170});
    const QList<QWidget*> marks = marksOn(form, 0);
    ASSERT_EQ(marks.size(), 1);
    const double onScreen = getRequired(marks[0], u"Y1").toDouble();
    EXPECT_EQ(getRequired(marks[0], u"Y2").toDouble(), onScreen);

    const printdoc::Page previewed = printToPdf(form);
    std::vector<double> strikes;
    for (const auto& item : previewed.items)
        if (const auto* l = std::get_if<printdoc::LineItem>(&item); l && l->from.x() < 1000 && l->to.x() > 3500)
            strikes.push_back(l->from.y());
    ASSERT_EQ(strikes.size(), 1u);

    // The PDF's picture at 150 dpi, across the struck words (900 to 3900
    // twips) and down the rows around their line: a row inked across nearly
    // the whole width is the strike, the other inked rows are the letters.
    const QString pdf = deals.filePath(QStringLiteral("Terms.pdf"));
    const QImage page(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_strikeout"), 150));
    ASSERT_FALSE(page.isNull());
    const auto pixels = [](double twips) { return int(std::lround(twips * 150 / 1440)); };
    const int left = pixels(900), right = pixels(3900);
    std::vector<int> letterRows, strikeRows;
    for (int y = pixels(3950); y <= pixels(4400); ++y) {
        int inked = 0;
        for (int x = left; x <= right; ++x) inked += qGray(page.pixel(x, y)) < 128;
        if (inked > (right - left) * 8 / 10)
            strikeRows.push_back(y);
        else if (inked > 0)
            letterRows.push_back(y);
    }
    ASSERT_FALSE(strikeRows.empty());
    ASSERT_FALSE(letterRows.empty());
    // From the top of the capitals to the foot of the descenders, in twips.
    const double top = letterRows.front() * 1440.0 / 150, bottom = (letterRows.back() + 1) * 1440.0 / 150;
    const double middle = (top + bottom) / 2, quarter = (bottom - top) / 4;
    SCOPED_TRACE(testing::Message() << "letters from " << top << " to " << bottom << " twips");
    for (const int y : strikeRows) EXPECT_NEAR((y + 0.5) * 1440 / 150, middle, quarter) << y;
    EXPECT_NEAR(onScreen, middle, quarter);
    EXPECT_NEAR(strikes[0], middle, quarter);
    EXPECT_TRUE(boxesShown().size() == 1 && boxesShown()[0].startsWith("Pdf File Created"))
        << boxesShown().join('\n').toStdString();
}

// A strike-out with a text, placed at the Left Margin and at the Right
// Margin: on screen the text stands in that margin level with the struck
// line, in a box wide enough for all of it, with a line from the box along
// the gap above the line and down to the strike-out's nearer end; printed,
// the text stands where the screen shows it, not above the line.
TEST_F(SamplePrintFromTheMenus, AStrikeOutsTextStandsInTheChosenMarginOnScreenAndInPrint) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Margins.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    struct Case {
        QString text;
        int margin;    // the row of "Place text at"
        double y;      // the drag's height on the heading's letters
        bool right;
    } cases[] = {{QStringLiteral("SB"), 0, 4170, false}, {QStringLiteral("XY"), 1, 5900, true}};
    for (const Case& c : cases) markUp(form, 12, c.text, 0, {1200, c.y}, {3900, c.y}, c.margin);
    // The page's text runs from 900 to 11340 twips; the sheet is 12240 wide.
    const QList<QWidget*> marks = marksOn(form, 0);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    std::map<QString, QRectF> boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget* mark = textMark(marks, c.text);
        ASSERT_NE(mark, nullptr);
        const QRectF box(tabgeo::left(mark), tabgeo::top(mark), tabgeo::width(mark), tabgeo::height(mark));
        boxes[c.text] = box;
        if (c.right)
            EXPECT_GE(box.left(), 11340);
        else
            EXPECT_LE(box.right(), 900);
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), 12240);
        // All of the text shows: the box is wider than the text printed,
        // and the inner box holds it at the screen's size.
        EXPECT_GT(box.width(), measure.TextWidth(c.text));
        auto* edit = mark->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(c.text), edit->contentsRect().width() - 4);
        // Level with the struck line: the box spans the strike's height.
        const auto [strike, leaders] = strikeAt(marks, c.y, 1200);
        ASSERT_NE(strike, nullptr);
        const double strikeY = getRequired(strike, u"Y1").toDouble();
        EXPECT_LT(box.top(), strikeY);
        EXPECT_GT(box.bottom(), strikeY);
        // A line from the box's inner edge to the strike's nearer end, along
        // the gap above the words, and one down to the strike.
        const double printedWidth = measure.TextWidth(c.text + u' ');
        const double edge = c.right ? box.right() - printedWidth : box.left() + printedWidth;
        const double end = c.right ? 3900 : 1200;
        ASSERT_EQ(leaders.size(), 2);
        const auto x1 = [](QWidget* l) { return getRequired(l, u"X1").toDouble(); };
        const auto x2 = [](QWidget* l) { return getRequired(l, u"X2").toDouble(); };
        const auto y1 = [](QWidget* l) { return getRequired(l, u"Y1").toDouble(); };
        const auto y2 = [](QWidget* l) { return getRequired(l, u"Y2").toDouble(); };
        EXPECT_NEAR(x1(leaders[0]), edge, 1);
        EXPECT_EQ(x2(leaders[0]), end);
        EXPECT_EQ(y1(leaders[0]), y2(leaders[0]));
        EXPECT_LT(y1(leaders[0]), strikeY - 60);
        EXPECT_EQ(x1(leaders[1]), end);
        EXPECT_EQ(x2(leaders[1]), end);
        EXPECT_EQ(y2(leaders[1]), strikeY);
    }

    // Printed where the screen shows it: the text's box begins (on the
    // left) or ends (on the right) where the screen's does, at its top.
    const printdoc::Page printed = printToPdf(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QRectF box = boxes[c.text];
        const printdoc::TextRun* run = nullptr;
        for (const auto& item : printed.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.trimmed() == c.text) run = r;
        ASSERT_NE(run, nullptr);
        if (c.right)
            EXPECT_NEAR(run->pos.x() + measure.TextWidth(c.text + u' '), box.right(), 100);
        else
            EXPECT_NEAR(run->pos.x(), box.left(), 100);
        EXPECT_GE(run->pos.y(), box.top() - 20);
        EXPECT_LE(run->pos.y(), box.top() + 100);
    }
    const QString pdf = deals.filePath(QStringLiteral("Margins.pdf"));
    const QString text = test::pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains(QLatin1String("SB"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("XY"))) << text.toStdString();
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_margin_texts"), 100)));
}

// A strike-out's text too wide for the side margin it is placed in ("P1
// NOW" at the Left Margin across "4. TERMS agreed…", and one at the Right
// Margin): it runs up that margin, turned a quarter, with its lines to the
// strike-out, and covers no printed word: on screen, in the preview, and in
// the PDF (its picture is left in test-output/ to look at).
TEST_F(SamplePrintFromTheMenus, AStrikeOutsLongTextRunsUpTheSideMarginAndCoversNoWord) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Long.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    struct Case {
        QString text;
        int margin;     // the row of "Place text at"
        double y;       // the drag's height on the struck words' letters
        bool right;
    } cases[] = {{QStringLiteral("P1 NOW"), 0, 4170, false}, {QStringLiteral("SEE RIDER B"), 1, 3570, true}};
    for (const Case& c : cases) markUp(form, 12, c.text, 0, {900, c.y}, {3000, c.y}, c.margin);
    const QList<QWidget*> marks = marksOn(form, 0);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    const double lineHeight = measure.TextHeight(QStringLiteral("Hj"));
    const printdoc::Page printed = printToPdf(form);
    const QString pdf = deals.filePath(QStringLiteral("Long.pdf"));
    const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
    EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QStringLiteral("frmSamplePF_long_margin_texts"), 100)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QWidget* mark = textMark(marks, c.text);
        ASSERT_NE(mark, nullptr);
        const QRectF box(tabgeo::left(mark), tabgeo::top(mark), tabgeo::width(mark), tabgeo::height(mark));
        EXPECT_EQ(getRequired(mark, u"Orientation").toString(), "v");
        // In the margin, clear of the printed text (900 to 11340 twips).
        if (c.right) {
            EXPECT_GE(box.left(), 11340);
            EXPECT_LE(box.right(), 12240 - 360);
        } else {
            EXPECT_GE(box.left(), 360);
            EXPECT_LE(box.right(), 900);
        }
        EXPECT_GT(box.height(), measure.TextWidth(c.text));
        // The strike-out and the lines from the text to its nearer end.
        const auto [strike, leaders] = strikeAt(marks, c.y, 900);
        ASSERT_NE(strike, nullptr);
        const double strikeY = getRequired(strike, u"Y1").toDouble();
        EXPECT_LT(box.top(), strikeY);
        EXPECT_GT(box.bottom(), strikeY);
        ASSERT_EQ(leaders.size(), 2);
        const double end = c.right ? 3000 : 900;
        EXPECT_NEAR(getRequired(leaders[0], u"X1").toDouble(), c.right ? box.left() : box.right(), 1);
        EXPECT_EQ(getRequired(leaders[0], u"X2").toDouble(), end);
        EXPECT_EQ(getRequired(leaders[1], u"X1").toDouble(), end);
        EXPECT_EQ(getRequired(leaders[1], u"Y2").toDouble(), strikeY);

        // Printed turned a quarter, within the box.
        const printdoc::TextRun* run = nullptr;
        for (const auto& item : printed.items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.trimmed() == c.text) run = r;
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->angle, 900);
        EXPECT_GE(run->pos.x(), box.left() - 20);
        EXPECT_LE(run->pos.x() + lineHeight, box.right() + 20);
        // The PDF's words of the text stand in the margin (points, 20 twips each).
        for (const QString& word : c.text.split(u' ')) {
            const test::PdfWord* w = test::findWord(words, word);
            ASSERT_NE(w, nullptr) << word.toStdString();
            if (c.right)
                EXPECT_GE(w->xMin * 20, 11340 - 20) << word.toStdString();
            else
                EXPECT_LE(w->xMax * 20, 900 + 20) << word.toStdString();
        }
    }
    EXPECT_TRUE(boxesShown().size() == 1 && boxesShown()[0].startsWith("Pdf File Created"))
        << boxesShown().join('\n').toStdString();
}

// Initials from the markup dialog's menu: on screen they read upright from
// the bottom up, as they print, in a box as long as the printed text.
TEST_F(SamplePrintFromTheMenus, InitialsShowUprightOnScreenAsTheyPrint) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Initials.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    form->show();
    commandwindows::setModalShower([](QObject* window) {
        if (auto* box = qobject_cast<frmInitials*>(window)) {
            box->initialsBox(0)->setText(QStringLiteral("AB"));
            box->initialsBox(1)->setText(QStringLiteral("CD"));
            box->cmdOK_Click();
            return;
        }
        auto* dialog = qobject_cast<frmMarkup*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->menus()->entry(QStringLiteral("mnuInitials"))->action()->trigger();
    });
    form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
    commandwindows::setModalShower({});
    QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"));
    test::dragOnPage(page, {11500, 9000}, {11500, 9000});
    QCoreApplication::processEvents();
    const QList<QWidget*> marks = marksOn(form, 0);
    ASSERT_EQ(marks.size(), 1);
    QWidget* initials = marks[0];
    const QString words = QStringLiteral("Initials: AB       CD");
    ASSERT_EQ(getRequired(initials, u"InsertText").toString(), words);
    PrintDocument measure;
    useTheSamplesPrintFont(measure);
    // As long as the printed text, one printed line wide.
    EXPECT_NEAR(tabgeo::height(initials), measure.TextWidth(words), 300);
    EXPECT_NEAR(tabgeo::width(initials), measure.TextHeight(QStringLiteral("Hj")), 30);
    // The screen's picture of it: ink taller than wide, along the box.
    const QImage shown = initials->grab().toImage();
    int top = shown.height(), bottom = -1, left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "nothing shown";
    shown.save(test::testOutputDir() + QStringLiteral("/frmSamplePF_initials_on_screen.png"));
    EXPECT_GT(bottom - top, 5 * (right - left));
    EXPECT_GT(bottom - top, shown.height() * 3 / 4);
    // Printed turned a quarter, from the box's foot.
    const printdoc::Page printed = printToPdf(form);
    const printdoc::TextRun* run = nullptr;
    for (const auto& item : printed.items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text == words) run = r;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->angle, 900);
}

// Marks placed with Markup… are taken away again as a user does it: Delete
// Strikeout and a click on the strike-out, "Delete Mark" of a text's context
// menu, and a text's words cleared. Each deletion offers Save; saved, the
// file holds none of them, they print no more and do not come back when the
// file is opened again.
TEST_F(SamplePrintFromTheMenus, PlacedMarksAreDeletedSavedAndNoLongerPrint) {
    QTemporaryDir deals;
    const QString name = QStringLiteral("Marks.") + TransactionExtensionUC;
    QWidget* form = openThePictureFillSample(deals, name);
    ASSERT_NE(form, nullptr);
    const auto status = [form] { return form->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); };
    markUp(form, 10, QStringLiteral("MARKUP TEST NOTE"), 0, {2000, 11000}, {2000, 11000});
    markUp(form, 10, QStringLiteral("Per rider A"), 0, {2000, 12000}, {2000, 12000});
    markUp(form, 12, QString(), 0, {900, 4170}, {3900, 4170});
    ASSERT_EQ(marksOn(form, 0).size(), 3);
    bool saved = false;
    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved);
    const QString file = deals.filePath(name);
    ASSERT_TRUE(QString::fromLatin1(files::readAll(file)).contains(QLatin1String("MARKUP TEST NOTE")));
    ASSERT_FALSE(saveOffered(*hub, form));
    QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"));

    // Delete Strikeout, then a click on the line.
    QWidget* strike = marksOn(form, 0).last();
    const double y = getRequired(strike, u"Y1").toDouble();
    form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
    EXPECT_EQ(status(), "Click the mark to delete.");
    test::clickOnPage(page, {2000, y + 40});
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), "Mark deleted.");
    ASSERT_EQ(marksOn(form, 0).size(), 2);
    EXPECT_TRUE(saveOffered(*hub, form));
    // A click beside every mark deletes nothing.
    form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
    test::clickOnPage(page, {6000, 13500});
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), "No mark there: nothing deleted.");
    EXPECT_EQ(marksOn(form, 0).size(), 2);

    // The context menu of a text.
    QWidget* rider = marksOn(form, 0).last();
    ASSERT_EQ(vbctl::text(rider), "Per rider A");
    QWidget* box = rider->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(test::chooseFromContextMenu(box, QPoint(3, 3), QStringLiteral("Delete Mark")));
    ASSERT_EQ(marksOn(form, 0).size(), 1);

    // A text's words cleared.
    QWidget* note = marksOn(form, 0).first();
    hub->ClickMenuFileSave(form, saved);
    ASSERT_FALSE(saveOffered(*hub, form));
    QLineEdit* noteBox = note->findChild<QLineEdit*>();
    noteBox->setFocus();
    noteBox->selectAll();
    QTest::keyClick(noteBox, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(marksOn(form, 0).isEmpty());
    EXPECT_TRUE(saveOffered(*hub, form));

    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved);
    const QString bytes = QString::fromLatin1(files::readAll(file));
    for (const char* gone : {"MARKUP TEST NOTE", "Per rider A", "seg "})
        EXPECT_FALSE(bytes.contains(QLatin1String(gone))) << gone;
    const printdoc::Page printed = printToPdf(form);
    for (const auto& item : printed.items)
        if (const auto* l = std::get_if<printdoc::LineItem>(&item)) EXPECT_FALSE(l->from.x() < 1000 && l->to.x() > 3500);
    const QString text = test::pdfPageText(deals.filePath(QStringLiteral("Marks.pdf")), 1);
    EXPECT_FALSE(text.contains(QLatin1String("MARKUP TEST NOTE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Per rider A"))) << text.toStdString();

    // File > Open of the same file: the form comes back without them.
    test::scriptedUi().queueOpenFile({true, file, 1});
    MenuModel::of(form)->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QCoreApplication::processEvents();
    QWidget* reopened = hub->pubActiveForm();
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    EXPECT_TRUE(marksOn(reopened, 0).isEmpty());
}

// Marks of every kind the sample makes, placed with Markup… on all three
// pages, as a user places them: a strike-out with its text on page 2 and a
// Save, then one on page 1 and a Save again (the save that once failed on a
// key the two pages' marks shared), then texts, lines and strike-outs in the
// other margins. Every save writes them all; File > Open brings each back
// on its page, and the PDF of the reopened form prints each text on its page.
TEST_F(SamplePrintFromTheMenus, MarksOfEveryKindOnEveryPageSaveReopenAndPrint) {
    QTemporaryDir deals;
    const QString name = QStringLiteral("Pages.") + TransactionExtensionUC;
    QWidget* form = openThePictureFillSample(deals, name);
    ASSERT_NE(form, nullptr);
    const QString file = deals.filePath(name);
    struct Mark {
        int page;
        int option;
        QString text;
        QPointF from, to;
        int margin;
    };
    const Mark first[] = {
        {1, 12, QStringLiteral("P2 ONLY"), {900, 4170}, {4500, 4170}, 0},   // "11. ADDITIONAL PROVISIONS:"
        {0, 12, QStringLiteral("P1 NOW"), {900, 4170}, {4500, 4170}, 0},    // "4. TERMS agreed..."
    };
    const Mark more[] = {
        {2, 10, QStringLiteral("Per rider B"), {2000, 11000}, {2000, 11000}, 0},
        {1, 9, QStringLiteral("VOIDED"), {11500, 9000}, {11500, 9000}, 0},
        {2, 3, QString(), {900, 2500}, {5000, 2500}, 0},
        {0, 11, QString(), {6000, 11000}, {6000, 12500}, 0},
        {2, 12, QStringLiteral("TOP NOTE"), {900, 2370}, {3000, 2370}, 2},     // "12. SIGNATURES..."
        {1, 12, QStringLiteral("BOTTOM NOTE"), {900, 2770}, {2500, 2770}, 5},  // "9. CLOSING AGENT:"
        {0, 12, QStringLiteral("RT"), {900, 2770}, {3000, 2770}, 1},           // "2. PROPERTY known as:"
    };
    bool saved = false;
    for (const Mark& m : first) {
        SCOPED_TRACE(m.text.toStdString());
        markUp(form, m.option, m.text, m.page, m.from, m.to, m.margin);
        hub->ClickMenuFileSave(form, saved);
        ASSERT_TRUE(saved) << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(QString::fromLatin1(files::readAll(file)).contains(m.text));
    }
    for (const Mark& m : more) markUp(form, m.option, m.text, m.page, m.from, m.to, m.margin);
    hub->ClickMenuFileSave(form, saved);
    ASSERT_TRUE(saved) << boxesShown().join('\n').toStdString();
    EXPECT_FALSE(saveOffered(*hub, form));
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();

    // Each page's marks, as the page shows them.
    const auto shown = [](QWidget* f, int page) {
        QStringList out;
        for (QWidget* w : marksOn(f, page)) {
            if (w->objectName() == QLatin1String("ztInsertText"))
                out << QStringLiteral("text %1 at %2,%3")
                           .arg(vbctl::text(w))
                           .arg(tabgeo::left(w))
                           .arg(tabgeo::top(w));
            else
                out << QStringLiteral("line %1,%2 %3,%4")
                           .arg(getRequired(w, u"X1").toDouble())
                           .arg(getRequired(w, u"Y1").toDouble())
                           .arg(getRequired(w, u"X2").toDouble())
                           .arg(getRequired(w, u"Y2").toDouble());
        }
        out.sort();
        return out;
    };
    std::vector<QStringList> before;
    for (int page = 0; page < 3; ++page) before.push_back(shown(form, page));
    ASSERT_EQ(before[0].size(), 2 * 4 + 1);   // two strike-outs with text and leaders, one line
    ASSERT_EQ(before[1].size(), 2 * 4 + 1);   // two strike-outs with text and leaders, one upright text
    ASSERT_EQ(before[2].size(), 4 + 2);       // one strike-out with text and leaders, a text and a line

    // File > Open of the same file.
    test::scriptedUi().queueOpenFile({true, file, 1});
    MenuModel::of(form)->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QCoreApplication::processEvents();
    QWidget* reopened = hub->pubActiveForm();
    ASSERT_TRUE(reopened && reopened->objectName() == QLatin1String("frmSamplePF"));
    for (int page = 0; page < 3; ++page) EXPECT_EQ(shown(reopened, page), before[size_t(page)]) << "page " << page + 1;

    // Printed from the reopened form: each text on its page.
    printToPdf(reopened);
    const QString pdf = deals.filePath(QStringLiteral("Pages.pdf"));
    ASSERT_EQ(test::pdfPages(pdf).size(), 3u);
    const std::vector<QStringList> printedTexts = {{QStringLiteral("P1 NOW"), QStringLiteral("RT")},
                                                   {QStringLiteral("P2 ONLY"), QStringLiteral("BOTTOM NOTE"),
                                                    QStringLiteral("VOIDED")},
                                                   {QStringLiteral("Per rider B"), QStringLiteral("TOP NOTE")}};
    for (int page = 0; page < 3; ++page) {
        const QString text = test::pdfPageText(pdf, page + 1);
        for (const QString& words : printedTexts[size_t(page)])
            EXPECT_TRUE(text.contains(words)) << "page " << page + 1 << " lacks " << words.toStdString() << ": "
                                              << text.toStdString();
        for (int other = 0; other < 3; ++other)
            if (other != page)
                for (const QString& words : printedTexts[size_t(other)])
                    if (words.size() > 2) EXPECT_FALSE(text.contains(words)) << "page " << page + 1;
        EXPECT_TRUE(QFile::exists(
            pictureOfPage(pdf, page + 1, QStringLiteral("frmSamplePF_marks_page%1").arg(page + 1), 60)));
    }
    EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
}

// A new user's first PDF: a fresh home without a documents or desktop
// folder, the untitled transaction, the picture-fill sample's Create PDF
// from Preview into "My Documents" and then to the desktop. Each folder is
// made where the desktop would have it; nothing goes into the installation.
TEST_F(SamplePrintFromTheMenus, AFreshHomesFirstPdfsGoToTheDocumentsAndDesktopFoldersMadeForThem) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    ResetKeptFolders();
    const QString home = test::testHome();
    ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/Documents")));
    ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/Desktop")));
    hub->setOpenFile(hub->UntitledFileUC());
    hub->setMyAppTitle(QStringLiteral("Sample PicFill Fresh Home"));

    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QStringLiteral("Sample Picture-Fill Form"))->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    const std::pair<const char*, QString> choices[] = {
        {"0", home + QStringLiteral("/Documents/Corvane/UNTITLED.pdf")},
        {"1", home + QStringLiteral("/Desktop/UNTITLED.pdf")},
    };
    for (const auto& [choice, pdf] : choices) {
        SCOPED_TRACE(choice);
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", QLatin1String(choice));
        test::scriptedUi().clear();
        test::scriptedUi().queueOpenFile({false, {}, 1});   // the list of PDFs that follows
        commandwindows::setModalShower([](QObject* window) {
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
            qobject_cast<QWidget*>(window)->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(boxesShown(), QStringList{"Pdf File Created: The Pdf file has been created.\r\n\r\n" + pdf});
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(test::pdfPages(pdf).size(), 3u);
    }
    EXPECT_FALSE(QFileInfo::exists(hub->ProgPath() + QStringLiteral("/user")));
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// The forms a transaction used, as a user records and sees them: the sample
// picture-fill form edited and saved with File > Save (the history step runs
// unseen, with no box), then Tools > Transaction History showing the print
// selection with that form checked; Set Transaction and Close.
TEST_F(SamplePrintFromTheMenus, SavesRecordTheEditedFormsAndTheHistoryShowsThem) {
    const QString system = hub->ProgDir();
    for (const char* file : {"frmSamplePF0.svg", "frmSamplePF1.svg", "frmSamplePF2.svg", "frmSamplePF.lns"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/") + QLatin1String(file), system + u'/' + QLatin1String(file)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.unt"), system + QStringLiteral("/frmSamplePF.unt")));
    // The groups common to all files, as the start copies them: none.
    {
        QFile groups(modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml")));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write("\r\n");
    }
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);

    QWidget* form = choosePictureFillSample();
    ASSERT_NE(form, nullptr);
    QWidget* box = vbctl::findControl(form, QStringLiteral("txtProperty"))->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Pelican Cove"));

    test::scriptedUi().clear();
    MenuModel::of(form)->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("Pelican Cove"));
    EXPECT_TRUE(bytes.contains(QByteArray("frmSelectFormPF\xA4" "FileGroupXML\xA4\xA4" "formname\xA5GroupName\xA5\x8C"
                                                    "frmSamplePF\xA5" "All Forms Used in Current File\xA5\x8C\xA4")));
    EXPECT_FALSE(hub->FileChanged());

    // Tools > Transaction History: the saved form is checked; Set
    // Transaction records the checks again, Close ends the dialog.
    QString caption;
    bool checked = false;
    commandwindows::setModalShower([&](QObject* window) {
        auto* dialog = qobject_cast<QWidget*>(window);
        caption = dialog->windowTitle();
        auto* grid = dialog->findChild<FlexGridView*>(QStringLiteral("Fg"))->grid();
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, 4) == QLatin1String("frmSamplePF"))
                checked = grid->checkBox(r, 3) == FlexGridModel::CheckBox::Checked;
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintCurrentForm"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
    });
    MenuModel::of(form)->element(QStringLiteral("mnuToolsSubMenu"), 0)->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_EQ(caption, "Transaction History - Select Forms for Current File");
    EXPECT_TRUE(checked);
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(hub->pubActiveForm(), form);
    bool searchUntitled = false;
    EXPECT_EQ(hub->MyValueAfterPreProcess(QStringLiteral("FileGroupXML"), QStringLiteral("frmSelectFormPF"),
                                          searchUntitled, true),
              QString::fromUtf8("formname\u00A5GroupName\u00A5\u0152frmSamplePF\u00A5All Forms Used in Current "
                                "File\u00A5\u0152"));
}

// The program's FAR/BAR-6 window as the sample riders' print window: Select
// Form > Far/Bar Sample Forms > Sample Riders, a rider filled in, File >
// Print, the window's Print.
TEST_F(SamplePrintFromTheMenus, SampleRidersPrintThroughTheFarBar6Window) {
    offerFarBarWindows();
    QWidget* form = selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC"));
    ASSERT_NE(form, nullptr);
    // Typed: the form counts as changed, not yet stored.
    QWidget* repairs = vbctl::findControl(form, QStringLiteral("txtAppraisalRepairs"));
    repairs->setFocus();
    QTest::keyClicks(repairs, QStringLiteral("750.00"));
    ASSERT_FALSE(hub->FormInDataCol(QStringLiteral("frmGroupC")));
    ASSERT_TRUE(getRequired(form, u"FormActivated").toBool());
    ASSERT_TRUE(getRequired(form, u"Formchanged").toBool());

    QStringList shown;
    bool vaFhaBold = false, leadBold = true;
    QString riderPage3;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        vaFhaBold = widget->findChild<QCheckBox*>(QStringLiteral("chkVaFha"))->font().bold();
        leadBold = widget->findChild<QCheckBox*>(QStringLiteral("chkLead"))->font().bold();
        riderPage3 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider3"))->text();
        for (const char* page : {"chkVaFha", "chkFront", "chkBuyerSale"})
            widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(vaFhaBold);
    EXPECT_FALSE(leadBold);
    EXPECT_EQ(riderPage3, "1");
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const QStringList markers = {"PAGE-MYFRONTF", "PAGE-CHKVAFHA", "PAGE-CHKBUYERSALE"};
    for (int i = 0; i < 3; ++i) {
        const QString text = textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ');
        EXPECT_TRUE(text.contains(markers[i])) << text.toStdString();
        EXPECT_EQ(printed.pages[static_cast<std::size_t>(i)].paperSize, 1);
    }
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("750.00")));
    // As PDF (left in the build's test-output/ for a look): the markers in
    // the window's order, the rider's value on its page.
    const QString pdf = test::testOutputDir() + QStringLiteral("/farbar6-sample-riders.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const qsizetype front = text.indexOf(markers[0]), vaFha = text.indexOf(markers[1]), sale = text.indexOf(markers[2]);
    EXPECT_TRUE(front >= 0 && front < vaFha && vaFha < sale) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Repairs up to $: 750.00"))) << text.toStdString();
    // Closed, the window stays registered for the next File > Print.
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmPrintFarBarFar"))->objectName(), "frmPrintFarBarFar");
}

// The prior FAR residential riders print through the program's prior-FAR
// window: Select Form > Far/Bar Sample Forms > Sample FAR Residential
// Riders, a VA field typed, File > Print: the VA rider bold, the ticked
// pages in the window's order with the rider page numbered, then a preview
// written as PDF beside the transaction.
TEST_F(SamplePrintFromTheMenus, SampleFarResRidersPrintThroughThePriorFarWindow) {
    offerFarBarWindows();
    QWidget* form =
        selectFarBarSample(QStringLiteral("Sample FAR Residential Riders"), QStringLiteral("frmFarResRider"));
    ASSERT_NE(form, nullptr);
    QWidget* fee = vbctl::findControl(form, QStringLiteral("txtVaFundingFee"));
    fee->setFocus();
    QTest::keyClicks(fee, QStringLiteral("1,250.00"));
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Smith.dat")));

    QStringList shown;
    bool vaBold = false, floodBold = true;
    QString pdfText;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        vaBold = widget->findChild<QCheckBox*>(QStringLiteral("chkFarVA"))->font().bold();
        floodBold = widget->findChild<QCheckBox*>(QStringLiteral("chkFarFlood"))->font().bold();
        widget->findChild<QLineEdit*>(QStringLiteral("txtAddendumNo"))->setText(QStringLiteral("4"));
        for (const char* page : {"chkFarVA", "chkFront", "chkFara5Page4"})
            widget->findChild<QCheckBox*>(QLatin1String(page))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        MenuModel::of(widget)->entry(QStringLiteral("mnuCreatePdf"))->action()->trigger();
        const QString pdf = deals.filePath(QStringLiteral("Smith\u00abFar Residential Contract-Riders\u00bb.pdf"));
        if (QFile::exists(pdf)) pdfText = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();

    EXPECT_EQ(shown, QStringList{"frmPrintFarRes"});
    const QStringList boxes = boxesShown();
    // The only box: the PDF's own word that it was made.
    EXPECT_EQ(boxes, QStringList{"Pdf File Created: The Pdf file has been created. Click on the <Create/View Pdf Files> "
                                 "menu for more options.\r\n\r\n" +
                                 deals.filePath(QStringLiteral("Smith\u00abFar Residential Contract-Riders\u00bb.pdf"))});
    EXPECT_TRUE(vaBold);
    EXPECT_FALSE(floodBold);
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const QStringList markers = {"PAGE-PRTFARRM", "PAGE-CHKFARA5PAGE4", "PAGE-CHKFARVA"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ').contains(markers[i])) << i;
    // The rider page reads the numbers stored before it printed.
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').simplified().contains(QLatin1String("Rider page 1 of addendum 4")))
        << textsOn(printed.pages[1]).join(' ').toStdString();
    // The preview as PDF: the same pages in the same order.
    const qsizetype front = pdfText.indexOf(markers[0]), rider = pdfText.indexOf(markers[1]),
                    va = pdfText.indexOf(markers[2]);
    EXPECT_TRUE(front >= 0 && front < rider && rider < va) << pdfText.toStdString();
    test::writeBytes(test::testOutputDir() + QStringLiteral("/farres-sample-riders.pdf"),
                     printdoc::renderPdf(printed));
    EXPECT_EQ(hub->FormFromString(QStringLiteral("frmPrintFarRes"))->objectName(), "frmPrintFarRes");
}

// Pages ticked for the riders stay with the riders: Sample Riders, File >
// Print with the main contract, condo and post-occupancy pages ticked;
// then the built-in addendum's own File > Print, whose window lists only
// the addendum. Its preview and its print hold the addendum alone, and the
// riders' window still has their pages ticked afterwards.
TEST_F(SamplePrintFromTheMenus, TheAddendumsPrintWindowPrintsOnlyThePagesItLists) {
    offerFarBarWindows();
    offerTheAddendum();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    ASSERT_EQ(printTicked(main, {"chkFront", "chkCondo", "chkPostOccup"}), QStringList{"frmPrintFarBarFar"});
    ASSERT_EQ(printers.output.documents.size(), 1u);
    ASSERT_GE(printers.output.documents[0].pages.size(), 3u);

    entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"))->action()->trigger();
    QWidget* addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    QStringList listed;
    int previewed = 0;
    commandwindows::setModalShower([&](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        widget->show();
        for (QCheckBox* box : widget->findChildren<QCheckBox*>())
            if (box->isVisibleTo(widget)) listed << box->objectName();
        widget->findChild<QCheckBox*>(QStringLiteral("chkFarBarAddendum"))->setChecked(true);
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        previewed = qobject_cast<PrintDocument*>(widget->findChild<PrintDocument*>())->PageCount();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"chkFarBarAddendum", "chkFarBarAddendumLegal"}));
    EXPECT_EQ(previewed, 1);
    ASSERT_EQ(printers.output.documents.size(), 2u);
    const printdoc::DocumentData& printed = printers.output.documents[1];
    ASSERT_EQ(printed.pages.size(), 1u);
    const QString pdf = test::testOutputDir() + QStringLiteral("/addendum-after-riders.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("ADDENDUM TO CONTRACT"))) << text.toStdString();
    for (const char* marker : {"PAGE-MYFRONTF", "PAGE-CHKCONDO", "PAGE-CHKPOSTOCCUP"})
        EXPECT_FALSE(text.contains(QLatin1String(marker))) << marker;
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                               test::testOutputDir() + QStringLiteral("/addendum-after-riders")});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The riders' pages are still theirs.
    itemOf(addendum, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
    bool condo = false;
    commandwindows::setModalShower([&condo](QObject* window) {
        auto* widget = qobject_cast<QWidget*>(window);
        condo = widget->findChild<QCheckBox*>(QStringLiteral("chkCondo"))->isChecked();
        widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(condo);
}

// The prior FAR riders' combined rider page numbered on either paper: Sample
// FAR Residential Riders, File > Print, Letter or Legal, Addendum No. 7,
// "Page 1 (Condo)" ticked, Print.
TEST_F(SamplePrintFromTheMenus, TheRiderPageCarriesItsNumbersOnLetterAndLegalPaper) {
    offerFarBarWindows();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample FAR Residential Riders"), QStringLiteral("frmFarResRider")),
              nullptr);
    for (const int legal : {0, 1}) {
        SCOPED_TRACE(legal ? "legal" : "letter");
        commandwindows::setModalShower([legal](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            qobject_cast<QRadioButton*>(vbctl::findControl(widget, QStringLiteral("optPaperSize"), QString::number(legal)))
                ->click();
            widget->findChild<QLineEdit*>(QStringLiteral("txtAddendumNo"))->setText(QStringLiteral("7"));
            widget->findChild<QCheckBox*>(QStringLiteral("chkFara5Page1"))->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        const std::size_t before = printers.output.documents.size();
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        ASSERT_EQ(printers.output.documents.size(), before + 1);
        const printdoc::DocumentData& printed = printers.output.documents.back();
        ASSERT_EQ(printed.pages.size(), 1u);
        const QString pdf = test::testOutputDir() + QStringLiteral("/farres-rider-page-%1.pdf").arg(legal ? "legal" : "letter");
        test::writeBytes(pdf, printdoc::renderPdf(printed));
        const QString text = test::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains(QLatin1String("Rider page 1 of addendum 7"))) << text.toStdString();
        test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                   pdf, pdf.chopped(4)});
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Every form the sample set offers, chosen from the menus of the window the
// user sees, stands with the menus of the active form in view (File with
// Print, Select Form, Tools, Help), inside the main window or as a window of
// its own, and File > Print there opens its print window. No form leaves
// the user without menus, so none traps them.
TEST_F(SamplePrintFromTheMenus, EverySampleFormShowsTheMenusOfTheActiveFormWhoseFilePrintOpensItsPrintWindow) {
    offerFarBarWindows();
    offerThePictureFillSamples();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);

    // An item the user can click: it and every menu above it shown and on.
    const auto reachable = [](MenuEntry* e) {
        for (; e; e = e->parentEntry())
            if (!e->action() || !e->action()->isVisible() || !e->action()->isEnabled()) return false;
        return true;
    };
    const auto itemOn = [&](QWidget* window, const QString& caption, const QString& parentCaption) -> MenuEntry* {
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->Caption() == caption && e->isClickable() && e->parentEntry() &&
                e->parentEntry()->Caption() == parentCaption)
                return e;
        return nullptr;
    };
    const struct {
        const char* caption;
        const char* form;
        const char* printWindow;
    } samples[] = {{"Sample Contract", "frmSampleContract", "frmSamplePrint"},
                   {"Sample Group A", "frmGroupA", "frmSamplePrint"},
                   {"Sample Picture-Fill Form", "frmSamplePF", "frmPrintPicFill"},
                   {"Sample Note", "frmSampleNotePF", "frmPrintPicFill"},
                   {"Sample Seller's Disclosure", "frmSampleDisclosurePF", "frmPrintPicFill"},
                   {"Sample Riders", "frmGroupC", "frmPrintFarBarFar"},
                   {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "frmPrintFarBar"},
                   {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes"}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.caption);
        // The window whose menus the user sees now.
        QWidget* menusShown = hub->fMainForm();
        ASSERT_NE(menusShown, nullptr);
        ASSERT_TRUE(menusShown->isVisible());
        MenuEntry* choice = itemOn(menusShown, QLatin1String(sample.caption), QStringLiteral("Far/Bar Sample Forms"));
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(reachable(choice));
        choice->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QLatin1String(sample.form));
        EXPECT_TRUE(form->isVisible());
        // The form stands in the window that carries its menus, which is in view.
        QWidget* carrier = hub->fMainForm();
        ASSERT_NE(carrier, nullptr);
        EXPECT_TRUE(carrier->isVisible());
        EXPECT_EQ(form->window(), carrier->window());
        MenuModel* menus = MenuModel::of(carrier);
        ASSERT_NE(menus, nullptr);
        for (const char* title : {"mnuFile", "mnuSelectForm", "mnuTools", "mnuHelp"})
            EXPECT_TRUE(reachable(menus->entry(QLatin1String(title)))) << title;
        MenuEntry* print = menus->entry(QStringLiteral("mnuFilePrint"));
        ASSERT_TRUE(reachable(print));
        // The sample set stays within reach from here too.
        EXPECT_TRUE(reachable(itemOn(carrier, QStringLiteral("Sample Contract"), QStringLiteral("Far/Bar Sample Forms"))));

        // File > Print: the form's print window comes up; it is closed again.
        QStringList shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            shown << window->objectName();
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            widget->close();
        });
        print->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList{QLatin1String(sample.printWindow)});
        const QStringList boxes = boxesShown();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        test::scriptedUi().clear();
    }
}

// Forms without a strike-out editor never offer Tools > Strikeout: the item is
// off as soon as the form is chosen from the menus, before Tools is opened,
// and stays off when it is.
TEST_F(SamplePrintFromTheMenus, ToolsStrikeoutIsOffOnFormsWithoutAStrikeOutEditor) {
    offerFarBarWindows();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    ASSERT_NE(main, nullptr);
    for (const char* caption : {"Sample Group A", "Sample Riders", "Sample FAR/BAR-5 Contract"}) {
        SCOPED_TRACE(caption);
        MenuEntry* choice = nullptr;
        for (MenuEntry* e : MenuModel::of(hub->fMainForm())->entries())
            if (e->Caption() == QLatin1String(caption) && e->isClickable()) choice = e;
        ASSERT_NE(choice, nullptr);
        choice->action()->trigger();
        ASSERT_NE(hub->pubActiveForm(), nullptr);
        MenuModel* menus = MenuModel::of(hub->fMainForm());
        ASSERT_NE(menus, nullptr);
        MenuEntry* strikeOut = menus->entry(QStringLiteral("mnuToolsStrikeout"));
        ASSERT_NE(strikeOut, nullptr);
        EXPECT_FALSE(strikeOut->action()->isEnabled());
        emit menus->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
        EXPECT_FALSE(strikeOut->action()->isEnabled());
        strikeOut->action()->trigger();
        const QStringList boxes = boxesShown();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        test::scriptedUi().clear();
    }
}

// The FAR/BAR-5 sample prints through the program's FAR/BAR-5 window, which
// runs its own job: legal contract pages, then a letter rider.
TEST_F(SamplePrintFromTheMenus, SampleFarBar5PrintsThroughItsOwnJob) {
    offerFarBarWindows();
    QWidget* form = selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5"));
    ASSERT_NE(form, nullptr);
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtBuyer")), QStringLiteral("Carol Buyer"));
    const QStringList shown = printTicked(main, {"chkFront", "chkAsIs"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_EQ(printed.pages[1].paperSize, 1);
    const QString front = textsOn(printed.pages[0]).join(' ');
    EXPECT_TRUE(front.contains(QLatin1String("PAGE-MYFRONT"))) << front.toStdString();
    EXPECT_TRUE(front.contains(QLatin1String("Carol Buyer"))) << front.toStdString();
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("PAGE-ASIS")));
    const QString pdf = test::testOutputDir() + QStringLiteral("/farbar5-sample.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const std::vector<test::PdfPageInfo> sizes = test::pdfPages(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    // Legal, then letter (8.5 x 14 and 8.5 x 11 inches).
    EXPECT_EQ(sizes[0].height, 1008);
    EXPECT_EQ(sizes[1].height, 792);
}

// Select Form > Sample FAR/BAR-5 Contract, File > Print, a page ticked,
// Print, Close: that window's job stays behind, its control reporting
// Visible. Then another sample's File > Print: its window closes at the
// first Close or Escape; only a preview of its own takes the first request.
// (The job's control is Visible once per run, so the first case is the one
// that shows it.)
TEST_F(SamplePrintFromTheMenus, APrintWindowClosesAtOnceAfterTheFarBar5WindowPrinted) {
    offerFarBarWindows();
    const auto close = [](QWidget* window) { window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); };
    const auto escape = [](QWidget* window) {
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
    };
    const struct {
        const char* caption;
        const char* form;
        const char* printWindow;
        std::function<void(QWidget*)> leave;
        bool preview;
    } cases[] = {{"Sample Riders", "frmGroupC", "frmPrintFarBarFar", close, false},
                 {"Sample FAR Residential Riders", "frmFarResRider", "frmPrintFarRes", escape, false},
                 {"Sample Riders", "frmGroupC", "frmPrintFarBarFar", escape, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.printWindow) + (c.preview ? " previewed" : ""));
        ASSERT_NE(selectFarBarSample(QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmSampleFarBar5")),
                  nullptr);
        const size_t printed = printers.output.documents.size();
        ASSERT_EQ(printTicked(main, {"chkFront"}), QStringList{"frmPrintFarBar"});
        ASSERT_EQ(printers.output.documents.size(), printed + 1);
        ASSERT_NE(selectFarBarSample(QLatin1String(c.caption), QLatin1String(c.form)), nullptr);
        QStringList shown;
        bool openAfterFirst = false, previewAfterFirst = true, openAfterSecond = true;
        commandwindows::setModalShower([&](QObject* object) {
            shown << object->objectName();
            auto* window = qobject_cast<QWidget*>(object);
            window->show();
            QObject* control = objectOf(getRequired(window, u"vsPrinter1"));
            if (c.preview) {
                window->findChild<QCheckBox*>(QStringLiteral("chkFront"))->setChecked(true);
                window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
                EXPECT_TRUE(getRequired(control, u"Visible").toBool());
            }
            c.leave(window);
            openAfterFirst = window->isVisible();
            previewAfterFirst = getRequired(control, u"Visible").toBool();
            c.leave(window);
            openAfterSecond = window->isVisible();
            window->hide();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, QStringList{QLatin1String(c.printWindow)});
        // Previewing, the first request ends the preview alone.
        EXPECT_EQ(openAfterFirst, c.preview);
        EXPECT_FALSE(previewAfterFirst);
        EXPECT_FALSE(openAfterSecond);
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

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

// Select Form's "Built-In User Multi-Page Addendum" over a library form,
// a common field typed, the library form selected from the addendum's own
// menu and the addendum again: a new window of it, with the value.
TEST_F(SamplePrintFromTheMenus, TheAddendumComesAndGoesThroughTheFormSetsWithItsValues) {
    offerFarBarWindows();
    offerTheAddendum();
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    MenuEntry* item = entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_NE(item, nullptr);
    item->action()->trigger();
    QPointer<QWidget> addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum);
    ASSERT_EQ(addendum->objectName(), "frmFarBarAddendum");
    EXPECT_TRUE(addendum->isVisible());
    EXPECT_EQ(hub->fMainForm(), addendum.data());
    // Its own menu bar, built with the form sets.
    ASSERT_NE(itemOf(addendum, QStringLiteral("Sample Riders")), nullptr);
    QWidget* buyers = vbctl::findControl(addendum, QStringLiteral("txtCOMBuyerName"));
    buyers->setFocus();
    vbctl::setValueText(buyers, QStringLiteral("Ann Buyer"));

    itemOf(addendum, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
    // Asked for again at once, the addendum is made anew.
    entryCaptioned(QStringLiteral("Built-In User Multi-Page Addendum"))->action()->trigger();
    QWidget* again = hub->pubActiveForm();
    ASSERT_EQ(again->objectName(), "frmFarBarAddendum");
    EXPECT_NE(again, addendum.data());
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(again, QStringLiteral("txtCOMBuyerName"))), "Ann Buyer");
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(addendum);
    delete again;
}

// The addendum's terms with page breaks at one and a half lines, File >
// Print on the addendum's own menu, the Letter-Size box of the FAR/BAR
// window: a page per part, no marker printed, the addendum footers.
TEST_F(SamplePrintFromTheMenus, TheAddendumPrintsAPagePerBreakWithItsFooters) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmFarBarAddendum"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMSellerName")), QStringLiteral("Sam Seller"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMBuyer1")), QStringLiteral("Ann Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("txtCOMBuyer2")), QStringLiteral("Bo Buyer"));
    vbctl::setValueText(vbctl::findControl(form, QStringLiteral("optLineSpacing"), QStringLiteral("1")),
                        QStringLiteral("True"));
    QWidget* terms = vbctl::findControl(form, QStringLiteral("rtfAdditionalTerms"));
    terms->setFocus();
    QApplication::processEvents();
    letRequired(terms, u"Text", QStringLiteral("first part<<pb>>second part<<PB>>third line one\r\nthird line two"));

    const QStringList shown = printTicked(form, {"chkFarBarAddendum"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 3u);
    const char* parts[] = {"first part", "second part", "third line one"};
    for (int i = 0; i < 3; ++i) {
        const QString text = textsOn(printed.pages[static_cast<std::size_t>(i)]).join(' ');
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QLatin1String(parts[i])));
        EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i + 1)));
        EXPECT_FALSE(text.contains(QLatin1String("<<")));
        EXPECT_EQ(printed.pages[static_cast<std::size_t>(i)].paperSize, 1);
    }
    // The terms at one and a half lines, the signature rows after them at
    // the normal pitch (level 0: no reduction).
    const auto topOf = [&](const char* text) {
        for (const auto& item : printed.pages[2].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item); r && r->text.contains(QLatin1String(text)))
                return r->pos.y();
        return -1.0;
    };
    const double terms15 = topOf("third line two") - topOf("third line one");
    const double normal = topOf("Bo Buyer") - topOf("Ann Buyer");
    ASSERT_GT(normal, 0);
    EXPECT_NEAR(terms15 / normal, 1.5, 0.02) << terms15 << " " << normal;

    // As PDF, left in the build's test-output/ with a picture of its first
    // page for a look.
    const QString pdf = test::testOutputDir() + QStringLiteral("/built-in-addendum.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("PB"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("ADDENDUM TO CONTRACT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Sam Seller"))) << text.toStdString();
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                               test::testOutputDir() + QStringLiteral("/built-in-addendum")});
}

// The addendum printed after five rider pages of the FAR/BAR window: the
// sample pages keep their side margins, the addendum's pages are footed from
// "Addendum Page 1", and its first page starts at its top margin as the
// second does.
TEST_F(SamplePrintFromTheMenus, AnAddendumAfterRiderPagesNumbersItsOwnPagesFromItsTopMargin) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmFarBarAddendum"));
    QWidget* terms = vbctl::findControl(form, QStringLiteral("rtfAdditionalTerms"));
    terms->setFocus();
    QApplication::processEvents();
    letRequired(terms, u"Text", QStringLiteral("first part<<PB>>second part"));
    // The riders' window lists the rider pages and the addendum alike.
    itemOf(form, QStringLiteral("Sample Riders"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");

    const QStringList shown = printTicked(
        main, {"chkAsIs", "chkLead", "chkFirpta", "chkCccl", "chkRightToInspect", "chkFarBarAddendum"});
    EXPECT_EQ(shown, QStringList{"frmPrintFarBarFar"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 7u);
    const auto runs = [&](std::size_t page) {
        std::vector<const printdoc::TextRun*> out;
        for (const auto& item : printed.pages[page].items)
            if (const auto* r = std::get_if<printdoc::TextRun>(&item)) out.push_back(r);
        return out;
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(runs(i).empty());
        EXPECT_TRUE(runs(i).front()->text.startsWith(QLatin1String("SAMPLE PAGE")));
        for (const printdoc::TextRun* r : runs(i)) EXPECT_GE(r->pos.x(), 1080 - 0.5) << r->text.toStdString();
        EXPECT_FALSE(textsOn(printed.pages[i]).join(' ').contains(QLatin1String("Addendum Page")));
    }
    for (std::size_t i = 5; i < 7; ++i) {
        const QString text = textsOn(printed.pages[i]).join(' ');
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Addendum Page %1").arg(i - 4)));
        EXPECT_FALSE(text.contains(QStringLiteral("Addendum Page %1").arg(i + 1)));
    }
    // Both addendum pages begin half an inch down.
    EXPECT_NEAR(runs(5).front()->pos.y(), 720, 0.5);
    EXPECT_NEAR(runs(6).front()->pos.y(), 720, 0.5);

    // As PDF, with pictures of its pages for a look.
    const QString pdf = test::testOutputDir() + QStringLiteral("/riders-then-addendum.pdf");
    test::writeBytes(pdf, printdoc::renderPdf(printed));
    const QString text = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QLatin1String("Addendum Page 1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Addendum Page 6"))) << text.toStdString();
    test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdf,
                                               test::testOutputDir() + QStringLiteral("/riders-then-addendum")});
}

// Printed from another form: the print side loads the addendum unseen for
// its values, which come from the transaction.
TEST_F(SamplePrintFromTheMenus, TheAddendumPrintsFromAnotherFormWithItsStoredTerms) {
    offerFarBarWindows();
    offerTheAddendum();
    for (const auto& [field, index, value] : {std::tuple{"txtAdditionalTerms", "", "Stored terms<<PB>>more"},
                                               std::tuple{"optLineSpacing", "0", "True"},
                                               std::tuple{"txtCOMSeller1", "", "Sue Seller"}}) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("frmFarBarAddendum");
        item->DataName = QString::fromLatin1(field);
        item->DataIndex = QString::fromLatin1(index);
        item->DataValue = QString::fromLatin1(value);
        hub->DataCol()->Add(item, EntryKey(*item));
    }
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    printTicked(main, {"chkFarBarAddendumLegal"});
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(printers.output.documents.size(), 1u);
    const printdoc::DocumentData& printed = printers.output.documents[0];
    ASSERT_EQ(printed.pages.size(), 2u);
    EXPECT_EQ(printed.pages[0].paperSize, 5);
    EXPECT_TRUE(textsOn(printed.pages[0]).join(' ').contains(QLatin1String("Stored terms")));
    EXPECT_TRUE(textsOn(printed.pages[1]).join(' ').contains(QLatin1String("Sue Seller")));
    EXPECT_EQ(hub->pubActiveForm()->objectName(), "frmGroupC");
}

// Keys typed as soon as the built-in addendum opens go into its first field,
// the sellers' names; what was typed there makes File > Exit ask to save.
TEST_F(SamplePrintFromTheMenus, TheAddendumStartsInItsFirstFieldSoThatExitAsksForWhatWasTyped) {
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    QPointer<QWidget> addendum = chooseTheAddendum();
    ASSERT_NE(addendum, nullptr);

    // The keys go to the window, as a user's do, wherever its focus is.
    typeKeys(addendum, QStringLiteral("Jane Seller"));
    QApplication::processEvents();
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(addendum, QStringLiteral("txtCOMSellerName"))), "Jane Seller")
        << (addendum->focusWidget() ? addendum->focusWidget()->objectName().toStdString() : "nothing focused");

    test::scriptedUi().queueMsgBox(vbCancel);
    clickMenuItem(addendum, QStringLiteral("mnuFileExit"));
    const QStringList boxes = boxesShown();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QLatin1String("Save changes to ") + file)) << boxes[0].toStdString();
    EXPECT_EQ(ends, 0);
    setEndProgramHandler({});
}

// Alt+F opens the File menu each time it is pressed, also after File > Exit
// was cancelled at its question, on the main window (serving the sample
// contract) and on the addendum's own window: a menu the window does not
// show (Format, outside developer mode) takes no turn at the key.
TEST_F(SamplePrintFromTheMenus, AltFOpensTheFileMenuEveryTimeAlsoAfterACancelledExit) {
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    struct Window {
        const char* caption;
        const char* form;
        const char* field;
    };
    for (const Window& w : {Window{"Sample Contract", "frmSampleContract", "txtSeller"},
                            Window{"Built-In User Multi-Page Addendum", "frmFarBarAddendum", "txtCOMBuyerName"}}) {
        SCOPED_TRACE(w.form);
        test::scriptedUi().clear();
        entryCaptioned(QLatin1String(w.caption))->action()->trigger();
        QWidget* form = hub->pubActiveForm();
        ASSERT_TRUE(form && form->objectName() == QLatin1String(w.form));
        // Keys go to the window on the screen; the menus are those of the
        // window that carries them (the main window, or the form itself).
        QWidget* window = form->window();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QMenu* file = MenuModel::of(hub->fMainForm())->entry(QStringLiteral("mnuFile"))->menu();
        ASSERT_NE(file, nullptr);
        const auto altF = [window, file] {
            QTest::keyClick(window->windowHandle(), Qt::Key_F, Qt::AltModifier);
            QApplication::processEvents();
            return QApplication::activePopupWidget() == file;
        };
        QWidget* field = vbctl::findControl(form, QLatin1String(w.field));
        field->setFocus();
        typeKeys(window, QStringLiteral("Pelican"));
        for (int press = 1; press <= 3; ++press) {
            EXPECT_TRUE(altF()) << "press " << press;
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        }
        // Alt+F, X, and Cancel at the save question; then Alt+F again.
        test::scriptedUi().queueMsgBox(vbCancel);
        ASSERT_TRUE(altF());
        QTest::keyClick(file->windowHandle(), Qt::Key_X);
        QApplication::processEvents();
        ASSERT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_TRUE(boxesShown()[0].startsWith(QLatin1String("File Changed Warning"))) << boxesShown()[0].toStdString();
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(vbctl::valueText(field), "Pelican");
        EXPECT_TRUE(altF());
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }
    setEndProgramHandler({});
}

// Forms switched as fast as the keys come, in bursts of twelve choices made
// by keys alone (Alt+S, the arrows, Return) among the addendum and the
// sample forms, those shown in the main window and those with menus of their
// own: no window is shown or hidden for a switch (a window manager may leave
// such a window on the screen, outside its care, taking the user's clicks
// and keys); after each switch one window is on the screen, in front, and
// holds the form chosen; the keys of the menus change no form; and after
// each burst Alt+F opens File.
TEST_F(SamplePrintFromTheMenus, FormsSwitchedInBurstsByKeysStayInOneWindowAndTheFileMenuAnswers) {
    offerFarBarWindows();
    offerTheAddendum();
    offerThePictureFillSamples();
    hub->setIsExe(true);
    formswitch::showMainWindowAlone(*hub);
    QApplication::setActiveWindow(main->window());
    QApplication::processEvents();

    test::WindowShowings showings;
    const std::vector<FormChoice>& choices = formChoices();
    // From stand-alone windows to the main window's forms and back, and
    // between stand-alone windows and between the main window's forms.
    const int order[] = {0, 2, 3, 2, 4, 5, 1, 2, 6, 0, 7, 8, 2, 3, 0, 4, 1, 2, 5, 6, 2, 0, 8, 3};
    int next = 0;
    for (int burst = 1; burst <= 3; ++burst) {
        SCOPED_TRACE(burst);
        for (int n = 0; n < 12; ++n, ++next) {
            const FormChoice& choice = choices[order[next % std::size(order)]];
            SCOPED_TRACE(choice.caption);
            ASSERT_TRUE(selectByKeys(choice));
            QWidget* form = hub->pubActiveForm();
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(form->objectName(), QLatin1String(choice.form));
            EXPECT_EQ(test::windowsOnScreen(), QStringList{form->window()->objectName()});
            EXPECT_TRUE(form->window()->isActiveWindow());
            EXPECT_TRUE(form->isVisible());
        }
        EXPECT_TRUE(altFOpensFile());
    }
    EXPECT_TRUE(showings.seen.isEmpty()) << showings.seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(hub->FileChanged());
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Transaction History lists the forms the user chose, by their titles: not
// the record under which a new transaction keeps its own form groups.
TEST_F(SamplePrintFromTheMenus, TransactionHistoryListsOnlyTheFormsTheUserChose) {
    offerFarBarWindows();
    offerTheAddendum();
    hub->setMyAppTitle(QStringLiteral("Sample History Titles"));
    placeTheUntitledTransaction();
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    // File > New: the new transaction starts on the built-in addendum.
    MenuModel::of(main)->entry(QStringLiteral("mnuFileNew"))->action()->trigger();
    ASSERT_EQ(ends, 0) << boxesShown().join('\n').toStdString();
    setEndProgramHandler({});
    ASSERT_TRUE(hub->pubActiveForm()) << boxesShown().join('\n').toStdString();
    QWidget* carrier = hub->fMainForm();
    for (MenuEntry* e : MenuModel::of(carrier)->entries())
        if (e->Caption() == QLatin1String("Sample Contract") && e->isClickable()) e->action()->trigger();
    QWidget* form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleContract"));
    QApplication::setActiveWindow(main);
    vbctl::findControl(form, QStringLiteral("txtBuyer"))->setFocus();
    typeKeys(main, QStringLiteral("Joe Buyer"));
    ASSERT_TRUE(hub->FileChanged());
    entryCaptioned(QStringLiteral("Sample Group A"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupA");
    QStringList listed;
    commandwindows::setModalShower([&listed](QObject* window) {
        if (auto* list = window->findChild<QListWidget*>(QStringLiteral("lstFormsUsed")))
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        callRequired(window, u"cmdCancel_Click");
    });
    entryCaptioned(QStringLiteral("Transaction History -- Select/Print Forms Used"))->action()->trigger();
    commandwindows::setModalShower({});
    ASSERT_FALSE(listed.isEmpty()) << boxesShown().join('\n').toStdString();
    EXPECT_EQ(listed.first(), "Sample Contract");
    EXPECT_FALSE(listed.contains(QStringLiteral("SelectFormPF"))) << listed.join(", ").toStdString();
}

// The picture-fill Print Preview opens maximised: with or without a window
// manager that maximises it, the window takes the screen's available area
// and its preview reaches down to the window's foot.
TEST_F(SamplePrintFromTheMenus, ThePictureFillPreviewOpensMaximisedWithItsPreviewToTheFoot) {
    QTemporaryDir deals;
    QWidget* form = openThePictureFillSample(deals, QStringLiteral("Harbor.") + TransactionExtensionUC);
    ASSERT_NE(form, nullptr);
    bool seen = false;
    commandwindows::setModalShower([&seen](QObject* window) {
        auto* preview = qobject_cast<QWidget*>(window);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->objectName(), "frmPrintPicFill");
        seen = true;
        preview->show();
        QApplication::processEvents();
        const QRect available = preview->screen()->availableGeometry();
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        // Maximised, the window with its frame covers the area.
        EXPECT_EQ(preview->frameGeometry().size(), available.size());
        auto* pages = preview->findChild<QWidget*>(QStringLiteral("PrtView"));
        ASSERT_NE(pages, nullptr);
        const int foot = pages->mapTo(preview, QPoint(0, pages->height())).y();
        EXPECT_GE(foot, preview->height() - 40) << foot << " of " << preview->height();
        preview->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    MenuModel::of(form)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    commandwindows::setModalShower({});
    EXPECT_TRUE(seen);
}

// A form printed from another form prints what it prints alone: the sample
// contract's signature lines carry the buyer's and the seller's names in
// the preview of its own print, and in the preview of the same pages asked
// for from Sample Group A. Compared by the words of the two PDFs.
TEST_F(SamplePrintFromTheMenus, TheContractsPagesPrintTheSameFromSampleGroupA) {
    hub->setMyAppTitle(QStringLiteral("Sample Group Print"));
    QWidget* form = selectTheSampleContract();
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(main);
    vbctl::findControl(form, QStringLiteral("txtSeller"))->setFocus();
    QApplication::processEvents();
    for (const char* typed : {"Jane Seller", "Joe Buyer"}) {
        typeKeys(main, QLatin1String(typed));
        QTest::keyClick(main->window()->windowHandle(), Qt::Key_Tab);
    }
    ASSERT_EQ(vbctl::valueText(vbctl::findControl(form, QStringLiteral("txtBuyer"))), "Joe Buyer");
    // File > Print, Print Preview: the preview's pages as PDF text; then
    // Hide Preview and Close.
    const auto previewText = [this](const QString& name) {
        printdoc::DocumentData shown;
        commandwindows::setModalShower([&shown](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
            shown = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")))->document();
            MenuModel::of(widget)->element(QStringLiteral("mnuPreview"), 4)->action()->trigger();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        // (Left in the build's test-output/ for a look.)
        const QString pdf = test::testOutputDir() + u'/' + name + QStringLiteral(".pdf");
        test::writeBytes(pdf, printdoc::renderPdf(shown));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    };
    const QString alone = previewText(QStringLiteral("sample-contract-alone"));
    entryCaptioned(QStringLiteral("Sample Group A"))->action()->trigger();
    ASSERT_EQ(hub->pubActiveForm()->objectName(), "frmGroupA");
    const QString fromGroup = previewText(QStringLiteral("sample-contract-from-group-a"));

    // The signature lines of the first page, which end its words.
    const auto signatures = [](const QString& text) {
        const qsizetype end = text.indexOf(QLatin1String("CARRIES NO LEGAL MEANING."));
        return text.mid(end, 120).toStdString();
    };
    for (const char* line : {"Joe Buyer Date:", "Jane Seller Date:"}) {
        EXPECT_TRUE(alone.contains(QLatin1String(line))) << line << " | " << signatures(alone);
        EXPECT_TRUE(fromGroup.contains(QLatin1String(line))) << line << " | " << signatures(fromGroup);
    }
    EXPECT_TRUE(fromGroup == alone) << "alone:\n" << alone.toStdString() << "\nfrom Sample Group A:\n"
                                    << fromGroup.toStdString();
    EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
}

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// File > Exit as a user ends the program from a sample form: the
// picture-fill samples from their own windows' menus, the contract from the
// main window's, which serves it. The program ends once, after the save
// question where something was typed and Yes saved it; the window and the
// menu whose item was clicked outlive the click and go only once control is
// back in the event loop.
struct SampleExitCase {
    const char* caption;
    const char* form;
    bool ownMenus;
    bool typed;
};

class SampleFormsExit : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<SampleExitCase> {
protected:
    // Types into the form's first open box that takes words (not a date,
    // days, rate or amount box), as a user would.
    static void typeIntoFirstField(QWidget* form, const QString& text) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(form) || !box->isEnabled() || box->isReadOnly()) continue;
            if (entry::entryKindOfBox(box)) continue;
            box->setFocus();
            QTest::keyClicks(box, text);
            return;
        }
        ADD_FAILURE() << "no open text box on " << form->objectName().toStdString();
    }
};

TEST_P(SampleFormsExit, FileExitEndsTheProgramOnceAndItsWindowGoesAfterTheClick) {
    const SampleExitCase& c = GetParam();
    offerThePictureFillSamples();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QLatin1String(c.caption))->action()->trigger();
    QPointer<QWidget> form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String(c.form));
    if (c.typed) {
        typeIntoFirstField(form, QStringLiteral("Pelican Cove"));
        test::scriptedUi().queueMsgBox(vbYes);
    }

    const QPointer<QMenu> menu = clickMenuItem(c.ownMenus ? form.data() : main.data(), QStringLiteral("mnuFileExit"));

    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(form && menu) << "deleted while its menu's click ran";
    const QStringList boxes = boxesShown();
    if (c.typed) {
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes[0].contains(QLatin1String("Save changes to ") + file)) << boxes[0].toStdString();
        EXPECT_TRUE(files::readAll(file).contains("Pelican Cove"));
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    setEndProgramHandler({});
}

INSTANTIATE_TEST_SUITE_P(
    EverySampleWindow, SampleFormsExit,
    ::testing::Values(SampleExitCase{"Sample Picture-Fill Form", "frmSamplePF", true, false},
                      SampleExitCase{"Sample Picture-Fill Form", "frmSamplePF", true, true},
                      SampleExitCase{"Sample Note", "frmSampleNotePF", true, false},
                      SampleExitCase{"Sample Seller's Disclosure", "frmSampleDisclosurePF", true, true},
                      SampleExitCase{"Sample Contract", "frmSampleContract", false, true}),
    [](const ::testing::TestParamInfo<SampleExitCase>& info) {
        return std::string(info.param.form) + (info.param.typed ? "Typed" : "Untouched");
    });


// A word typed over a field after a print is what the next print shows: a
// form marked changed has the hub store it again before the print reads it,
// for the contract samples as for the FAR/BAR-5 sample.
struct RetypedCase {
    const char* caption;
    const char* form;
    const char* page;
};

class SampleRetypedAfterPrint : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<RetypedCase> {};

TEST_P(SampleRetypedAfterPrint, TheNextPrintShowsTheLastWordTyped) {
    const RetypedCase& c = GetParam();
    offerFarBarWindows();
    formswitch::showMainWindowAlone(*hub);
    QWidget* form = selectFarBarSample(QString::fromLatin1(c.caption), QString::fromLatin1(c.form));
    ASSERT_NE(form, nullptr);
    QWidget* field = vbctl::findControl(form, QStringLiteral("txtSeller"));
    auto* seller = qobject_cast<QLineEdit*>(field);
    if (!seller) seller = field->findChild<QLineEdit*>();
    ASSERT_NE(seller, nullptr);
    QApplication::setActiveWindow(form->window());
    for (const char* word : {"Alpha Seller", "Bravo Seller", "Charlie Seller"}) {
        seller->setFocus();
        seller->selectAll();
        QTest::keyClicks(seller, QString::fromLatin1(word));
        QApplication::processEvents();
        ASSERT_EQ(seller->text(), QString::fromLatin1(word));
        const size_t before = printers.output.documents.size();
        printTicked(main, {c.page});
        ASSERT_EQ(printers.output.documents.size(), before + 1);
        const QString page = textsOn(printers.output.documents.back().pages.at(0)).join(' ');
        EXPECT_TRUE(page.contains(QLatin1String(word))) << word << " | " << page.toStdString();
    }
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ContractSamples, SampleRetypedAfterPrint,
                         ::testing::Values(RetypedCase{"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "chkFront"},
                                           RetypedCase{"Sample Contract", "frmSampleContract", "chkSampleFront"}),
                         [](const ::testing::TestParamInfo<RetypedCase>& info) { return std::string(info.param.form); });

// One form of the contracts edition: its caption under Select Form, its
// name, what the user types into its boxes (control, element of a control
// array or -1, text), the pages ticked in its print window (a picture-fill
// form's preview shows all of its own), and the form made active before
// another form's print paths are taken (a form of another kind, so that the
// form printed is not the one on screen).
struct EnteredForm {
    const char* caption;
    const char* form;
    struct Value {
        const char* control;
        int index;
        const char* text;
    };
    std::vector<Value> values;
    std::vector<const char*> pages;
    bool pictureFill;
    // Its row in the transaction history, where that is not its caption.
    const char* listedAs = nullptr;
};

// A failing case names its form.
void PrintTo(const EnteredForm& f, std::ostream* os) { *os << f.form; }

// In the transaction history: the row, then Go To Print Screen. The rows
// listed when there is no such row.
QStringList goToPrintScreenOf(QWidget* history, const QString& row) {
    auto* list = history->findChild<QListWidget*>(QStringLiteral("lstFormsUsed"));
    const QList<QListWidgetItem*> rows = list->findItems(row, Qt::MatchExactly);
    if (rows.isEmpty()) {
        QStringList listed;
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        return listed;
    }
    list->setCurrentItem(rows.front());
    for (auto* button : history->findChildren<QPushButton*>(QStringLiteral("cmdSelectForm")))
        if (button->property("Index").toInt() == 1) button->click();
    return {};
}

const std::vector<EnteredForm>& contractsForms() {
    static const std::vector<EnteredForm> forms = {
        {"Built-In User Multi-Page Addendum", "frmFarBarAddendum",
         {{"txtCOMSellerName", -1, "Sam Sellwood"}, {"txtCOMBuyer1", -1, "Ann Addler"},
          {"rtfAdditionalTerms", -1, "Seller leaves the dock ladder"}},
         {"chkFarBarAddendum"}, false, "Addendum to Contract [Built-In Multi-Page]"},
        {"Sample Contract", "frmSampleContract",
         {{"txtSeller", -1, "Jane Sellers"}, {"txtBuyer", -1, "Joe Byers"}, {"txtAddress", -1, "12 Gull Way"},
          {"txtLegal", -1, "Lot 9 Block Q"}, {"txtCloseDate", -1, "03/15/2027"}, {"txtVarious", 1, "5,000.00"},
          {"txtVarious", 2, "245,000.00"}, {"txtBalanceDue", -1, "410.25"}, {"txtAssessment", -1, "615.50"},
          {"txtAddlTerms", -1, "Keep the boat lift"}},
         {"chkSampleFront", "chkSampleBack", "chkSampleRider"}, false},
        {"Sample Group A", "frmGroupA",
         {{"txtPersonalProperty", -1, "Blue sofa and rug"}, {"txtLegalLine1", -1, "Lot 4 Tern Isle"},
          {"txtLegalLine2", -1, "Plat Book 7"}, {"txtLegalLine3", -1, "Page 88 Pinellas"}},
         {"chkSampleFront", "chkSampleBack", "chkSampleRider"}, false},
        {"Sample Picture-Fill Form", "frmSamplePF",
         {{"txtBuyer", -1, "Alice Buyer"}, {"txtSeller", -1, "Sid Pfseller"}, {"txtProperty", -1, "Pelican Cove"},
          {"txtClosingAgent", -1, "Harbor Title"}, {"txtProvisions", -1, "Seller pays the survey"}},
         {}, true},
        {"Sample Note", "frmSampleNotePF",
         {{"txtCOMBuyer", -1, "Nora Notebuyer"}, {"txtCOMSeller", -1, "Ned Noteseller"},
          {"txtCOMProperty", -1, "7 Heron Court"}, {"txtNote", -1, "Closing moves a week"},
          {"txtBuyerInitials", -1, "NNB"}, {"txtSellerInitials", -1, "NNS"}},
         {}, true},
        {"Sample Seller's Disclosure", "frmSampleDisclosurePF",
         {{"txtCOMBuyer", -1, "Dee Discloser"}, {"txtCOMProperty", -1, "3 Ibis Lane"},
          {"txtKnownDefects", -1, "Cracked pool tile"}},
         {}, true},
        {"Sample Riders", "frmGroupC",
         {{"txtCondoApproveDays", -1, "111"}, {"txtCurrentMaint", -1, "512.00"}, {"txtAppraisalRepairs", -1, "513.00"},
          {"txtAsIsDays", -1, "114"}, {"txtHoaName", -1, "rv15"}, {"txtRiskDocuments", -1, "rv16"},
          {"txtAssumedLoanRate", -1, "17.17"}, {"txtInteriorType", -1, "rv18"}, {"txtSFTitleDays", -1, "119"},
          {"txtInsuranceDays", -1, "120"}, {"txtInspectDays", -1, "121"}, {"txtBuyerApprovalDate", -1, "01/22/2027"},
          {"txtSellerApprovalDate", -1, "01/23/2027"}, {"txtZoningCategory", -1, "rv24"},
          {"txtBuyersExistingProperty", -1, "rv25"}, {"txtKickDeposit", -1, "526.00"}, {"txtBackUpDate", -1, "01/27/2027"},
          {"txtPmmRate", -1, "28.28"}, {"txtPreRent", -1, "529.00"}, {"txtPostRent", -1, "530.00"},
          {"txtGrossRents", -1, "531.00"}},
         {"chkFront", "chkCondo", "chkVaFha", "chkAsIs", "chkHoa", "chkLead", "chkAssumption", "chkInsulation",
          "chkSoFla", "chkRightToInspect", "chkBuyerAtty", "chkSellerAtty", "chkRezoning", "chkBuyerSale",
          "chkKickout", "chkBackUp", "chkSellerFinancing", "chkPreOccup", "chkPostOccup", "chkExistingTenant"},
         false},
        {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5",
         {{"txtSeller", -1, "Fay Fivesell"}, {"txtBuyer", -1, "Finn Fivebuy"}, {"txtPrice", -1, "315,000.00"},
          {"txtCloseDate", -1, "04/30/2027"}},
         {"chkFront", "chkBack"}, false},
        {"Sample FAR Residential Riders", "frmFarResRider",
         {{"txtCondoName", -1, "Osprey Towers"}, {"txtVaFundingFee", -1, "1,250.00"}, {"txtAsIsDays", -1, "15"},
          {"txtFloodZone", -1, "AE-9"}, {"txtAddlTerms", -1, "Buyer keeps the grill"}},
         {"chkFront", "chkFara5Page1", "chkFara5Page4", "chkFara5Page5", "chkFara5Page6", "chkFara5Page8"}, false},
    };
    return forms;
}

// A seeded walk through the contracts edition as a broker uses it: sample
// forms chosen from the Select Form menus of the window in front, words
// typed into their fields, the Tools menu and the legal-description
// builder, marks placed and deleted with Markup…, Delete Strikeout and a
// mark's "Delete Mark", File > Print with a PDF made from the preview, and
// File > Exit; every question answered at random with one of its buttons.
// After every step: a window carries the menus, every window shown modally
// offers a closing button and Escape closes it, a typed value stays on its
// form, and what a field shows is in the next PDF made of its form.
// Seeds and length: BRINDLE_WALK_SEED, BRINDLE_WALK_STEPS.
using test::SeededWalk;

class ContractsWalk : public SamplePrintFromTheMenus {
protected:
    // A value typed and not yet found in a PDF of its form.
    struct Typed {
        QPointer<QWidget> form;
        QPointer<QLineEdit> box;
        QString token;
        bool printed = true;   // the form prints the box's value
    };

    int answerBox(const UiCall& call) {
        SeededWalk& w = *m_walk;
        const int answer = test::randomAnswer(w, call);
        // A failure the program caught and reported: its message carries the
        // error's number ("Error Number: 91", "... No. 91") or says so.
        static const QRegularExpression failure(
            QStringLiteral("Error Number|System Error|Error ?: .*\\b(No\\.|Number:?) *\\d+|Object variable"));
        if (failure.match(call.prompt).hasMatch())
            w.fault(QStringLiteral("error box \"%1\": %2").arg(call.title, call.prompt));
        // The PDF is where the program says it made it: the folder chosen
        // in the preview's settings, which follow the program's title.
        if (call.title == QLatin1String("Pdf File Created")) m_pdfMade = call.prompt.section(QStringLiteral("\r\n\r\n"), 1);
        // Cancel to the question of saving a changed transaction keeps it
        // in place: the New or recent file asked for never came.
        if (call.title == QLatin1String("File Changed Warning") && answer == vbCancel) m_keptByCancel = true;
        return answer;
    }
    // Every window shown modally: its way out checked, then the step's own
    // handling, or a way out taken at random.
    void answerWindow(QObject* object) {
        SeededWalk& w = *m_walk;
        // A window may delete itself once closed (the markup dialog does),
        // while the events of its answer run.
        QPointer<QWidget> window = qobject_cast<QWidget*>(object);
        if (!window) return;
        const QString name = window->objectName();
        window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        if (!test::WayOutCheck::closingButton(window)) w.fault(QStringLiteral("%1: no button closes it").arg(name));
        m_windowsShown.insert(name);
        if (m_each) m_each(window);
        if (m_handler) {
            const auto handler = std::exchange(m_handler, {});
            handler(window);
        }
        if (!window || !window->isVisible()) return;
        if (w.chance(50)) {
            QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
            QTest::keyClick(target, Qt::Key_Escape);
            QApplication::processEvents();
            w.note(QStringLiteral("%1: Escape").arg(name));
            if (window && window->isVisible()) w.fault(QStringLiteral("%1: Escape leaves it open").arg(name));
        }
        if (window && window->isVisible()) {
            if (QAbstractButton* b = test::WayOutCheck::closingButton(window)) {
                w.note(QStringLiteral("%1: %2").arg(name, b->text().remove(u'&')));
                b->click();
                QApplication::processEvents();
            }
        }
        if (window && window->isVisible()) {
            w.fault(QStringLiteral("%1 stays open").arg(name));
            window->hide();
        }
    }

    // ---- Actions ------------------------------------------------------------------------
    QWidget* carrier() const { return hub->fMainForm(); }
    QWidget* activeForm() const { return hub->pubActiveForm(); }
    static bool pictureFill(const QWidget* form) { return form && form->objectName().endsWith(QLatin1String("PF")); }

    QString chooseForm() {
        QWidget* window = carrier();
        if (!window) return {};
        std::vector<MenuEntry*> choices;
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->isClickable() && e->parentEntry() && e->parentEntry()->Caption() == QLatin1String("Far/Bar Sample Forms") &&
                e->action() && e->action()->isEnabled())
                choices.push_back(e);
        if (choices.empty()) {
            m_walk->fault(QStringLiteral("%1 offers no sample form").arg(window->objectName()));
            return QStringLiteral("Select Form");
        }
        MenuEntry* choice = m_walk->pick(choices);
        const QString caption = choice->Caption();
        choice->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("Select Form > %1").arg(caption);
    }
    QString typeInField() {
        QWidget* form = activeForm();
        if (!form) return {};
        // Boxes a user can reach and type into (a focus trap the form keeps
        // off the window is none), but the marks' texts.
        std::vector<QLineEdit*> boxes;
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            if (box->isVisibleTo(form) && box->isEnabled() && !box->isReadOnly() && box->window() == form->window() &&
                test::KeyboardSweep::userCanReach(controlOf(box), form->window()) &&
                !box->parentWidget()->objectName().startsWith(QLatin1String("ztInsertText")))
                boxes.push_back(box);
        if (boxes.empty()) return {};
        QLineEdit* box = m_walk->pick(boxes);
        const QString token = tokenFor(box);
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        // A box that passes the focus on as it gets it (the addendum's
        // front/back boxes send the caret to the text) takes no keys from a
        // user: keys sent to it anyway would put there what no user can.
        if (QApplication::focusWidget() != box) return QStringLiteral("type (%1 passes the focus on)").arg(box->objectName());
        box->selectAll();
        QTest::keyClicks(box, token);
        QApplication::processEvents();
        // The field, or the box itself where it stands on the page alone.
        const QString field = box->parentWidget()->objectName().startsWith(QLatin1String("El"))
                                  ? QStringLiteral("%1 %2 (%3) on %4")
                                        .arg(QLatin1String(box->metaObject()->className()), box->objectName(),
                                             box->property("Index").toString(), box->parentWidget()->objectName())
                                  : box->parentWidget()->objectName();
        const QString shown = box->text();
        // A narrow field refuses what does not fit, and a number or date
        // field refuses letters; what it took is the start of what was
        // typed, or of its figures (an amount box takes those alone).
        const QString figures = token.mid(2);
        if (!shown.isEmpty() && !token.startsWith(shown) && !shown.contains(token) && !figures.startsWith(shown))
            m_walk->fault(QStringLiteral("%1 shows \"%2\" after \"%3\" was typed").arg(field, shown, token));
        std::erase_if(m_typed, [box](const Typed& t) { return t.box == box; });
        // Kept on the form in every case; looked for in the PDF only where
        // the form prints it as typed: a date a form may print written out.
        const bool date = entry::entryKindOfBox(box) == entry::EntryKind::Date;
        if (shown == token) m_typed.push_back({form, box, token, printsOnItsPage(box) && !date});
        // The model holds what a data field took as typed; a field that took
        // part of it, or a date, holds what the program makes of that, which
        // the walk does not know.
        if (QWidget* control = controlOf(box); control && isDataField(control)) {
            if (shown == token && !date) {
                m_model.enter(form->objectName(), control->objectName(), vbctl::indexText(control), token);
                m_typedOn.insert(form->objectName());
            } else
                m_model.forget(form->objectName(), control->objectName(), vbctl::indexText(control));
        }
        const QString named = controlOf(box) != box ? field : box->objectName();
        return QStringLiteral("type \"%1\" in %2 of %3 (shows \"%4\")").arg(token, named, form->objectName(), shown);
    }
    // What a user types into the box: a word of the walk's own, or, where
    // the box keeps to a date, a number of days or a rate, one it takes as
    // typed (a user who typed what it refuses is told so at once and types
    // again; the ways a refusal goes are the ways-out tests' to walk).
    QString tokenFor(const QLineEdit* box) {
        switch (entry::entryKindOfBox(box).value_or(entry::EntryKind::Amount)) {
        case entry::EntryKind::Date:
            return QDate(2027 + m_walk->below(3), 1 + m_walk->below(12), 1 + m_walk->below(28))
                .toString(QStringLiteral("MM/dd/yyyy"));
        case entry::EntryKind::Days: return QString::number(1 + m_walk->below(999));
        case entry::EntryKind::Rate:
            return QStringLiteral("%1.%2").arg(m_walk->below(100)).arg(m_walk->below(1000), 3, 10, QLatin1Char('0'));
        case entry::EntryKind::Amount: break;
        }
        return QStringLiteral("Wk%1").arg(10000 + m_walk->below(90000));
    }
    // A box whose value the form prints: a field of its own standing right on
    // a page, not in a frame on it, neither named nor tagged for the office
    // alone ("NoPrint"), nor kept off the page by DontPrint.
    static bool printsOnItsPage(QLineEdit* box) { return printsOnItsPage(controlOf(box)); }
    static bool printsOnItsPage(QWidget* control) {
        const QWidget* page = control->parentWidget();
        if (!page || page->objectName() != QLatin1String("El1")) return false;
        for (const QString& mark : {control->objectName(), control->property("Tag").toString()})
            if (mark.contains(QLatin1String("noprint"), Qt::CaseInsensitive)) return false;
        return !control->property("DontPrint").toBool();
    }
    QString tools() {
        QWidget* window = carrier();
        QWidget* form = activeForm();
        if (!window) return {};
        // The legal-description builder of a picture-fill form, or an item of Tools.
        if (QPushButton* legal = form ? form->findChild<QPushButton*>(QStringLiteral("cmdLegal")) : nullptr;
            legal && legal->isVisibleTo(form) && legal->isEnabled() && m_walk->chance(40)) {
            m_handler = [this](QWidget* builder) {
                auto* lotwright = qobject_cast<frmLotwright*>(builder);
                if (!lotwright || !m_walk->chance(60)) return;
                lotwright->box("txtLot")->setText(QString::number(1 + m_walk->below(40)));
                lotwright->box("txtSubdivision")->setText(QStringLiteral("Sunny Acres"));
                lotwright->box("txtCounty")->setText(QStringLiteral("Hillsborough"));
                lotwright->okClicked();
                m_walk->note(QStringLiteral("builder: OK"));
            };
            legal->click();
            m_handler = {};
            QApplication::processEvents();
            return QStringLiteral("Legal… on %1").arg(form->objectName());
        }
        // The user opens Tools first, which sets what its items offer for
        // the field in use; an item is reached through open sub-menus only.
        MenuEntry* toolsTitle = MenuModel::of(window)->entry(QStringLiteral("mnuTools"));
        if (!toolsTitle || !toolsTitle->menu() || !toolsTitle->action()->isEnabled()) return {};
        emit toolsTitle->menu()->aboutToShow();
        QApplication::processEvents();
        std::vector<MenuEntry*> items;
        for (MenuEntry* e : MenuModel::of(window)->entries()) {
            // The update check reaches out to the publisher; not a walk of this program.
            if (!e->isClickable() || e->Caption().contains(QLatin1String("Update"))) continue;
            bool reachable = true;
            MenuEntry* top = e;
            for (; top->parentEntry(); top = top->parentEntry())
                reachable = reachable && top->action() && top->action()->isEnabled() && top->action()->isVisible();
            if (reachable && top == toolsTitle) items.push_back(e);
        }
        if (items.empty()) return {};
        MenuEntry* item = m_walk->pick(items);
        QString caption = item->Caption();
        item->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("Tools > %1").arg(caption.remove(u'&'));
    }
    // Any other command of the menus the window shows (File, Format, Help
    // and the form's own), as the user opens them: Exit and the choice of
    // a form are other actions of the walk.
    QString menuCommand() {
        QWidget* window = carrier();
        if (!window) return {};
        std::vector<MenuEntry*> items;
        for (MenuEntry* e : MenuModel::of(window)->entries()) {
            if (e->kind() != MenuEntry::Kind::Command || e->Caption().contains(QLatin1String("Update"))) continue;
            MenuEntry* top = e;
            bool reachable = true;
            for (; top->parentEntry(); top = top->parentEntry()) {
                MenuEntry* up = top->parentEntry();
                reachable = reachable && up->Visible() && up->Enabled();
                if (reachable && up->menu()) emit up->menu()->aboutToShow();
            }
            const QString title = top->Name();
            if (!reachable || !e->isClickable() || e->Name() == QLatin1String("mnuFileExit") ||
                title == QLatin1String("mnuSelectForm") || title == QLatin1String("mnuTools"))
                continue;
            items.push_back(e);
        }
        if (items.empty()) return {};
        MenuEntry* item = m_walk->pick(items);
        QString caption = item->Caption();
        item->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("menu %1").arg(caption.remove(u'&'));
    }
    QWidget* markedPage(QWidget* form) const {
        return form && form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))
                   ? vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"))
                   : nullptr;
    }
    // Markup… on a page of the form: a text, a strike-out, or a strike-out
    // carrying a text to the left margin; then the drag on the page.
    QString addMark() {
        QWidget* form = activeForm();
        if (!markedPage(form)) return {};
        const int pageNo = m_walk->below(pagesOf(form));
        QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QString::number(pageNo));
        const int kind = m_walk->below(10);   // 0-3 text, 4-6 strike-out, 7-9 strike-out with text
        const bool strike = kind >= 4, withText = kind < 4 || kind >= 7;
        const QString text = withText ? QStringLiteral("Mk%1").arg(10000 + m_walk->below(90000)) : QString();
        m_handler = [strike, text](QWidget* window) {
            auto* dialog = qobject_cast<frmMarkup*>(window);
            if (!dialog) return;
            dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(text);
            dialog->findChild<QComboBox*>(QStringLiteral("cmbMargins"))->setCurrentIndex(0);
            dialog->option(strike ? 12 : 10)->click();
            dialog->cmdInsert_Click();
        };
        form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
        m_handler = {};
        const QList<QWidget*> before = marksOn(form, pageNo);
        const double x = 900 + m_walk->below(6000), y = 2000 + m_walk->below(11000);
        test::dragOnPage(page, {x, y}, {strike ? x + 2000 : x, y});
        QCoreApplication::processEvents();
        QList<QWidget*> added = marksOn(form, pageNo);
        for (QWidget* m : before) added.removeOne(m);
        QWidget* textMark = nullptr;
        int lines = 0;
        for (QWidget* m : added) {
            if (m->objectName() == QLatin1String("ztInsertText")) textMark = m;
            else ++lines;
        }
        const QString kindName = !strike ? QStringLiteral("text") : withText ? QStringLiteral("strike-out with text") : QStringLiteral("strike-out");
        const QString did = QStringLiteral("Markup… %1%2 on page %3 of %4 at (%5, %6)")
                                .arg(kindName, text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text))
                                .arg(pageNo + 1)
                                .arg(form->objectName())
                                .arg(x)
                                .arg(y);
        if ((withText && !textMark) || (strike && lines == 0) || added.size() != lines + (textMark ? 1 : 0)) {
            m_walk->fault(QStringLiteral("%1 marks after placing a %2 on %3").arg(before.size() + added.size()).arg(kindName).arg(before.size()));
            return did;
        }
        if (textMark && vbctl::text(textMark) != text)
            m_walk->fault(QStringLiteral("the mark placed reads \"%1\", not \"%2\"").arg(vbctl::text(textMark), text));
        const int id = m_model.addMark({form->objectName(), pageNo, kindName, text, lines});
        if (textMark) m_typed.push_back({form, textMark->findChild<QLineEdit*>(), text});
        // The walk deletes what it can name: a text by its "Delete Mark", a
        // strike-out by Delete Strikeout where it drew it.
        if (!strike) m_markIds[textMark] = id;
        if (strike && !withText && lines == 1) {
            m_strikeAt[added.first()] = x + 1000;
            m_markIds[added.first()] = id;
        }
        return did;
    }
    QString deleteMark() {
        QWidget* form = activeForm();
        if (!markedPage(form)) return {};
        const int pageNo = m_walk->below(pagesOf(form));
        QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QString::number(pageNo));
        const QList<QWidget*> marks = marksOn(form, pageNo);
        if (marks.isEmpty()) return {};
        QWidget* mark = marks.at(m_walk->below(static_cast<int>(marks.size())));
        const auto id = m_markIds.find(mark);
        if (id == m_markIds.end()) return {};
        QString did;
        if (mark->objectName() == QLatin1String("linSegment")) {
            const auto drawn = m_strikeAt.find(mark);
            if (drawn == m_strikeAt.end()) return {};
            const double x = drawn->second;
            const double y = getRequired(mark, u"Y1").toDouble();
            form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
            m_strikeAt.erase(drawn);
            test::clickOnPage(page, {x, y + 40});
            did = QStringLiteral("Delete Strikeout, click the strike-out at %1 on page %2").arg(y).arg(pageNo + 1);
        } else {
            const QString text = vbctl::text(mark);
            QLineEdit* box = mark->findChild<QLineEdit*>();
            did = QStringLiteral("Delete Mark on \"%1\" on page %2").arg(text).arg(pageNo + 1);
            if (!box || !test::chooseFromContextMenu(box, QPoint(3, 3), QStringLiteral("Delete Mark")))
                m_walk->fault(QStringLiteral("mark \"%1\" offers no \"Delete Mark\"").arg(text));
        }
        m_model.removeMark(id->second);
        m_markIds.erase(id);
        QCoreApplication::processEvents();
        if (marksOn(form, pageNo).size() != marks.size() - 1)
            m_walk->fault(QStringLiteral("%1 marks after deleting one of %2").arg(marksOn(form, pageNo).size()).arg(marks.size()));
        return did;
    }
    // File > Print; on a picture-fill form Create PDF from Preview, whose
    // text must hold every value typed there and still shown.
    QString print() {
        QWidget* window = carrier();
        QWidget* form = activeForm();
        if (!window || !form) return {};
        m_typedOn.clear();
        MenuEntry* item = MenuModel::of(window)->entry(QStringLiteral("mnuFilePrint"));
        if (!item || !item->action()->isEnabled()) return {};
        const bool pdf = pictureFill(form) && m_walk->chance(80);
        // A contract form's print window, now and then, prints every page it offers.
        const bool allPages = !pictureFill(form) && m_walk->chance(40);
        const size_t printedBefore = printers.output.documents.size();
        m_pdfMade.clear();
        if (pdf)
            m_handler = [](QWidget* preview) {
                if (QPushButton* make = preview->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))) make->click();
            };
        else if (allPages)
            m_handler = [](QWidget* printWindow) {
                for (QCheckBox* page : printWindow->findChildren<QCheckBox*>())
                    if (page->isVisibleTo(printWindow) && page->isEnabled()) page->setChecked(true);
                auto* print = printWindow->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
                if (print && print->isVisibleTo(printWindow) && print->isEnabled()) print->click();
            };
        item->action()->trigger();
        m_handler = {};
        QApplication::processEvents();
        if (!pdf) {
            if (!allPages || printers.output.documents.size() == printedBefore)
                return QStringLiteral("File > Print on %1").arg(form->objectName());
            QString text;
            for (size_t d = printedBefore; d < printers.output.documents.size(); ++d)
                for (const printdoc::Page& page : printers.output.documents[d].pages) text += textsOn(page).join(u' ');
            printsTheLastTyped(form, text);
            return QStringLiteral("File > Print on %1, every page printed").arg(form->objectName());
        }
        const QString file = std::exchange(m_pdfMade, {});
        if (file.isEmpty() || !QFile::exists(file)) {
            m_walk->fault(QStringLiteral("no PDF made of %1").arg(form->objectName()));
            return QStringLiteral("File > Print, Create PDF");
        }
        QString text;
        for (int page = 1; page <= static_cast<int>(test::pdfPages(file).size()); ++page) text += test::pdfPageText(file, page);
        // Gone once read, so that the next PDF is made anew, not kept.
        QFile::remove(file);
        // A form that prints as one page of its own markup text prints none
        // of its fields: what was typed there stays on the form alone.
        if (form->property("GetToPrintForm").toBool()) return QStringLiteral("File > Print on %1, Create PDF").arg(form->objectName());
        for (const Typed& t : m_typed) {
            if (t.form != form || !t.printed || !t.box || !t.box->isVisibleTo(form)) continue;
            if (t.box->text().contains(t.token) && !text.contains(t.token))
                m_walk->fault(QStringLiteral("\"%1\" is on %2 but not in its PDF").arg(t.token, form->objectName()));
        }
        return QStringLiteral("File > Print on %1, Create PDF").arg(form->objectName());
    }
    // Which pages print which field of a contract form is the page texts'
    // business; but a field once seen in a print of every page prints its
    // value there, so it shows the value typed last, never an older one.
    void printsTheLastTyped(QWidget* form, const QString& text) {
        for (const Typed& t : m_typed) {
            if (t.form != form || !t.box || !t.box->text().contains(t.token)) continue;
            QWidget* control = controlOf(t.box);
            const QString index = vbctl::indexText(control);
            const QString field = form->objectName() + u'.' + control->objectName() + (index.isEmpty() ? QString() : u'(' + index + u')');
            if (text.contains(t.token)) {
                m_printedFields.insert(field);
                if (isDataField(control)) m_printable[form->objectName()].insert({control->objectName(), index});
            }
            else if (m_printedFields.contains(field))
                m_walk->fault(QStringLiteral("\"%1\" is in %2 but not in the print of every page").arg(t.token, field));
        }
    }
    // A burst of forms chosen by keys alone, as fast as the keys come: no
    // window is shown or hidden for it, the form chosen is in front in the
    // one window on the screen after each, and Alt+F opens File after all.
    QString switchBurst() {
        QWidget* window = carrier();
        if (!window || !window->isVisible()) return {};
        QApplication::setActiveWindow(window->window());
        QApplication::processEvents();
        test::WindowShowings showings;
        QStringList chosen;
        for (int n = 4 + m_walk->below(9); n > 0; --n) {
            const FormChoice& choice = m_walk->pick(formChoices());
            chosen << QLatin1String(choice.form);
            if (!selectByKeys(choice)) {
                m_walk->fault(QStringLiteral("the keys did not reach %1 in the menus").arg(QLatin1String(choice.caption)));
                break;
            }
            QWidget* form = activeForm();
            if (form) m_model.useForm(form->objectName());
            if (!form || form->objectName() != QLatin1String(choice.form)) {
                m_walk->fault(QStringLiteral("%1 is not the active form after it was chosen").arg(QLatin1String(choice.form)));
                break;
            }
            if (test::windowsOnScreen() != QStringList{form->window()->objectName()} || !form->window()->isActiveWindow())
                m_walk->fault(QStringLiteral("after %1 the windows on the screen are %2")
                                  .arg(QLatin1String(choice.form), test::windowsOnScreen().join(QStringLiteral(", "))));
        }
        if (!showings.seen.isEmpty())
            m_walk->fault(QStringLiteral("windows shown and hidden for switches: %1").arg(showings.seen.join(QStringLiteral(", "))));
        if (!altFOpensFile()) m_walk->fault(QStringLiteral("Alt+F opens no File menu after the burst"));
        return QStringLiteral("switch burst by keys: %1").arg(chosen.join(QStringLiteral(", ")));
    }
    QString exitWindow() {
        QWidget* window = carrier();
        if (!window) return {};
        const QString name = window->objectName();
        m_typedOn.clear();
        const QPointer<QMenu> menu = clickMenuItem(window, QStringLiteral("mnuFileExit"));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QStringLiteral("File > Exit on %1").arg(name);
    }

    // ---- What the user entered --------------------------------------------------------
    // The control a box belongs to: the field around an inner box, or the box.
    static QWidget* controlOf(QLineEdit* box) {
        const QString parentType = vbctl::controlTypeName(box->parentWidget());
        return parentType == QLatin1String("ztText") || parentType == QLatin1String("ztTextRight") ? box->parentWidget()
                                                                                                     : box;
    }
    // A field stored with its form; the marks are modelled as marks.
    bool isDataField(QWidget* control) const {
        const QString n = control->objectName();
        return hub->SaveType(control) && n != QLatin1String("ztInsertText") && n != QLatin1String("txtXOs");
    }
    std::vector<test::EntryModel::Shown> shownOn(QWidget* form) const {
        std::vector<test::EntryModel::Shown> out;
        for (QWidget* c : vbctl::formControls(form))
            if (isDataField(c)) out.push_back({c->objectName(), vbctl::indexText(c), vbctl::valueText(c)});
        return out;
    }
    // The marks each page of a picture-fill form shows.
    std::map<int, test::EntryModel::PageMarks> marksFound(QWidget* form) const {
        std::map<int, test::EntryModel::PageMarks> out;
        if (!markedPage(form)) return out;
        for (int p = 0; p < pagesOf(form); ++p)
            for (QWidget* m : marksOn(form, p)) {
                if (m->objectName() == QLatin1String("ztInsertText"))
                    out[p].texts << vbctl::text(m);
                else
                    ++out[p].lines;
            }
        return out;
    }
    // The pages of a picture-fill form: the elements of its El1 array.
    static int pagesOf(QWidget* form) {
        int pages = 0;
        for (QWidget* page : form->findChildren<QWidget*>(QStringLiteral("El1")))
            pages = std::max(pages, page->property("Index").toInt() + 1);
        return pages;
    }
    // The fields of a form whose values its print carries: on a picture-fill
    // form every field standing on a page; on another form (whose page
    // texts say which page prints which field) those seen in a print of
    // every page.
    void learnPrintable(QWidget* form) {
        auto& fields = m_printable[form->objectName()];
        if (!pictureFill(form)) return;
        for (QWidget* c : vbctl::formControls(form))
            if (isDataField(c) && printsOnItsPage(c)) fields.insert({c->objectName(), vbctl::indexText(c)});
    }
    std::vector<std::pair<QString, QString>> printableOf(const QString& form) const {
        std::vector<std::pair<QString, QString>> out;
        if (const auto it = m_printable.find(form); it != m_printable.end()) out.assign(it->second.begin(), it->second.end());
        return out;
    }
    // A command the walk does not model: what it wrote into the fields of
    // the form in front is the program's; a command that put another
    // transaction in place leaves nothing of the model.
    QString unmodelled(const std::function<QString()>& run, const QRegularExpression& newTransaction = {}) {
        QPointer<QWidget> form = activeForm();
        m_typedOn.clear();
        const std::vector<test::EntryModel::Shown> before = form ? shownOn(form) : std::vector<test::EntryModel::Shown>{};
        const QString file = hub->OpenFile();
        m_keptByCancel = false;
        const QString did = run();
        const bool replaced = !newTransaction.pattern().isEmpty() && newTransaction.match(did).hasMatch() && !m_keptByCancel;
        if (hub->OpenFile() != file || replaced) {
            forgetAll();
            adoptFormsInFile(hub->DataCol());
            return did;
        }
        if (!form) return did;
        const std::vector<test::EntryModel::Shown> after = shownOn(form);
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i].text != after[i].text) m_model.forget(form->objectName(), after[i].field, after[i].index);
        return did;
    }
    // The forms a transaction read from a file holds are the user's own;
    // the marks on them the walk did not see placed.
    void adoptFormsInFile(const std::shared_ptr<Collection>& records) {
        for (const Collection::Entry& e : *records)
            if (const auto d = e.item.as<DataItem>(); d && IsHeaderRecordType(d->DataType)) {
                m_model.useForm(d->DataValue);
                m_marksUnknown.insert(d->DataValue);
            }
    }
    void forgetAll() {
        m_model.clear();
        m_typedOn.clear();
        m_marksUnknown.clear();
        m_typed.clear();
        m_strikeAt.clear();
        m_markIds.clear();
        m_lastActive.clear();
    }
    // After a switch of forms: every box of a modelled field on the form in
    // front shows the model's value.
    QString entriesHeld() {
        QWidget* form = activeForm();
        if (!form) return {};
        const QString name = form->objectName();
        if (!m_printable.contains(name)) learnPrintable(form);
        m_model.useForm(name);
        if (std::exchange(m_lastActive, name) == name) return {};
        return m_model.differences(QStringLiteral("after the switch to it"), name, shownOn(form)).join(QStringLiteral("; "));
    }

    // The menu item that chooses a form of the sample set on the window in
    // front, where the package in use offers it.
    MenuEntry* choiceOf(const FormChoice& c) const {
        QWidget* window = carrier();
        if (!window) return nullptr;
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->isClickable() && e->Caption() == QLatin1String(c.caption) && e->parentEntry() &&
                e->parentEntry()->Caption() == QLatin1String(c.menu) && e->action() && e->action()->isEnabled())
                return e;
        return nullptr;
    }
    QWidget* choose(const FormChoice& c) {
        MenuEntry* e = choiceOf(c);
        if (!e) return nullptr;
        e->action()->trigger();
        QApplication::processEvents();
        QWidget* form = activeForm();
        return form && form->objectName() == QLatin1String(c.form) ? form : nullptr;
    }
    const FormChoice* choiceFor(const QString& form) const {
        for (const FormChoice& c : formChoices())
            if (form == QLatin1String(c.form)) return &c;
        return nullptr;
    }

    // File > Save, then a fresh read of the file (File > New, File > Open):
    // every form the user chose gives the model back, values and marks, and
    // the file holds records of no other form but the program's own.
    QString saveAndReopen() {
        QWidget* window = carrier();
        if (!window || !activeForm()) return {};
        const QString where = QStringLiteral("after Save and reopen");
        if (hub->FileChanged()) {
            if (hub->OpenFile().toUpper() == hub->UntitledFileUC())
                test::scriptedUi().queueSaveFile({true, m_deals.filePath(QStringLiteral("Walk.") + TransactionExtensionUC), 1});
            hub->ClickMenuFile(window);
            MenuEntry* save = MenuModel::of(window)->entry(QStringLiteral("mnuFileSave"));
            if (!save || !save->action()->isEnabled()) {
                m_walk->fault(QStringLiteral("File > Save is not offered on a changed transaction"));
                return QStringLiteral("File > Save");
            }
            save->action()->trigger();
            QApplication::processEvents();
            test::scriptedUi().clear();
            if (hub->FileChanged()) {
                m_walk->fault(QStringLiteral("File > Save on %1 left the transaction unsaved").arg(activeForm() ? activeForm()->objectName() : QString()));
                return QStringLiteral("File > Save (not saved)");
            }
        }
        const QString path = hub->OpenFile();
        if (path.toUpper() == hub->UntitledFileUC() || !QFile::exists(path)) return QStringLiteral("File > Save (no file yet)");
        // A fresh read: File > Open of the file.
        m_typed.clear();
        m_strikeAt.clear();
        m_markIds.clear();
        test::scriptedUi().queueOpenFile({true, path, 1});
        MenuEntry* open = carrier() ? MenuModel::of(carrier())->entry(QStringLiteral("mnuFileOpen")) : nullptr;
        if (!open) {
            m_walk->fault(QStringLiteral("no File > Open to read the file again"));
            return QStringLiteral("File > Save");
        }
        open->action()->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::scriptedUi().clear();
        if (hub->OpenFile() != path) {
            m_walk->fault(QStringLiteral("%1 did not open again").arg(path));
            return QStringLiteral("File > Save, New, Open");
        }
        // The records read: of the forms chosen, each modelled field as typed last.
        QStringList faults, inFile;
        for (const Collection::Entry& e : *hub->DataCol()) {
            const auto d = e.item.as<DataItem>();
            if (!d) continue;
            const bool header = IsHeaderRecordType(d->DataType);
            const QString form = header ? d->DataValue : formdata::isFormRecordType(d->DataType) ? d->DataType : QString();
            if (form.isEmpty()) continue;
            if (!inFile.contains(form)) inFile << form;
            if (header) continue;
            faults += m_model.differences(QStringLiteral("in the file"), form, {{d->DataName, d->DataIndex, d->DataValue}});
        }
        QStringList program = m_windowsShown.values();
        program << formdata::kFileGroupForm << hub->StartUpForm();
        faults += m_model.formsNotChosen(QStringLiteral("in the file"), inFile, program);
        // Each form chosen, shown again.
        QStringList visited;
        for (const QString& name : m_model.formsUsed()) {
            const FormChoice* c = choiceFor(name);
            if (!c) continue;
            QWidget* form = choose(*c);
            if (!form) continue;
            visited << name;
            faults += m_model.differences(where, name, shownOn(form));
            if (!m_marksUnknown.contains(name)) faults += m_model.markDifferences(where, name, marksFound(form));
        }
        m_lastActive = activeForm() ? activeForm()->objectName() : QString();
        for (const QString& f : faults) m_walk->fault(f);
        QString did = QStringLiteral("File > Save, File > Open %1; shown again: %2").arg(QFileInfo(path).fileName(), visited.join(QStringLiteral(", ")));
        // A print of the file just read, which must leave it unchanged.
        if (faults.isEmpty() && m_walk->chance(40)) did += QStringLiteral("; ") + printByAPath();
        return did;
    }

    // A print by a path chosen at random, of a form the user chose: its own
    // File > Print, Transaction History's Go To Print Screen with another
    // form in front, and for a picture-fill form Print Several Forms with it
    // ticked or the group of the forms used. A print window prints, or shows
    // its Print Preview. The print's text carries every printable value the
    // model holds for the form.
    QString printByAPath() {
        std::vector<const EnteredForm*> forms;
        for (const EnteredForm& f : contractsForms())
            if (m_model.used(QLatin1String(f.form)) && choiceFor(QLatin1String(f.form)) && m_printable.contains(QLatin1String(f.form)))
                forms.push_back(&f);
        if (forms.empty()) return {};
        enum Path { Own, History, Several, Group };
        const Path path = m_walk->pick(std::vector<Path>{Own, History, Several, Group});
        if (path == Several || path == Group) std::erase_if(forms, [](const EnteredForm* f) { return !f->pictureFill; });
        if (forms.empty()) return {};
        // From the history, the Sample Contract half the time: its print
        // window serves Sample Group A too.
        const EnteredForm* contract = nullptr;
        for (const EnteredForm* f : forms)
            if (QLatin1String(f->form) == QLatin1String("frmSampleContract")) contract = f;
        const EnteredForm& f = path == History && contract && m_walk->chance(50) ? *contract : *m_walk->pick(forms);
        const QString name = QLatin1String(f.form);
        // The form in front: the form itself for its own print, else another.
        const FormChoice* front = choiceFor(name);
        if (path != Own) {
            std::vector<const FormChoice*> others;
            for (const FormChoice& c : formChoices())
                if (QLatin1String(c.form) != name && (path == History || QString::fromLatin1(c.form).endsWith(QLatin1String("PF"))))
                    others.push_back(&c);
            front = m_walk->pick(others);
        }
        if (!activeForm() || activeForm()->objectName() != QLatin1String(front->form)) {
            if (!choose(*front)) return QStringLiteral("print %1: %2 not chosen").arg(name, QLatin1String(front->caption));
            m_model.useForm(QLatin1String(front->form));
            if (const QString wrong = entriesHeld(); !wrong.isEmpty()) m_walk->fault(wrong);
        }
        const bool preview = m_walk->chance(50);
        const QString pathName = path == Own       ? QStringLiteral("File > Print")
                                 : path == History ? QStringLiteral("Transaction History, Go To Print Screen")
                                 : path == Several ? QStringLiteral("Print Several Forms")
                                                   : QStringLiteral("the group of the forms used");
        const bool changedBefore = hub->FileChanged();
        std::vector<printdoc::DocumentData> documents;
        QStringList pdfTexts, rows;
        bool listed = true, previewShown = true, reached = false, printed = false, historySeen = false;
        bool ticked = false;   // the print window's choices changed
        bool choicesHeld = false;   // the transaction held the print window's choices before
        bool inGroup = true;   // the group of the forms used holds the form
        QString printWindow;
        m_each = [&](QWidget* window) {
            if (window->objectName() == QLatin1String("dlgHistory")) {
                historySeen = true;
                rows = goToPrintScreenOf(window, QLatin1String(f.listedAs ? f.listedAs : f.caption));
                listed = rows.isEmpty();
                return;
            }
            if (auto* dialog = qobject_cast<frmSelectPrintPF*>(window)) {
                if (path == Group) {
                    const QList<QListWidgetItem*> found =
                        dialog->groupList()->findItems(QStringLiteral("All Forms Used in Current File"), Qt::MatchExactly);
                    if (found.isEmpty()) {
                        listed = false;
                        return;
                    }
                    dialog->selectGroupEntry(dialog->groupList()->row(found.front()));
                    inGroup = false;
                    FlexGridModel* grid = dialog->grid();
                    for (int r = 1; r < grid->rows(); ++r)
                        if (grid->text(r, frmSelectPrintPF::ColFormName) == name &&
                            grid->checkBox(r, frmSelectPrintPF::ColCheck) == FlexGridModel::CheckBox::Checked)
                            inGroup = true;
                } else {
                    FlexGridModel* grid = dialog->grid();
                    listed = false;
                    for (int r = 1; r < grid->rows(); ++r) {
                        if (grid->text(r, frmSelectPrintPF::ColFormName) != name) continue;
                        grid->setCheckBox(r, frmSelectPrintPF::ColCheck, r, frmSelectPrintPF::ColCheck,
                                          FlexGridModel::CheckBox::Checked);
                        emit dialog->gridView()->afterEdit(r, frmSelectPrintPF::ColCheck);
                        listed = true;
                    }
                    if (!listed) return;
                }
                dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
                return;
            }
            if (auto* prt = qobject_cast<PrintDocument*>(objectOf(getByName(window, u"Prt").value))) {
                reached = true;
                // The PDF the preview makes, where the program says it made it.
                m_pdfMade.clear();
                if (auto* make = window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF")); make && make->isEnabled())
                    make->click();
                const QString file = std::exchange(m_pdfMade, {});
                if (!file.isEmpty() && QFile::exists(file)) {
                    for (int page = 1; page <= static_cast<int>(test::pdfPages(file).size()); ++page)
                        pdfTexts << test::pdfPageText(file, page);
                    QFile::remove(file);
                } else {
                    documents.push_back(prt->document());
                }
                if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->click();
                return;
            }
            auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
            if (!print) return;
            // A FAR/BAR form's history opens from its print window, by the
            // window's own Transaction History.
            if (path == History && !historySeen) {
                if (MenuEntry* history = test::PreviewSweep::menuCommand(window, QStringLiteral("Transaction History -- Select Form to Edit or Print")))
                    history->action()->trigger();
                return;
            }
            reached = true;
            printWindow = window->objectName();
            choicesHeld = hub->FormInDataCol(printWindow);
            // Every page it offers, as a print of every page learnt what
            // prints; or, now and then, the pages ticked already.
            if (!print->isEnabled() || m_walk->chance(60))
                for (QCheckBox* page : window->findChildren<QCheckBox*>())
                    if (page->isVisibleTo(window) && page->isEnabled() && !page->isChecked()) {
                        page->setChecked(true);
                        ticked = true;
                    }
            QPushButton* show = window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"));
            if (preview && show && show->isVisibleTo(window) && show->isEnabled()) {
                QPointer<QWidget> watch = window;
                show->click();
                QApplication::processEvents();
                PrintPreview* shown = nullptr;
                if (watch && window->isVisible())
                    for (PrintPreview* p : window->findChildren<PrintPreview*>())
                        if (p->isVisibleTo(window) && p->document() && p->document()->PageCount() > 0) shown = p;
                if (shown)
                    documents.push_back(shown->document()->document());
                else
                    previewShown = false;
                // The window as it was before the preview, for its way out.
                if (MenuEntry* hide = watch ? test::PreviewSweep::menuCommand(window, QStringLiteral("Hide Preview")) : nullptr)
                    hide->action()->trigger();
                return;
            }
            const size_t before = printers.output.documents.size();
            printed = print->isEnabled();
            if (printed) print->click();
            QApplication::processEvents();
            for (size_t d = before; d < printers.output.documents.size(); ++d) documents.push_back(printers.output.documents[d]);
        };
        QWidget* window = carrier();
        const QString item = path == Own       ? QStringLiteral("mnuFilePrint")
                             : path == History ? QString()
                                               : QStringLiteral("mnuFilePrintSeveral");
        MenuEntry* entry = nullptr;
        if (window) {
            if (item.isEmpty()) {
                for (MenuEntry* e : MenuModel::of(window)->entries())
                    if (e->isClickable() && e->Caption() == QLatin1String("Transaction History -- Select/Print Forms Used")) entry = e;
            } else {
                entry = MenuModel::of(window)->entry(item);
            }
        }
        const QString did = QStringLiteral("print %1 by %2 from %3%4")
                                .arg(name, pathName, QLatin1String(front->form), preview ? QStringLiteral(" (Print Preview)") : QString());
        if (!entry || !entry->action()->isEnabled()) {
            m_each = {};
            return did + QStringLiteral(": not offered");
        }
        entry->action()->trigger();
        QApplication::processEvents();
        m_each = {};
        // Set Transaction of the history may leave the group of the forms
        // used as the user ticked it.
        if (path == History) m_typedOn.clear();
        if (!listed) return did + QStringLiteral(": the form is not listed (%1)").arg(rows.join(QStringLiteral(", ")));
        // The group holds the forms edited on themselves (and those printed):
        // a form whose values all came from fields it shares with other forms
        // was never edited, and the group leaves it out.
        if (!inGroup) {
            if (m_typedOn.contains(name))
                m_walk->fault(QStringLiteral("%1: %2 was typed into, but the group leaves it out").arg(did, name));
            return did + QStringLiteral(": not in the group");
        }
        if (!previewShown) {
            m_walk->fault(QStringLiteral("%1: Print Preview of %2 showed no preview").arg(did, printWindow));
            return did;
        }
        if (!reached) {
            // The form's own File > Print always shows its print window or preview.
            if (path == Own) m_walk->fault(QStringLiteral("%1: no print window or preview came").arg(did));
            return did + QStringLiteral(": no print window came");
        }
        if (documents.empty() && pdfTexts.isEmpty()) {
            if (printed) m_walk->fault(QStringLiteral("%1: Print in %2 printed nothing").arg(did, printWindow));
            return did;
        }
        QString text = pdfTexts.join(u' ') + u' ';
        for (const printdoc::DocumentData& d : documents) text += pdfTextOf(d) + u' ';
        const QString printedBy = printWindow.isEmpty() ? did : did + QStringLiteral(" in ") + printWindow;
        for (const QString& wrong : m_model.missingFromPrint(printedBy, name, printableOf(name), text)) m_walk->fault(wrong);
        // Printing changes nothing the user entered: a saved transaction stays
        // unchanged unless the print window's choices were changed (Print
        // Several Forms keeps its groups with the file). A transaction that
        // never held the window's choices (one the program started with
        // after an Exit) takes them at the first Print: that is a change,
        // which a preview alone never makes.
        if ((path == Own || path == History) && !ticked && (choicesHeld || !printed) && !changedBefore && hub->FileChanged())
            m_walk->fault(QStringLiteral("%1: printing alone marked the transaction changed").arg(did));
        return did;
    }
    // A print's text as pdftotext reads it from the PDF the document makes,
    // written in this process's own folder: two walks run at once with one
    // build folder (two seeds side by side) would read each other's PDF
    // under a name of the test's.
    QString pdfTextOf(const printdoc::DocumentData& document) const {
        if (document.pages.empty()) return {};
        const QString pdf = m_prints.filePath(QStringLiteral("contracts-walk-print.pdf"));
        test::writeBytes(pdf, printdoc::renderPdf(document));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    }

    // ---- Invariants ---------------------------------------------------------------------
    // A window in front carries the menus; after an Exit the program starts again.
    QString running() {
        if (m_ends > 0) {
            const int ends = std::exchange(m_ends, 0);
            forgetAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (ends != 1) return QStringLiteral("the program ended %1 times").arg(ends);
            // The user starts it again.
            delete main.data();
            hub.reset();
            startProgram();
            openTheProgram();
            // The file the walk saved stays: what it holds is the user's.
            adoptFormsInFile(hub->DataCol());
            if (QFile::exists(hub->OpenFile())) {
                auto saved = std::make_shared<Collection>();
                bool cancel = false;
                hub->OpenToCol(hub->OpenFile(), cancel, saved);
                adoptFormsInFile(saved);
            }
        }
        QWidget* window = carrier();
        if (!window || !window->isVisible()) return QStringLiteral("no window carries the menus");
        return {};
    }
    QString typedHeld() {
        QStringList wrong;
        for (auto it = m_typed.begin(); it != m_typed.end();) {
            if (!it->form || !it->box) {
                it = m_typed.erase(it);
                continue;
            }
            if (it->form == activeForm() && !it->box->text().contains(it->token))
                wrong << QStringLiteral("%1 of %2 shows \"%3\", typed \"%4\"")
                             .arg(it->box->parentWidget()->objectName(), it->form->objectName(), it->box->text(), it->token);
            ++it;
        }
        return wrong.join(QStringLiteral("; "));
    }

    void openTheProgram() {
        hub->setMyAppTitle(QStringLiteral("Sample FarBar Print"));
        printwindows::registerFarBarWindows(*hub);
        hub->setIsExe(true);
        placeTheUntitledTransaction();
        hub->setOpenFile(m_deals.filePath(QStringLiteral("Walk.") + TransactionExtensionUC));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
        formswitch::showMainWindowAlone(*hub);
        QApplication::processEvents();
    }

    int walk(std::uint64_t seed, int steps) {
        offerFarBarWindows();
        offerThePictureFillSamples();
        // The rest of the program folder as the build installs it.
        const QDir built(test::buildOutDir() + QStringLiteral("/system"));
        for (const QString& file : built.entryList(QDir::Files))
            if (!QFile::exists(hub->ProgDir() + u'/' + file)) QFile::copy(built.filePath(file), hub->ProgDir() + u'/' + file);
        openTheProgram();
        // The fields the forms hold under a common name, as their default files list them.
        for (const QString& file : QDir(hub->ProgDir()).entryList({QStringLiteral("frm*.unt")}, QDir::Files)) {
            auto defaults = std::make_shared<Collection>();
            bool cancel = false;
            hub->AddToCol(hub->ProgDir() + u'/' + file, cancel, defaults);
            QStringList names;
            for (const Collection::Entry& e : *defaults)
                if (const auto d = e.item.as<DataItem>()) names << d->DataName;
            m_model.learnFields(names);
        }
        setEndProgramHandler([this] { ++m_ends; });
        SeededWalk w(seed);
        m_walk = &w;
        test::scriptedUi().setMsgBoxResponder([this](const UiCall& call) { return answerBox(call); });
        commandwindows::setModalShower([this](QObject* window) { answerWindow(window); });
        w.addAction(QStringLiteral("choose form"), 14, [this] { return chooseForm(); });
        w.addAction(QStringLiteral("type"), 30, [this] { return typeInField(); });
        w.addAction(QStringLiteral("tools"), 8, [this] { return unmodelled([this] { return tools(); }); });
        w.addAction(QStringLiteral("menu"), 4,
                    [this] {
                        // New and a recent file put another transaction (or the file as
                        // last saved) in place; Open asks for a file the walk does not give.
                        const QRegularExpression fresh(
                            QStringLiteral("^menu New$|\\.") + TransactionExtensionUC + QStringLiteral("\\b"),
                            QRegularExpression::CaseInsensitiveOption);
                        return unmodelled([this] { return menuCommand(); }, fresh);
                    });
        w.addAction(QStringLiteral("mark"), 10, [this] { return addMark(); });
        w.addAction(QStringLiteral("delete mark"), 8, [this] { return deleteMark(); });
        w.addAction(QStringLiteral("print"), 12, [this] { return print(); });
        w.addAction(QStringLiteral("exit"), 4, [this] { return exitWindow(); });
        w.addAction(QStringLiteral("print by a path"), 8, [this] { return printByAPath(); });
        w.addAction(QStringLiteral("save and reopen"), 5, [this] { return saveAndReopen(); });
        w.addAction(QStringLiteral("switch burst"), 4, [this] { return switchBurst(); });
        w.addCheck(QStringLiteral("running"), [this] { return running(); });
        w.addCheck(QStringLiteral("typed values"), [this] { return typedHeld(); });
        w.addCheck(QStringLiteral("entries"), [this] { return entriesHeld(); });
        const int faults = w.run(steps);
        for (const QString& f : w.faults()) ADD_FAILURE() << f.toStdString();
        test::scriptedUi().setMsgBoxResponder({});
        commandwindows::setModalShower({});
        setEndProgramHandler({});
        m_walk = nullptr;
        return faults;
    }

    QTemporaryDir m_deals;
    QTemporaryDir m_prints;   // the PDFs of prints the walk reads, for this process alone
    SeededWalk* m_walk = nullptr;
    std::function<void(QWidget*)> m_handler;
    QString m_pdfMade;
    QSet<QString> m_printedFields;   // form.field seen in a print of every page
    std::vector<Typed> m_typed;
    std::map<QWidget*, double> m_strikeAt;
    int m_ends = 0;
    bool m_keptByCancel = false;   // "File Changed Warning" answered Cancel in this step
    // What the user entered, and what the walk knows of the forms around it.
    test::EntryModel m_model;
    QString m_lastActive;                          // the form in front after the last step
    std::map<QString, std::set<std::pair<QString, QString>>> m_printable;   // form: (field, index)
    std::map<QWidget*, int> m_markIds;            // a mark placed: its number in the model
    QSet<QString> m_windowsShown;                  // the program's own windows, whose choices it stores
    QSet<QString> m_marksUnknown;                  // forms read from a file with marks the walk did not place
    // Forms typed into on themselves since the transaction was last replaced,
    // reverted or saved by a command the walk does not follow: the group of
    // the forms used must hold each of them.
    QSet<QString> m_typedOn;
    std::function<void(QWidget*)> m_each;          // run on every window shown while set
};

// Typing into the Sample Note's office-use box (kept off the page by its
// "noprint" Tag) takes every key without an error box: the Tag is no
// paragraph rule to measure.
TEST_F(ContractsWalk, TypingInTheSampleNotesOfficeUseBoxTakesEveryKey) {
    offerFarBarWindows();
    offerThePictureFillSamples();
    openTheProgram();
    MenuEntry* note = nullptr;
    for (MenuEntry* e : MenuModel::of(carrier())->entries())
        if (e->Caption() == QLatin1String("Sample Note") && e->isClickable()) note = e;
    ASSERT_NE(note, nullptr);
    note->action()->trigger();
    QApplication::processEvents();
    QWidget* form = activeForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), QLatin1String("frmSampleNotePF"));
    auto* office = form->findChild<QLineEdit*>(QStringLiteral("txtOfficeUse"));
    ASSERT_NE(office, nullptr);
    QApplication::setActiveWindow(form->window());
    office->setFocus();
    QTest::keyClicks(office, QStringLiteral("Filed 3p"));
    QApplication::processEvents();
    EXPECT_EQ(office->text(), QStringLiteral("Filed 3p"));
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Every window of the contracts edition types as a user types: each form
// the Select Form menu offers, chosen as the user chooses it, its boxes
// typed into by keys (a character each takes, Tab, Shift+Tab, Escape), then
// every command of the menus it shows and the windows those open, swept
// alike. No box may say that something went wrong, no typed character may
// be lost, and a window that changed nothing may not mark the transaction
// changed.
TEST_F(SamplePrintFromTheMenus, EveryBoxOfEveryContractsWindowTakesTypingByKeys) { sweepContractsWindows(false); }

// The developer's program (started with its developer switch) offers what
// the customer's hides: File > DevPrint, the Format menu, the Dev tools
// (the page-text workbench among them), and windows that show more (the
// print windows' Edit > Find, the clause library's standard list). Those
// are swept as the customer's windows are; the rest the customer's pass
// sweeps.
TEST_F(SamplePrintFromTheMenus, EveryBoxOfEveryDeveloperWindowTakesTypingByKeys) { sweepContractsWindows(true); }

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

// One walk per seed, each in a program of its own.
class ContractsWalkSeeds : public ContractsWalk, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(ContractsWalkSeeds, EveryWindowRunsHasAWayOutAndPrintsWhatItShows) {
    EXPECT_EQ(walk(GetParam(), SeededWalk::steps(60)), 0);
}

INSTANTIATE_TEST_SUITE_P(ContractsWalk, ContractsWalkSeeds, ::testing::ValuesIn(SeededWalk::seeds({3, 29, 83})));

}  // namespace
}  // namespace brindle

// ---- What was entered prints, by every print path -------------------------

namespace brindle {
namespace {

class PrintPaths : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<EnteredForm> {
protected:
    void SetUp() override {
        SamplePrintFromTheMenus::SetUp();
        offerFarBarWindows();
        offerTheAddendum();
        offerThePictureFillSamples();
        // No groups common to all files yet; the transaction is saved beside
        // its PDFs.
        QFile groups(modSettings::SettingsFilePath(QStringLiteral("FormGrp.xml")));
        ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
        groups.write("\r\n");
        groups.close();
        hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
        hub->setMyAppTitle(QStringLiteral("Sample Print Paths"));
        // The print selection of this program (a test before may have taken
        // it out of the registry of windows).
        groups::install(*hub);
        // The program's background window, whose print control the print
        // selection prints with (a test before may have taken its loader).
        backgroundform::setLoader([]() -> QWidget* { return frmBackgroundForm::program(); });
        commandwindows::setModalShower([this](QObject* window) { answer(window); });
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        SamplePrintFromTheMenus::TearDown();
    }
    // Select Form > the form's caption; the form shown.
    QWidget* select(const char* caption, const char* name) {
        MenuEntry* entry = menuItem(QLatin1String(caption));
        if (!entry) return nullptr;
        entry->action()->trigger();
        QApplication::processEvents();
        QWidget* form = hub->pubActiveForm();
        return form && form->objectName() == QLatin1String(name) ? form : nullptr;
    }
    // Typed into the box by keys, as a user types.
    static void typeInto(QWidget* form, const EnteredForm::Value& v) {
        QWidget* control = vbctl::findControl(form, QLatin1String(v.control),
                                              v.index < 0 ? QString() : QString::number(v.index));
        ASSERT_NE(control, nullptr) << v.control;
        QWidget* box = control->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = control;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, QLatin1String(v.text));
        QApplication::processEvents();
    }
    // What each window shown does: the history and the print selection
    // choose the form under test; a print window prints (ticking the form's
    // pages), its document is kept as PDF text, and it closes.
    void answer(QObject* window) {
        const EnteredForm& f = GetParam();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            const QStringList listed = goToPrintScreenOf(widget, QLatin1String(f.listedAs ? f.listedAs : f.caption));
            if (!listed.isEmpty()) ADD_FAILURE() << "not listed among " << listed.join('|').toStdString();
            return;
        }
        // The FAR/BAR print window's own Transaction History, once.
        if (historyFromPrintWindow && window->objectName() == QLatin1String("frmPrintFarBarFar")) {
            historyFromPrintWindow = false;
            widget->show();
            MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"))->action()->trigger();
            return;
        }
        if (auto* dialog = qobject_cast<frmSelectPrintPF*>(window)) {
            if (pickGroup) {
                QListWidget* groups = dialog->groupList();
                const QList<QListWidgetItem*> found =
                    groups->findItems(QStringLiteral("All Forms Used in Current File"), Qt::MatchExactly);
                if (found.isEmpty()) {
                    ADD_FAILURE() << "no group of the forms used";
                    return;
                }
                dialog->selectGroupEntry(groups->row(found.front()));
            } else {
                FlexGridModel* grid = dialog->grid();
                bool listed = false;
                for (int r = 1; r < grid->rows(); ++r) {
                    if (grid->text(r, frmSelectPrintPF::ColFormName) != QLatin1String(f.form)) continue;
                    grid->setCheckBox(r, frmSelectPrintPF::ColCheck, r, frmSelectPrintPF::ColCheck,
                                      FlexGridModel::CheckBox::Checked);
                    emit dialog->gridView()->afterEdit(r, frmSelectPrintPF::ColCheck);
                    listed = true;
                }
                if (!listed) {
                    ADD_FAILURE() << "not offered: " << f.form;
                    return;
                }
            }
            dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
            return;
        }
        printdoc::DocumentData document;
        if (auto* prt = qobject_cast<PrintDocument*>(objectOf(getByName(window, u"Prt").value))) {
            document = prt->document();
            widget->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        } else {
            widget->show();
            for (const char* page : f.pages) {
                auto* box = widget->findChild<QCheckBox*>(QLatin1String(page));
                if (!box) {
                    ADD_FAILURE() << window->objectName().toStdString() << " has no page " << page;
                    continue;
                }
                box->setChecked(true);
            }
            const std::size_t before = printers.output.documents.size();
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            if (printers.output.documents.size() > before) document = printers.output.documents.back();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
        const QString pdf = test::testOutputDir() + QStringLiteral("/print-paths-%1-%2.pdf")
                                                        .arg(QLatin1String(f.form))
                                                        .arg(printsMade++);
        test::writeBytes(pdf, printdoc::renderPdf(document));
        // In the order printed (a value beside smaller words would let the
        // layout analysis read its line apart).
        shownPrints << window->objectName() + QStringLiteral(": ") +
                           test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
                               .simplified();
    }
    // The values of the form that the text lacks.
    static QStringList missing(const EnteredForm& f, const QString& text) {
        QStringList out;
        for (const EnteredForm::Value& v : f.values)
            if (!text.contains(QLatin1String(v.text))) out << QLatin1String(v.control) + u'=' + QLatin1String(v.text);
        return out;
    }
    // The one print a path showed, checked for every value entered.
    void expectEveryValue(const char* path) {
        SCOPED_TRACE(path);
        const EnteredForm& f = GetParam();
        ASSERT_EQ(shownPrints.size(), 1) << (shownPrints + boxesShown()).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(missing(f, shownPrints.front()), QStringList()) << shownPrints.front().toStdString();
        EXPECT_EQ(boxesShown(), QStringList());
        shownPrints.clear();
        test::scriptedUi().clear();
    }

    QTemporaryDir deals;
    QStringList shownPrints;
    // The PDFs left in the build's test-output/ for a look, one per print.
    int printsMade = 0;
    bool pickGroup = false;
    bool historyFromPrintWindow = false;
};

// Typed into the form, its values print by every path a user takes to
// print it: the form's File > Print; Transaction History's Go To Print
// Screen with another form on screen; and, for the picture-fill forms, Print
// Several Forms with the form checked and with the group of the forms used,
// from another picture-fill form.
TEST_P(PrintPaths, EveryValueEnteredPrintsByEveryPath) {
    const EnteredForm& f = GetParam();
    QWidget* form = select(f.caption, f.form);
    ASSERT_NE(form, nullptr) << f.caption;
    for (const EnteredForm::Value& v : f.values) typeInto(form, v);
    for (const EnteredForm::Value& v : f.values) {
        if (v.index >= 0 || QLatin1String(v.control) == QLatin1String("rtfAdditionalTerms")) continue;
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(form, QLatin1String(v.control))), QLatin1String(v.text))
            << v.control;
    }

    // File > Print.
    menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    expectEveryValue("File > Print");

    // Saved, then another form on screen: Tools > Transaction History, the
    // form's row, Go To Print Screen.
    menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    const bool contract = QLatin1String(f.form) == QLatin1String("frmSampleContract");
    ASSERT_NE(select(contract ? "Sample Group A" : "Sample Contract", contract ? "frmGroupA" : "frmSampleContract"),
              nullptr);
    MenuEntry* history = menuItem(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    expectEveryValue("Transaction History, Go To Print Screen");
    // The built-in addendum in front, a window outside the main window: its
    // File > Print, the print window's Transaction History, the form's row,
    // Go To Print Screen. The window opened serves the form chosen, not the
    // addendum in front.
    if (QLatin1String(f.form) != QLatin1String("frmFarBarAddendum")) {
        QWidget* addendum = select("Built-In User Multi-Page Addendum", "frmFarBarAddendum");
        ASSERT_NE(addendum, nullptr);
        historyFromPrintWindow = true;
        MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        EXPECT_FALSE(historyFromPrintWindow);
        expectEveryValue("the addendum's print window, Transaction History, Go To Print Screen");
    }
    // The print window it opened opens again from the form itself.
    if (!f.pictureFill) return;

    // From another picture-fill form: Print Several Forms, the form checked;
    // then the group of the forms used.
    const bool sample = QLatin1String(f.form) == QLatin1String("frmSamplePF");
    QWidget* other = select(sample ? "Sample Seller's Disclosure" : "Sample Picture-Fill Form",
                            sample ? "frmSampleDisclosurePF" : "frmSamplePF");
    ASSERT_NE(other, nullptr);
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    expectEveryValue("Print Several Forms");
    pickGroup = true;
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    expectEveryValue("the group of the forms used");
}

// A print window left by the history's Go To Print Screen opens again: the
// addendum's File > Print, the FAR/BAR window's Transaction History, a
// picture-fill form's or Sample Group A's row, Go To Print Screen, Close;
// File > Print again, several times. The print window the history closed
// is made anew each time, and Sample Riders' File > Print opens it too.
TEST_F(SamplePrintFromTheMenus, TheFarBarWindowOpensAgainAfterItsHistoryWentToAnotherPrintScreen) {
    offerFarBarWindows();
    offerTheAddendum();
    offerThePictureFillSamples();
    QTemporaryDir deals;
    hub->setOpenFile(deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC));
    // Forms the transaction has used: the picture-fill sample, Sample Group A.
    for (const char* caption : {"Sample Picture-Fill Form", "Sample Group A"}) {
        MenuEntry* entry = nullptr;
        for (MenuModel* m : {MenuModel::of(hub->fMainForm()), MenuModel::of(main)})
            for (MenuEntry* e : m->entries())
                if (!entry && e->Caption() == QLatin1String(caption) && e->isClickable()) entry = e;
        ASSERT_NE(entry, nullptr) << caption;
        entry->action()->trigger();
        ASSERT_TRUE(hub->DeSelectForm(hub->pubActiveForm(), true, false));
    }
    hub->ClickMenuSelectFarBarAddendum(nullptr);
    QWidget* addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));

    QStringList shown;
    QString historyRow;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, historyRow), QStringList());
            return;
        }
        if (window->objectName() == QLatin1String("frmPrintFarBarFar") && !historyRow.isEmpty()) {
            widget->show();
            MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"))->action()->trigger();
            return;
        }
        // Any other print window closes as the user closes it.
        for (const char* close : {"CancelButton", "cmdCancel"})
            if (auto* button = widget->findChild<QPushButton*>(QLatin1String(close))) {
                button->click();
                return;
            }
    });
    struct Round {
        const char* row;
        const char* opened;
    };
    for (const Round& round : {Round{"Sample Picture-Fill Form", "frmPrintPicFill"}, Round{"Sample Group A", "frmSamplePrint"},
                               Round{"Sample Picture-Fill Form", "frmPrintPicFill"}, Round{"Sample Group A", "frmSamplePrint"}}) {
        SCOPED_TRACE(round.row);
        shown.clear();
        historyRow = QLatin1String(round.row);
        MenuModel::of(addendum)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown, (QStringList{"frmPrintFarBarFar", "dlgHistory", QLatin1String(round.opened)}));
        EXPECT_EQ(boxesShown(), QStringList());
        test::scriptedUi().clear();
    }
    // File > Print on the addendum and on Sample Riders opens the window, and
    // it prints.
    historyRow.clear();
    shown.clear();
    ASSERT_EQ(printTicked(addendum, {"chkFarBarAddendum"}), QStringList{"frmPrintFarBarFar"});
    ASSERT_NE(selectFarBarSample(QStringLiteral("Sample Riders"), QStringLiteral("frmGroupC")), nullptr);
    EXPECT_EQ(printTicked(main, {"chkCondo"}), QStringList{"frmPrintFarBarFar"});
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(printers.output.documents.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ContractsForms, PrintPaths, ::testing::ValuesIn(contractsForms()),
                         [](const ::testing::TestParamInfo<EnteredForm>& info) {
                             return std::string(info.param.form);
                         });

// The group of the forms used holds the forms edited on themselves: a
// picture-fill form that only shows what a field it shares with another
// form took there was never edited, and the group leaves it out; typed into,
// it is in the group, and the group's print carries what was typed.
using FormsUsedGroup = PrintPaths;
TEST_P(FormsUsedGroup, HoldsTheFormsTypedIntoAndNotThoseFilledByASharedField) {
    const EnteredForm& f = GetParam();
    QWidget* contract = select("Sample Contract", "frmSampleContract");
    ASSERT_NE(contract, nullptr);
    typeInto(contract, {"txtLegal", -1, "Lot 9 Shady Pines"});
    QWidget* sample = select(f.caption, f.form);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(sample, QStringLiteral("txtCOMLegal"))), "Lot 9 Shady Pines");
    QWidget* disclosure = select("Sample Seller's Disclosure", "frmSampleDisclosurePF");
    ASSERT_NE(disclosure, nullptr);
    typeInto(disclosure, {"txtCOMBuyer", -1, "Ann Lee"});
    menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());

    pickGroup = true;
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    ASSERT_EQ(shownPrints.size(), 1) << shownPrints.join(QLatin1Char('\n')).toStdString();
    const QString title = QStringLiteral("Sample Picture-Fill Purchase Agreement");
    EXPECT_TRUE(shownPrints.front().contains(QStringLiteral("Ann Lee"))) << shownPrints.front().toStdString();
    for (const QString& absent : {title, QStringLiteral("Shady Pines")})
        EXPECT_FALSE(shownPrints.front().contains(absent)) << shownPrints.front().toStdString();
    shownPrints.clear();

    // The legal typed anew on the form itself, over what it showed.
    sample = select(f.caption, f.form);
    ASSERT_NE(sample, nullptr);
    auto* legal = vbctl::findControl(sample, QStringLiteral("txtCOMLegal"))->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(legal, nullptr);
    QApplication::setActiveWindow(sample->window());
    legal->setFocus();
    QMetaObject::invokeMethod(legal, "selectAll");
    QTest::keyClicks(legal, QStringLiteral("Lot 10 Shady Pines"));
    QApplication::processEvents();
    ASSERT_NE(select("Sample Seller's Disclosure", "frmSampleDisclosurePF"), nullptr);
    menus()->entry(QStringLiteral("mnuFilePrintSeveral"))->action()->trigger();
    ASSERT_EQ(shownPrints.size(), 1) << shownPrints.join(QLatin1Char('\n')).toStdString();
    for (const QString& shown : {title, QStringLiteral("Lot 10 Shady Pines"), QStringLiteral("Ann Lee")})
        EXPECT_TRUE(shownPrints.front().contains(shown)) << shownPrints.front().toStdString();
    EXPECT_FALSE(shownPrints.front().contains(QStringLiteral("Lot 9"))) << shownPrints.front().toStdString();
    EXPECT_EQ(boxesShown(), QStringList());
}
INSTANTIATE_TEST_SUITE_P(SamplePictureFill, FormsUsedGroup,
                         ::testing::ValuesIn([] {
                             std::vector<EnteredForm> one;
                             for (const EnteredForm& f : contractsForms())
                                 if (QLatin1String(f.form) == QLatin1String("frmSamplePF")) one.push_back(f);
                             return one;
                         }()),
                         [](const ::testing::TestParamInfo<EnteredForm>& info) {
                             return std::string(info.param.form);
                         });

}  // namespace
}  // namespace brindle

namespace brindle {
namespace {

// What the user enters stays what every form shows, saves and prints, and
// printing alone changes nothing: a saved transaction of the sample forms,
// worked through the menus.
class EntriesKept : public SamplePrintFromTheMenus {
protected:
    void SetUp() override {
        SamplePrintFromTheMenus::SetUp();
        offerFarBarWindows();
        offerThePictureFillSamples();
        file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
        hub->setOpenFile(file);
        hub->setMyAppTitle(QStringLiteral("Sample Entries Kept"));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    }
    // Select Form > the caption: the form shown, or nullptr.
    QWidget* choose(const QString& caption) {
        MenuEntry* entry = menuItem(caption);
        if (!entry) return nullptr;
        entry->action()->trigger();
        QApplication::processEvents();
        return hub->pubActiveForm();
    }
    // The box of the control on the form (a text control's own box).
    static QWidget* boxOf(QWidget* form, const QString& control) {
        QWidget* c = vbctl::findControl(form, control);
        if (!c) return nullptr;
        QWidget* inner = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        return inner ? inner : c;
    }
    // What was in the box replaced by `text`, typed by keys.
    static void retype(QWidget* form, const QString& control, const QString& text) {
        QWidget* box = boxOf(form, control);
        ASSERT_NE(box, nullptr) << control.toStdString();
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void save() {
        menus()->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
        QApplication::processEvents();
    }
    // The saved file's records, one a line, in order.
    QStringList savedRecords() const {
        return QString::fromLatin1(files::readAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // What the user must see: the boxes shown, but for the word that a PDF
    // was made.
    static QStringList boxesBesidesThePdfMade() {
        QStringList out = boxesShown();
        out.removeIf([](const QString& b) { return b.startsWith(QLatin1String("Pdf File Created:")); });
        return out;
    }

    QTemporaryDir deals;
    QString file;
};

// Tools > Transaction History with the FAR/BAR-5 sample on screen (the
// saved file read afresh), Sample Contract, Go To Print Screen, Print
// Preview: the print window stays and the preview shows the contract's
// pages at the first try, and the transaction saved before is as it was:
// no form the user never opened comes into it, nothing is marked changed.
TEST_F(EntriesKept, HistoryPrintScreenPreviewsAndLeavesTheTransactionAsItWas) {
    QWidget* contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    retype(contract, QStringLiteral("txtBuyer"), QStringLiteral("Bea Buyer"));
    QWidget* farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
    ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
    save();
    ASSERT_FALSE(hub->FileChanged());
    const QStringList saved = savedRecords();
    ASSERT_TRUE(saved.join(u'|').contains(QLatin1String("Bea Buyer")));
    // The file read afresh, as at the start of a run: it opens on the
    // FAR/BAR-5 sample, the contract not loaded.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::scriptedUi().clear();
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_TRUE(hub->pubActiveForm() && hub->pubActiveForm()->objectName() == QLatin1String("frmSampleFarBar5"));

    int previewPages = -1;
    bool stayedOpen = false;
    QString previewText;
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, QStringLiteral("Sample Contract")), QStringList());
            return;
        }
        widget->show();
        const QPointer<QWidget> watch = widget;
        widget->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        // The window's own modal loop runs what the preview left to do
        // later, deletions among them.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stayedOpen = watch && widget->isVisible();
        if (!stayedOpen) return;
        auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, u"vsPrinter1")));
        if (doc && doc->Preview()) {
            previewPages = doc->PageCount();
            const QString pdf = test::testOutputDir() + QStringLiteral("/history-preview.pdf");
            test::writeBytes(pdf, printdoc::renderPdf(doc->document()));
            previewText = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
        }
        if (widget->isVisible()) {
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
    });
    MenuEntry* history = menuItem(QStringLiteral("Transaction History -- Select/Print Forms Used"));
    ASSERT_NE(history, nullptr);
    history->action()->trigger();
    commandwindows::setModalShower({});

    EXPECT_EQ(shown, (QStringList{"dlgHistory", "frmSamplePrint"}));
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(previewPages, 3);
    EXPECT_TRUE(previewText.contains(QLatin1String("Bea Buyer"))) << previewText.toStdString();
    EXPECT_FALSE(hub->FileChanged());
    EXPECT_FALSE(hub->FormInDataCol(QStringLiteral("frmGroupA")));
    save();
    EXPECT_EQ(savedRecords(), saved);
}

// The FAR/BAR-5 sample's buyer, shared with the sample note's common buyer:
// the note's buyer typed, the FAR/BAR-5 sample printed as it came (showing
// that buyer), then a new buyer typed on it and File > Print again (at once,
// or after a visit to the note): the front prints the new buyer. Stored, the
// sample keeps its buyer in the note's common record; what the first print
// took of it must not stand in for it.
TEST_F(EntriesKept, TheFarBar5FrontPrintsTheBuyerTypedAfterAPrintOfItAsItCame) {
    for (const bool visitTheNote : {false, true}) {
        SCOPED_TRACE(visitTheNote ? "the note visited before the print" : "printed at once");
        const QString older = visitTheNote ? QStringLiteral("Old Byer Two") : QStringLiteral("Old Byer One");
        const QString newer = visitTheNote ? QStringLiteral("New Byer Two") : QStringLiteral("New Byer One");
        QWidget* note = choose(QStringLiteral("Sample Note"));
        ASSERT_TRUE(note && note->objectName() == QLatin1String("frmSampleNotePF"));
        retype(note, QStringLiteral("txtCOMBuyer"), older);
        QWidget* farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
        ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(farBar, QStringLiteral("txtBuyer"))), older);
        const auto printedFront = [this] {
            const size_t before = printers.output.documents.size();
            EXPECT_EQ(printTicked(main, {"chkFront"}), QStringList{"frmPrintFarBar"});
            if (printers.output.documents.size() != before + 1) return QStringLiteral("(nothing printed)");
            return textsOn(printers.output.documents.back().pages.at(0)).join(u' ');
        };
        QString front = printedFront();
        EXPECT_TRUE(front.contains(older)) << front.toStdString();

        retype(farBar, QStringLiteral("txtBuyer"), newer);
        if (visitTheNote) {
            ASSERT_NE(choose(QStringLiteral("Sample Note")), nullptr);
            farBar = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
            ASSERT_TRUE(farBar && farBar->objectName() == QLatin1String("frmSampleFarBar5"));
        }
        ASSERT_EQ(vbctl::valueText(vbctl::findControl(farBar, QStringLiteral("txtBuyer"))), newer);
        front = printedFront();
        EXPECT_TRUE(front.contains(newer)) << front.toStdString();
        EXPECT_FALSE(front.contains(older)) << front.toStdString();
    }
    EXPECT_EQ(boxesShown(), QStringList());
}

// The buyer's and the seller's names, which the sample contract, the
// picture-fill sample and the FAR/BAR-5 sample hold plainly and the sample
// note as its common fields: one pair of names for the transaction.
struct NameForm {
    const char* caption;
    const char* form;
    const char* buyer;
    const char* seller;
};
const NameForm kNameForms[] = {
    {"Sample Contract", "frmSampleContract", "txtBuyer", "txtSeller"},
    {"Sample Picture-Fill Form", "frmSamplePF", "txtBuyer", "txtSeller"},
    {"Sample Note", "frmSampleNotePF", "txtCOMBuyer", "txtCOMSeller"},
    {"Sample FAR/BAR-5 Contract", "frmSampleFarBar5", "txtBuyer", "txtSeller"},
};
// One visit: the form (an index of kNameForms) and whether the names are
// typed anew there.
struct NameVisit {
    int form;
    bool types;
};
struct NamesCase {
    const char* name;
    std::vector<NameVisit> visits;
};
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class SharedNames : public EntriesKept, public ::testing::WithParamInterface<NamesCase> {
protected:
    static QString shown(QWidget* form, const char* control) {
        return vbctl::valueText(vbctl::findControl(form, QLatin1String(control)));
    }
    // The names every form shows, visited in turn, each a "form: buyer /
    // seller" line.
    QStringList namesOnEveryForm() {
        QStringList out;
        for (const NameForm& f : kNameForms) {
            QWidget* form = choose(QLatin1String(f.caption));
            if (!form || form->objectName() != QLatin1String(f.form)) {
                out << QLatin1String(f.form) + QStringLiteral(": not shown");
                continue;
            }
            out << QLatin1String(f.form) + QStringLiteral(": ") + shown(form, f.buyer) + QStringLiteral(" / ") +
                       shown(form, f.seller);
        }
        return out;
    }
    static QStringList everyFormShowing(const QString& buyer, const QString& seller) {
        QStringList out;
        for (const NameForm& f : kNameForms) out << QLatin1String(f.form) + QStringLiteral(": ") + buyer + " / " + seller;
        return out;
    }
};

// Each visit shows the names typed last, whichever form they were typed on,
// also on a form's first visit; after Save and File > Open every form shows
// them, the file holds no other, and the note's and the picture-fill
// sample's PDFs print them.
TEST_P(SharedNames, EveryFormShowsSavesAndPrintsTheNamesTypedLast) {
    QString buyer, seller;
    int typed = 0;
    for (const NameVisit& v : GetParam().visits) {
        const NameForm& f = kNameForms[v.form];
        SCOPED_TRACE(std::string("visit of ") + f.form);
        QWidget* form = choose(QLatin1String(f.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(f.form));
        EXPECT_EQ(shown(form, f.buyer), buyer);
        EXPECT_EQ(shown(form, f.seller), seller);
        if (!v.types) continue;
        ++typed;
        buyer = QStringLiteral("B%1 Byer").arg(typed);
        seller = QStringLiteral("S%1 Sellar").arg(typed);
        retype(form, QLatin1String(f.buyer), buyer);
        retype(form, QLatin1String(f.seller), seller);
        ASSERT_EQ(shown(form, f.buyer), buyer);
    }
    EXPECT_EQ(namesOnEveryForm(), everyFormShowing(buyer, seller));
    save();
    EXPECT_EQ(boxesShown(), QStringList());
    const QString bytes = QString::fromLatin1(files::readAll(file));
    for (int k = 1; k < typed; ++k)
        EXPECT_FALSE(bytes.contains(QStringLiteral("B%1 Byer").arg(k))) << "B" << k;
    EXPECT_TRUE(bytes.contains(buyer));

    // File > Open of the saved file: a fresh read.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(namesOnEveryForm(), everyFormShowing(buyer, seller));

    for (const char* caption : {"Sample Note", "Sample Picture-Fill Form"}) {
        QWidget* form = choose(QLatin1String(caption));
        ASSERT_NE(form, nullptr);
        QFile::remove(deals.filePath(QStringLiteral("Harbor.pdf")));
        printToPdf(form);
        const QString text = test::pdfPageText(deals.filePath(QStringLiteral("Harbor.pdf")), 1).simplified();
        EXPECT_TRUE(text.contains(buyer)) << caption << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(seller)) << caption << ": " << text.toStdString();
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    VisitOrders, SharedNames,
    ::testing::Values(
        // The contract, the picture-fill sample, the note, back to the
        // picture-fill sample and the contract.
        NamesCase{"ContractPictureFillNote", {{0, true}, {1, true}, {2, false}, {1, false}, {0, false}}},
        NamesCase{"NoteFirstThenPlainForms", {{2, true}, {0, false}, {1, true}, {3, true}, {2, false}, {0, true}}},
        NamesCase{"PlainFormsAfterTheNote", {{3, true}, {1, true}, {0, false}, {2, true}, {3, false}, {1, false}}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// A print path: what the user does, from the form on screen, in the windows
// that come; `twice` when the path stores the print window's own choices,
// so that only a print with other choices than the saved ones changes the
// transaction.
struct PrintAloneCase {
    const char* name;
    const char* caption;
    const char* menuItem;
    std::function<void(QWidget*)> inWindow;
    bool twice;
};
void PrintTo(const PrintAloneCase& c, std::ostream* os) { *os << c.name; }

class PrintingAlone : public EntriesKept, public ::testing::WithParamInterface<PrintAloneCase> {};

void previewAndClose(QWidget* window) {
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
    for (int i = 0; i < 2 && window->isVisible(); ++i) window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}
void pdfFromPreviewAndClose(QWidget* window) {
    window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))->click();
    window->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
}
void printFrontAndClose(QWidget* window) {
    window->show();
    window->findChild<QCheckBox*>(QStringLiteral("chkSampleFront") )->setChecked(true);
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}
void printFarBarFrontAndClose(QWidget* window) {
    window->show();
    window->findChild<QCheckBox*>(QStringLiteral("chkFront"))->setChecked(true);
    window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    window->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
}

// A saved transaction of the contract, the picture-fill sample and the note;
// the print path leaves it unchanged: File > Exit would not ask to save.
TEST_P(PrintingAlone, LeavesTheSavedTransactionUnchanged) {
    const PrintAloneCase& c = GetParam();
    for (const auto& [caption, control, text] :
         {std::tuple{"Sample Contract", "txtAddress", "12 Gull Way"}, std::tuple{"Sample Picture-Fill Form", "txtProperty", "Pelican Cove"},
          std::tuple{"Sample Note", "txtNote", "Closing moves a week"}, std::tuple{"Sample FAR/BAR-5 Contract", "txtPrice", "315,000.00"}}) {
        QWidget* form = choose(QLatin1String(caption));
        ASSERT_NE(form, nullptr) << caption;
        retype(form, QLatin1String(control), QLatin1String(text));
    }
    QWidget* form = choose(QLatin1String(c.caption));
    ASSERT_NE(form, nullptr);
    save();
    ASSERT_FALSE(hub->FileChanged());
    commandwindows::setModalShower([&c](QObject* window) { c.inWindow(qobject_cast<QWidget*>(window)); });
    const auto print = [&] {
        QWidget* carrier = hub->fMainForm() ? hub->fMainForm() : main.data();
        MenuModel::of(carrier)->entry(QLatin1String(c.menuItem))->action()->trigger();
        QApplication::processEvents();
    };
    if (c.twice) {
        // The first Print gives the transaction the window's choices, which
        // it never held: a change, kept by the Save.
        print();
        EXPECT_TRUE(hub->FileChanged());
        save();
        ASSERT_FALSE(hub->FileChanged());
    }
    const QStringList before = savedRecords();
    print();
    commandwindows::setModalShower({});
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

INSTANTIATE_TEST_SUITE_P(
    PrintPaths, PrintingAlone,
    ::testing::Values(
        PrintAloneCase{"ContractPreview", "Sample Contract", "mnuFilePrint", previewAndClose, false},
        PrintAloneCase{"ContractPrintAgain", "Sample Contract", "mnuFilePrint", printFrontAndClose, true},
        PrintAloneCase{"PictureFillPdf", "Sample Picture-Fill Form", "mnuFilePrint", pdfFromPreviewAndClose, false},
        PrintAloneCase{"NotePdf", "Sample Note", "mnuFilePrint", pdfFromPreviewAndClose, false},
        PrintAloneCase{"FarBar5PrintAgain", "Sample FAR/BAR-5 Contract", "mnuFilePrint", printFarBarFrontAndClose, true}),
    [](const ::testing::TestParamInfo<PrintAloneCase>& info) { return std::string(info.param.name); });

// A saved transaction whose picture-fill form was left with its font-size
// box showing a smaller size than the form's terms print at, read again by
// File > Open. Tools > Access FAR/BAR Only Package, by its menu (it puts the
// start-up form in front), then the picture-fill sample's File > Print and
// its PDF: the print's fitting shows its own size in that box, which is the
// program's display, not an entry; printing changes nothing the user
// entered, so File > Exit asks nothing.
TEST_F(EntriesKept, ThePictureFillFormPrintedAfterThePackageSwitchLeavesTheTransactionUnchanged) {
    QWidget* form = choose(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    retype(form, QStringLiteral("txtTerms"), QStringLiteral("Seller pays the survey."));
    // A buyer's name long enough to print smaller: the form's font-size box
    // shows the size it fits at, and the file keeps the box as it stands.
    QWidget* buyer = boxOf(form, QStringLiteral("txtBuyer"));
    QApplication::setActiveWindow(form->window());
    buyer->setFocus();
    QTest::keyClicks(buyer, QStringLiteral("Alexandra Montgomery-Whitfield and Bartholomew Q"));
    QApplication::processEvents();
    save();
    // File > Open of the saved file: a fresh read, its forms loaded anew.
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_FALSE(hub->FileChanged());
    const QStringList before = savedRecords();

    MenuEntry* package = menuItem(QStringLiteral("Access FAR/BAR Only Package"));
    ASSERT_NE(package, nullptr);
    package->action()->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(hub->FileChanged());
    // The package's title keeps settings of its own: its PDFs too go beside
    // the transaction.
    PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
    form = choose(QStringLiteral("Sample Picture-Fill Form"));
    ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSamplePF"));
    test::scriptedUi().clear();
    commandwindows::setModalShower([](QObject* window) { pdfFromPreviewAndClose(qobject_cast<QWidget*>(window)); });
    menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QApplication::processEvents();
    commandwindows::setModalShower({});
    EXPECT_TRUE(boxesShown().value(0).startsWith(QLatin1String("Pdf File Created:"))) << boxesShown().join(u'\n').toStdString();
    EXPECT_FALSE(hub->FileChanged());

    // File > Exit ends the program without a question (Cancel, were one asked).
    test::scriptedUi().clear();
    test::scriptedUi().queueMsgBox(vbCancel);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    clickMenuItem(hub->fMainForm(), QStringLiteral("mnuFileExit"));
    setEndProgramHandler({});
    EXPECT_EQ(boxesShown(), QStringList());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(savedRecords(), before);
}

// The built-in addendum printed by its File > Print, the transaction saved;
// a rider then filled in on Sample Riders, saved and read again by File >
// Open. The addendum's File > Print again, Print and Escape: the rider page
// numbers the window fills in from the riders in use are no choice of the
// user's, so the saved transaction stays unchanged and the file holds what
// it held.
TEST_F(EntriesKept, TheAddendumPrintedAgainAfterARiderIsFilledInLeavesTheTransactionUnchanged) {
    offerTheAddendum();
    QWidget* addendum = choose(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    retype(addendum, QStringLiteral("txtCOMSeller2"), QStringLiteral("Sal Seaside"));
    QStringList shown;
    const auto printAndEscape = [this, &shown](bool tick) {
        commandwindows::setModalShower([&shown, tick](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            shown << widget->objectName();
            widget->show();
            QApplication::processEvents();
            if (tick) widget->findChild<QCheckBox*>(QStringLiteral("chkFarBarAddendum"))->setChecked(true);
            widget->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
            QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget, Qt::Key_Escape);
            QApplication::processEvents();
        });
        MenuModel::of(hub->pubActiveForm())->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QApplication::processEvents();
        commandwindows::setModalShower({});
    };
    printAndEscape(true);
    save();
    ASSERT_FALSE(hub->FileChanged());

    QWidget* riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
    // Saved from the addendum, the file names it as the form on screen.
    addendum = choose(QStringLiteral("Built-In User Multi-Page Addendum"));
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    save();
    test::scriptedUi().queueOpenFile({true, file, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::scriptedUi().clear();
    ASSERT_EQ(hub->OpenFile(), file);
    ASSERT_FALSE(hub->FileChanged());
    addendum = hub->pubActiveForm();
    ASSERT_TRUE(addendum && addendum->objectName() == QLatin1String("frmFarBarAddendum"));
    const QStringList before = savedRecords();
    const size_t printed = printers.output.documents.size();

    printAndEscape(false);
    EXPECT_EQ(shown, (QStringList{"frmPrintFarBarFar", "frmPrintFarBarFar"}));
    EXPECT_EQ(printers.output.documents.size(), printed + 1);
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

// The FAR/BAR-6 window's Print Preview stores nothing. Sample Riders'
// File > Print, the main contract's first page printed (which stores the
// window's choices) and saved; then "Number Lines" ticked in the Sample
// Contract's print window, which the FAR/BAR-6 window shows too (a
// setting of the user's, not of the transaction); Sample Riders' File >
// Print again, Print Preview, Escape: the preview shows the pages, and the
// saved transaction stays unchanged and saves as it was.
TEST_F(EntriesKept, TheFarBar6WindowsPrintPreviewLeavesTheSavedTransactionUnchanged) {
    QWidget* contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    retype(contract, QStringLiteral("txtBuyer"), QStringLiteral("Bea Buyer"));
    QWidget* riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
    int previewPages = 0;
    const auto filePrint = [this](const std::function<void(QWidget*)>& inWindow) {
        commandwindows::setModalShower([&inWindow](QObject* window) {
            // The window may go as it closes: the form that made it deletes it.
            const QPointer<QWidget> widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::processEvents();
            inWindow(widget);
            for (int i = 0; i < 2 && widget && widget->isVisible(); ++i) {
                QTest::keyClick(widget->focusWidget() ? widget->focusWidget() : widget.data(), Qt::Key_Escape);
                QApplication::processEvents();
            }
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        QApplication::processEvents();
        commandwindows::setModalShower({});
    };
    filePrint([](QWidget* window) {
        vbctl::setCheckValue(vbctl::findControl(window, QStringLiteral("chkFront")), 1);
        window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    save();
    ASSERT_FALSE(hub->FileChanged());
    contract = choose(QStringLiteral("Sample Contract"));
    ASSERT_TRUE(contract && contract->objectName() == QLatin1String("frmSampleContract"));
    filePrint([](QWidget* window) { window->findChild<QCheckBox*>(QStringLiteral("chkNumberLines"))->setChecked(true); });
    riders = choose(QStringLiteral("Sample Riders"));
    ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
    save();
    ASSERT_FALSE(hub->FileChanged());
    const QStringList before = savedRecords();

    filePrint([&previewPages](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))->click();
        QApplication::processEvents();
        for (PrintPreview* p : window->findChildren<PrintPreview*>())
            if (p->isVisibleTo(window) && p->document()) previewPages = p->document()->PageCount();
    });
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
    EXPECT_FALSE(hub->FileChanged());
    save();
    EXPECT_EQ(savedRecords(), before);
}

// The FAR/BAR-5 print window keeps a rider page's number the user typed:
// Sample FAR/BAR-5 Contract, File > Print, "12" typed for Rider Page 2,
// Close; at the next opening the box shows it, whether the window numbers
// the pages in use (the condominium rider filled in on Sample Riders) or
// not; emptied, the page has the window's own number again.
TEST_F(EntriesKept, TheFarBar5WindowKeepsAPageNumberTheUserTyped) {
    struct Round {
        const char* what;
        bool condoInUse;
        const char* typed;   // nullptr: nothing typed this time
        const char* page1;
        const char* page2;
    };
    const Round rounds[] = {
        {"nothing in use, typed", false, "12", "", "12"},
        {"nothing in use, opened again", false, nullptr, "", "12"},
        {"condominium pages in use", true, nullptr, "1", "12"},
        {"emptied", true, "", "1", "2"},
        {"emptied, opened again", true, nullptr, "1", "2"},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.what);
        if (r.condoInUse && !hub->FormInDataCol(QStringLiteral("frmGroupC"))) {
            QWidget* riders = choose(QStringLiteral("Sample Riders"));
            ASSERT_TRUE(riders && riders->objectName() == QLatin1String("frmGroupC"));
            retype(riders, QStringLiteral("txtCondoApproveDays"), QStringLiteral("10"));
        }
        QWidget* form = choose(QStringLiteral("Sample FAR/BAR-5 Contract"));
        ASSERT_TRUE(form && form->objectName() == QLatin1String("frmSampleFarBar5"));
        QString page1, page2;
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            widget->show();
            QApplication::setActiveWindow(widget);
            auto* box = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider2"));
            if (r.typed) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, QLatin1String(r.typed));
                QTest::keyClick(box, Qt::Key_Tab);
            }
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower([&](QObject* window) {
            auto* widget = qobject_cast<QWidget*>(window);
            page1 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider1"))->text();
            page2 = widget->findChild<QLineEdit*>(QStringLiteral("txtPnRider2"))->text();
            widget->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(page1, QLatin1String(r.page1));
        EXPECT_EQ(page2, QLatin1String(r.page2));
        EXPECT_EQ(boxesShown(), QStringList());
    }
}

// The underlines of a page picture of the program folder, in twips.
QList<QLineF> pictureUnderlines(const QString& svg) {
    const QString text = QString::fromUtf8(test::readBytes(svg));
    static const QRegularExpression viewBox(QStringLiteral("viewBox=\"0 0 ([\\d.]+) [\\d.]+\""));
    static const QRegularExpression line(
        QStringLiteral("<line x1=\"([\\d.]+)\" y1=\"([\\d.]+)\" x2=\"([\\d.]+)\" y2=\"([\\d.]+)\""));
    const double scale = 12240.0 / viewBox.match(text).captured(1).toDouble();
    QList<QLineF> out;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << QLineF(m.captured(1).toDouble() * scale, m.captured(2).toDouble() * scale,
                      m.captured(3).toDouble() * scale, m.captured(4).toDouble() * scale);
    }
    return out;
}

// The Sample Note's and the Sample Seller's Disclosure's boxes of their
// numbered party and property lines stand in one column, each on the
// underline its page picture draws beneath it: on screen every box starts
// where the first does and where its underline starts. The disclosure
// prints over its picture: on paper every value starts at one left edge, on
// its underline (the PDF's words; its picture is left in test-output/ to
// look at). The note prints a page text of its own, which places nothing
// by the boxes.
TEST_F(EntriesKept, TheNotesAndDisclosuresBoxesStandInOneColumnOnTheirUnderlines) {
    struct Box {
        const char* control;
        const char* value;   // one word, to find on paper
    };
    struct Sample {
        const char* caption;
        const char* form;
        bool printsOverItsPicture;
        std::vector<Box> boxes;
    } samples[] = {
        {"Sample Note", "frmSampleNotePF", false,
         {{"txtCOMBuyer", "Notebuyer"}, {"txtCOMSeller", "Noteseller"}, {"txtCOMProperty", "Heronhouse"}}},
        {"Sample Seller's Disclosure", "frmSampleDisclosurePF", true,
         {{"txtCOMBuyer", "Discloser"}, {"txtCOMProperty", "Ibishouse"}}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.form);
        QWidget* form = choose(QLatin1String(s.caption));
        ASSERT_TRUE(form && form->objectName() == QLatin1String(s.form));
        const QList<QLineF> underlines = pictureUnderlines(hub->ProgDir() + u'/' + QLatin1String(s.form) + QStringLiteral("0.svg"));
        ASSERT_FALSE(underlines.isEmpty());
        std::vector<QLineF> under;
        for (const Box& b : s.boxes) {
            SCOPED_TRACE(b.control);
            retype(form, QLatin1String(b.control), QLatin1String(b.value));
            QWidget* box = vbctl::findControl(form, QLatin1String(b.control));
            ASSERT_NE(box, nullptr);
            const QRectF r(tabgeo::left(box), tabgeo::top(box), tabgeo::width(box), tabgeo::height(box));
            EXPECT_DOUBLE_EQ(r.left(), tabgeo::left(vbctl::findControl(form, QLatin1String(s.boxes.front().control))));
            // Its underline: the picture's line at the box's foot.
            const auto line = std::find_if(underlines.begin(), underlines.end(), [&r](const QLineF& l) {
                return std::abs(l.y1() - r.bottom()) < 150 && l.x1() < r.right() && l.x2() > r.left();
            });
            ASSERT_NE(line, underlines.end());
            EXPECT_NEAR(line->x1(), r.left(), 45);
            EXPECT_NEAR(line->x2(), r.right(), 45);
            under.push_back(*line);
        }
        if (!s.printsOverItsPicture) continue;
        QFile::remove(deals.filePath(QStringLiteral("Harbor.pdf")));
        printToPdf(form);
        const QString pdf = deals.filePath(QStringLiteral("Harbor.pdf"));
        const std::vector<test::PdfWord> words = test::pdfWords(pdf, 1);
        EXPECT_TRUE(QFile::exists(pictureOfPage(pdf, 1, QLatin1String(s.form) + QStringLiteral("_columns"), 100)));
        const test::PdfWord* first = test::findWord(words, QLatin1String(s.boxes.front().value));
        ASSERT_NE(first, nullptr);
        for (std::size_t i = 0; i < s.boxes.size(); ++i) {
            SCOPED_TRACE(s.boxes[i].control);
            const test::PdfWord* word = test::findWord(words, QLatin1String(s.boxes[i].value));
            ASSERT_NE(word, nullptr);
            EXPECT_NEAR(word->xMin, first->xMin, 0.5);
            // On its underline: from its start, standing on it (points).
            EXPECT_GE(word->xMin * 20, under[i].x1() - 20);
            EXPECT_LE(word->xMin * 20, under[i].x1() + 120);
            EXPECT_NEAR(word->yMax * 20, under[i].y1(), 120);
        }
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}


// The amount boxes of the contract and the picture-fill sample's price
// (after "$" on its page), used by keys: a letter or a slash is refused as
// it is typed, with a beep, as the picture-fill deposit box refuses it;
// figures left by Tab show as money, the file keeps them so, File > Open
// shows them so, and they print so. A price an older file kept as typed
// ("350000") shows and prints as money too, and opening it changes nothing.
TEST_F(EntriesKept, AmountBoxesTakeFiguresAndShowSaveAndPrintMoneyAsMoney) {
    struct Amount {
        const char* caption;
        const char* control;
        int index;
        const char* others;   // typed by keys first: letters and figures
        const char* took;     // the figures and sign of them the box took
        int beeps;
        const char* figures;  // typed next, then Tab
        const char* money;
    };
    const Amount amounts[] = {
        {"Sample Contract", "txtPrice", -1, "VSC-05", "-05", 3, "350000", "350,000.00"},
        {"Sample Contract", "txtVarious", 1, "02/20/2027", "02202027", 2, "10000", "10,000.00"},
        {"Sample Picture-Fill Form", "txtPrice", -1, "VSC-05", "-05", 3, "350000", "350,000.00"},
    };
    const auto control = [](QWidget* form, const Amount& a) {
        return a.index < 0 ? vbctl::findControl(form, QLatin1String(a.control))
                           : vbctl::findControl(form, QLatin1String(a.control), QString::number(a.index));
    };
    const auto shownOn = [&](const char* caption, const Amount& a) {
        QWidget* form = choose(QLatin1String(caption));
        return form ? vbctl::valueText(control(form, a)) : QStringLiteral("(no form)");
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(std::string(a.caption) + " " + a.control);
        QWidget* form = choose(QLatin1String(a.caption));
        ASSERT_NE(form, nullptr);
        QWidget* c = control(form, a);
        QWidget* box = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = c;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        test::scriptedUi().clear();
        QTest::keyClicks(box, QLatin1String(a.others));
        EXPECT_EQ(vbctl::valueText(c), QLatin1String(a.took));
        int beeps = 0;
        for (const UiCall& call : test::scriptedUi().calls()) beeps += call.kind == QLatin1String("beep");
        EXPECT_EQ(beeps, a.beeps);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QLatin1String(a.figures));
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(vbctl::valueText(c), QLatin1String(a.money));
    }
    EXPECT_EQ(boxesShown(), QStringList());
    save();
    const QStringList saved = savedRecords();
    for (const char* record : {"frmSampleContract\u00a4txtPrice\u00a4\u00a4350,000.00\u00a4",
                               "frmSampleContract\u00a4txtVarious\u00a41\u00a410,000.00\u00a4",
                               "frmSamplePF\u00a4txtPrice\u00a4\u00a4350,000.00\u00a4"})
        EXPECT_TRUE(saved.contains(QString::fromUtf8(record))) << record;

    // What prints of the contract's front page and of the picture-fill
    // sample's first page.
    const auto printed = [&] {
        QStringList out;
        QWidget* contract = choose(QStringLiteral("Sample Contract"));
        if (!contract) return out;
        printers.output.documents.clear();
        commandwindows::setModalShower([](QObject* window) { printFrontAndClose(qobject_cast<QWidget*>(window)); });
        menus()->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
        commandwindows::setModalShower({});
        if (printers.output.documents.empty()) return out;
        const QString pdf = test::testOutputDir() + QStringLiteral("/contract-amounts.pdf");
        test::writeBytes(pdf, printdoc::renderPdf(printers.output.documents.back()));
        out << test::pdfPageText(pdf, 1).simplified();
        QWidget* pictureFill = choose(QStringLiteral("Sample Picture-Fill Form"));
        if (!pictureFill) return out;
        // Beside the transaction, named after it.
        const QString pdf2 = QFileInfo(hub->OpenFile()).path() + u'/' + QFileInfo(hub->OpenFile()).completeBaseName() +
                             QStringLiteral(".pdf");
        QFile::remove(pdf2);
        printToPdf(pictureFill);
        out << test::pdfPageText(pdf2, 1).simplified();
        return out;
    };
    const auto opened = [&](const QString& path) {
        test::scriptedUi().queueOpenFile({true, path, 1});
        menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
        QApplication::processEvents();
    };
    // A fresh read of the file, then one kept by an older version, which
    // stored the prices as they were typed.
    QByteArray older = files::readAll(file);
    older.replace("\xa4txtPrice\xa4\xa4" "350,000.00\xa4", "\xa4txtPrice\xa4\xa4" "350000\xa4");
    ASSERT_EQ(older.count("350000\xa4"), 2);
    const QString olderFile = deals.filePath(QStringLiteral("Older.") + TransactionExtensionUC);
    test::writeBytes(olderFile, older);
    for (const QString& path : {file, olderFile}) {
        SCOPED_TRACE(path.toStdString());
        opened(path);
        for (const Amount& a : amounts) EXPECT_EQ(shownOn(a.caption, a), QLatin1String(a.money)) << a.caption;
        EXPECT_FALSE(hub->FileChanged());
        const QStringList pages = printed();
        ASSERT_EQ(pages.size(), 2);
        for (const QString& page : pages) {
            EXPECT_TRUE(page.contains(QLatin1String("350,000.00"))) << page.left(600).toStdString();
            EXPECT_FALSE(page.contains(QLatin1String("350000"))) << page.left(600).toStdString();
        }
        // The first Print stored the print window's choices.
        save();
    }
    EXPECT_EQ(boxesBesidesThePdfMade(), QStringList());
}

// A date, days or rate an older file kept that its box would now refuse
// ("zz" as the closing date, "ab99" as the riders' days, "1000pct" as a
// rate) is shown as the file holds it. Entered and left as it stands, the
// box asks nothing; edited, it takes only what it takes, and a refusal
// puts back the stored text; a Save keeps it as it was.
TEST_F(EntriesKept, AnOlderFilesDatesDaysAndRatesShowAsStoredAndAreNotRewritten) {
    struct Stored {
        const char* caption;
        const char* form;
        const char* control;
        const char* typed;   // taken, then replaced in the file by `older`
        const char* older;
    };
    const Stored stored[] = {
        {"Sample Contract", "frmSampleContract", "txtCloseDate", "03/15/2027", "zz"},
        {"Sample Riders", "frmGroupC", "txtAsIsDays", "15", "ab99"},
        {"Sample Riders", "frmGroupC", "txtPmmRate", "6.5", "1000pct"},
    };
    for (const Stored& st : stored) {
        QWidget* form = choose(QLatin1String(st.caption));
        ASSERT_NE(form, nullptr) << st.caption;
        retype(form, QLatin1String(st.control), QLatin1String(st.typed));
    }
    save();
    QByteArray older = files::readAll(file);
    for (const Stored& st : stored) {
        const QByteArray record = QByteArray(st.form) + "\xa4" + st.control + "\xa4\xa4";
        ASSERT_TRUE(older.contains(record + st.typed + "\xa4")) << st.control;
        older.replace(record + st.typed + "\xa4", record + st.older + "\xa4");
    }
    const QString olderFile = deals.filePath(QStringLiteral("Older.") + TransactionExtensionUC);
    test::writeBytes(olderFile, older);
    test::scriptedUi().queueOpenFile({true, olderFile, 1});
    menus()->entry(QStringLiteral("mnuFileOpen"))->action()->trigger();
    QApplication::processEvents();
    test::scriptedUi().clear();
    for (const Stored& st : stored) {
        SCOPED_TRACE(st.control);
        QWidget* form = choose(QLatin1String(st.caption));
        ASSERT_NE(form, nullptr);
        QWidget* box = boxOf(form, QLatin1String(st.control));
        EXPECT_EQ(vbctl::text(box), QLatin1String(st.older));
        QApplication::setActiveWindow(form->window());
        test::clickIntoUnlessFocused(box);
        typeKey(Qt::Key_Tab);
        EXPECT_TRUE(boxesShown().isEmpty()) << boxesShown().join('\n').toStdString();
        // Edited: a figure at the end leaves no date, days or rate; refused
        // once, the stored text back.
        test::clickIntoUnlessFocused(box);
        typeKey(Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("7"));
        typeKey(Qt::Key_Tab);
        EXPECT_EQ(boxesShown().size(), 1) << boxesShown().join('\n').toStdString();
        EXPECT_EQ(vbctl::text(box), QLatin1String(st.older));
        test::scriptedUi().clear();
        typeKey(Qt::Key_Tab);
    }
    save();
    const QByteArray saved = files::readAll(olderFile);
    for (const Stored& st : stored)
        EXPECT_TRUE(saved.contains(QByteArray(st.form) + "\xa4" + st.control + "\xa4\xa4" + st.older + "\xa4"))
            << st.control;
}

// Tools > Clause Library from the additional-terms box of each sample form,
// the caret placed there by keys: Insert is on, and Insert puts the clause
// at the caret; the form is changed, and Save keeps the terms with it.
TEST_F(EntriesKept, TheClauseLibraryInsertsAtTheCaretOfEachSampleFormsTermsBox) {
    struct Terms {
        const char* caption;
        const char* control;
    };
    for (const Terms& t : {Terms{"Sample Contract", "txtAddlTerms"}, Terms{"Sample Picture-Fill Form", "txtTerms"}}) {
        SCOPED_TRACE(t.caption);
        QWidget* form = choose(QLatin1String(t.caption));
        ASSERT_NE(form, nullptr);
        QWidget* c = vbctl::findControl(form, QLatin1String(t.control));
        QWidget* box = c->findChild<QWidget*>(QStringLiteral("txtTextBox"));
        if (!box) box = c;
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, QStringLiteral("Keep these terms."));
        // The caret after "Keep ".
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < 5; ++i) QTest::keyClick(box, Qt::Key_Right);
        save();
        ASSERT_FALSE(hub->FileChanged());
        bool insertOn = false;
        int shown = 0;
        commandwindows::setModalShower([&](QObject* window) {
            auto* library = qobject_cast<frmClauseLib*>(window);
            ASSERT_NE(library, nullptr) << window->objectName().toStdString();
            ++shown;
            insertOn = library->insertButton()->isEnabled();
            library->selectedClausesBox()->setPlainText(QStringLiteral("Seller leaves the shed."));
            library->insertButton()->click();
        });
        emit menus()->entry(QStringLiteral("mnuTools"))->menu()->aboutToShow();
        MenuEntry* item = menuItem(QStringLiteral("Clause Library"));
        ASSERT_NE(item, nullptr);
        item->action()->trigger();
        commandwindows::setModalShower({});
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(insertOn);
        const QString terms = QStringLiteral("Keep Seller leaves the shed.these terms.");
        EXPECT_EQ(vbctl::valueText(c), terms);
        EXPECT_TRUE(hub->FileChanged());
        save();
        EXPECT_TRUE(savedRecords().join(u'|').contains(terms));
    }
    EXPECT_EQ(boxesShown(), QStringList());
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


// Transaction History standing on a print window's own menu bar, chosen by
// its Alt key (the key goes to the window, and the bar answers it) or by a
// click on it: Go To Print Screen of another form closes the window whose
// bar it is while its command still runs. The print screen opened is left
// by Escape, as the user leaves it, and the program goes on: the File menu
// opens by Alt+F, the contract takes typing, and the transaction saves with
// everything typed.
struct BarCommandCase {
    const char* how;
    const char* form;       // Select Form > Far/Bar Sample Forms > form
    bool byKey;
};

class PrintWindowBarCommand : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<BarCommandCase> {};

TEST_P(PrintWindowBarCommand, TransactionHistoryToAnotherPrintScreenLeavesTheProgramRunning) {
    const BarCommandCase& c = GetParam();
    offerFarBarWindows();
    offerTheAddendum();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);

    // "Sam" in the addendum's seller box: the history lists the addendum.
    QPointer<QWidget> addendum = chooseTheAddendum();
    ASSERT_NE(addendum, nullptr);
    typeKeys(addendum, QStringLiteral("Sam"));
    ASSERT_EQ(vbctl::valueText(vbctl::findControl(addendum, QStringLiteral("txtCOMSellerName"))), "Sam");
    // Select Form on the addendum's own menus.
    MenuEntry* select = itemOf(addendum, QLatin1String(c.form));
    ASSERT_NE(select, nullptr);
    select->action()->trigger();
    ASSERT_NE(hub->pubActiveForm(), addendum.data());

    QStringList shown;
    QPointer<QWidget> printWindow;
    bool chosen = false;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* widget = qobject_cast<QWidget*>(window);
        if (window->objectName() == QLatin1String("dlgHistory")) {
            EXPECT_EQ(goToPrintScreenOf(widget, QStringLiteral("Addendum to Contract [Built-In Multi-Page]")),
                      QStringList());
            return;
        }
        widget->show();
        QApplication::setActiveWindow(widget);
        QApplication::processEvents();
        if (shown.size() == 1) {
            // The form's print window: its own Transaction History.
            printWindow = widget;
            MenuEntry* history = MenuModel::of(widget)->entry(QStringLiteral("mnuHistory"));
            chosen = c.byKey ? test::chooseByKeys(history) : test::chooseByMouse(history);
            return;
        }
        // The addendum's print screen, left by Escape.
        test::keyAtFront(Qt::Key_Escape);
        EXPECT_TRUE(widget->isHidden());
    });
    MenuModel::of(main)->entry(QStringLiteral("mnuFilePrint"))->action()->trigger();
    QApplication::processEvents();
    commandwindows::setModalShower({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown, (QStringList{"frmSamplePrint", "dlgHistory", "frmPrintFarBarFar"}));
    EXPECT_TRUE(printWindow.isNull()) << "the print window the history left stays";
    EXPECT_EQ(boxesShown(), QStringList());

    // The program goes on.
    QWidget* contract = selectTheSampleContract();
    ASSERT_NE(contract, nullptr);
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
    EXPECT_TRUE(altFOpensFile());
    ASSERT_NE(typeIntoContractBox(contract, "txtBuyer", -1, "Joe Byers"), nullptr);
    EXPECT_EQ(vbctl::valueText(vbctl::findControl(contract, QStringLiteral("txtBuyer"))), "Joe Byers");
    MenuModel::of(main)->entry(QStringLiteral("mnuFileSave"))->action()->trigger();
    EXPECT_EQ(boxesShown(), QStringList());
    const QByteArray saved = test::readBytes(file);
    EXPECT_TRUE(saved.contains("Joe Byers"));
    EXPECT_TRUE(saved.contains("Sam"));
    EXPECT_FALSE(hub->FileChanged());
}

INSTANTIATE_TEST_SUITE_P(
    SampleForms, PrintWindowBarCommand,
    ::testing::Values(BarCommandCase{"SampleContractByKey", "Sample Contract", true},
                      BarCommandCase{"SampleContractByMouse", "Sample Contract", false},
                      BarCommandCase{"SampleGroupAByKey", "Sample Group A", true},
                      BarCommandCase{"SampleGroupAByMouse", "Sample Group A", false}),
    [](const ::testing::TestParamInfo<BarCommandCase>& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace brindle

#include "sample_print_test.moc"

namespace brindle {
namespace {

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
