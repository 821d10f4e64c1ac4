#include "host/fields/EntryRules.h"

#include "host/data/Formats.h"
#include "host/fields/FieldAccess.h"
#include "platform/controls/CodePageGuard.h"
#include "platform/controls/VbControls.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>
#include <QWidget>

namespace brindle::entry {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What a box of that kind takes, in the words the status line ends with.
QString whatItTakes(EntryKind kind) {
    switch (kind) {
    case EntryKind::Amount: return {};
    case EntryKind::Date: return QStringLiteral("a date, as mm/dd/yyyy.");
    case EntryKind::Days: return QStringLiteral("a number of days, the digits 0 to 9.");
    case EntryKind::Count: return QStringLiteral("a whole number, the digits 0 to 9.");
    case EntryKind::Rate: return QStringLiteral("a percentage, the digits 0 to 9 and one decimal point.");
    default: break;
    }
    return {};
}

// The first character of `text` that typing would not put into the box;
// for an amount the grouping comma the box shows its amounts with goes in
// too. Null when every one would.
QChar firstRefused(EntryKind kind, const QString& text) {
    for (const QChar c : text) {
        if ((kind == EntryKind::Amount || kind == EntryKind::SignedAmount) && c == QLatin1Char(',')) continue;
        if (!typedCharacterTaken(kind, c)) return c;
    }
    return {};
}

// The character the word names when an amount would be no number after a
// paste of figures only ("1.5" into "2.5"): its point, sign or comma.
QChar signOrPoint(const QString& text) {
    for (const QChar c : text)
        if (!isDigit(c)) return c;
    return text.isEmpty() ? QChar() : text.at(0);
}

// The kinds the boxes were kept to, by their control.
QHash<const QObject*, EntryKind>& keptKinds() {
    static QHash<const QObject*, EntryKind> kinds;
    return kinds;
}

}  // namespace

std::optional<EntryKind> entryKindOf(const QString& category) {
    const auto is = [&category](const char* a, const char* b) {
        return category.compare(QLatin1String(a), Qt::CaseInsensitive) == 0 ||
               category.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is("dollars", "DollarsOnly")) return EntryKind::Amount;
    if (is("date", "DateOnly")) return EntryKind::Date;
    if (is("days", "DaysOnly")) return EntryKind::Days;
    if (is("rate", "RateOnly")) return EntryKind::Rate;
    return std::nullopt;
}

bool typedCharacterTaken(EntryKind kind, QChar c) {
    if (isDigit(c)) return true;
    switch (kind) {
    // An amount is never below zero; a signed amount may be.
    case EntryKind::Amount: return c == QLatin1Char('.');
    case EntryKind::SignedAmount: return c == QLatin1Char('.') || c == QLatin1Char('-');
    case EntryKind::Date: return c == QLatin1Char('/');
    case EntryKind::Days: return false;
    case EntryKind::Rate: return c == QLatin1Char('.');
    default: break;
    }
    return false;
}

QString entryOnlyMessage(EntryKind kind, const QString& character) {
    if (kind == EntryKind::Amount) return amountOnlyMessage(character);
    return takesOnlyMessage(character, whatItTakes(kind));
}

std::optional<QString> takenWhenLeft(EntryKind kind, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    switch (kind) {
    case EntryKind::Amount: return t;
    case EntryKind::Date: {
        // The calendar of these boxes writes the date out ("June 5, 2027",
        // "Jun 5, 2027"); that is a date as well, kept as written.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        for (const char* written : {"MMMM d, yyyy", "MMM d, yyyy"})
            if (const QDate date = english.toDate(t, QLatin1String(written)); date.isValid()) return t;
        static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch m = form.match(t);
        if (!m.hasMatch()) return std::nullopt;
        const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (!date.isValid() || date.year() < 100) return std::nullopt;
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    }
    case EntryKind::Days: {
        static const QRegularExpression form(QStringLiteral("^\\d{1,3}$"));
        if (!form.match(t).hasMatch()) return std::nullopt;
        return QString::number(t.toInt());
    }
    case EntryKind::Rate: {
        static const QRegularExpression form(QStringLiteral("^(\\d{0,3})(\\.\\d{0,3})?$"));
        const QRegularExpressionMatch m = form.match(t);
        if (!m.hasMatch() || t == QLatin1String(".")) return std::nullopt;
        // Compared in thousandths: exact, as the rate prints.
        const QString decimals = m.captured(2).mid(1).leftJustified(3, QLatin1Char('0'));
        const qint64 thousandths = m.captured(1).toLongLong() * 1000 + decimals.toLongLong();
        if (thousandths > 100000) return std::nullopt;
        return t;
    }
    default: return t;
    }
    return std::nullopt;
}

bool boxTakes(const vbctl::DeclaredKind& kind, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    switch (kind.kind) {
    case EntryKind::Text:
    case EntryKind::Choice: return true;
    case EntryKind::Amount:
    case EntryKind::SignedAmount: {
        // A lone point is no figure (0); a lone minus only where a credit goes.
        if (vbctl::isLoneSign(t)) return vbctl::takesMinus(kind.kind) || !t.contains(QLatin1Char('-'));
        if (!vbctl::takesMinus(kind.kind) && t.contains(QLatin1Char('-'))) return false;
        QVariant entry = t;
        bool cancel = false;
        formats::MyNumberFormatTest(entry, cancel);
        return !cancel;
    }
    case EntryKind::Count: {
        static const QRegularExpression whole(QStringLiteral("^-?\\d{1,18}$"));
        if (!whole.match(t).hasMatch()) return false;
        const qint64 n = t.toLongLong();
        return n >= kind.least && n <= kind.most;
    }
    case EntryKind::Percentage:
    case EntryKind::Rate: {
        // Figures with at most one point; a percentage no more than 100.
        static const QRegularExpression figure(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
        const QRegularExpressionMatch m = figure.match(t);
        if (!m.hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d")))) return false;
        if (kind.kind == EntryKind::Rate) return true;
        bool read = true;
        const qlonglong units = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong(&read);
        const bool fraction = m.captured(2).contains(QRegularExpression(QStringLiteral("[1-9]")));
        return read && (units < 100 || (units == 100 && !fraction));
    }
    default: break;
    }
    return takenWhenLeft(kind.kind, t).has_value();
}

QString refusedEntryMessage(EntryKind kind) {
    switch (kind) {
    case EntryKind::Amount: return {};
    case EntryKind::Date: return QStringLiteral("Enter a valid date in the following format: mm/dd/yyyy");
    case EntryKind::Days: return QStringLiteral("Enter the number of days as a whole number from 0 to 999.");
    case EntryKind::Rate:
        return QStringLiteral("Enter the rate as a percentage from 0 to 100, for example 7.25 for 7 1/4 %.");
    default: break;
    }
    return {};
}

QString belowZeroMessage() { return QStringLiteral("Your number cannot be less than 0"); }

QString aboveMostMessage(qint64 most) {
    return QStringLiteral("Your number cannot be greater than ") + QString::number(most);
}

namespace {

class CountValidator : public QValidator {
public:
    CountValidator(vbctl::DeclaredKind count, std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent), m_count(count), m_refused(std::move(refused)) {}

    State validate(QString& input, int&) const override {
        for (const QChar c : input)
            if (!isDigit(c)) return refuse(entryOnlyMessage(EntryKind::Count, QString(c)));
        if (input.isEmpty()) return Intermediate;
        // Past 18 digits no count could be: read as past the most.
        bool read = false;
        const qint64 n = input.toLongLong(&read);
        if (!read || n > m_count.most) return refuse(aboveMostMessage(m_count.most));
        if (n >= m_count.least) return Acceptable;
        // A 0 never grows into the least; a 1 on its way to 10 may.
        if (n == 0) return refuse(QStringLiteral("Your number cannot be less than ") + QString::number(m_count.least));
        return Intermediate;
    }

private:
    State refuse(const QString& word) const {
        m_refused(word);
        return Invalid;
    }

    vbctl::DeclaredKind m_count;
    std::function<void(const QString&)> m_refused;
};

}  // namespace

void keepToCount(QLineEdit* box, std::function<void(const QString& word)> refused) {
    const std::optional<vbctl::DeclaredKind> declared = vbctl::declaredBoxKind(box);
    Q_ASSERT(declared && declared->kind == EntryKind::Count);
    box->setValidator(new CountValidator(*declared, std::move(refused), box));
}

bool minusRefused(const QObject* box, const QString& text) {
    const auto declared = vbctl::declaredBoxKind(box);
    if (!declared) return false;
    // A text, a list's choice or a date may hold a dash; it is no sign there.
    if (declared->kind == EntryKind::Text || declared->kind == EntryKind::Choice || declared->kind == EntryKind::Date)
        return false;
    // "-0-" is how a zero-style box shows its own 0, no sign.
    if (text.trimmed() == QLatin1String("-0-")) return false;
    return !vbctl::takesMinus(declared->kind) && text.contains(QLatin1Char('-'));
}

std::optional<EntryKind> entryKindOfBox(const QWidget* box) {
    for (const QObject* o = box; o && keptKinds().size() > 0; o = o->parent()) {
        if (const auto it = keptKinds().constFind(o); it != keptKinds().cend()) return it.value();
        if (o != box) break;   // the box, or the control it is the inner box of
    }
    return std::nullopt;
}

void keepToWhatTypingTakes(QWidget* control, EntryKind kind) {
    if (!keptKinds().contains(control))
        QObject::connect(control, &QObject::destroyed, qApp, [control] { keptKinds().remove(control); });
    keptKinds().insert(control, kind);
    vbctl::declareBoxKind(control, kind);
    vbctl::setBoxInsertionRule(control, [kind](const vbctl::Insertion& in) -> vbctl::InsertionVerdict {
        // Line breaks and blanks around a figure dragged from a paragraph
        // are no part of it.
        const QString text = in.text.trimmed();
        const auto refuse = [&in, kind](QChar c) -> vbctl::InsertionVerdict {
            if (!c.isNull()) sayFieldMessage(in.control, entryOnlyMessage(kind, QString(c)));
            return {QString(), true};
        };
        if (const QChar c = firstRefused(kind, text); !c.isNull()) return refuse(c);
        if ((kind == EntryKind::Amount || kind == EntryKind::SignedAmount) && !text.isEmpty()) {
            // Figures go in where they leave a number, as each would typed;
            // a box that holds no number yet (an older file's text) is
            // left to its check when it is left.
            const QString before = vbctl::text(in.control);
            const QString after = before.left(in.start) + text + before.mid(in.start + in.replaced);
            // A sign or a point alone goes in as typed would: no figure yet,
            // it reads as 0 when the box is left.
            if ((before.trimmed().isEmpty() || formats::ItsANumber(before)) && !formats::ItsANumber(after) &&
                !vbctl::isLoneSign(after))
                return refuse(signOrPoint(text));
        }
        return {text, false};
    });
}

}  // namespace brindle::entry
