#pragma once
// Amounts in words, such as "Ten dollars and 5 cents", for contract forms
// that show an amount both in figures and in words.
//
// FormSubs::WordsFromNumbersCancel reaches the converter only through
// wordsConverter(), so tests put a fake in its place.
#include <QString>
#include <memory>

namespace brindle {

class WordsConverter {
public:
    virtual ~WordsConverter() = default;
    // The amount in words with its first letter raised; with
    // FormattedNumberString given, it receives the amount as amount text.
    // An amount that does not convert shows the converter's message and
    // gives "" (FormattedNumberString then keeps its value).
    virtual QString WordsFromDollars(const QString& NumberString, QString* FormattedNumberString,
                                     bool CentsInWords) = 0;
};

// The converter: the amount is read as money (US form: an optional sign
// and "$", thousands commas in their places, decimals). Dollars and cents
// are written apart: "One million, two hundred thirty four thousand, five
// hundred sixty seven dollars and 89 cents". The amount is rounded to cents
// once, halves away from zero, before it is split, so the words always
// match the formatted figures ("1.995": "Two dollars and 0 cents", "2.00").
// Negative amounts have no wording and are refused like text that is no
// amount.
class clsWordsFromDollars : public WordsConverter {
public:
    QString WordsFromDollars(const QString& NumberString, QString* FormattedNumberString, bool CentsInWords) override;
};

// The converter the hub uses: made on first use; nullptr puts the real one back.
WordsConverter& wordsConverter();
void setWordsConverter(std::shared_ptr<WordsConverter> converter);

}  // namespace brindle
