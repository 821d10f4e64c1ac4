/*
 * Cuts a posting's payee names and address parts to the lengths QuickBooks accepts, and tells the
 * user which ones change. One table of address parts drives both the address XML and the list of
 * shortened texts, and both cut through QbFieldText, so the warning matches what the address
 * sends. The list then feeds the question put to the user.
 */
#include "statement/payees/QbFieldLimits.h"

#include "platform/core/Collection.h"
#include "platform/core/CrLf.h"
#include "platform/quickbooks/QbXml.h"
#include "statement/payees/clsTransaction.h"

#include <QStringBuilder>

namespace brindle::ledra {

namespace {

struct QbAddressPart {
    const char* tag;
    const char* label;
    int most;
    QString (clsTransaction::*read)() const;
};

// Row order is the order of the elements in the address XML. The tag goes to QuickBooks, the label
// to the user, so Zip is shown where PostalCode is sent.
const QbAddressPart kQbAddressParts[] = {
    {"Addr1", "Address1", qb::qbmax::AddrLine, &clsTransaction::Address1},
    {"Addr2", "Address2", qb::qbmax::AddrLine, &clsTransaction::Address2},
    {"Addr3", "Address3", qb::qbmax::AddrLine, &clsTransaction::Address3},
    {"City", "City", qb::qbmax::City, &clsTransaction::City},
    {"State", "State", qb::qbmax::State, &clsTransaction::State},
    {"PostalCode", "Zip", qb::qbmax::PostalCode, &clsTransaction::Zip},
};

}  // namespace

QString QbFieldText(const QString& text, int most) {
    // A text that fits comes back untouched, blanks at its end included, so it never counts as
    // shortened.
    if (text.size() <= most) return text;
    // With a limit of 5, "Acme Title" is cut to "Acme " and then loses the blank, giving "Acme".
    QString cut = text.left(most);
    while (!cut.isEmpty() && cut.back().isSpace()) cut.chop(1);
    return cut;
}

QString QbCheckAddressText(const clsTransaction& r) {
    QString text;
    for (const QbAddressPart& part : kQbAddressParts) {
        const QString tag = QString::fromLatin1(part.tag);
        // Cutting comes before escaping: an & counts as one character, and no escape such as &amp;
        // is split. An empty part still gives an empty element.
        text += QStringLiteral("<") % tag % QStringLiteral(">") % QbFieldText((r.*part.read)(), part.most).toHtmlEscaped() %
                QStringLiteral("</") % tag % QStringLiteral(">");
    }
    return text;
}

QList<QbShortenedText> QbShortenedTexts(const Collection& checks, const Collection& deposits,
                                        const std::function<QString(const QString&)>& wholeName) {
    QList<QbShortenedText> out;
    // Keeps the first of equal entries, so a payee with several records is named once.
    const auto note = [&](const QString& what, const QString& whole, const QString& sent) {
        if (whole == sent) return;
        for (const QbShortenedText& s : out)
            if (s.what == what && s.whole == whole) return;
        out.append({what, whole, sent});
    };
    for (const Collection* records : {&checks, &deposits}) {
        for (int i = 1; i <= records->Count(); ++i) {
            const auto* r = qobject_cast<clsTransaction*>(records->At(i).qobject().get());
            if (!r) continue;
            // The user knows the payee by the name the statement gives it,
            // not by the shorter one a record may hold.
            const QString payee = wholeName ? wholeName(r->Payee()) : r->Payee();
            // A record may already hold a cut name that fits; comparing the statement's name with
            // it still reports the loss.
            note(QStringLiteral("Payee name"), payee, QbFieldText(r->Payee(), qb::qbmax::EntityName));
            // Deposits add only their payee name.
            if (!r->IsCheck()) continue;
            for (const QbAddressPart& part : kQbAddressParts) {
                const QString text = (r->*part.read)();
                note(QLatin1String(part.label) % QStringLiteral(" of ") % payee, text,
                     QbFieldText(text, part.most));
            }
        }
    }
    return out;
}

QString QbShortenedQuestion(const QList<QbShortenedText>& shortened) {
    QString text = QStringLiteral("QuickBooks takes only so many characters in a name or an address line (41 in a "
                                  "payee's name). These will reach QuickBooks shortened:");
    for (const QbShortenedText& s : shortened)
        text += kCrLf % QStringLiteral("- ") % s.what % QStringLiteral(": \"") % s.whole % QStringLiteral("\" will be \"") %
                s.sent % QStringLiteral("\"");
    return text % kCrLf % kCrLf %
           QStringLiteral("Click Yes to post them shortened, or No to post nothing and shorten them first (Payees "
                          "on the statement line).");
}

}  // namespace brindle::ledra
