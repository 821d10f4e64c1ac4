#pragma once
// The text a box last accepted, kept by the box itself. A box with a rule
// (an amount, a date, a rate: its form answers the box's Validate event)
// takes a typed entry only once the rule has passed it; until then what it
// shows is a draft. Every box keeps its own accepted text, so that no focus
// change elsewhere (a print window, a dialog, another form's boxes) can
// make it forget what it held: a refusal puts back that text, and whatever
// stores or prints the box reads it instead of a draft the rule refuses.
//
// The accepted text is what the program wrote into the box (a load, a
// figure shown as money) and what a validation passed; what the user types,
// pastes or drops is a draft until then. Only text boxes keep one (a line
// or plain-text edit, or a control whose edit box is one).
#include <QString>
#include <optional>

class QObject;

namespace brindle::vbctl {

// Starts keeping the box's accepted text, the text it holds now being the
// first; nothing when it keeps one already or is no text box.
void keepAcceptedEntry(QObject* box);

// The text the box last accepted; none when the box keeps none.
std::optional<QString> acceptedEntry(const QObject* box);

// The box's present text is accepted (a validation passed it).
void acceptEntry(QObject* box);

// True when the box shows a text it has not accepted.
bool holdsDraft(const QObject* box);

}  // namespace brindle::vbctl
