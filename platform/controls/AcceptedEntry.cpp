#include "platform/controls/AcceptedEntry.h"

#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace brindle::vbctl {
namespace {

struct Kept {
    QString held;
    QString accepted;
};

// The boxes kept, by their control; each entry goes with its control.
QHash<const QObject*, Kept>& kept() {
    static QHash<const QObject*, Kept> map;
    return map;
}

// The box the user edits: the control itself, or the edit box a composite
// control types into (a line, or the lines of a box that aligns its text).
// Its text, and whether the user edited it since the program last wrote it:
// a text the program writes replaces the box's undo history, the user's
// typing, pasting or dropping adds to it.
struct EditBox {
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;

    explicit EditBox(const QObject* box) {
        if (!box) return;
        auto* self = const_cast<QObject*>(box);
        line = qobject_cast<QLineEdit*>(self);
        area = qobject_cast<QPlainTextEdit*>(self);
        if (line || area) return;
        QObject* inner = self->findChild<QObject*>(QStringLiteral("txtTextBox"));
        line = qobject_cast<QLineEdit*>(inner);
        area = qobject_cast<QPlainTextEdit*>(inner);
    }
    explicit operator bool() const { return line || area; }
    QString text() const { return line ? line->text() : area->toPlainText(); }
    bool edited() const { return line ? line->isUndoAvailable() : area->document()->isUndoAvailable(); }
};

}  // namespace

void keepAcceptedEntry(QObject* box) {
    const EditBox edit(box);
    if (!edit || kept().contains(box)) return;
    kept().insert(box, {edit.text(), edit.text()});
    // A text the program writes is no user's edit: the box accepts it.
    const auto written = [box, edit] {
        if (!edit.edited()) kept()[box].accepted = edit.text();
    };
    if (edit.line)
        QObject::connect(edit.line, &QLineEdit::textChanged, box, written);
    else
        QObject::connect(edit.area, &QPlainTextEdit::textChanged, box, written);
    QObject::connect(box, &QObject::destroyed, [box] { kept().remove(box); });
}

void holdEntry(QObject* box) {
    const EditBox edit(box);
    if (!edit) return;
    keepAcceptedEntry(box);
    kept()[box].held = edit.text();
}

void acceptEntry(QObject* box) {
    const EditBox edit(box);
    if (!edit) return;
    keepAcceptedEntry(box);
    kept()[box] = {edit.text(), edit.text()};
}

std::optional<QString> heldEntry(const QObject* box) {
    const auto it = kept().constFind(box);
    if (it == kept().cend()) return std::nullopt;
    return it->held;
}

std::optional<QString> acceptedEntry(const QObject* box) {
    const auto it = kept().constFind(box);
    if (it == kept().cend()) return std::nullopt;
    return it->accepted;
}

bool holdsDraft(const QObject* box) {
    const auto it = kept().constFind(box);
    if (it == kept().cend()) return false;
    const EditBox edit(box);
    return edit && edit.text() != it->accepted;
}

}  // namespace brindle::vbctl
