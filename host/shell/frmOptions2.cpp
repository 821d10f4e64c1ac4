/*
 * Runs the dialog where the user sets preferences: the files folder, the "Untitled" file, the
 * start-up form, and display and spelling options. Options are stored as they are clicked, while
 * the folder and the start-up form wait for their own Apply buttons. buildControls has to finish
 * before Form_Load, which fills the controls from the settings and the hub. Meanwhile signal
 * blockers or m_formActivated, which showEvent turns on, keep the handlers from taking the loaded
 * values for the user's choices. One event filter watches the keys and the focus of the controls
 * for tab switching, choosing rows with Enter and checking the pen width.
 */
#include "host/shell/frmOptions2.h"
#include "platform/controls/BoxKind.h"

#include "host/background/frmBackgroundForm.h"
#include "host/commands/CommandWindows.h"
#include "host/hub/Edition.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/hub/ProgramWindows.h"
#include "host/data/Records.h"
#include "host/windows/frmBackColor.h"
#include "host/shell/FirmDetailsPage.h"
#include "host/shell/RegistrySettings.h"
#include "host/shell/frmAbout.h"
#include "platform/controls/BoxKind.h"
#include "platform/core/FileUtil.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/controls/VbKeys.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/dispatch/CallByName.h"
#include "platform/spell/VSSpell.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

namespace brindle {

namespace {

constexpr int kPanelLeftTwips = 260;
const QString kNewUserDir = QStringLiteral("New default user directory will be: ");

// A new settings object is made for each read or write, so the dialog keeps no copy of the stored
// values that could go stale.
settings::RegistrySettings store() { return settings::RegistrySettings(MyFormSubs().MyAppTitle(), SettlementEdition); }

// The common failure text: the handler's sentence, two line breaks, the
// description and the step.
void failBox(const QString& sentence, const QString& description, int step) {
    // The number after "Line:" is the step counter of the calling method, not a source line. A
    // method that moves its steps changes what this number tells.
    ui().msgBox(sentence + QStringLiteral("\r\n\r\n") + description + QStringLiteral(" Line: ") + QString::number(step),
                vbExclamation, QStringLiteral("Error"));
}

void notAvailableBox() {
    ui().msgBox(QStringLiteral("The drive or path that you chose is not available"), vbExclamation,
                QStringLiteral("Device not available"));
}

// A folder the list can stand on: it exists and can be listed and entered.
bool folderUsable(const QString& path) {
    const QFileInfo fi(path);
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}

// Looks for the words anywhere in the text and without regard to case, so "condo rider" matches
// "Rider". One hit is enough.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive)) return true;
    return false;
}

// The program shows the dialog through the hub's opener.
const bool g_openerInstalled = (programwindows::setUserPreferencesOpener([](QWidget* parent) {
                                    // The opener is registered while the program's static data is
                                    // set up; the bool exists only to carry that call. The dialog
                                    // is a local object, so it is built afresh from the settings
                                    // at each opening and destroyed when showModal returns.
                                    frmOptions2 dialog(parent);
                                    commandwindows::showModal(&dialog);
                                }),
                                true);

}  // namespace

frmOptions2::frmOptions2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions2"));
    setWindowTitle(QStringLiteral("Set User Preferences"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The order matters: Form_Load writes into the controls that buildControls creates. It also
    // centres the window, which needs the final size that addPage may have enlarged.
    buildControls();
    Form_Load();
}

void frmOptions2::buildControls() {
    setFixedSize(600, 420);
    tbsOptions = new QTabBar(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions->setGeometry(10, 8, 580, 28);
    const char* captions[] = {"Default Files Directory", "Modify/Restore Untitled File", "Start-Up Form",
                              "Other Options"};
    for (const char* c : captions) tbsOptions->addTab(QString::fromLatin1(c));
    tbsOptions->setTabToolTip(0, QStringLiteral("Set User Default Files Directory"));
    tbsOptions->setTabToolTip(1, QStringLiteral("Save Changes to Untitled/Resore Factory Default"));

    // Panel i belongs to tab i, and tbsOptions_Click relies on that match. The four panels lie on
    // the same spot, so just one may be visible at a time. The frames count from one: panel 0
    // holds "fraSample1".
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("picOptions"));
        panel->setProperty("Index", i);
        panel->setGeometry(kPanelLeftTwips / screen::DesignTwipsPerPixel, 40, 570, 330);
        picOptions << panel;
        auto* frame = new QGroupBox(panel);
        frame->setObjectName(QStringLiteral("fraSample%1").arg(i + 1));
        frame->setGeometry(0, 0, 570, 330);
        fraSamples << frame;
    }

    auto label = [](const QString& name, const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };
    auto button = [](const QString& name, const QString& text, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        // A QDialog button is otherwise auto-default and takes over Enter while it has the focus.
        // Switched off here, it leaves Enter to the Close button, the dialog's only default.
        b->setAutoDefault(false);
        return b;
    };

    // Default files directory.
    {
        auto* v = new QVBoxLayout(fraSamples[0]);
        lblIntro = label(QStringLiteral("lblIntro"), {}, fraSamples[0]);
        Dir1 = new QListWidget(fraSamples[0]);
        Dir1->setObjectName(QStringLiteral("Dir1"));
        Label1 = label(QStringLiteral("Label1"), QStringLiteral("Double-click to choose a directory."), fraSamples[0]);
        lblNewUserDir = label(QStringLiteral("lblNewUserDir"), {}, fraSamples[0]);
        cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("Apply New User Directory"), fraSamples[0]);
        for (QWidget* w : {static_cast<QWidget*>(lblIntro), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(lblNewUserDir), static_cast<QWidget*>(cmdOK)})
            v->addWidget(w);
        // The row's path is taken out as a string before the call, because showFolder clears the
        // list and with it deletes the item that was double-clicked.
        connect(Dir1, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { Dir1_Change(item->data(Qt::UserRole).toString()); });
        connect(cmdOK, &QPushButton::clicked, this, &frmOptions2::cmdOK_Click);
        // The loop at the end of this method installs the same filter on Dir1 again. Qt does not
        // run a filter twice for that; it only moves it to the front.
        Dir1->installEventFilter(this);
    }
    // Untitled file.
    {
        auto* v = new QVBoxLayout(fraSamples[1]);
        cmdSaveUntitled = button(QStringLiteral("cmdSaveUntitled"),
                                 QStringLiteral("Save current changes to the \"Untitled\" file."), fraSamples[1]);
        Label2 = label(QStringLiteral("Label2"),
                       QStringLiteral("Any editing done while the Untitled file is open (such as adding your typical "
                                      "personal property list) can be saved. All future new files you create will "
                                      "have the changes you made."),
                       fraSamples[1]);
        cmdRestoreFactory = button(QStringLiteral("cmdRestoreFactory"),
                                   QStringLiteral("Restore Factory Default \"Untitled\" file"), fraSamples[1]);
        Label3 = label(QStringLiteral("Label3"),
                       QStringLiteral("Click here to restore the original factory default untitled file for future "
                                      "new files."),
                       fraSamples[1]);
        for (QWidget* w : {static_cast<QWidget*>(cmdSaveUntitled), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(cmdRestoreFactory), static_cast<QWidget*>(Label3)})
            v->addWidget(w);
        v->addStretch();
        connect(cmdSaveUntitled, &QPushButton::clicked, this, &frmOptions2::cmdSaveUntitled_Click);
        connect(cmdRestoreFactory, &QPushButton::clicked, this, &frmOptions2::cmdRestoreFactory_Click);
    }
    // Start-up form.
    {
        auto* v = new QVBoxLayout(fraSamples[2]);
        lstStartUpChoices = new QListWidget(fraSamples[2]);
        lstStartUpChoices->setObjectName(QStringLiteral("lstStartUpChoices"));
        cmdApplyStartup = button(QStringLiteral("cmdApplyStartup"), QStringLiteral("Apply Startup Form"), fraSamples[2]);
        v->addWidget(lstStartUpChoices);
        v->addWidget(cmdApplyStartup);
        // A double-click on a row does the same as selecting it and pressing the Apply button.
        connect(lstStartUpChoices, &QListWidget::itemDoubleClicked, this, [this]() { cmdApplyStartup_Click(); });
        connect(cmdApplyStartup, &QPushButton::clicked, this, &frmOptions2::cmdApplyStartup_Click);
    }
    // Other options.
    {
        auto* v = new QVBoxLayout(fraSamples[3]);
        cmdChooseColor = button(QStringLiteral("cmdChooseColor"), QStringLiteral("Choose background color for text fields"),
                                fraSamples[3]);
        chkTrimwell = new QCheckBox(QStringLiteral("Allow Auto Font Reduction (Trimwell tm)"), fraSamples[3]);
        chkTrimwell->setObjectName(QStringLiteral("chkTrimwell"));
        Frame1 = new QGroupBox(QStringLiteral("As-You-Type Spell Check Settings"), fraSamples[3]);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        auto* f1 = new QVBoxLayout(Frame1);
        const char* tayg[] = {"No Type-As-You-Go Spell Check", "Beep and Underline on Error", "Underline Only"};
        for (int i = 0; i < 3; ++i) {
            auto* o = new QRadioButton(QString::fromLatin1(tayg[i]), Frame1);
            o->setObjectName(QStringLiteral("optTypeAsYouGo"));
            o->setProperty("Index", i);
            f1->addWidget(o);
            optTypeAsYouGo << o;
            // One click on a radio button sends two toggled signals, one from the button going off
            // and one from the button going on. Testing `on` makes the choice count once, with the
            // index of the new button.
            connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) optTypeAsYouGo_Click(i);
            });
        }
        // This already sends toggled and reaches optTypeAsYouGo_Click(2), which stores nothing
        // while m_formActivated is false. "Underline Only" is thereby the choice that stands when
        // Form_Load finds a stored code it does not know.
        optTypeAsYouGo[2]->setChecked(true);
        fraXO = new QGroupBox(QStringLiteral("Strikeout Options for Version 4"), fraSamples[3]);
        fraXO->setObjectName(QStringLiteral("fraXO"));
        auto* fx = new QHBoxLayout(fraXO);
        const char* xo[] = {"______", "XXXX"};
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(QString::fromLatin1(xo[i]), fraXO);
            o->setObjectName(QStringLiteral("optXOStyle"));
            o->setProperty("Index", i);
            fx->addWidget(o);
            optXOStyle << o;
            // As with the spelling buttons, only the button being switched on acts, so a change of
            // style is stored once.
            connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) optXOStyle_Click(i);
            });
        }
        auto* label6 = label(QStringLiteral("Label6"), QStringLiteral("Line Width:"), fraXO);
        label6->setProperty("Index", 0);
        fx->addWidget(label6);
        txtXOPenWidth = new QLineEdit(fraXO);
        txtXOPenWidth->setObjectName(QStringLiteral("txtXOPenWidth"));
        vbctl::declareCount(txtXOPenWidth, 20, 80);
        txtXOPenWidth->setMaximumWidth(50);
        fx->addWidget(txtXOPenWidth);
        fx->addWidget(label(QStringLiteral("Label7"), QStringLiteral("(Range: 20-80)"), fraXO));
        cmbEnlargeLogo = new QComboBox(fraSamples[3]);
        cmbEnlargeLogo->setObjectName(QStringLiteral("cmbEnlargeLogo"));
        // The text of the row is stored, not its position, so both rows reading "0" store the same
        // value. Rows may be moved without changing what a stored setting means.
        for (const char* e : {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "0", "-10", "-20", "-30", "-40",
                              "-50", "-60", "-70", "-80", "-90"})
            cmbEnlargeLogo->addItem(QString::fromLatin1(e));
        lblEnlargeLogo = label(QStringLiteral("lblEnlargeLogo"),
                               QStringLiteral("Use this option to increase the size of a graphic logo, if optional logo "
                                              "has been installed."),
                               fraSamples[3]);
        for (QWidget* w : {static_cast<QWidget*>(cmdChooseColor), static_cast<QWidget*>(chkTrimwell),
                           static_cast<QWidget*>(Frame1), static_cast<QWidget*>(fraXO),
                           static_cast<QWidget*>(cmbEnlargeLogo), static_cast<QWidget*>(lblEnlargeLogo)})
            v->addWidget(w);
        connect(cmdChooseColor, &QPushButton::clicked, this, &frmOptions2::cmdChooseColor_Click);
        // This handler does not look at m_formActivated, so Form_Load has to block the check box's
        // signals while it sets the stored value.
        connect(chkTrimwell, &QCheckBox::toggled, this, [this]() { chkTrimwell_Click(); });
        // Connected after the rows are in: the first addItem moves the current index from -1 to 0,
        // which would otherwise write "0" over the user's stored percentage before Form_Load had
        // read it.
        connect(cmbEnlargeLogo, &QComboBox::currentIndexChanged, this, [this]() { cmbEnlargeLogo_Click(); });
    }

    // Contract pages print the firm's details; the statement prints none.
    if (!SettlementEdition) addPage(FirmDetailsPage::caption(), new FirmDetailsPage(MyFormSubs().MyAppTitle(), this));
    // QuickBooks postings are the statement's: its edition alone has the page.
    if (SettlementEdition && (picQuickBooks = programwindows::makeQuickBooksPage(MyFormSubs().MyAppTitle(), this))) {
        // Reached only when the maker returned a page; on nullptr the strip simply gets no further
        // tab.
        addPage(QStringLiteral("QuickBooks"), picQuickBooks);
        // The index is read back from the strip. With the four fixed tabs at 0 to 3 and no firm
        // details page in this edition, it comes to 4.
        quickBooksTab = tbsOptions->count() - 1;
        tbsOptions->setTabToolTip(quickBooksTab, QStringLiteral("Where checks and deposits are posted"));
    }

    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Placed from the window's size, so this must follow the addPage calls, which may have made
    // the window larger. At the plain 600 by 420 the button stands at x 490, y 380, just below the
    // panels, which end at 370.
    cmdCancel->setGeometry(width() - 110, height() - 40, 100, 30);
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Connected last, because adding the first tab already changes the current index, and
    // tbsOptions_Click needs m_lastPanel, which Form_Load sets.
    connect(tbsOptions, &QTabBar::currentChanged, this, [this]() { tbsOptions_Click(); });

    // The window sees the keys before its controls (Ctrl+Tab, the pen width).
    installEventFilter(this);
    // findChildren goes down through all levels, so the controls inside the extra pages are
    // watched too. A control created after this loop would not be.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Adds a tab and its page together. The page's place in extraPages plus the number of fixed panels
// gives its tab index, so neither may be added without the other. The page takes the rectangle of
// panel 0, which must already exist, and stays hidden until its tab is chosen.
void frmOptions2::addPage(const QString& caption, QWidget* page) {
    page->setParent(this);
    page->setGeometry(picOptions[0]->geometry());
    page->hide();
    tbsOptions->addTab(caption);
    extraPages << page;
    // Every caption stays whole: the window grows by what the strip lacks.
    const int lacking = tbsOptions->sizeHint().width() - tbsOptions->width();
    if (lacking > 0) {
        // For example, a strip of 580 pixels whose captions need 640 lacks 60: the window goes
        // from 600 to 660 and the strip to 640. The size is fixed, so it has to be set again
        // rather than resized.
        setFixedWidth(width() + lacking);
        tbsOptions->resize(tbsOptions->width() + lacking, tbsOptions->height());
    }
    // And every page shows whole: it grows, with the window, by the height
    // its layout lacks at the page's width.
    if (const QLayout* layout = page->layout()) {
        // Text that wraps needs more height the narrower it is, so such a layout is asked for its
        // height at the page's real width. Other layouts have one minimum height.
        const int needs = layout->hasHeightForWidth() ? layout->totalHeightForWidth(page->width())
                                                      : layout->totalMinimumSize().height();
        if (needs > page->height()) {
            // A page 330 high whose layout needs 400 makes the window 70 pixels taller. Nothing
            // here shrinks the window, so a second page with smaller needs keeps the size the
            // first one brought.
            setFixedHeight(height() + needs - page->height());
            page->resize(page->width(), needs);
        }
    }
}

// Fills the controls in numbered steps. A VbError ends the load at that step: the later steps are
// skipped, the box names the step, and the dialog still opens with what was filled so far.
void frmOptions2::Form_Load() {
    FormSubs& hub = MyFormSubs();
    // The load fills the controls; their handlers are not the user's.
    const bool activated = m_formActivated;
    // Silences the radio button handlers, which test this flag. The earlier value is put back at
    // the end, after the catch, so a failed load restores it as well.
    m_formActivated = false;
    // The blockers last until the method returns. They cover the controls whose handlers do not
    // test m_formActivated and would act on a change made by the load.
    const QSignalBlocker trimBlock(chkTrimwell);
    const QSignalBlocker logoBlock(cmbEnlargeLogo);
    const QSignalBlocker tabBlock(tbsOptions);
    int step = 1;
    try {
        chkTrimwell->setChecked(vb::CBool(store().read(settings::SettingId::Trimwell)));

        step = 2;
        txtXOPenWidth->setText(QString::number(hub.XOPenWidth()));
        const int style = hub.XOStyle();
        // A style outside the two buttons checks neither of them instead of reading past the list.
        if (style >= 0 && style < optXOStyle.size()) optXOStyle[style]->setChecked(true);
        // The width can be edited for style 0, the drawn line, and for no other value.
        lockPenWidth(style != 0);

        step = 3;
        // The stored codes are not the button positions: "3" is button 1, "0" is button 0 and "2"
        // is button 2. This is the reverse of kActions in optTypeAsYouGo_Click, and the two must
        // change together.
        const QString action = store().read(settings::SettingId::TypingErrorAction2);
        if (action == QLatin1String("3"))
            optTypeAsYouGo[1]->setChecked(true);
        else if (action == QLatin1String("0"))
            optTypeAsYouGo[0]->setChecked(true);
        else if (action == QLatin1String("2"))
            optTypeAsYouGo[2]->setChecked(true);

        step = 4;
        if (SettlementEdition) {
            // Only panels 0 and 1 are usable in this edition. Tabs 2 and 3 are renamed rather than
            // removed, because removing them would shift the tabs of the extra pages away from the
            // indices that tbsOptions_Click works out.
            m_lastPanel = 1;
            tbsOptions->setTabText(2, QStringLiteral("[reserved]"));
            tbsOptions->setTabText(3, QStringLiteral("[reserved]"));
        } else {
            m_lastPanel = int(picOptions.size()) - 1;
        }

        step = 5;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect s = screen->geometry();
            // On a screen of 1920 by 1080 that starts at 0, 0, a window of 600 by 420 goes to 660,
            // 330. Adding the screen's own left and top keeps this right when its origin is not
            // zero.
            move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
        }

        step = 6;
        lblIntro->setText(QStringLiteral("This option allows you to change the default directory for saving files you "
                                         "create with this program."));
        // The list opens on the folder the process is working in, not on the stored setting.
        showFolder(QDir::currentPath());
        // Gives Dir1_Change a folder to fall back on even before the list has had the focus for
        // the first time.
        m_rememberedPath = m_dirPath;
        setNewUserDirLabel();

        step = 7;
        // Saving to "Untitled" makes sense only while that file is the open one. The open name is
        // put in upper case before it is compared, so its own case does not matter.
        cmdSaveUntitled->setEnabled(hub.OpenFile().toUpper() == QuillonMod::UntitledFileName());

        step = 8;
        // tbsOptions_Click has not run yet, so the first view is set up here: panel 0 stays
        // visible to match tab 0 and the others are hidden and brought to its size.
        for (int i = 1; i < picOptions.size(); ++i) {
            picOptions[i]->setGeometry(picOptions[i]->x(), picOptions[0]->y(), picOptions[0]->width(),
                                       picOptions[0]->height());
            picOptions[i]->hide();
        }
        picOptions[0]->move(kPanelLeftTwips / screen::DesignTwipsPerPixel, picOptions[0]->y());
        for (QGroupBox* frame : fraSamples)
            frame->setGeometry(frame->x(), fraSamples[0]->y(), fraSamples[0]->width(), fraSamples[0]->height());

        step = 9;
        // The list stands on panel 2, which the settlement edition does not show.
        if (!SettlementEdition) fillStartUpChoices();

        step = 10;
        const QString logo = files::findCaseInsensitive(hub.ProgDir(), QStringLiteral("usrblogo.bmp"));
        if (files::isFile(logo)) {
            // On a list that cannot be edited, setCurrentText picks the first row with that text.
            // A stored value that is in no row leaves the first row, "0", selected.
            cmbEnlargeLogo->setCurrentText(store().read(settings::SettingId::EnlargeLogoPF));
        } else {
            cmbEnlargeLogo->hide();
            lblEnlargeLogo->hide();
        }
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error loading user preferences"), e.description(), step);
    }
    m_formActivated = activated;
}

void frmOptions2::fillStartUpChoices() {
    FormSubs& hub = MyFormSubs();
    lstStartUpChoices->clear();
    for (const Collection::Entry& e : *hub.AllForms()) {
        const auto form = e.item.as<FormData>();
        // An entry of the collection that holds no FormData is passed over.
        if (!form) continue;
        const QString user = form->UserFormName;
        if (user.isEmpty() || user.startsWith(QLatin1String("-----")) || form->Name == QLatin1String("FormSet"))
            continue;
        // Two filters by edition of the forms. With ShowFar on, a form is offered unless its title
        // holds one of the words. Otherwise it must first come from the named DLL or be one of the
        // three named forms, and the word list then lacks "Addendum", so a title with that word
        // can stay.
        if (hub.ShowFar()) {
            if (containsAny(user, {"Addendum", "Clause", "Evidence Of Title", "Standards on Back", "Rider",
                                   "Disclosure"}))
                continue;
        } else {
            const bool wanted = form->DllName == QLatin1String("ZezEduRE") ||
                                form->Name == QLatin1String("frmGroupA") || form->Name == QLatin1String("frmGroupB") ||
                                form->Name == QLatin1String("frmGroupC");
            if (!wanted ||
                containsAny(user, {"Clause", "Evidence Of Title", "Standards on Back", "Rider", "Disclosure"}))
                continue;
        }
        lstStartUpChoices->addItem(user);
    }
    // Selects a row at once, so that the Apply button has a form to work on without a click in the
    // list.
    if (lstStartUpChoices->count() > 0) lstStartUpChoices->setCurrentRow(0);
}

void frmOptions2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // From here on a change of a radio button or of the pen width comes from the user and is
    // stored.
    m_formActivated = true;
}

// ---------------------------------------------------------------- tabs

void frmOptions2::tbsOptions_Click() {
    try {
        const int selected = tbsOptions->currentIndex();
        // The loop stops at m_lastPanel. In the settlement edition that is 1, so choosing tab 2 or
        // 3 hides panels 0 and 1 and shows nothing in their place.
        for (int i = 0; i <= m_lastPanel && i < picOptions.size(); ++i) {
            const bool show = i == selected;
            if (show) picOptions[i]->move(kPanelLeftTwips / screen::DesignTwipsPerPixel, picOptions[i]->y());
            picOptions[i]->setVisible(show);
            picOptions[i]->setEnabled(show);
        }
        // A tab beyond the usable ones ("[reserved]") shows no panel.
        for (int i = m_lastPanel + 1; i < picOptions.size(); ++i) picOptions[i]->hide();
        for (qsizetype k = 0; k < extraPages.size(); ++k) {
            // Extra pages follow the fixed tabs: with four panels, tab 4 shows extraPages[0] and
            // tab 5 would show extraPages[1].
            const bool show = selected == picOptions.size() + k;
            extraPages[k]->setVisible(show);
            extraPages[k]->setEnabled(show);
        }
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error selecting tbs options"), e.description(), 1);
    }
}

void frmOptions2::selectNextTab() {
    try {
        const int next = tbsOptions->currentIndex() + 1;
        // Goes round at the end: with five tabs, tab 4 gives 5, which is past the last one, and so
        // tab 0. The change of index then runs tbsOptions_Click through the strip's signal.
        tbsOptions->setCurrentIndex(next >= tbsOptions->count() ? 0 : next);
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error: options form KeyDown"), e.description(), 1);
    }
}

// ---------------------------------------------------------------- user folder

void frmOptions2::showFolder(const QString& path) {
    // m_dirPath is the folder chosen so far: the label shows it and cmdOK_Click applies it. It is
    // made absolute and cleaned first, so that it holds no ".." and does not depend on the working
    // folder later on.
    m_dirPath = QDir::cleanPath(QDir(path).absolutePath());
    Dir1->clear();
    const QDir dir(m_dirPath);
    // A root has no parent, so it gets no ".." row. Elsewhere the row carries the finished parent
    // path: "/data/files" with "/.." added is cleaned to "/data".
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), Dir1);
        up->setData(Qt::UserRole, QDir::cleanPath(m_dirPath + QStringLiteral("/..")));
    }
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(fi.fileName(), Dir1);
        // The row shows just the folder's name; the full path travels in the item's data, where
        // the double-click and Enter handlers take it from.
        item->setData(Qt::UserRole, fi.absoluteFilePath());
    }
    // The keyboard stands on the first row of the folder shown, unhighlighted,
    // as when it comes into the list: Enter or an arrow key goes on from there.
    if (Dir1->count() > 0) Dir1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void frmOptions2::setNewUserDirLabel() { lblNewUserDir->setText(kNewUserDir + m_dirPath); }

void frmOptions2::Dir1_Change(const QString& path) {
    // An unusable folder sends the list back to m_rememberedPath, the folder it showed when it
    // last received the focus or at loading. That may lie several steps before the folder the user
    // has just left. The label is renewed in both cases, so it agrees with the list.
    if (folderUsable(path)) {
        showFolder(path);
    } else {
        showFolder(m_rememberedPath);
        notAvailableBox();
    }
    setNewUserDirLabel();
}

void frmOptions2::cmdOK_Click() {
    int step = 1;
    try {
        // The folder is entered first: one that cannot be entered changes
        // nothing.
        if (!folderUsable(m_dirPath) || !QDir::setCurrent(m_dirPath)) {
            notAvailableBox();
            return;
        }
        step = 2;
        // The stored folder ends in a slash: "/data/files" becomes "/data/files/". A cleaned path
        // has one at its end only when it is a root, and the test keeps that from being doubled.
        const QString folder = m_dirPath.endsWith(QLatin1Char('/')) ? m_dirPath : m_dirPath + QLatin1Char('/');
        store().write(settings::SettingId::UserFilesDirectory, folder);
        step = 3;
        // The About box shows this value. It is changed after the setting has been written, so a
        // failed write leaves it as it was.
        runFacts().FilesDir = folder;
        step = 4;
        close();
    } catch (const VbError& e) {
        ui().msgBox(QStringLiteral("The program was unable to save your changes to the default user folder") +
                        QStringLiteral(": ") + e.description() + QStringLiteral(" Line: ") + QString::number(step),
                    vbExclamation, QStringLiteral("Error"));
    }
}

// ---------------------------------------------------------------- untitled file

void frmOptions2::cmdSaveUntitled_Click() {
    // Called by name on the hub, so this dialog does not need the hub to declare the command.
    callOptional(&MyFormSubs(), u"SaveChangesToUntitledFile");
}

void frmOptions2::cmdRestoreFactory_Click() {
    int step = 1;
    try {
        const QString factory =
            files::findCaseInsensitive(MyFormSubs().ProgDir(), QuillonMod::UntitledTemplateName());
        // The factory file is read completely before the user's file is touched. If it cannot be
        // read, the error leads to the catch below and the current "Untitled" stays as it is.
        const QByteArray bytes = files::readAll(factory);
        step = 2;
        const QString target = modSettings::SettingsFilePath(QuillonMod::UntitledFileNameLower());
        // An empty path means there is no place to write to. Raising the error here brings it to
        // the same message as a failed read, with step 2 in the text.
        if (target.isEmpty()) raiseVb(vberr::PathNotFound);
        files::writeAllAtomic(target, bytes);
        step = 3;
        ui().msgBox(QStringLiteral("The Untitled file has been restored to the factory default."), vbInformation,
                    QStringLiteral("Factory Default File"));
    } catch (const VbError& e) {
        ui().msgBox(QStringLiteral("The program was unable to restore Untitled from the factory default file. "
                                   "Instead, you can make changes to your current Untitled file through the user "
                                   "preferences screen or reinstall this software.") +
                        QLatin1Char(' ') + e.description() + QStringLiteral(" Line: ") + QString::number(step),
                    vbExclamation, QStringLiteral("Error"));
    }
}

// ---------------------------------------------------------------- start-up form

void frmOptions2::cmdApplyStartup_Click() {
    int step = 1;
    try {
        FormSubs& hub = MyFormSubs();
        const QListWidgetItem* current = lstStartUpChoices->currentItem();
        const QString text = current ? current->text() : QString();
        // The list holds the titles the user sees, while the hub and the settings keep the form's
        // internal Name, so the title is looked up again. When two forms share a title, the first
        // in the collection is taken.
        QString name;
        bool found = false;
        for (const Collection::Entry& e : *hub.AllForms()) {
            const auto form = e.item.as<FormData>();
            if (form && form->UserFormName == text) {
                name = form->Name;
                found = true;
                break;
            }
        }
        if (!found) {
            failBox(QStringLiteral("Start up form not found"), QString(), 0);
            return;
        }
        step = 2;
        // The hub gets the new name for the present run and the store keeps it for later ones. The
        // message follows last, so it appears only when neither step raised an error.
        hub.setStartUpForm(name);
        step = 3;
        store().saveStartUpForm(hub.StartUpFormDefault(), hub.IsExe(), name);
        step = 4;
        ui().msgBox(QStringLiteral("Your new start-up form is now: ") + text, vbInformation,
                    QStringLiteral("Start-up Form"));
    } catch (const VbError& e) {
        failBox(QStringLiteral("The program was unable to save your changes to the start up form"), e.description(),
                step);
    }
}

// ---------------------------------------------------------------- other options

void frmOptions2::chkTrimwell_Click() {
    try {
        const bool on = chkTrimwell->isChecked();
        // The hub is told first and the setting written next. The words "True" and "False" are
        // what Form_Load turns back into a yes or no with vb::CBool.
        MyFormSubs().setTrimwell(on);
        store().write(settings::SettingId::Trimwell, on ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error selecting Trimwell"), e.description(), 1);
    }
}

void frmOptions2::optTypeAsYouGo_Click(int Index) {
    // Leaves out the changes made while the dialog is being built and loaded, which would
    // otherwise be stored as the user's choice.
    if (!m_formActivated) return;
    // Turns the button's position into the stored code: button 1, "Beep and Underline on Error",
    // is stored as "3".
    static const int kActions[] = {0, 3, 2};
    if (Index < 0 || Index > 2) return;
    int step = 1;
    try {
        const int action = kActions[Index];
        store().write(settings::SettingId::TypingErrorAction2, QString::number(action));
        step = 2;
        // The spelling control of the background form receives the same code that was just stored,
        // so the two do not differ during this run.
        frmBackgroundForm::program()->spell()->setDispatch(57, action);
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error setting TAYG options"), e.description(), step);
    }
}

void frmOptions2::lockPenWidth(bool locked) {
    // Read-only rather than disabled, so the box can still take the focus and its width can be
    // read and copied. The background colour tells the user which state it is in.
    txtXOPenWidth->setReadOnly(locked);
    QPalette pal = txtXOPenWidth->palette();
    const OleColor colour = locked ? OleColor::system(syscolor::ButtonFace) : OleColor::fromLong(MyFormSubs().MyWhite());
    pal.setColor(QPalette::Base, colour.toQColor(pal));
    txtXOPenWidth->setPalette(pal);
}

void frmOptions2::optXOStyle_Click(int Index) {
    if (!m_formActivated) return;
    try {
        if (Index == 0 || Index == 1) {
            store().write(settings::SettingId::XOStyle, QString::number(Index));
            MyFormSubs().setXOStyle(static_cast<qint16>(Index));
            // Style 1 draws with X characters, and the line width is locked for it; style 0 opens
            // the box again. Form_Load applies the same rule to the stored style.
            lockPenWidth(Index == 1);
        }
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error setting XO Style options"), e.description(), 1);
    }
}

void frmOptions2::cmbEnlargeLogo_Click() {
    try {
        // Runs for each change of row once the dialog is loaded, and stores the visible text, such
        // as "-30".
        store().write(settings::SettingId::EnlargeLogoPF, cmbEnlargeLogo->currentText());
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error setting enlarge logo percent"), e.description(), 1);
    }
}

void frmOptions2::cmdChooseColor_Click() {
    try {
        // The colour dialog recolours the fields and stores the colour itself.
        frmBackColor::ChooseColor();
    } catch (const VbError& e) {
        ui().msgBox(QStringLiteral("Error loading color selection form, Line 1\r\n\r\n") + e.description() +
                        QStringLiteral(" Error Number:  ") + QString::number(e.number()),
                    vbCritical, QStringLiteral("Error"));
    }
}

// ---------------------------------------------------------------- pen width

bool frmOptions2::penWidthKey(QKeyEvent* key) {
    // The result tells eventFilter what to do with the key: true swallows it, false lets the box
    // handle it as usual.
    try {
        // The box sees typed characters only: Tab and Shift+Tab move the
        // focus, Esc closes the dialog, Alt with a letter opens what it
        // names, and moves and deletions edit the box.
        if (key->key() == Qt::Key_Backspace) return false;
        // Zero stands for a key that types no character, such as an arrow. Backspace is let
        // through before this point because it does have a character code, and the digit test
        // further down would swallow it.
        const qint16 ascii = vbkeys::keyAsciiOf(*key);
        if (ascii == 0 || ascii == vbkeys::vbKeyEscape) return false;
        if (ascii == vbkeys::vbKeyReturn) {
            // Moving the focus on makes the box lose it, and that runs txtXOPenWidth_Validate.
            // Swallowing the key keeps Enter from also pressing the default Close button.
            focusNextChild();
            return true;
        }
        const QChar c(ascii);
        // These two are dropped without a sound; the other characters that are not digits are
        // dropped with a beep.
        if (c == QLatin1Char('.') || c == QLatin1Char('-')) return true;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            ui().beep();
            return true;
        }
        // At most two digits, unless a selection is typed over.
        return txtXOPenWidth->text().size() > 1 && txtXOPenWidth->selectedText().size() < 2;
    } catch (const VbError& e) {
        // The key is swallowed after an error, so a character that could not be checked does not
        // get into the box.
        failBox(QStringLiteral("Error XO Pen Width KP"), e.description(), 1);
        return true;
    }
}

void frmOptions2::txtXOPenWidth_Validate() {
    try {
        const QString typed = txtXOPenWidth->text().trimmed();
        // Val reads the number at the start of the text and gives 0 when there is none. An empty
        // box therefore counts as 0 and falls under the lower limit.
        const double value = vb::Val(typed);
        // A width out of range is not stored: the box offers the nearest
        // width of the range instead, and the user is told.
        if (value < 20 || value > 80) {
            // For example, 15 gives "20" and 95 gives "80"; both limits themselves are accepted.
            const QString nearest = value < 20 ? QStringLiteral("20") : QStringLiteral("80");
            txtXOPenWidth->setText(nearest);
            if (m_formActivated)
                MsgBox(QStringLiteral("The line width must be from 20 to 80. ") +
                           (typed.isEmpty() ? QStringLiteral("An empty box") : QStringLiteral("\"") + typed + u'"') +
                           QStringLiteral(" was not kept; the width in use stays ") +
                           QString::number(MyFormSubs().XOPenWidth()) + QStringLiteral(" (") + nearest +
                           QStringLiteral(" is offered)."),
                       vbExclamation, QStringLiteral("Line Width"));
            return;
        }
        const int width = vb::CInt(value);
        if (!m_formActivated) return;
        // Stored before the hub takes the width over, so a failed write leaves the run on its old
        // width. At this point the value lies from 20 to 80 and fits the 16-bit number the hub
        // expects.
        store().write(settings::SettingId::XOPenWidth, QString::number(width));
        MyFormSubs().setXOPenWidth(static_cast<qint16>(width));
    } catch (const VbError& e) {
        failBox(QStringLiteral("Error XO Pen Width Validate"), e.description(), 1);
    }
}

void frmOptions2::validateIfPenWidthHasFocus() {
    // focusWidget() is the child that last held the focus within this dialog, which stays true
    // even while another window is the active one.
    if (focusWidget() == txtXOPenWidth) txtXOPenWidth_Validate();
}

// ---------------------------------------------------------------- keys and closing

bool frmOptions2::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here. The focus events are only observed: they go on to the
    // control, which needs them to draw its cursor.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Holds whichever control has the focus. The modifiers must be exactly Ctrl, so
        // Ctrl+Shift+Tab is not taken and keeps its usual meaning.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            selectNextTab();
            return true;
        }
        // Comes before the Enter handling for the lists, because Enter has a meaning of its own in
        // this box.
        if (watched == txtXOPenWidth) return penWidthKey(key);
        // Enter on a highlighted row does what a double-click on it does;
        // it would otherwise reach the window's default button, Cancel.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        // With no current row the key is not taken here and goes on to the usual handling.
        if (enter && watched == Dir1 && Dir1->currentItem()) {
            Dir1_Change(Dir1->currentItem()->data(Qt::UserRole).toString());
            return true;
        }
        if (enter && watched == lstStartUpChoices && lstStartUpChoices->currentItem()) {
            cmdApplyStartup_Click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Sets the folder that Dir1_Change goes back to. Moving through folders with the focus
        // still in the list does not change it.
        if (watched == Dir1) m_rememberedPath = m_dirPath;
        if (watched == txtXOPenWidth) MyFormSubs().SelectMe(txtXOPenWidth);
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the window for another one is no leaving of the box.
        if (watched == txtXOPenWidth && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            txtXOPenWidth_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions2::done(int result) {
    // Esc and Close validate the pen width first; closing is never refused.
    validateIfPenWidthHasFocus();
    QDialog::done(result);
}

void frmOptions2::closeEvent(QCloseEvent* event) {
    validateIfPenWidthHasFocus();
    QDialog::closeEvent(event);
}

}  // namespace brindle

#include "moc_frmOptions2.cpp"
