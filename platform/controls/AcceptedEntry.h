#pragma once
// What a box holds as its own, kept by the box itself so that no focus
// change elsewhere (a print window, a dialog, another form's boxes) makes
// it forget: a box with a rule (an amount, a date, a rate: its form answers
// the box's Validate event) takes an entry only once the rule has passed it.
//
//  - The held text: what the box held when it was entered, or what its rule
//    last passed. A refusal puts it back.
//  - The accepted text: the held text, or what the program wrote into the
//    box since (a load, a worked figure). What the user types, pastes or
//    drops differs from it until the rule passes it: a draft, which
//    whatever stores or prints the box validates first.
//
// Only text boxes keep them (a line or plain-text edit, or a control whose
// edit box is one).
#include <QString>
#include <optional>

class QObject;

namespace brindle::vbctl {

// Starts keeping the box's texts, the text it holds now being both; nothing
// when it keeps them already or is no text box.
void keepAcceptedEntry(QObject* box);

// The box is entered: its present text is the one it holds.
void holdEntry(QObject* box);

// The box's present text passed its rule: it is held and accepted.
void acceptEntry(QObject* box);

// The text the box holds, and the text it accepted; none when the box keeps
// none.
std::optional<QString> heldEntry(const QObject* box);
std::optional<QString> acceptedEntry(const QObject* box);

// True when the box shows an entry of the user's it has not accepted.
bool holdsDraft(const QObject* box);

}  // namespace brindle::vbctl
