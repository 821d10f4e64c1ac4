#pragma once
// The FAR package's menus on the main window, the application titles of the
// editions and packages, and the edition codes answered to form libraries.
// The hub members (HideFarMenus, UnHideFarMenus, SetShowFar, ProgramID,
// MyProgramName) are in FarMenus.cpp.
#include <QString>

namespace brindle::menus {

// Application titles.
inline constexpr char SettlementTitle[] = "Corvane Brindle";
inline constexpr char FarPackageTitle[] = "Corvane's FAR Real Estate Forms";
inline constexpr char FarBarPackageTitle[] = "Corvane's FAR/BAR Real Estate Forms";
inline constexpr char FarBarContractTitle[] = "Corvane's FAR/BAR Contract for Sale";

// The title SetShowFar gives: a given title wins; else the settlement
// edition's, else by the FAR/BAR package mode and the FAR package switch.
QString EditionTitle(const QString& givenTitle, bool settlementEdition, bool farBarFar, bool showFar);

// The edition code: the local information's ProgramID when it has one, else
// "BRND" (settlement edition), "FARC" (FAR package on) or "FBLY".
QString EditionCode(const QString& localProgramId, bool settlementEdition, bool showFar);

// A main-window menu that belongs to the FAR package only: its Tag holds
// "Hide" (exact case), or it is a form-set sub-menu (its name in capitals is
// "MNUFORMSET" and one or two more characters) whose caption holds neither
// "Older Forms" nor "Far/Bar" in any letter case.
bool IsFarPackageMenu(const QString& name, const QString& caption, const QString& tag);

}  // namespace brindle::menus
