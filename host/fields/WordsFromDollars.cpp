/*
 * Turns a typed dollar amount into words, so that 1200.50 gives "One thousand, two hundred dollars
 * and 50 cents". The amount is parsed, rounded to whole cents and split into dollars and cents,
 * and each part is worded in groups of three digits. The small helpers return an empty string for
 * zero, and the main method puts "zero" in its place. Callers reach the converter through one
 * shared slot, which is filled with the default on first use and can be given another.
 */
#include "host/fields/WordsFromDollars.h"

#include "host/data/Formats.h"
#include "platform/core/Currency.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringBuilder>
#include <QStringList>
#include <cstdint>

namespace brindle {
namespace {

const char* const kOnes[] = {"",        "one",     "two",       "three",    "four",     "five",    "six",
                             "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// The first two entries are empty because numbers below 20 take their whole word from kOnes.
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

QString numberWord(std::int64_t n) { return n >= 1 && n <= 19 ? QString::fromLatin1(kOnes[n]) : QString(); }

// 1 to 99.
QString tensWords(std::int64_t rest) {
    // 15 has one ten, so it stays whole and gives "fifteen"; 42 gives "forty" and units 2, joined
    // by a space as "forty two". For 20 the units word is empty and the trim drops the space.
    const std::int64_t tens = rest / 10;
    QString word;
    std::int64_t units = rest;
    if (tens > 1) {
        word = QString::fromLatin1(kTens[tens]);
        units = rest % 10;
    }
    return QString(word % QLatin1Char(' ') % numberWord(units)).trimmed();
}

// 1 to 999.
QString hundredsWords(std::int64_t count) {
    const std::int64_t hundreds = count / 100;
    const std::int64_t rest = count % 100;
    QString text;
    if (hundreds > 0) text = numberWord(hundreds) % QStringLiteral(" hundred ");
    if (rest > 0) text += tensWords(rest);
    return text.trimmed();
}

// Empty groups are skipped, so 1,000,005 gives "one million, five". The number must stay below
// 1,000 trillion, as hundredsWords takes a count of at most 999.
QString groupWords(std::int64_t n) {
    struct Group {
        std::int64_t value;
        const char* name;
    };
    static const Group groups[] = {{1000000000000LL, "trillion"}, {1000000000LL, "billion"},
                                   {1000000LL, "million"},         {1000LL, "thousand"},
                                   {1LL, ""}};
    QString text;
    for (const Group& g : groups) {
        if (n < g.value) continue;
        const std::int64_t count = n / g.value;
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += QString(hundredsWords(count) % QLatin1Char(' ') % QString::fromLatin1(g.name));
        n -= count * g.value;
    }
    return text.trimmed();
}

QString raiseFirst(QString text) {
    if (!text.isEmpty()) text[0] = text.at(0).toUpper();
    return text;
}

}  // namespace

QString clsWordsFromDollars::WordsFromDollars(const QString& NumberString, QString* FormattedNumberString,
                                              bool CentsInWords) {
    int step = 1;
    Currency amount;
    QString text;
    try {
        const QString trimmed = NumberString.trimmed();
        step = 2;
        amount = Currency::parse(trimmed);
        if (amount.raw() < 0) raiseVb(vberr::InvalidProcedureCall);
        step = 3;
        // Rounded to cents once, as the formatted figures are, so the words
        // never read "100 cents" beside "2.00".
        const std::int64_t wholeCents = amount.cents();
        const std::int64_t dollars = wholeCents / 100;
        step = 4;
        QString dollarWords = groupWords(dollars);
        if (dollarWords.isEmpty()) dollarWords = QStringLiteral("zero");
        // The singular is for exactly one dollar: "one hundred" doesn't equal "one" and takes the
        // plural.
        dollarWords += dollarWords == u"one" ? QStringLiteral(" dollar") : QStringLiteral(" dollars");
        step = 5;
        const std::int64_t cents = wholeCents % 100;
        step = 6;
        QString centWords = groupWords(cents);
        if (centWords.isEmpty()) centWords = QStringLiteral("zero");
        // Chosen from the word even when digits are printed, so 0.01 gives "Zero dollars and 1
        // cent".
        const QString unit = centWords == u"one" ? QStringLiteral("cent") : QStringLiteral("cents");
        step = 7;
        text = dollarWords % QStringLiteral(" and ") % (CentsInWords ? centWords : QString::number(cents)) %
               QLatin1Char(' ') % unit;
        step = 8;
        // The capital comes last because the singular tests compare with a lower-case "one".
        text = raiseFirst(text);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to convert dollars into words. Revise your dollars entry or enter the words "
                              "manually in the blank provided on the form. ") %
                   e.description() % QStringLiteral(" Error Number: ") % QString::number(e.number()) %
                   QStringLiteral(" Line ") % QString::number(step),
               vbExclamation | vbOKOnly, QStringLiteral("Error converting dollars to words"));
        // On failure the result is empty and FormattedNumberString keeps what it held.
        return {};
    }
    if (FormattedNumberString) {
        try {
            *FormattedNumberString = formats::FormatCurrency(amount);
        } catch (const VbError&) {
            // The words stand without the formatted amount.
        }
    }
    return text;
}

namespace {
std::shared_ptr<WordsConverter>& converterSlot() {
    static std::shared_ptr<WordsConverter> slot;
    return slot;
}
}  // namespace

// The slot owns the object, so a reference kept across setWordsConverter may dangle; fetch it anew
// for each use.
WordsConverter& wordsConverter() {
    if (!converterSlot()) converterSlot() = std::make_shared<clsWordsFromDollars>();
    return *converterSlot();
}

// A null pointer empties the slot, and the next wordsConverter call creates the default again.
void setWordsConverter(std::shared_ptr<WordsConverter> converter) { converterSlot() = std::move(converter); }

}  // namespace brindle
