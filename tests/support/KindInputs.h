#pragma once
// One table of inputs for each kind of box, the same for both editions:
// what a user may type or paste into a box of that kind, and what the box
// must make of it. The tests of each edition send every input of a kind to
// every box of that kind, by typing and by paste, and check the word said,
// the box, the saved file and the printed page. This part knows no window.
#include "platform/controls/BoxKind.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace brindle::test {

// What a box does with an input once it is left.
enum class KindVerdict {
    Taken,        // kept, as the box formats it
    ReadsAsZero,  // no figure: kept as the box formats 0, never the sign alone
    Refused,      // said once, the box keeps what it held, nothing stored
};

struct KindInput {
    QString text;
    KindVerdict verdict;
    QString why;
};

// The inputs of a kind. A count's range is the box's own, so its inputs
// past the range are made from it.
inline std::vector<KindInput> inputsOfKind(const vbctl::DeclaredKind& kind) {
    using V = KindVerdict;
    using K = vbctl::BoxKind;
    switch (kind.kind) {
    case K::Amount:
        return {{QStringLiteral("12x"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("."), V::ReadsAsZero, QStringLiteral("a lone point")},
                {QStringLiteral("-."), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-5"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-1000000000"), V::Refused, QStringLiteral("past the limit below zero")},
                {QStringLiteral("1000000000"), V::Refused, QStringLiteral("past the limit")},
                {QStringLiteral("999999999.99"), V::Taken, QStringLiteral("the largest amount")},
                {QStringLiteral("1234.5"), V::Taken, QStringLiteral("a good value")}};
    case K::SignedAmount:
        return {{QStringLiteral("12x"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::ReadsAsZero, QStringLiteral("a lone sign")},
                {QStringLiteral("."), V::ReadsAsZero, QStringLiteral("a lone point")},
                {QStringLiteral("-."), V::ReadsAsZero, QStringLiteral("a lone sign and point")},
                {QStringLiteral("-1000000000"), V::Refused, QStringLiteral("past the limit below zero")},
                {QStringLiteral("1000000000"), V::Refused, QStringLiteral("past the limit")},
                {QStringLiteral("-999999999.99"), V::Taken, QStringLiteral("the largest credit")},
                {QStringLiteral("-25.5"), V::Taken, QStringLiteral("a credit")},
                {QStringLiteral("1234.5"), V::Taken, QStringLiteral("a good value")}};
    case K::Count: {
        std::vector<KindInput> inputs = {
            {QStringLiteral("3x"), V::Refused, QStringLiteral("letters")},
            {QStringLiteral("-"), V::Refused, QStringLiteral("a minus where the kind takes none")},
            {QStringLiteral("."), V::Refused, QStringLiteral("a point in a whole number")},
            {QStringLiteral("-."), V::Refused, QStringLiteral("a minus where the kind takes none")},
            {QStringLiteral("-3"), V::Refused, QStringLiteral("a minus where the kind takes none")},
            {QString::number(kind.most + 1), V::Refused, QStringLiteral("past the range")},
            {QString::number(kind.most), V::Taken, QStringLiteral("the most")},
            {QString::number(kind.least), V::Taken, QStringLiteral("the least")}};
        if (kind.least > 0) inputs.push_back({QString::number(kind.least - 1), V::Refused, QStringLiteral("below the range")});
        return inputs;
    }
    case K::Percentage:
        return {{QStringLiteral("1x"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-."), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-1"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("100.001"), V::Refused, QStringLiteral("past 100")},
                {QStringLiteral("100"), V::Taken, QStringLiteral("the most")},
                {QStringLiteral("2.5"), V::Taken, QStringLiteral("a good value")}};
    case K::Rate:
        return {{QStringLiteral("1x"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-."), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-.7"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral(".7"), V::Taken, QStringLiteral("a good value")}};
    case K::Date:
        return {{QStringLiteral("ab"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::Refused, QStringLiteral("a lone sign")},
                {QStringLiteral("13/45/2026"), V::Refused, QStringLiteral("a date that does not exist")},
                {QStringLiteral("02/30/2027"), V::Refused, QStringLiteral("a day its month does not have")},
                {QStringLiteral("06/05/2027"), V::Taken, QStringLiteral("a good value")}};
    case K::Days:
        return {{QStringLiteral("3x"), V::Refused, QStringLiteral("letters")},
                {QStringLiteral("-"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("-3"), V::Refused, QStringLiteral("a minus where the kind takes none")},
                {QStringLiteral("1000"), V::Refused, QStringLiteral("past the range")},
                {QStringLiteral("30"), V::Taken, QStringLiteral("a good value")}};
    case K::Text:
    case K::Choice:
        break;
    }
    return {};
}

}  // namespace brindle::test
