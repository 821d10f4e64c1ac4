#pragma once
// The printer kept for the statement ("PrintingPreferences"/
// "DefaultDevicePF" among the library's per-user settings): given to a
// print document, and chosen anew through File > Select Printer.
class QObject;

namespace brindle::ledra {

// Gives a print document (its Device) the printer saved for the statement
// ("PrintingPreferences"/"DefaultDevicePF"); nothing when none is saved or
// it is already the document's; a printer no longer installed leaves the
// document on its own, silently.
void SetPrinter(QObject* printControl);
// File > Select Printer: the printer dialog of the background form's print
// document; a printer chosen other than the saved one is saved.
void SelectPrinter();

}  // namespace brindle::ledra
