#pragma once
// The setup of default entries without its window: the rates, units, tiers,
// maximums, charge-to parties, payees and descriptions of the stamp and
// transfer-tax lines 1202 to 1205, or the settlement agent's name and
// address. The lines are read from and stored through the stamps worksheet
// (StampsWorksheet), either into the open statement or as the defaults of
// new files (the per-user settings and the untitled template); the window
// shows the texts held here and hands back what the user types.
#include <QString>
#include <array>
#include <functional>

namespace brindle::ledra {

class StampsWorksheet;
class clsTaxRates;

// The text boxes of one setup line, in the order they are copied.
enum class SetupBox {
    TierDeed,
    DeedRateTier2,
    TierMortgage,
    MortgageRateTier2,
    DeedRate,
    DeedUnit,
    MortgageRate,
    MortgageUnit,
    DeedMinimum,
    MortgageMinimum,
    DeedMaximum,
    MortgageMaximum,
    Payee,
    Description,
};
inline constexpr int kSetupBoxCount = 14;
// The charge-to options of a line: deed Buyer, Seller, Split; mortgage
// Buyer, Seller (a mortgage has no split here).
enum class SetupOption { DeedBuyer, DeedSeller, MortgageBuyer, MortgageSeller, DeedSplit };
inline constexpr int kSetupOptionCount = 5;

struct SetupLine {
    int line = 0;  // 1202 .. 1205
    std::array<QString, kSetupBoxCount> text;
    std::array<bool, kSetupOptionCount> option = {};
    bool tier = false;  // "Rate applies only to first (amount)"

    QString& operator[](SetupBox b) { return text[static_cast<size_t>(b)]; }
    const QString& operator[](SetupBox b) const { return text[static_cast<size_t>(b)]; }
    bool& operator[](SetupOption o) { return option[static_cast<size_t>(o)]; }
    bool operator[](SetupOption o) const { return option[static_cast<size_t>(o)]; }
    // Only lines 1204 and 1205 have a description.
    bool hasDescription() const { return line >= 1204; }
};

class SetupModel {
public:
    enum class Mode { CurrentFile, DefaultsForNewFiles, SettlementAgent };
    explicit SetupModel(Mode mode);

    Mode mode() const { return m_mode; }
    // The entries go to the defaults of new files.
    bool UsingUntitledFile() const { return m_mode != Mode::CurrentFile; }

    // The box's control name ("ztDeedRate", "ztPayee"...), and how many
    // decimals a typed number gets (0: not a number box).
    static QString BoxName(SetupBox box);
    static int Decimals(SetupBox box);
    // The index of a line's option in the window's control array:
    // 0, 4, 8, 12 for lines 1202 .. 1205 plus 0 .. 3, the split the line.
    static int OptionIndex(int line, SetupOption option);
    // The statement fields of the settlement agent: name, three address lines.
    static const std::array<QString, 4>& AgentFields();

    SetupLine& Line(int line);
    const SetupLine& Line(int line) const;
    std::array<QString, 4>& Agent() { return m_agent; }

    // In a HUD-1A edited for the open statement the deed entries and the
    // charge-to options stay as loaded (the statement has no seller).
    bool DeedEntriesLocked() const;

    // Reads the entries: stamps modes each line from the stamps worksheet
    // (zeros shown blank), the lines' payees and descriptions; the agent
    // mode the agent's fields. Writes nothing. A failure is reported and
    // the lines read so far stay.
    void Load();

    // A box's text as the window puts it: a tier level above zero ticks the
    // line's tier.
    void SetText(int line, SetupBox box, const QString& text);
    // The tier check box: clearing it empties the level and excess rate.
    void SetTier(int line, bool on);
    // A number box left after typing: its text as the setup shows it (the
    // host's format message on a refusal, which empties it).
    void ValidateNumber(int line, SetupBox box);
    // A payee typed on a line fills the empty payee boxes of later lines.
    void CarryPayee(int line);

    // Every box emptied (options and tier ticks stay), as applying a set does.
    void ClearLockable();
    // A rate record shown on the line its LineNumber names; a line the setup
    // lacks is reported and nothing is shown.
    void ShowRatesOnLine(const clsTaxRates& record);
    // The line's entries into a record; an unticked party leaves its value.
    void RatesFromLine(int line, clsTaxRates& record) const;

    // OK: every line is read, given the entries and computed before
    // anything is written; a failure is reported and nothing is written.
    // Then the lines, payees and descriptions (or the agent) are written,
    // the totals refreshed once, and the untitled template saved last for
    // the defaults. True when the dialog may close.
    bool Save();

    // How a line's worksheet is read (its Load by default); tests fail it.
    using LineLoader = std::function<void(StampsWorksheet&)>;
    void SetLineLoader(LineLoader loader) { m_loader = std::move(loader); }

private:
    Mode m_mode;
    std::array<SetupLine, 4> m_lines;
    std::array<QString, 4> m_agent;
    LineLoader m_loader;

    void lineFromWorksheet(SetupLine& line, const StampsWorksheet& w);
    void lineToWorksheet(const SetupLine& line, StampsWorksheet& w) const;
    bool tierComplete() const;
    bool saveLines();
    bool saveAgent();
};

}  // namespace brindle::ledra
