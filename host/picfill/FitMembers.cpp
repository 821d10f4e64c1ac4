// Field text fitting: the font size at which a width or paragraph field's
// text prints within its capacity, shrinking a point at a time when the
// user allows it, and the printed line height of a font size.
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "platform/core/Currency.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QMetaType>

namespace brindle {
namespace {

// The colours of the font-size box by the attempt that fitted (Windows
// colour values); the last is a text too long at every size tried.
constexpr int kFitColours[] = {0x80FF80, 0x80FFFF, 0x80C0FF, 0x80FF};
constexpr int kFitTooLongColour = 0xFF;

Currency fitNumber(double value) { return picfill::fourPlaces(value); }

// The largest whole size below the user's: rounded halves to even, less one
// unless the rounding went down already (12 -> 11, 10.5 -> 10, 10.7 -> 10).
qint16 firstReducedSize(Currency user) {
    const qint16 rounded = static_cast<qint16>(vb::CInt(picfill::points(user)));
    return Currency::fromRaw(std::int64_t(rounded) * Currency::Scale) < user ? rounded : qint16(rounded - 1);
}

// A form member read as a number, Val's way ("" is 0), held in four places.
Currency fitMemberNumber(QObject* control, QStringView name) {
    return fitNumber(vb::Val(getRequired(control, name).toString()));
}

}  // namespace

QVariant FormSubs::fitFieldText(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                                bool PrintTime, const QString& MyControlText, bool older) {
    QVariant result;
    int step = 1;
    try {
        const bool given = !older && !MyControlText.isEmpty();
        const QString text = given ? MyControlText : getRequired(MyControl, u"Text").toString();
        step = 2;
        QObject* form = entry::formOf(MyControl);
        if (!form) raiseVb(vberr::ObjectNotSet);
        const bool noTrimwell = picfill::formFlag(form, u"NoTrimwell");
        step = 3;
        const bool shrink = Trimwell() && !noTrimwell && ExtraText != QStringLiteral("\r") &&
                            !text.contains(QStringLiteral("\r\n"));
        step = 4;
        QObject* box = picfill::formObject(form, u"txtFontSize");
        step = 5;
        const Currency userSize = picfill::pointSize(picfill::askFormMember(form, u"UserFontSize", {MyControl}));
        result = QVariant::fromValue(userSize);
        step = 6;
        const QString rule = MyTag.toLower();
        // A rule with an "i" is a width whatever else it holds (a Tag such as
        // "noprint" is no paragraph): the fields' own rule reading decides.
        const bool paragraph = entry::ruleKind(rule) == entry::RuleKind::Paragraph;
        const double inches = paragraph ? 0 : vb::Val(QString(rule).remove(QLatin1Char('i')));
        // A width of nothing (a bare "i" away from a page container) is no
        // capacity to fit: every key would be refused.
        const bool fitted = (paragraph || (rule.contains(QLatin1Char('i')) && inches > 0)) && !text.trimmed().isEmpty();
        int attempt = 1;
        if (!fitted) {
            TooLong = false;
        } else {
            step = 7;
            QObject* vp = picfill::formObject(form, u"vsPrinter");
            letRequired(vp, u"FontName", picfill::readFormMember(form, u"UserFontName"));
            letRequired(vp, u"FontSize", picfill::points(userSize));
            letRequired(vp, u"FontBold", picfill::askFormMember(form, u"UserFontBold", {MyControl}));
            letRequired(vp, u"FontItalic", picfill::askFormMember(form, u"UserFontItalic", {MyControl}));
            step = 8;
            qint16 size = 0;
            for (attempt = 1; attempt <= 4; ++attempt) {
                if (paragraph) {
                    bool printing = false;
                    Currency lineHeight = fitMemberNumber(MyControl, u"PrintLineHeight");
                    Currency marginLeft = fitMemberNumber(MyControl, u"PrintMarginLeft");
                    Currency marginRight = fitMemberNumber(MyControl, u"PrintMarginRight");
                    qint16 keyAscii = ExtraText.isEmpty() ? qint16(0) : qint16(ExtraText.at(0).unicode());
                    bool testOnly = given;
                    FormatParagraph(MyControl, vp, printing, lineHeight, marginLeft, marginRight, TooLong, keyAscii,
                                    testOnly, given ? text : QString());
                } else {
                    const double width = callRequired(vp, u"TextWidth", {text + ExtraText}).toDouble() / 1440.0;
                    TooLong = width > inches;
                }
                if (!TooLong) break;
                size = attempt == 1 ? firstReducedSize(userSize) : qint16(size - 1);
                if (size <= 6 || !shrink) {
                    TooLong = true;
                    break;
                }
                result = QVariant::fromValue(Currency::fromRaw(std::int64_t(size) * Currency::Scale));
                letRequired(vp, u"FontSize", size);
                if (attempt == 4) TooLong = true;
            }
        }
        step = 9;
        if (box && (older ? !PrintTime : !PrintTime && MyControlText.isEmpty())) {
            letRequired(box, u"BackColor", TooLong ? kFitTooLongColour : kFitColours[std::min(attempt, 4) - 1]);
            if (attempt == 1) {
                letRequired(box, u"Text", QStringLiteral("Font size: ") + userSize.toNumberText());
            } else {
                const Currency chosen = picfill::pointSize(result);
                letRequired(box, u"Text",
                            QStringLiteral("Font size: ") + QString::number(chosen.raw() / Currency::Scale));
                letRequired(form, u"FontSizeCurrent", picfill::points(chosen));
            }
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("UTW Error ") + e.description() + QStringLiteral(" Error Number:  ") +
                   QString::number(e.number()) + QStringLiteral(" line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
    return result;
}

QVariant FormSubs::VpFontSize(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                              bool PrintTime, const QString& MyControlText) {
    return fitFieldText(MyControl, ExtraText, MyTag, TooLong, PrintTime, MyControlText, false);
}

QVariant FormSubs::VpFontSizeOLD(QObject* MyControl, const QString& ExtraText, const QString& MyTag, bool& TooLong,
                                 bool PrintTime) {
    return fitFieldText(MyControl, ExtraText, MyTag, TooLong, PrintTime, QString(), true);
}

bool FormSubs::fieldTooLong(const entry::FitQuestion& question) {
    return entry::textTooLong(question, [this](const entry::FitQuestion& q) {
        // Only a form that prints its fields at its own sizes on its own
        // print control can say what fits; other forms are measured plainly.
        QObject* form = entry::formOf(q.field);
        if (!picfill::formOffers(form, u"UserFontSize") || !picfill::formOffers(form, u"vsPrinter"))
            return entry::builtInTooLong(q);
        bool tooLong = false;
        VpFontSize(q.field, q.extraText, q.rule, tooLong, q.printTime, q.controlText);
        return tooLong;
    });
}

QString FormSubs::VpLineHeightTwips(const Currency& MyFontSize, bool AmountOnly) {
    static const char* const heights[] = {"160.8", "189.6", "204",   "225.6", "256.8", "276",
                                          "292.8", "328.8", "343.2", "362.4", "398.4", "415.2"};
    QString out;
    for (int size = 7; size <= 18; ++size) {
        if (MyFontSize == Currency::fromRaw(std::int64_t(size) * Currency::Scale)) {
            out = QString::fromLatin1(heights[size - 7]);
            break;
        }
    }
    if (out.isEmpty()) out = QString::number(picfill::points(MyFontSize) * 1645.92 / 72.0, 'g', 15);
    return AmountOnly ? out : out + QStringLiteral("twip");
}

}  // namespace brindle
