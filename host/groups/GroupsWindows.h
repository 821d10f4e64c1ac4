#pragma once
// The form groups' window that other parts of the program reach by name.

namespace brindle {

class FormSubs;

namespace groups {
// Registers the print-selection dialog "frmSelectPrintPF" (on this hub)
// with the windows made by name, where the hub's SelectPrintPF and
// FormSelectPrintPF find it, and as the transaction-history step of every
// save of a contracts transaction. Every hub installs it as it is made.
void install(FormSubs& hub);
}  // namespace groups

}  // namespace brindle
