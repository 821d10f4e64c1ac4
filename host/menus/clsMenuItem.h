#pragma once
// The record of one form item of a form-set menu, kept so that a click on
// the item can be turned back into a form name, and the program-wide indexes
// of the run-time entries the menu builder appends to the Tools menu and to
// the developer menu.
#include "platform/core/Collection.h"

#include <QString>
#include <QtGlobal>

namespace brindle {

// Items of FormSubs::MenuItemsMDI (the main window's form items) and
// FormSubs::MenuItemsNonMDI (those of the windows with a menu bar of their
// own; the print-selection dialog lists its forms from it too).
struct clsMenuItem : CollectionObject {
    // Number of the set on the window that built the record (0 for the
    // first set shown there).
    qint16 FormSet = 0;
    // Index of the item within the set's menu array.
    qint16 IndexNo = 0;
    // The form behind the item.
    QString formname;
    // Caption of the set and of the item.
    QString FormSetCaption;
    QString FormTitle;
    // Never set by the menu builder.
    bool UniqueFormName = false;
};

// Indexes of the run-time menu entries, 0 until a contracts-edition build
// sets them; every such build sets them again from the window it builds.
// The transaction-history entry is element 0 of mnuToolsSubMenu everywhere.
struct RunTimeMenuIndexes {
    qint16 ClauseLibIndex = 0;     // mnuToolsSubMenu: "Clause Library"
    qint16 CalculatorsIndex = 0;   // mnuToolsSubMenu: "Online Mortgage Calculators/Amortization"
    qint16 UpdatesIndex = 0;       // mnuToolsSubMenu: "Check for Updates"
    qint16 SpellFieldIndex = 0;    // mnuToolsSubMenu: "Spell Check Current Field"
    qint16 PackageIndex = 0;       // mnuToolsSubMenu: the package switch, always 90 once set
    qint16 GenXOIndex = 0;         // mnuDevToolsSubMenu: "GenXO Lines"
};

// The program's one set of indexes.
RunTimeMenuIndexes& MenuIndexes();

}  // namespace brindle
