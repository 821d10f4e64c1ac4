#pragma once
// The money-field members of the hub (column totals, the balance due of a
// purchase contract, red negative amounts, amounts in words) live in
// MoneyFields.cpp; this header holds what the program puts in place for
// them at start.
#include <QString>
#include <functional>

namespace brindle::moneyfields {

// The name of the running system that FormSubs::GetOsVersion answers. The
// program's shell installs its version table's name here; without one the
// platform's product name is given.
using OsNameSource = std::function<QString()>;
void setOsNameSource(OsNameSource source);

}  // namespace brindle::moneyfields
