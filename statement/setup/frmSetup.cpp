/*
 * Builds the setup window in code, loads a SetupModel on first showing, and keeps boxes and model
 * in step until the OK button saves. The constructor only places controls; the mode flags must be
 * set before the window is shown, because Form_Load creates the model from them and runs once.
 * Typing flows from a box through takeText into the model, leaving a box goes through
 * validateAmount, and showModel writes the model back to the widgets. Two flags keep these paths
 * from feeding each other: m_filling while the model is shown, and m_clearingLists while code
 * rather than the user changes a list.
 */
#include "statement/setup/frmSetup.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/fields/KeyRules.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/clsControls.h"
#include "statement/setup/RateTableExport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace brindle::ledra {

namespace {

// The sizes are in twips, the design units of the panels. The status strip's 360 come on top of
// the 8370 of the entries, so the whole window is 8730 high.
constexpr double kSetupWidth = 12030;
constexpr double kSetupHeight = 8370;
constexpr double kSetupStatusHeight = 360;
constexpr double kSetupLineWidth = 5700;
constexpr double kSetupLineHeight = 3015;
constexpr double kSetupRowHeight = 300;

// The rows of a line panel: caption, deed box, mortgage box (hidden ones
// have no row of their own).
struct SetupRow {
    // A null caption means no label is made for the row: the tier row gets a check box there
    // instead, and the hidden row needs none. A null capacity leaves MaxLength unset.
    const char* caption;
    SetupBox deed;
    SetupBox mortgage;
    const char* capacity;
};
// The order is the order on screen from top to bottom. The minimum row comes last because it is
// hidden and takes up no height.
const SetupRow kSetupRows[] = {
    {"Rate per Unit", SetupBox::DeedRate, SetupBox::MortgageRate, "7"},
    {"Unit Amount", SetupBox::DeedUnit, SetupBox::MortgageUnit, "12"},
    {nullptr, SetupBox::TierDeed, SetupBox::TierMortgage, "7"},
    {"Rate applicable to excess", SetupBox::DeedRateTier2, SetupBox::MortgageRateTier2, "12"},
    {"Maximum stamps/tax per Instrument", SetupBox::DeedMaximum, SetupBox::MortgageMaximum, nullptr},
    {nullptr, SetupBox::DeedMinimum, SetupBox::MortgageMinimum, nullptr},
};

// The label is a child of the panel, which therefore deletes it, and its rectangle counts from the
// panel's own corner.
QLabel* setupLabel(ElasticOne* in, const QString& text, const QRectF& twips) {
    auto* label = new QLabel(text, in);
    in->setDesignRect(label, twips);
    return label;
}

int setupBoxStyle(SetupBox which) {
    // Zero decimals marks a text box; this test comes first, so just the numeric boxes reach the
    // choice between dollars and plain numbers.
    if (SetupModel::Decimals(which) == 0) return static_cast<int>(zttext::BoxStyle::PlainText);
    const bool amount = which == SetupBox::DeedMaximum || which == SetupBox::MortgageMaximum ||
                        which == SetupBox::DeedMinimum || which == SetupBox::MortgageMinimum;
    return static_cast<int>(amount ? zttext::BoxStyle2::Dollars : zttext::BoxStyle2::Numbers);
}

// What a box of a stamps line takes: its payee and description text, its
// tiers, least and most charge an amount, its rates and units a rate.
vbctl::BoxKind setupBoxKind(SetupBox which) {
    if (SetupModel::Decimals(which) == 0) return vbctl::BoxKind::Text;
    // The tier boxes are named one by one because setupBoxStyle gives them the Numbers style,
    // which alone would make them rates.
    if (setupBoxStyle(which) == static_cast<int>(zttext::BoxStyle2::Dollars) || which == SetupBox::TierDeed ||
        which == SetupBox::TierMortgage)
        return vbctl::BoxKind::Amount;
    return vbctl::BoxKind::Rate;
}

// Sets a group of options without its exclusiveness getting in the way of
// selecting none.
void setOptions(QButtonGroup* group, const std::vector<std::pair<QRadioButton*, bool>>& states) {
    // While exclusiveness is off nothing unchecks a second button, so a caller should pass at most
    // one true state for a group.
    group->setExclusive(false);
    for (const auto& [button, on] : states) button->setChecked(on);
    group->setExclusive(true);
}

}  // namespace

// No model exists yet at this point: the opener sets the mode through the properties after
// construction, and Form_Load reads it when the window is shown.
frmSetup::frmSetup(QWidget* parent)
    : WorksheetDialog(QStringLiteral("frmSetup"), QStringLiteral("Setup Default Entries"),
                      QSizeF(kSetupWidth, kSetupHeight + kSetupStatusHeight), false, parent) {
    placeTopRow();
    placeLine(1202, QRectF(120, 2340, kSetupLineWidth, kSetupLineHeight), QStringLiteral("City/County Tax/Stamps Line 1202"));
    placeLine(1203, QRectF(120, 5340, kSetupLineWidth, kSetupLineHeight), QStringLiteral("State Tax/Stamps Line 1203"));
    placeLine(1204, QRectF(6180, 2340, kSetupLineWidth, kSetupLineHeight),
              QStringLiteral("Gov't Transfer Charges: Line 1204"));
    placeLine(1205, QRectF(6180, 5340, kSetupLineWidth, kSetupLineHeight),
              QStringLiteral("Gov't Transfer Charges: Line 1205"));
    placeAgent();
    // Three lines high: the longer captions of the modes wrap.
    OKButton = place<CommandButton>(ElasticOne1, "OKButton", QRectF(10560, 240, 1335, 720));
    OKButton->setDefault(true);
    CancelButton = place<QPushButton>(ElasticOne1, "CancelButton", QRectF(10560, 1080, 1335, 420));
    CancelButton->setText(QStringLiteral("Close"));
    cmdWeb = place<QPushButton>(ElasticOne1, "cmdWeb", QRectF(10560, 1620, 1335, 420));
    cmdWeb->setText(QStringLiteral("Web"));
    // Hidden until Form_Load has asked the host whether it runs as a program of its own.
    cmdWeb->setVisible(false);
    connect(OKButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(CancelButton, &QPushButton::clicked, this, &frmSetup::reject);
    connect(cmdWeb, &QPushButton::clicked, this, [this] { ExportRateTable(m_sets); });
    // Shown, unlike the design's hidden one: a box that refuses a key says
    // here that it is full, as the statement's boxes do.
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, kSetupHeight, kSetupWidth, kSetupStatusHeight));
    elStatus->setAlign(2);
    beginLoad();
}

void frmSetup::placeTopRow() {
    // Each frame gets its own design size, so the controls placed in it count from its corner, and
    // is kept in fraStamps so that Form_Load can hide it.
    auto frame = [this](int index, const QRectF& twips, const QString& caption) {
        auto* f = place<ElasticOne>(ElasticOne1, "fraStamps", twips, index);
        f->setDesignSize(twips.size());
        setupLabel(f, caption, QRectF(60, 0, twips.width() - 120, 280));
        fraStamps[static_cast<size_t>(index)] = f;
        return f;
    };
    ElasticOne* help = frame(0, QRectF(120, 120, 3600, 2160), QStringLiteral("Instructions"));
    setupLabel(help, QStringLiteral("How to enter rates, etc."), QRectF(120, 360, 3360, 280));
    lblStates = setupLabel(help, QStringLiteral("Select a standard rate"), QRectF(120, 720, 3360, 280));
    lblSets = setupLabel(help, QStringLiteral("Or, select a named set"), QRectF(120, 1080, 3360, 280));
    setupLabel(help, QStringLiteral("You may also enter or modify rates below"), QRectF(120, 1440, 3360, 280));

    ElasticOne* standard = frame(1, QRectF(3840, 120, 3000, 2160), QStringLiteral("Standard Rates "));
    lstState = place<QListWidget>(standard, "lstState", QRectF(120, 360, 2760, 1320));
    // A long name ("Florida (Miami-Dade, single-family residence)") wraps
    // onto a second line of its entry rather than running out of sight.
    lstState->setWordWrap(true);
    lstState->setResizeMode(QListView::Adjust);
    lstState->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setupLabel(standard, QStringLiteral("Or, enter or modify rates below"), QRectF(120, 1800, 2760, 280));

    ElasticOne* named = frame(2, QRectF(6960, 120, 3480, 2160), QStringLiteral("Named Sets"));
    setupLabel(named, QStringLiteral("Retreive Named Set"), QRectF(120, 300, 3240, 260));
    lstNamedSets = place<QListWidget>(named, "lstNamedSets", QRectF(120, 560, 3240, 900));
    ztSetName = place<QLineEdit>(named, "ztSetName", QRectF(120, 1560, 1920, 330));
    vbctl::declareBoxKind(ztSetName, vbctl::BoxKind::Text);
    ztSetName->setMaxLength(30);
    cmdSaveSetAs = place<QPushButton>(named, "cmdSaveSetAs", QRectF(2160, 1530, 1200, 390));
    cmdSaveSetAs->setText(QStringLiteral("Save Set As"));
    cmdSaveSetAs->setEnabled(false);
    auto* deleteButton = place<QPushButton>(named, "Command1", QRectF(120, 1950, 3240, 180));
    deleteButton->setText(QStringLiteral("Delete selected set"));
    deleteButton->setVisible(false);

    // Both lists share one handler. A selection changed by code under m_clearingLists is ignored,
    // or emptying one list's selection would count as a choice and disturb the entries.
    for (QListWidget* list : {lstState, lstNamedSets})
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            if (!m_clearingLists) applyList(list);
        });
    // Lets eventFilter see the Delete key pressed in this list, which removes the selected set.
    lstNamedSets->installEventFilter(this);
    // textEdited comes from the user's typing or pasting and not from setText, so putting the
    // filtered text back does not call this handler again.
    connect(ztSetName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The set name becomes part of the named-set file, where the
        // separators and characters it cannot store have no place.
        QString kept;
        for (const QChar c : text)
            if (!keyrules::refusedEverywhere(c)) kept += c;
        if (kept == text) return;
        vbctl::FieldRouter::beep();
        // The cursor moves back by the number of characters dropped: with 5 characters, 2 of them
        // refused and the cursor at 5, it lands at 3. If refused characters stood behind the
        // cursor the result could fall below zero, hence the max.
        const int cursor = ztSetName->cursorPosition() - static_cast<int>(text.size() - kept.size());
        ztSetName->setText(kept);
        ztSetName->setCursorPosition(std::max(0, cursor));
    });
    // Unlike textEdited, this signal also follows setText, so the button is enabled when a named
    // set is picked and disabled when the name is cleared. A name of blanks alone does not enable
    // it.
    connect(ztSetName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSaveSetAs->setEnabled(!text.trimmed().isEmpty()); });
    connect(ztSetName, &QLineEdit::editingFinished, this, [this] { ztSetName->setText(ztSetName->text().trimmed()); });
    connect(cmdSaveSetAs, &QPushButton::clicked, this, [this] { saveSetAs(); });
}

void frmSetup::placeLine(int line, const QRectF& twips, const QString& caption) {
    // The line must be 1202 to 1205; it becomes the position 0 to 3 used in m_boxes, m_tier,
    // m_groups and elLoanType.
    const size_t at = static_cast<size_t>(line - 1202);
    const int elIndex[] = {0, 7, 4, 8};
    auto* panel = place<ElasticOne>(ElasticOne1, "elLoanType", twips, elIndex[at]);
    panel->setDesignSize(twips.size());
    elLoanType[at] = panel;
    setupLabel(panel, caption, QRectF(60, 0, 5580, 260));
    // The captions take the left 2880 twips; the two columns of boxes and
    // the rows below fit the panel's 3015 twips, the Charge row included.
    constexpr double deedX = 2940, mortgageX = 4320, boxWidth = 1320, rowStep = 300, captionWidth = 2880;
    setupLabel(panel, QStringLiteral("Deeds"), QRectF(deedX, 240, boxWidth, 260))->setAlignment(Qt::AlignCenter);
    setupLabel(panel, QStringLiteral("Mortgages"), QRectF(mortgageX, 240, boxWidth, 260))->setAlignment(Qt::AlignCenter);

    // Makes one box and files it under its line and SetupBox, where box() finds it. The lambda
    // borrows locals by reference and must not outlive this call; the Change handler inside it
    // does, and so copies line and which.
    const auto makeBox = [&](SetupBox which, const QRectF& place_, bool right) {
        const QByteArray name = SetupModel::BoxName(which).toLatin1();
        QWidget* b = zttext::createControl(QString::fromLatin1(right ? zttext::ztTextRightName : zttext::ztTextName),
                                           panel, QString::fromLatin1(name));
        // The same box name recurs on each of the four panels; the line number as Index, and as
        // the end of ztName, tells the boxes apart.
        b->setProperty("Index", line);
        letRequired(b, u"BoxStyle", setupBoxStyle(which));
        vbctl::declareBoxKind(b, setupBoxKind(which));
        if (right) letRequired(b, u"Alignment", static_cast<int>(zttext::ztAlignment::ztRight));
        letRequired(b, u"ztName", QString::fromLatin1(name) + QString::number(line));
        b->setProperty("Tag", QStringLiteral("lockable"));
        panel->setDesignRect(b, place_);
        forwardBoxEvents(b);
        // The model follows every change of the text, so it is up to date even before the box is
        // left.
        if (auto* control = qobject_cast<ZtTextControlBase*>(b))
            connect(control, &ZtTextControlBase::Change, this, [this, line, which] { takeText(line, which); });
        m_boxes[at][static_cast<size_t>(which)] = b;
        return b;
    };
    // With a step of 300 the five visible rows stand at 510 to 1710, the payee at 2010, the
    // description at 2310 and the charge row at 2610, ending at 2910 within the panel's 3015.
    double y = 510;
    for (const SetupRow& row : kSetupRows) {
        const bool hiddenRow = row.deed == SetupBox::DeedMinimum;
        for (SetupBox which : {row.deed, row.mortgage}) {
            QWidget* b = makeBox(which, QRectF(which == row.deed ? deedX : mortgageX, y, boxWidth, kSetupRowHeight), true);
            if (row.capacity) letRequired(b, u"MaxLength", QString::fromLatin1(row.capacity));
        }
        if (row.caption) setupLabel(panel, QString::fromLatin1(row.caption), QRectF(60, y, captionWidth, kSetupRowHeight));
        if (row.deed == SetupBox::TierDeed) {
            auto* check = place<QCheckBox>(panel, "chkTier", QRectF(60, y, captionWidth, kSetupRowHeight), line);
            check->setText(QStringLiteral("Rate applies only to first (amount)"));
            m_tier[at] = check;
            // clicked is sent for the user's action but not for setChecked, so showTier can set
            // the check box without coming back here. SetTier may alter other entries of the
            // model, hence the full redraw.
            connect(check, &QCheckBox::clicked, this, [this, line](bool on) {
                m_model->SetTier(line, on);
                showModel();
            });
        }
        // The mortgage column has no visible tier entries. The boxes are still created, so that
        // box() returns a widget for them and loops over both columns need no special case.
        if (row.deed == SetupBox::TierDeed || row.deed == SetupBox::DeedRateTier2)
            m_boxes[at][static_cast<size_t>(row.mortgage)]->setVisible(false);
        // Both minimum boxes stay hidden and y stays put, so the payee takes the place their row
        // would have had.
        if (hiddenRow)
            for (SetupBox which : {row.deed, row.mortgage}) m_boxes[at][static_cast<size_t>(which)]->setVisible(false);
        else
            y += rowStep;
    }
    constexpr double textX = 960, textWidth = 4620, optionWidth = 840;
    setupLabel(panel, QStringLiteral("Payee:"), QRectF(60, y, textX - 60, kSetupRowHeight));
    makeBox(SetupBox::Payee, QRectF(textX, y, textWidth, kSetupRowHeight), false);
    letRequired(m_boxes[at][static_cast<size_t>(SetupBox::Payee)], u"PayeeInfo", QStringLiteral("True"));
    y += rowStep;
    if (line >= 1204) {
        setupLabel(panel, QStringLiteral("Description:"), QRectF(60, y, textX - 60, kSetupRowHeight));
        makeBox(SetupBox::Description, QRectF(textX, y, textWidth, kSetupRowHeight), false);
        // What the statement's own description box of the line holds (set
        // again for the layout when the window opens): a box without a
        // capacity would take no character at all.
        letRequired(m_boxes[at][static_cast<size_t>(SetupBox::Description)], u"MaxLength", LineDescriptionCapacity());
    }
    // Stepped for lines without a description too, which keeps the charge rows of all four panels
    // at the same height.
    y += rowStep;
    setupLabel(panel, QStringLiteral("Charge:"), QRectF(60, y, textX - 60, kSetupRowHeight));
    const auto option = [&](SetupOption o, const char* text, double x, int group) {
        const int index = SetupModel::OptionIndex(line, o);
        auto* button = place<QRadioButton>(panel, "optChargeTo", QRectF(x, y, optionWidth, kSetupRowHeight), index);
        button->setText(QString::fromLatin1(text));
        button->setProperty("Tag", QStringLiteral("lockable"));
        m_groups[at][static_cast<size_t>(group)]->addButton(button);
        m_options[index] = button;
        // Picking Seller while Buyer is on toggles both buttons, so each writes its own flag and
        // the model never keeps the old choice beside the new one. During filling the model is the
        // source and must not be written.
        connect(button, &QRadioButton::toggled, this, [this, line, o](bool on) {
            if (!m_filling) m_model->Line(line)[o] = on;
        });
    };
    // All five buttons share one parent, where Qt would by default let just one be checked.
    // Separate groups keep the deed choice and the mortgage choice independent.
    for (QButtonGroup*& g : m_groups[at]) g = new QButtonGroup(panel);
    // The deed group under the captions, the mortgage group to its right.
    option(SetupOption::DeedBuyer, "Buyer", textX, 0);
    // With an option width of 840 the buttons start at 960, 1800 and 2640 for deeds and, after a
    // gap of 120, at 3600 and 4440 for mortgages.
    option(SetupOption::DeedSeller, "Seller", textX + optionWidth, 0);
    option(SetupOption::DeedSplit, "Split", textX + 2 * optionWidth, 0);
    option(SetupOption::MortgageBuyer, "Buyer", textX + 3 * optionWidth + 120, 1);
    option(SetupOption::MortgageSeller, "Seller", textX + 4 * optionWidth + 120, 1);
}

void frmSetup::placeAgent() {
    // This panel covers the same area as the three top frames, so it stays hidden until Form_Load
    // finds the agent mode and hides those frames.
    auto* panel = place<ElasticOne>(ElasticOne1, "elLoanType", QRectF(120, 120, 10320, 2160), 3);
    panel->setDesignSize(QSizeF(10320, 2160));
    elLoanType[4] = panel;
    setupLabel(panel, QStringLiteral("Settlement Agent Name and Place"), QRectF(60, 0, 10200, 280));
    for (int i = 0; i < 4; ++i) {
        QWidget* b = zttext::createControl(QString::fromLatin1(zttext::ztTextName), panel, QStringLiteral("ztText"));
        b->setProperty("Index", i);
        letRequired(b, u"BoxStyle", static_cast<int>(zttext::BoxStyle::PlainText));
        vbctl::declareBoxKind(b, vbctl::BoxKind::Text);
        letRequired(b, u"ztName", SetupModel::AgentFields()[static_cast<size_t>(i)]);
        // Each box takes what the statement's box it fills holds: a longer
        // default would start every new statement over capacity.
        letRequired(b, u"MaxLength", i == 0 ? SettlementAgentCapacity() : QStringLiteral("1.75i"));
        if (i == 0) letRequired(b, u"PayeeInfo", QStringLiteral("True"));
        // The four boxes start at 360, 780, 1200 and 1620, and the last ends at 1950, inside the
        // panel's 2160.
        panel->setDesignRect(b, QRectF(240, 360 + 420 * i, i == 0 ? 6000 : 4200, 330));
        // As in every worksheet, typing marks nothing: the entries reach the
        // new files only by Save, and the open statement never.
        forwardBoxEvents(b);
        ztText[static_cast<size_t>(i)] = b;
    }
    panel->setVisible(false);
}

QWidget* frmSetup::box(int line, SetupBox which) const {
    return m_boxes[static_cast<size_t>(line - 1202)][static_cast<size_t>(which)];
}

QRadioButton* frmSetup::optChargeTo(int index) const {
    // Looked up with find because operator[] would add a null entry for an unknown index, and
    // Form_Load walks the map and uses each button.
    const auto it = m_options.find(index);
    return it == m_options.end() ? nullptr : it->second;
}

void frmSetup::showEvent(QShowEvent* event) {
    WorksheetDialog::showEvent(event);
    Form_Load();
}

void frmSetup::Form_Load() {
    // Showing the window again must not reload the model over the user's entries or add the list
    // items a second time.
    if (m_loaded) return;
    m_loaded = true;
    HostContract& h = host();
    cmdWeb->setVisible(!h.IsExe());
    // placeLine gives the payee boxes no capacity, so it has to be set here, before the model's
    // texts go in.
    for (int line = 1202; line <= 1205; ++line) letRequired(box(line, SetupBox::Payee), u"MaxLength", PayeeBoxCapacity());
    for (int line = 1204; line <= 1205; ++line)
        letRequired(box(line, SetupBox::Description), u"MaxLength", LineDescriptionCapacity());
    // The agent mode wins when both flags are set. The mode is fixed from here on; changing the
    // properties later has no effect on the model.
    m_model = std::make_unique<SetupModel>(m_agentMode ? SetupModel::Mode::SettlementAgent
                                           : m_untitled ? SetupModel::Mode::DefaultsForNewFiles
                                                        : SetupModel::Mode::CurrentFile);
    if (m_agentMode) {
        OKButton->setText(QStringLiteral("Save as Default for New Files"));
        m_model->Load();
        // Two guards are needed: m_filling silences this window's own handlers, and the no-change
        // flag silences the shared field events.
        m_filling = true;
        fieldEvents()->setNoChangeEvent(true);
        for (size_t i = 0; i < ztText.size(); ++i) vbctl::setValueText(ztText[i], m_model->Agent()[i]);
        fieldEvents()->setNoChangeEvent(false);
        m_filling = false;
        letRequired(ztText[0], u"Locked", false);
        letRequired(ztText[0], u"BackColor", h.MyWhite());
        elLoanType[4]->setVisible(true);
        for (QWidget* w : elLoanType) if (w != elLoanType[4]) w->setVisible(false);
        for (QWidget* f : fraStamps) f->setVisible(false);
        // Half the height holds the agent's panel; the controls keep their
        // design size (the resizer would otherwise squeeze them to half).
        const double agentHeight = kSetupHeight / 2 + kSetupStatusHeight;
        ElasticOne1->setDesignRect(elStatus, QRectF(0, kSetupHeight / 2, kSetupWidth, kSetupStatusHeight));
        ElasticOne1->setDesignSize(QSizeF(kSetupWidth, agentHeight));
        // The window shrinks in the same proportion as its design: 4185 + 360 = 4545 of 8730
        // twips, so a window 873 pixels high becomes 454.
        setFixedHeight(static_cast<int>(height() * agentHeight / (kSetupHeight + kSetupStatusHeight)));
        return;
    }
    OKButton->setText(m_untitled ? QStringLiteral("Save Rates as Default for New Files")
                                 : QStringLiteral("Save Rates in Current File"));
    m_model->Load();
    showModel();
    // Locking takes away the charge options of deeds and mortgages alike, but of the boxes just
    // the deed numbers; mortgage numbers, payees and descriptions stay open. It follows showModel,
    // and showTier leaves the colour alone while locked, so later redraws keep the grey.
    if (m_model->DeedEntriesLocked()) {
        for (const auto& entry : m_options) entry.second->setEnabled(false);
        for (int line = 1202; line <= 1205; ++line)
            for (SetupBox which : {SetupBox::DeedRate, SetupBox::DeedUnit, SetupBox::TierDeed, SetupBox::DeedRateTier2,
                                   SetupBox::DeedMinimum, SetupBox::DeedMaximum}) {
                letRequired(box(line, which), u"Locked", true);
                letRequired(box(line, which), u"BackColor", h.MyGreyLight());
            }
    }
    m_sets.LoadStandardRates(StampRateSets::standardRatesPath());
    // Without standard rates their frame and the instruction pointing to it vanish, and the next
    // instruction is reworded so that it no longer starts with "Or".
    if (!m_sets.HasStandardRates()) {
        fraStamps[1]->setVisible(false);
        lblStates->setVisible(false);
        lblSets->setText(QStringLiteral("Select a Named Set"));
    }
    m_sets.LoadNamedSets(StampRateSets::namedSetsPath());
    // Filling the lists must not pass for a choice, which would replace the entries just loaded.
    m_clearingLists = true;
    lstState->addItems(m_sets.States());
    lstNamedSets->addItems(m_sets.NamedSets());
    m_clearingLists = false;
}

// Writes the whole model to the widgets. It needs a loaded model and is called after any step that
// may have changed more than one box.
void frmSetup::showModel() {
    m_filling = true;
    clsControls* events = fieldEvents();
    // The earlier state is put back at the end instead of false, so a caller that had already
    // silenced the events keeps them silenced.
    const bool held = events->NoChangeEvent();
    events->setNoChangeEvent(true);
    for (int line = 1202; line <= 1205; ++line) {
        const SetupLine& l = m_model->Line(line);
        for (int b = 0; b < kSetupBoxCount; ++b)
            if (QWidget* w = box(line, static_cast<SetupBox>(b))) vbctl::setValueText(w, l.text[static_cast<size_t>(b)]);
        const size_t at = static_cast<size_t>(line - 1202);
        const auto opt = [&](SetupOption o) { return std::make_pair(optChargeTo(SetupModel::OptionIndex(line, o)), l[o]); };
        setOptions(m_groups[at][0], {opt(SetupOption::DeedBuyer), opt(SetupOption::DeedSeller), opt(SetupOption::DeedSplit)});
        setOptions(m_groups[at][1], {opt(SetupOption::MortgageBuyer), opt(SetupOption::MortgageSeller)});
        showTier(line);
    }
    events->setNoChangeEvent(held);
    m_filling = false;
}

// The deed's tier limit and excess rate can be entered only while the tier is on; otherwise they
// are disabled and, unless the deed entries are locked, shown grey.
void frmSetup::showTier(int line) {
    const bool on = m_model->Line(line).tier;
    QCheckBox* check = chkTier(line);
    check->setChecked(on);
    const bool locked = m_model->DeedEntriesLocked();
    for (SetupBox which : {SetupBox::TierDeed, SetupBox::DeedRateTier2}) {
        QWidget* b = box(line, which);
        b->setEnabled(on);
        if (!locked) letRequired(b, u"BackColor", on ? host().MyWhite() : host().MyGreyLight());
    }
}

void frmSetup::takeText(int line, SetupBox which) {
    // Changes made by showModel already come from the model, and changes before Form_Load have no
    // model to go to.
    if (m_filling || !m_model) return;
    const bool tierBefore = m_model->Line(line).tier;
    m_model->SetText(line, which, vbctl::valueText(box(line, which)));
    // SetText can switch the tier as a side effect. Just the tier's controls are refreshed, since
    // showModel would rewrite the box the user is typing in.
    if (m_model->Line(line).tier != tierBefore) showTier(line);
}

// Finds out which box was left by comparing pointers: first the agent's four, then the boxes of
// the lines, and anything else goes to the base class.
void frmSetup::validateAmount(QWidget* b, bool& Cancel) {
    if (!m_model) return;
    clsControls* events = fieldEvents();
    const QString oldText = events->OldVal().toString();
    for (size_t i = 0; i < ztText.size(); ++i) {
        if (ztText[i] != b) continue;
        const QString trimmed = vbctl::valueText(b).trimmed();
        // Blanks at the ends count as no change, so in that case the box is not rewritten and
        // Validate is not called.
        if (trimmed != oldText.trimmed()) {
            vbctl::setValueText(b, trimmed);
            events->Validate(b, Cancel);
        }
        m_model->Agent()[i] = vbctl::valueText(b);
        return;
    }
    for (int line = 1202; line <= 1205; ++line) {
        for (int k = 0; k < kSetupBoxCount; ++k) {
            const SetupBox which = static_cast<SetupBox>(k);
            if (box(line, which) != b) continue;
            if (SetupModel::Decimals(which) > 0) {
                // The refusal goes into a local flag so that it cannot reach Cancel, which would
                // hold the focus in the box.
                bool refused = false;
                events->Validate(b, refused);
                if (!refused) {
                    // The order matters: the validated text enters the model, ValidateNumber works
                    // on it there, and showModel brings the result back into the box.
                    takeText(line, which);
                    m_model->ValidateNumber(line, which);
                    showModel();
                }
                // Rate boxes never mark the statement changed, and a
                // refusal concerns this box alone: the focus moves on.
                events->setNoFileOrFormChanged(false);
                Cancel = false;
                return;
            }
            if (vbctl::valueText(b).trimmed() == oldText.trimmed()) return;
            events->Validate(b, Cancel);
            if (Cancel) return;
            takeText(line, which);
            // A payee can be carried to other lines, so the whole window is redrawn and not just
            // this box.
            if (which == SetupBox::Payee) {
                m_model->CarryPayee(line);
                showModel();
            }
            return;
        }
    }
    WorksheetDialog::validateAmount(b, Cancel);
}

// Puts the chosen set's rates on the lines. The two lists act as one choice: selecting in one
// clears the other.
void frmSetup::applyList(QListWidget* list) {
    if (!m_model) return;
    QListWidget* other = list == lstState ? lstNamedSets : lstState;
    // Clearing the other list's selection is no choice in that list.
    m_clearingLists = true;
    other->clearSelection();
    m_clearingLists = false;
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    // A named set puts its name in the box, ready to be saved again under it; a standard rate or
    // an empty selection clears the name.
    ztSetName->setText(list == lstNamedSets && !chosen.isEmpty() ? chosen.first()->text() : QString());
    // Losing the selection leaves the rates on the lines as they are.
    if (chosen.isEmpty()) return;
    const QString name = chosen.first()->text();
    // Cleared first, since the chosen records may not cover every line and entries of an earlier
    // choice would otherwise remain among the new ones.
    m_model->ClearLockable();
    for (const TaxRatesPtr& r : list == lstState ? m_sets.StateRecords(name) : m_sets.NamedSetRecords(name))
        m_model->ShowRatesOnLine(*r);
    showModel();
}

void frmSetup::saveSetAs() {
    // The callback fills each record from the model's line, so what is saved is what was typed,
    // not what was last picked. A negative result means there is no row to show, and the list
    // stays as it is.
    const int at = m_sets.SaveSetAs(ztSetName->text(),
                                    [this](int line, clsTaxRates& record) { m_model->RatesFromLine(line, record); });
    if (at < 0) return;
    m_clearingLists = true;
    lstNamedSets->clear();
    lstNamedSets->addItems(m_sets.NamedSets());
    m_clearingLists = false;
    // Done after the flag is lowered, so this selection does run applyList: it reads the saved set
    // back onto the lines and clears the choice in the other list.
    lstNamedSets->setCurrentRow(at);
}

void frmSetup::deleteNamedSet() {
    const int row = lstNamedSets->currentRow();
    // A list can have a current row without a selected one, so both are checked before anything is
    // deleted.
    if (row < 0 || lstNamedSets->selectedItems().isEmpty()) return;
    // The row number serves as the set's position in m_sets, so the list must keep the order of
    // NamedSets(). If the deletion does not happen, the entries and the list remain untouched.
    if (!m_sets.DeleteNamedSet(row)) return;
    m_model->ClearLockable();
    showModel();
    m_clearingLists = true;
    // takeItem hands the item over to the caller, hence the delete. Removing a row can move the
    // selection to its neighbour, and without the flag that set's rates would be applied at once.
    delete lstNamedSets->takeItem(row);
    lstNamedSets->clearSelection();
    lstNamedSets->setCurrentRow(-1);
    m_clearingLists = false;
    ztSetName->clear();
}

bool frmSetup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstNamedSets && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteNamedSet();
        // The key counts as handled even when no set was selected and nothing was deleted.
        return true;
    }
    return WorksheetDialog::eventFilter(watched, event);
}

void frmSetup::okClicked() {
    // Enter triggers the default button without moving the focus, so the box being edited may not
    // have been checked yet; a refused entry stops the save.
    if (!m_model || activeEntryRefused()) return;
    // The agent's boxes have no Change handler, so text typed since the last box was left is
    // collected here.
    if (m_agentMode)
        for (size_t i = 0; i < ztText.size(); ++i) m_model->Agent()[i] = vbctl::valueText(ztText[i]);
    // If saving fails the window stays open with the entries intact.
    if (m_model->Save()) accept();
}

// Close and Escape both end here. The opener is held by a QPointer, so one that has been destroyed
// in the meantime is simply skipped.
void frmSetup::reject() {
    // The opener learns that the setup closed without saving.
    if (m_hudForm) letOptional(m_hudForm.data(), u"ModalCalculationCancelled", true);
    WorksheetDialog::reject();
}

}  // namespace brindle::ledra

#include "moc_frmSetup.cpp"
