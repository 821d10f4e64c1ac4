// The keystroke filter of text and money fields: the capacity of the field,
// Enter as a move to the next field, and the order of the decimal point and
// the minus sign in numbers.
#include "host/data/Formats.h"
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/VbControls.h"
#include "platform/ui/UiServices.h"

namespace brindle {
namespace {

constexpr qint16 kBackspace = 8;
constexpr qint16 kEnter = 13;
constexpr qint16 kMinus = 45;
constexpr qint16 kPoint = 46;
constexpr qint16 kBackslash = 92;

// A typed "." moves the point of a text that has one: the old point goes
// and the caret follows the text it stood in, unless the whole text is
// selected (then the key replaces it all).
void movePoint(QObject* field) {
    QString text = entry::fieldText(field);
    const int point = static_cast<int>(text.indexOf(QLatin1Char('.')));
    if (point < 0 || entry::selLength(field) == text.size()) return;
    const int caret = entry::selStart(field);
    text.remove(point, 1);
    entry::setFieldText(field, text);
    entry::setSelStart(field, point + 1 < caret + 1 ? caret - 1 : caret);
}

void queueTabFrom(QObject* field) {
    vbctl::FieldRouter::instance().queueTab(entry::formOf(field), true);
}

}  // namespace

void FormSubs::MyKeypress(QObject* MyTextBox, qint16& KeyAscii, QString& Category, bool& Multi) {
    try {
        // Developer key: shows the field's name and index.
        if (KeyAscii == kBackslash && !IsExe()) {
            KeyAscii = 0;
            MsgBox(MyTextBox->objectName() + IndexNo(MyTextBox), vbOKOnly);
            return;
        }
        // Dates, days and rates: what typing takes there, a character
        // refused with a beep and a word saying what the box takes. Keys
        // with Ctrl (copy, paste, undo) are the box's own.
        if (const auto kind = entry::entryKindOf(Category); kind && *kind != entry::EntryKind::Amount) {
            if (KeyAscii == kEnter) {
                KeyAscii = 0;
                queueTabFrom(MyTextBox);
            } else if (KeyAscii == kPoint && *kind == entry::EntryKind::Rate) {
                movePoint(MyTextBox);
            } else if (KeyAscii >= 32 && !entry::typedCharacterTaken(*kind, QChar(static_cast<char16_t>(KeyAscii)))) {
                vbctl::FieldRouter::beep();
                entry::sayFieldMessage(qobject_cast<QWidget*>(MyTextBox),
                                       entry::entryOnlyMessage(*kind, QChar(static_cast<char16_t>(KeyAscii))));
                KeyAscii = 0;
            }
            return;
        }
        QString rule = entry::capacityRule(MyTextBox);
        const qint16 typed = KeyAscii;

        if (Category != QLatin1String("DollarsOnly")) {
            if (rule.isEmpty()) rule = QStringLiteral("14");
            if (KeyAscii == kEnter && !Multi) {
                KeyAscii = 0;
                queueTabFrom(MyTextBox);
            } else if (KeyAscii != kBackspace) {
                bool tooLong = false;
                if (entry::ruleKind(rule) == entry::RuleKind::Characters) {
                    tooLong = entry::fieldText(MyTextBox).size() + 1 > formats::LeadingNumber(rule);
                } else {
                    const QString typedText(QChar(static_cast<char16_t>(static_cast<quint16>(KeyAscii))));
                    tooLong = fieldTooLong(
                        {MyTextBox, typedText, entry::pageContainerRule(MyTextBox, rule), false, QString()});
                }
                // A key that replaces a selection goes in whatever the capacity.
                // A key refused here changes nothing: the number steps below
                // would move the point or drop the sign of a full field.
                if (tooLong && entry::selLength(MyTextBox) == 0) {
                    vbctl::FieldRouter::beep();
                    KeyAscii = 0;
                    entry::writeStatusLine(entry::fullFieldMessage());
                    return;
                }
            }
        } else {
            switch (KeyAscii) {
            case kEnter:
                KeyAscii = 0;
                queueTabFrom(MyTextBox);
                return;
            case kPoint:
                movePoint(MyTextBox);
                break;
            case kBackspace:
                return;
            case kMinus:
                // A box declared to hold nothing below zero refuses the sign
                // with the word, as it refuses a letter.
                if (entry::minusRefused(MyTextBox, QStringLiteral("-"))) {
                    vbctl::FieldRouter::beep();
                    entry::sayFieldMessage(qobject_cast<QWidget*>(MyTextBox), entry::amountOnlyMessage(QStringLiteral("-")));
                    KeyAscii = 0;
                    return;
                }
                if (entry::fieldText(MyTextBox).contains(QLatin1Char('-')) || entry::selStart(MyTextBox) != 0)
                    KeyAscii = 0;
                break;
            default:
                if (KeyAscii < '0' || KeyAscii > '9') {
                    vbctl::FieldRouter::beep();
                    // Said, not only beeped: the user learns what the box takes.
                    if (KeyAscii >= 32)
                        entry::sayFieldMessage(qobject_cast<QWidget*>(MyTextBox),
                                               entry::amountOnlyMessage(QChar(static_cast<char16_t>(KeyAscii))));
                    KeyAscii = 0;
                }
                break;
            }
        }

        // Numbers keep their point and sign in order.
        const QString text = entry::fieldText(MyTextBox);
        if (!formats::ItsANumber(text)) return;
        if (typed == kPoint && Category != QLatin1String("DollarsOnly")) movePoint(MyTextBox);
        // At the very start of a negative number only a typed "-" acts: it
        // turns the number positive. Anything else typed there would go in
        // front of the sign, so it is refused; a key replacing a selection
        // is an ordinary edit.
        if (entry::selLength(MyTextBox) != 0 || entry::selStart(MyTextBox) != 0) return;
        const QString now = entry::fieldText(MyTextBox);
        if (!now.contains(QLatin1Char('-'))) return;
        if (typed == kMinus) {
            QString unsigned_ = now.mid(1);
            unsigned_.remove(QLatin1Char('-'));
            entry::setFieldText(MyTextBox, unsigned_);
            entry::setSelStart(MyTextBox, 0);
            KeyAscii = 0;
        } else if (KeyAscii >= 32) {
            vbctl::FieldRouter::beep();
            KeyAscii = 0;
        }
    } catch (const VbError& e) {
        entry::showErrorBox(entry::fieldErrorText(QStringLiteral("KeyPress")) + QLatin1Char(' ') + e.description());
    }
}

void FormSubs::KeepToWhatTypingTakes(QObject* MyTextBox, const QString& Category) {
    const auto kind = entry::entryKindOf(Category);
    if (auto* box = qobject_cast<QWidget*>(MyTextBox); box && kind) entry::keepToWhatTypingTakes(box, *kind);
}

bool FormSubs::TestTextEntrySize(QObject* MyTextBox, QString& MyControlText) {
    return fieldTooLong({MyTextBox, QString(), entry::maxLengthText(MyTextBox), false, MyControlText});
}

}  // namespace brindle
