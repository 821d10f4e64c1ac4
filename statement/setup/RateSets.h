#pragma once
// The ready-made stamp-tax rate sets of the setup dialog: the standard rates
// shipped in the program folder (read only) and the user's named sets in
// the all-users settings folder (read, added, replaced and deleted, the file
// rewritten whole at once). Windows stay out: the dialog fills and shows
// records; this class reads, lists and writes them and reports its own
// failures in message boxes.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace brindle::ledra {

class clsTaxRates;
using TaxRatesPtr = std::shared_ptr<clsTaxRates>;

inline constexpr const char* kStandardRatesFile = "hudstamptaxes.Sys";
inline constexpr const char* kNamedSetsFile = "StampTaxesNamedSets.sys";
// The statement lines a set covers.
inline constexpr int kFirstStampLine = 1202;
inline constexpr int kLastStampLine = 1205;

class StampRateSets {
public:
    // Reads a whole file as text; throws VbError 53 when it is missing and 75
    // when it cannot be read (files::readText by default).
    using FileReader = std::function<QString(const QString& path)>;
    explicit StampRateSets(FileReader reader = {});

    // The files in their folders, found without regard to letter case ("" for
    // the named sets when the host has no settings folder).
    static QString standardRatesPath();
    static QString namedSetsPath();

    // Reads the standard rates; a missing file or one without records leaves
    // none (HasStandardRates() False), a damaged one too, after a message.
    void LoadStandardRates(const QString& path);
    // Reads the named sets. Missing, empty or nothing but line ends: no sets,
    // and the first save creates the file. Unreadable or damaged: a message
    // naming the file, and saving or deleting a set is refused while the
    // store lives, so the file is never written over.
    void LoadNamedSets(const QString& path);

    bool HasStandardRates() const { return !m_standard.empty(); }
    // The standard rates in file order.
    const std::vector<TaxRatesPtr>& StandardRates() const { return m_standard; }
    bool NamedSetsWritable() const { return m_namedWritable; }
    // The distinct states, sorted without regard to letter case.
    QStringList States() const { return m_states; }
    // The distinct set names, in the order each first occurs.
    QStringList NamedSets() const { return m_namedList; }
    // The records of a state or a named set in file order (names compared
    // without regard to letter case); a later record of the same line wins
    // when they are applied in this order.
    std::vector<TaxRatesPtr> StateRecords(const QString& state) const;
    std::vector<TaxRatesPtr> NamedSetRecords(const QString& name) const;

    // Saves lines 1202 to 1205 as the named set `name` (trimmed): fillLine
    // copies line L's boxes into its new record. A set of the same name, in
    // any letter case, is replaced after the "Named Set Exist" question, its
    // records moved to the end and the new spelling listed in its place.
    // Refused, with a message naming the line and field, when a value holds
    // a separator of the file or a character it cannot store. Returns the
    // set's position in NamedSets(), or -1 when nothing changed (a failed
    // write leaves the sets, the list and the file as they were).
    int SaveSetAs(const QString& name, const std::function<void(int line, clsTaxRates& record)>& fillLine);
    // Deletes the set listed at `index` in NamedSets() after the
    // "Confirm Deletion" question. True when it was deleted and written.
    bool DeleteNamedSet(int index);

private:
    std::vector<TaxRatesPtr> m_standard;
    std::vector<TaxRatesPtr> m_named;
    QStringList m_states;
    QStringList m_namedList;
    QString m_namedPath;
    bool m_namedWritable = false;
    FileReader m_reader;

    bool writeNamedSets(const std::vector<TaxRatesPtr>& records, const QString& errorPrefix, int step);
};

}  // namespace brindle::ledra
