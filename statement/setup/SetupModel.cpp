#include "statement/setup/SetupModel.h"

#include "host/hub/HostContract.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/setup/SetupEntries.h"
#include "statement/setup/clsTaxRates.h"

#include <QStringBuilder>
#include <memory>
#include <vector>

namespace brindle::ledra {

namespace {

using StampKind = StampsWorksheet::Kind;

// A box's worksheet entry and rate-record member.
struct SetupBoxOf {
    SetupBox box;
    const char* name;
    int decimals;
    QString (clsTaxRates::*get)() const;
    void (clsTaxRates::*set)(const QString&);
};
const SetupBoxOf kSetupBoxes[kSetupBoxCount] = {
    {SetupBox::TierDeed, "ztTierDeed", 2, &clsTaxRates::DeedTier1Level, &clsTaxRates::setDeedTier1Level},
    {SetupBox::DeedRateTier2, "ztDeedRateTier2", 6, &clsTaxRates::DeedTier2Rate, &clsTaxRates::setDeedTier2Rate},
    {SetupBox::TierMortgage, "ztTierMortgage", 2, &clsTaxRates::MortgageTier1Level,
     &clsTaxRates::setMortgageTier1Level},
    {SetupBox::MortgageRateTier2, "ztMortgageRateTier2", 6, &clsTaxRates::MortgageTier2Rate,
     &clsTaxRates::setMortgageTier2Rate},
    {SetupBox::DeedRate, "ztDeedRate", 6, &clsTaxRates::DeedRate, &clsTaxRates::setDeedRate},
    {SetupBox::DeedUnit, "ztDeedUnit", 2, &clsTaxRates::DeedUnit, &clsTaxRates::setDeedUnit},
    {SetupBox::MortgageRate, "ztMortgageRate", 6, &clsTaxRates::MortgageRate, &clsTaxRates::setMortgageRate},
    {SetupBox::MortgageUnit, "ztMortgageUnit", 2, &clsTaxRates::MortgageUnit, &clsTaxRates::setMortgageUnit},
    {SetupBox::DeedMinimum, "ztDeedMinimum", 2, &clsTaxRates::DeedMiminum, &clsTaxRates::setDeedMiminum},
    {SetupBox::MortgageMinimum, "ztMortgageMinimum", 2, &clsTaxRates::MortgageMiminum,
     &clsTaxRates::setMortgageMiminum},
    {SetupBox::DeedMaximum, "ztDeedMaximum", 2, &clsTaxRates::DeedMaximum, &clsTaxRates::setDeedMaximum},
    {SetupBox::MortgageMaximum, "ztMortgageMaximum", 2, &clsTaxRates::MortgageMaximum,
     &clsTaxRates::setMortgageMaximum},
    {SetupBox::Payee, "ztPayee", 0, &clsTaxRates::Payee, &clsTaxRates::setPayee},
    {SetupBox::Description, "ztDescription", 0, &clsTaxRates::LineDescription, &clsTaxRates::setLineDescription},
};
// The boxes the stamps worksheet keeps under the same names.
constexpr int kSetupWorksheetBoxes = 12;
// The worksheet's option of the mortgage split, which the setup lacks.
const QString kSetupMortgageSplit = QStringLiteral("optChargeTo5");

const SetupBoxOf& setupBoxOf(SetupBox box) { return kSetupBoxes[static_cast<int>(box)]; }

int setupLineIndex(int line) {
    if (line < 1202 || line > 1205) raiseVb(vberr::SubscriptOutOfRange);
    return line - 1202;
}

QString worksheetOptionKey(SetupOption option) {
    return QStringLiteral("optChargeTo") + QString::number(static_cast<int>(option));
}

// The "Error" box of a failure just caught: prefix, number, description,
// " line: " and the step.
void reportSetupFailure(const QString& prefix, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(prefix % QString::number(f.number) % QLatin1Char(' ') % f.description % QStringLiteral(" line: ") %
                      QString::number(step),
                  vbCritical, QStringLiteral("Error"));
}

// The box of a failed step of OK itself.
void reportSetupSaveFailure(int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QStringLiteral("Error in SetupDefaults, line ") % QString::number(step) % QStringLiteral(" \n") %
                      f.description % QStringLiteral(" Error Number:  ") % QString::number(f.number),
                  vbExclamation, QStringLiteral("Error"));
}

void writeSetupField(const QString& field, const QString& value) {
    bool written = false;
    SetFieldValue(field, value, written);
}

// The statement's payee lists read afresh, for the defaults of new files.
void freshPayeeLists() {
    Module1().HudTotals = std::make_shared<clsHud>();
    LoadPayeeLists(HudTotals());
}

QString setupPayeeField(int line) {
    return (line >= 1204 ? QStringLiteral("ztPayTo") : QStringLiteral("B")) + QString::number(line);
}

}  // namespace

SetupModel::SetupModel(Mode mode) : m_mode(mode), m_loader([](StampsWorksheet& w) { w.Load(); }) {
    for (int i = 0; i < 4; ++i) m_lines[static_cast<size_t>(i)].line = 1202 + i;
}

QString SetupModel::BoxName(SetupBox box) { return QString::fromLatin1(setupBoxOf(box).name); }

int SetupModel::Decimals(SetupBox box) { return setupBoxOf(box).decimals; }

int SetupModel::OptionIndex(int line, SetupOption option) {
    const int base = 4 * setupLineIndex(line);
    return option == SetupOption::DeedSplit ? line : base + static_cast<int>(option);
}

const std::array<QString, 4>& SetupModel::AgentFields() {
    static const std::array<QString, 4> fields = {QStringLiteral("Settlement Agent"),
                                                  QStringLiteral("Settlement Address1"),
                                                  QStringLiteral("Settlement Address2"),
                                                  QStringLiteral("Settlement Address3")};
    return fields;
}

SetupLine& SetupModel::Line(int line) { return m_lines[static_cast<size_t>(setupLineIndex(line))]; }
const SetupLine& SetupModel::Line(int line) const { return m_lines[static_cast<size_t>(setupLineIndex(line))]; }

bool SetupModel::DeedEntriesLocked() const { return m_mode == Mode::CurrentFile && Module1().Hud1AMode; }

void SetupModel::Load() {
    int step = 1;
    try {
        if (m_mode == Mode::SettlementAgent) {
            step = 2;
            for (size_t i = 0; i < m_agent.size(); ++i) m_agent[i] = FieldValue(AgentFields()[i]);
            return;
        }
        step = 3;
        for (const QString& type : StampsWorksheet::LineCalculateTypes()) {
            StampsWorksheet w(type);
            m_loader(w);
            lineFromWorksheet(Line(type.right(4).toInt()), w);
        }
        step = 4;
        for (SetupLine& line : m_lines) {
            line[SetupBox::Payee] = PayeeNameOf(setupPayeeField(line.line));
            if (line.hasDescription()) line[SetupBox::Description] = FieldValue(QStringLiteral("LD") + QString::number(line.line));
        }
    } catch (...) {
        reportSetupFailure(QStringLiteral("Error loading setup: "), step);
    }
}

void SetupModel::lineFromWorksheet(SetupLine& line, const StampsWorksheet& w) {
    try {
        for (int i = 0; i < kSetupWorksheetBoxes; ++i) {
            const SetupBox box = kSetupBoxes[i].box;
            SetText(line.line, box, SetupBlankIfZero(w.values().value(BoxName(box))));
        }
        for (int o = 0; o < kSetupOptionCount; ++o)
            line.option[static_cast<size_t>(o)] = w.values().option(worksheetOptionKey(static_cast<SetupOption>(o)));
    } catch (...) {
        reportSetupFailure(QStringLiteral("Error getting values from stamps form: "), 1);
    }
}

void SetupModel::lineToWorksheet(const SetupLine& line, StampsWorksheet& w) const {
    for (int i = 0; i < kSetupWorksheetBoxes; ++i) {
        const SetupBox box = kSetupBoxes[i].box;
        w.values().set(BoxName(box), SetupZeroIfBlank(line[box], UsingUntitledFile()));
    }
    for (int o = 0; o < kSetupOptionCount; ++o)
        w.values().setOption(worksheetOptionKey(static_cast<SetupOption>(o)), line.option[static_cast<size_t>(o)]);
    // The worksheet's mortgage split has no box here: it stays as loaded
    // unless a mortgage party is chosen, which makes it the line's only one.
    if (line[SetupOption::MortgageBuyer] || line[SetupOption::MortgageSeller]) w.values().setOption(kSetupMortgageSplit, false);
}

void SetupModel::SetText(int line, SetupBox box, const QString& text) {
    SetupLine& l = Line(line);
    l[box] = text;
    if (box == SetupBox::TierDeed && vb::Val(text.trimmed()) > 0) l.tier = true;
}

void SetupModel::SetTier(int line, bool on) {
    SetupLine& l = Line(line);
    l.tier = on;
    if (on) return;
    l[SetupBox::TierDeed].clear();
    l[SetupBox::DeedRateTier2].clear();
}

void SetupModel::ValidateNumber(int line, SetupBox box) {
    const int places = Decimals(box);
    if (places <= 0) return;
    SetText(line, box, SetupNumberText(Line(line)[box], places));
}

void SetupModel::CarryPayee(int line) {
    try {
        const QString payee = Line(line)[SetupBox::Payee];
        if (payee.trimmed().isEmpty()) return;
        for (SetupLine& later : m_lines)
            if (later.line > line && later[SetupBox::Payee].isEmpty()) later[SetupBox::Payee] = payee;
    } catch (...) {
        reportSetupFailure(QStringLiteral("Error transferring tax payee: "), 1);
    }
}

void SetupModel::ClearLockable() {
    for (SetupLine& line : m_lines)
        for (QString& text : line.text) text.clear();
}

void SetupModel::ShowRatesOnLine(const clsTaxRates& record) {
    const int number = static_cast<int>(vb::Val(record.LineNumber()));
    if (number < 1202 || number > 1205) {
        ledra::MsgBox(QStringLiteral("The rates of line ") % record.LineNumber() %
                          QStringLiteral(" were passed over: this setup has lines 1202 to 1205 only."),
                      vbExclamation, QStringLiteral("Error"));
        return;
    }
    SetupLine& line = Line(number);
    for (const SetupBoxOf& b : kSetupBoxes) {
        if (b.box == SetupBox::Description && !line.hasDescription()) continue;
        SetText(number, b.box, (record.*b.get)());
    }
    const QString deed = record.DeedChargeTo();
    const QString mortgage = record.MortgageChargeTo();
    const auto names = [](const QString& value, const char* party) {
        return value.compare(QLatin1String(party), Qt::CaseInsensitive) == 0;
    };
    line[SetupOption::DeedBuyer] = names(deed, "BUYER");
    line[SetupOption::DeedSeller] = names(deed, "SELLER");
    line[SetupOption::DeedSplit] = names(deed, "SPLIT");
    line[SetupOption::MortgageBuyer] = names(mortgage, "BUYER");
    line[SetupOption::MortgageSeller] = names(mortgage, "SELLER");
}

void SetupModel::RatesFromLine(int number, clsTaxRates& record) const {
    const SetupLine& line = Line(number);
    for (const SetupBoxOf& b : kSetupBoxes) {
        if (b.box == SetupBox::Description && !line.hasDescription()) continue;
        (record.*b.set)(line[b.box]);
    }
    if (line[SetupOption::DeedBuyer])
        record.setDeedChargeTo(QStringLiteral("BUYER"));
    else if (line[SetupOption::DeedSeller])
        record.setDeedChargeTo(QStringLiteral("SELLER"));
    else if (line[SetupOption::DeedSplit])
        record.setDeedChargeTo(QStringLiteral("SPLIT"));
    if (line[SetupOption::MortgageBuyer])
        record.setMortgageChargeTo(QStringLiteral("BUYER"));
    else if (line[SetupOption::MortgageSeller])
        record.setMortgageChargeTo(QStringLiteral("SELLER"));
}

bool SetupModel::tierComplete() const {
    for (const SetupLine& line : m_lines)
        if (vb::Val(line[SetupBox::TierDeed].trimmed()) > 0 && !(vb::Val(line[SetupBox::DeedRateTier2].trimmed()) > 0))
            return false;
    return true;
}

bool SetupModel::Save() { return m_mode == Mode::SettlementAgent ? saveAgent() : saveLines(); }

bool SetupModel::saveLines() {
    if (!tierComplete()) {
        ledra::MsgBox(QStringLiteral("Incomplete entry. When a tax rate applies only up to a certain level, both the "
                                     "level amount and rate on excess must be entered."),
                      vbInformation, QStringLiteral("Error"));
        return false;
    }
    // Every line is read, given its entries and computed first: a failure
    // on any line leaves the statement, the settings and the template as
    // they were.
    std::vector<std::unique_ptr<StampsWorksheet>> worksheets;
    for (const QString& type : StampsWorksheet::LineCalculateTypes()) {
        int step = 1;
        try {
            auto w = std::make_unique<StampsWorksheet>(type);
            step = 2;
            m_loader(*w);
            step = 3;
            lineToWorksheet(Line(w->MyHudLine().toInt()), *w);
            step = 4;
            w->Calculate();
            (void)w->Compute(false);
            worksheets.push_back(std::move(w));
        } catch (...) {
            reportSetupFailure(QStringLiteral("Error saving tax changes setup"), step);
            return false;
        }
    }
    const bool defaults = UsingUntitledFile();
    int step = 1;
    try {
        if (defaults) freshPayeeLists();
        step = 2;
        for (const std::unique_ptr<StampsWorksheet>& w : worksheets) {
            // A HUD-1A has no seller: the saved charge-to defaults stay.
            if (defaults) w->values().saveLockableDefaults(w->HudFormDefaultsString(), !Module1().Hud1AMode);
            w->Save(false, !defaults);
        }
        step = 3;
        for (SetupLine& line : m_lines) {
            QString payee = line[SetupBox::Payee];
            QString field = setupPayeeField(line.line);
            HudTotals().FilePayees()->AssociatePayee(payee, field);
        }
        step = 4;
        for (const SetupLine& line : m_lines) {
            if (!line.hasDescription()) continue;
            writeSetupField(setupPayeeField(line.line), line[SetupBox::Payee]);
            writeSetupField(QStringLiteral("LD") + QString::number(line.line), line[SetupBox::Description]);
        }
        step = 5;
        HudTotals().RefreshTotals();
        step = 6;
        if (defaults) host().SaveChangesToUntitledFile();
    } catch (...) {
        reportSetupSaveFailure(step);
        return false;
    }
    return true;
}

bool SetupModel::saveAgent() {
    int step = 1;
    try {
        freshPayeeLists();
        step = 2;
        writeSetupField(AgentFields()[0], m_agent[0]);
        step = 3;
        const QString name = m_agent[0].trimmed();
        HudTotals().FilePayees()->PayeeNameBuilder(AgentFields()[0], name.isEmpty() ? AgentFields()[0] : name,
                                                   QStringLiteral("True"), QStringLiteral("ztText0"), QString());
        step = 4;
        for (size_t i = 1; i < m_agent.size(); ++i) writeSetupField(AgentFields()[i], m_agent[i]);
        step = 5;
        host().SaveChangesToUntitledFile();
    } catch (...) {
        reportSetupSaveFailure(step);
        return false;
    }
    return true;
}

}  // namespace brindle::ledra
