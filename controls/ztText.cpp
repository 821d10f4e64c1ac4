/*
 * Builds the ztText control on its shared base class and fixes the order in which its design
 * properties are listed.
 */
#include "controls/ztText.h"

namespace brindle {

ztText::ztText(QWidget* parent) : ZtTextControlBase(false, parent) {}

QStringList ztText::designOrder() const {
    // Built on the first call and shared by later ones. The order is not that of ztTextRight: here
    // PrintFontSize, InsertText and MaxLength come before the line height and margins, and
    // MouseIcon before MousePointer, so one list cannot stand in for the other.
    static const QStringList order = {
        QStringLiteral("BackColor"),       QStringLiteral("ForeColor"),        QStringLiteral("Enabled"),
        QStringLiteral("Font"),            QStringLiteral("BorderStyle"),      QStringLiteral("Text"),
        QStringLiteral("SelText"),         QStringLiteral("SelStart"),         QStringLiteral("SelLength"),
        QStringLiteral("Locked"),          QStringLiteral("Alignment"),        QStringLiteral("BoxStyle"),
        QStringLiteral("ztName"),          QStringLiteral("RelatedObject"),    QStringLiteral("RelatedCheckBox"),
        QStringLiteral("ProrateBox"),      QStringLiteral("CalculateType"),    QStringLiteral("PayoffInfo"),
        QStringLiteral("PayeeInfo"),       QStringLiteral("DisbursementType"), QStringLiteral("ToolTips"),
        QStringLiteral("Orientation"),     QStringLiteral("PrintFontSize"),    QStringLiteral("InsertText"),
        QStringLiteral("MaxLength"),       QStringLiteral("PrintLineHeight"),  QStringLiteral("PrintMarginLeft"),
        QStringLiteral("PrintMarginRight"), QStringLiteral("EnablerGroup"),    QStringLiteral("MouseIcon"),
        QStringLiteral("MousePointer"),    QStringLiteral("DontPrint"),
    };
    return order;
}

}  // namespace brindle

#include "moc_ztText.cpp"
