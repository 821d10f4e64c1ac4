#pragma once
// The contracts edition started on a temporary installation with the sample
// forms, for the tests that print and fill them through the program's menus;
// and the forms of the edition with what a user types into each.
#include "ContractsEditionTest.h"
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

inline const QString kSampleLine = QStringLiteral(
    "SAMPLE PAGE: written for Corvane Brindle as an example of a page text. It is not a licensed contract form and "
    "must not be used as one.");

class SamplePrintFromTheMenus : public test::ContractsEditionTest {
protected:
    void SetUp() override {
        ContractsEditionTest::SetUp();
        const QString system = systemDir();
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
        startProgram();
    }
    // The program as the start routine leaves it, on the installation.
    void devPrintTheSample(const QString& pageText, const std::function<void(QWidget&)>& inside);
    void startProgram() {
        startHub([](FormSubs& started) {
            // As the start routine sets them by default.
            started.setFarBarFar(true);
            started.setShowFar(true);
            started.setBoldIt(true);
            started.setReverseTitle(true);
        });
    }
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

    test::FakePrinters printers;
};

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
inline void PrintTo(const EnteredForm& f, std::ostream* os) { *os << f.form; }

// In the transaction history: the row, then Go To Print Screen. The rows
// listed when there is no such row.
inline QStringList goToPrintScreenOf(QWidget* history, const QString& row) {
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

inline const std::vector<EnteredForm>& contractsForms() {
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

}  // namespace brindle
