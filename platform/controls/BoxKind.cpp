#include "platform/controls/BoxKind.h"

#include <QHash>
#include <QObject>

namespace brindle::vbctl {
namespace {

// The kinds declared, by their box; each entry goes with its box.
QHash<const QObject*, DeclaredKind>& declared() {
    static QHash<const QObject*, DeclaredKind> kinds;
    return kinds;
}

void declare(QObject* box, const DeclaredKind& kind) {
    if (!box) return;
    if (!declared().contains(box)) QObject::connect(box, &QObject::destroyed, [box] { declared().remove(box); });
    declared().insert(box, kind);
}

}  // namespace

void declareBoxKind(QObject* box, BoxKind kind) { declare(box, {kind, 0, 0}); }

void declareCount(QObject* box, qint64 least, qint64 most) { declare(box, {BoxKind::Count, least, most}); }

std::optional<DeclaredKind> declaredBoxKind(const QObject* box) {
    // The box itself, then the controls it may be the inner edit box of: a
    // ztText's line edit, an editable list's, a spin box's (one level, or
    // two where the control wraps its box in a frame).
    int level = 0;
    for (const QObject* o = box; o && level < 3; o = o->parent(), ++level)
        if (const auto it = declared().constFind(o); it != declared().cend()) return it.value();
    return std::nullopt;
}

QString boxKindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::Text: return QStringLiteral("text");
    case BoxKind::Amount: return QStringLiteral("amount");
    case BoxKind::SignedAmount: return QStringLiteral("signed amount");
    case BoxKind::Count: return QStringLiteral("count");
    case BoxKind::Percentage: return QStringLiteral("percentage");
    case BoxKind::Rate: return QStringLiteral("rate");
    case BoxKind::Date: return QStringLiteral("date");
    case BoxKind::Days: return QStringLiteral("days");
    case BoxKind::Choice: return QStringLiteral("choice");
    }
    return {};
}

bool takesMinus(BoxKind kind) { return kind == BoxKind::SignedAmount; }

bool isLoneSign(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c != QLatin1Char('-') && c != QLatin1Char('.')) return false;
    return true;
}

}  // namespace brindle::vbctl
