/*
 * Gives ztTextRight its starting values, its fallback values for designs and its property order.
 * The value -1 for the three print settings is held in two places, setNewControlValues and
 * designDefault, which have to agree.
 */
#include "controls/ztTextRight.h"

namespace brindle {

// The call is made here because a virtual call from the base constructor would not reach this
// class's override.
ztTextRight::ztTextRight(QWidget* parent) : ZtTextControlBase(true, parent) { setNewControlValues(); }

void ztTextRight::setNewControlValues() {
    // The base values go in first, so that the ones set below have the last word.
    ZtTextControlBase::setNewControlValues();
    setStoredPrintDefaults(-1);
    m_descriptionFixed = QString(QLatin1String(""));
    m_printType = QString(QLatin1String(""));
    m_indentFirst = 0;
}

QVariant ztTextRight::designDefault(const QString& name) const {
    // The print settings a saved design lacks are -1, as on a new control.
    if (name == QLatin1String("PrintMarginLeft") || name == QLatin1String("PrintMarginRight") ||
        name == QLatin1String("PrintLineHeight"))
        return -1;
    // Names are matched with their exact letter case; one that differs, such as "printmarginleft",
    // is answered by the base.
    return ZtTextControlBase::designDefault(name);
}

QStringList ztTextRight::designOrder() const {
    // Follows the order of the properties in the header, leaving out ScrollBars, MultiLine and
    // hWnd.
    static const QStringList order = {
        QStringLiteral("BackColor"),        QStringLiteral("ForeColor"),        QStringLiteral("Enabled"),
        QStringLiteral("Font"),             QStringLiteral("BorderStyle"),      QStringLiteral("Text"),
        QStringLiteral("SelText"),          QStringLiteral("SelStart"),         QStringLiteral("SelLength"),
        QStringLiteral("Locked"),           QStringLiteral("Alignment"),        QStringLiteral("BoxStyle"),
        QStringLiteral("ztName"),           QStringLiteral("RelatedObject"),    QStringLiteral("RelatedCheckBox"),
        QStringLiteral("ProrateBox"),       QStringLiteral("CalculateType"),    QStringLiteral("PayoffInfo"),
        QStringLiteral("PayeeInfo"),        QStringLiteral("DescriptionFixed"), QStringLiteral("DisbursementType"),
        QStringLiteral("ToolTips"),         QStringLiteral("PrintMarginLeft"),  QStringLiteral("PrintMarginRight"),
        QStringLiteral("PrintLineHeight"),  QStringLiteral("PrintType"),        QStringLiteral("Orientation"),
        QStringLiteral("PrintFontSize"),    QStringLiteral("InsertText"),       QStringLiteral("MaxLength"),
        QStringLiteral("EnablerGroup"),     QStringLiteral("MousePointer"),     QStringLiteral("MouseIcon"),
        QStringLiteral("DontPrint"),        QStringLiteral("IndentFirst"),
    };
    return order;
}

}  // namespace brindle

#include "moc_ztTextRight.cpp"
