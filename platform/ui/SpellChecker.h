#pragma once
// The as-you-type checker is the background window's spell checker.
#include "platform/spell/VSSpell.h"

namespace brindle {
using SpellChecker = VSSpell;
}  // namespace brindle
