#pragma once
// The developer's page of the shipped standard stamp-tax rates: one table
// per state, lines 1202 to 1205, deed and mortgage side by side.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace brindle::ledra {

class clsTaxRates;
class StampRateSets;

inline constexpr const char* kRateTablePage = "taxes.html";

// The page's text, lines ended by CR LF: the states in the order each first
// occurs, per state and line the first matching record (exact text), a
// missing line left blank. Values are written as stored.
QString RateTablePage(const std::vector<std::shared_ptr<clsTaxRates>>& records);
// The bytes of the page file: UTF-16, little-endian, with a byte-order mark.
QByteArray RateTablePageBytes(const QString& page);

// Reads the standard rates again into `sets` and writes "taxes.html" into
// the program folder, replacing it whole. Without rates, or when the file
// cannot be written, a message says so and nothing is written. True when
// the page was written.
bool ExportRateTable(StampRateSets& sets);

}  // namespace brindle::ledra
