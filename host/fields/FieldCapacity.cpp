/*
 * Decides whether a field's text still fits the space its form gives it. A caller gets the rule
 * text from capacityRule, may turn a lone "i" into inches with pageContainerRule, and puts the
 * result in a FitQuestion for textTooLong. One fitting service, shared by the whole program, can
 * take over that decision. The built-in measurement works in twips with the form's print font, not
 * the font on screen.
 */
#include "host/fields/FieldCapacity.h"

#include "host/data/Formats.h"
#include "host/fields/FieldAccess.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintFonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>
#include <cmath>

namespace brindle::entry {
namespace {

// Held inside the function, so it exists by the first call, even one made while other globals are
// being set up.
FitService& installedService() {
    static FitService service;
    return service;
}

// The leading number of a rule with every "i" (either case) removed.
double ruleNumber(QString rule) {
    // "3.5i" leaves "3.5", which reads as 3.5.
    rule.remove(QLatin1Char('i'), Qt::CaseInsensitive);
    return formats::LeadingNumber(rule);
}

// The print font of the field's form (UserFontName, UserFontSize,
// UserFontBold, UserFontItalic), each falling back on the field's font.
QFont printFont(QObject* field) {
    QFont font;
    if (auto* w = qobject_cast<QWidget*>(field)) font = w->font();
    QObject* form = formOf(field);
    if (!form) return font;
    const CallResult name = getByName(form, u"UserFontName");
    // An empty name, or a size of 0 or less below, counts as not set and leaves the field's own
    // font in force.
    if (name.done() && !name.value.toString().isEmpty()) font.setFamily(name.value.toString());
    const CallResult size = getByName(form, u"UserFontSize");
    if (size.done() && size.value.toDouble() > 0) font.setPointSizeF(size.value.toDouble());
    const CallResult bold = getByName(form, u"UserFontBold");
    if (bold.done()) font.setBold(bold.value.toBool());
    const CallResult italic = getByName(form, u"UserFontItalic");
    if (italic.done()) font.setItalic(italic.value.toBool());
    return font;
}

// A member that is missing, fails or holds no number gives the fallback, so the caller needs no
// error handling.
double numberMember(QObject* field, const char16_t* name, double fallback) {
    const CallResult r = getByName(field, name);
    if (!r.done()) return fallback;
    bool ok = false;
    const double v = r.value.toDouble(&ok);
    return ok ? v : fallback;
}

}  // namespace

QString capacityRule(QObject* field) {
    const QString type = vbctl::controlTypeName(field);
    if (type == QLatin1String("ztText") || type == QLatin1String("ztTextRight")) return maxLengthText(field);
    return tagText(field);
}

RuleKind ruleKind(const QString& rule) {
    // The "i" is tested first, which is what makes a rule with both letters a width rule.
    if (rule.contains(QLatin1Char('i'), Qt::CaseInsensitive)) return RuleKind::Width;
    if (rule.contains(QLatin1Char('p'), Qt::CaseInsensitive)) return RuleKind::Paragraph;
    return RuleKind::Characters;
}

QString pageContainerRule(QObject* field, const QString& rule) {
    if (rule.compare(QLatin1String("i"), Qt::CaseInsensitive) != 0) return rule;
    QWidget* container = containerOf(field);
    if (!container || container->objectName().compare(QLatin1String("El1"), Qt::CaseInsensitive) != 0) return rule;
    const double containerWidth = widthTwips(container);
    if (containerWidth <= 0) return rule;
    // A field 2400 twips wide in a container of 6000 gives 8 x 2400 / 6000 = 3.2, returned as
    // "3.2i".
    const double inches = 8.0 * widthTwips(field) / containerWidth;
    return QString::number(inches, 'g', 15) + QLatin1Char('i');
}

bool textTooLong(const FitQuestion& question, const FitService& otherwise) {
    const FitService& service = installedService();
    // An installed service also overrides the caller's `otherwise`, not just the built-in
    // measurement.
    if (service) return service(question);
    return otherwise ? otherwise(question) : builtInTooLong(question);
}

void setFitService(FitService service) { installedService() = std::move(service); }

bool builtInTooLong(const FitQuestion& q) {
    const RuleKind kind = ruleKind(q.rule);
    if (kind == RuleKind::Characters) return false;
    const QString base = q.controlText.isEmpty() ? fieldText(q.field) : q.controlText;
    // Tested before extraText is added, so a blank field fits whatever the extra text is.
    if (base.trimmed().isEmpty()) return false;
    QString text = base + q.extraText;
    // A CR LF pair becomes a single break before measuring.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QFontMetricsF metrics(printFont(q.field), &printdoc::twipDevice());
    // The rule "3.5i" allows 3.5 x 1440 = 5040 twips; a text of exactly that width still fits.
    if (kind == RuleKind::Width) return metrics.horizontalAdvance(text) > ruleNumber(q.rule) * 1440.0;

    // A paragraph between the field's print margins.
    const double left = numberMember(q.field, u"PrintMarginLeft", 0);
    const double right = numberMember(q.field, u"PrintMarginRight", 0);
    double width = right - left;
    // Without print margins both numbers are 0, and the field's own width serves. If that is
    // unknown too, the text is taken to fit.
    if (width <= 0) width = widthTwips(q.field);
    if (width <= 0) return false;
    const double lineHeight = [&] {
        const double stored = numberMember(q.field, u"PrintLineHeight", 0);
        return stored > 0 ? stored : metrics.lineSpacing();
    }();
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    // The small subtraction keeps a rounding error from adding a line: 3.0000001 stays 3. At least
    // one line is counted.
    const double lines = std::max(1.0, std::ceil(bounds.height() / metrics.lineSpacing() - 1e-6));
    // With "3P" and a line height of 240 the limit is 770: three lines need 720 and fit, four need
    // 960 and do not.
    return lines * lineHeight > formats::LeadingNumber(q.rule) * lineHeight + 50.0;
}

QString fullFieldMessage() {
    return QStringLiteral(
        "The maximum no. of characters for this box has been reached. Delete characters before entering new ones.");
}

}  // namespace brindle::entry
