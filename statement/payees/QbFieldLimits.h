#pragma once
// What of a posting's texts QuickBooks can take: each field holds so many
// characters (qb::qbmax) and refuses a longer text. The posting sends the
// first characters a field holds; before anything is sent the transfer
// names every text that will arrive shortened, and what it will read.
#include <QList>
#include <QString>

#include <functional>

namespace brindle {
class Collection;
}

namespace brindle::ledra {

class clsTransaction;

// The text as a field of `most` characters receives it: its first `most`
// characters, without blanks at their end.
QString QbFieldText(const QString& text, int most);

// The check's address as the check control takes it (<Addr1>..<PostalCode>,
// each part escaped), every part shortened to what its field holds.
QString QbCheckAddressText(const clsTransaction& record);

// One text that reaches QuickBooks shortened.
struct QbShortenedText {
    QString what;  // "Payee name", or "City of <payee>"
    QString whole;
    QString sent;
};

// Every distinct text of the posting that reaches QuickBooks shortened: the
// payee names (`wholeName` gives the name as the statement has it, for the
// shorter one a record holds) and each check's address parts.
QList<QbShortenedText> QbShortenedTexts(const Collection& checks, const Collection& deposits,
                                        const std::function<QString(const QString&)>& wholeName);

// The question that names them ("Names Shortened for QuickBooks").
QString QbShortenedQuestion(const QList<QbShortenedText>& shortened);

}  // namespace brindle::ledra
