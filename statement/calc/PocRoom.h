#pragma once
// The room the printed HUD-1A has for amounts paid outside closing in
// section 1500: five rows, and every amount other than zero takes one,
// whatever its sign. The section-1500 screen refuses the entry the print
// would have no room for, so a statement the screen took always prints.
#include "statement/fields/MoneyText.h"

#include <QString>
#include <functional>

namespace brindle::ledra {

inline constexpr int kHud1APocRoom = 5;

inline bool TakesHud1APocRow(const QString& poc) { return MoneyToCurrency(poc) != Currency(); }

// How many of the POC amounts of lines 1501 to 1515 (`pocOf` gives each
// line's text) take a row.
inline int Hud1APocRows(const std::function<QString(int line)>& pocOf) {
    int rows = 0;
    for (int line = 1501; line <= 1515; ++line)
        if (TakesHud1APocRow(pocOf(line))) ++rows;
    return rows;
}

}  // namespace brindle::ledra
