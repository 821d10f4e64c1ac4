// The drawing state and value printing of the statement print: fonts, the
// cursor helpers, check boxes, data values in the value font, amounts on
// their decimal point, texts fitted into a width, descriptions, and field
// texts with zero amounts left blank.
#include "statement/print/PrintDisplay.h"

#include "platform/printdoc/PrintDocument.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/print/clsPOS.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

// The value of a check box: VB's own reading of "True" (any case) and of a
// number. Anything else, an empty text or null included, is an empty box
// rather than a failure that would end the page.
bool statementCheckBoxTicked(const QVariant& state) {
    if (!state.isValid() || state.isNull()) return false;
    if (state.metaType().id() == QMetaType::Bool) return state.toBool();
    const QString text = state.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0;
}

// The shortest text FitTextToWidth cuts to.
constexpr int kFitShortestCut = 10;
// 1.2 inches: the width of a HUD-1A description.
constexpr double kHud1ADescriptionWidth = 1728;

}  // namespace

void PrintDisplay::SetCaptionFontName() { m_vp->setFontName(QStringLiteral("Arial")); }

void PrintDisplay::SetCaptionFontSize() { m_vp->setFontSize(8); }

void PrintDisplay::GoToLeftMargin() { m_vp->setCurrentX(m_vp->MarginLeft()); }

void PrintDisplay::PrintLineBreak() { m_vp->setText(QStringLiteral("\r\n")); }

void PrintDisplay::IndentTo(const QVariant& indent) {
    m_vp->setIndentLeft(indent);
    m_vp->setCurrentX(m_vp->MarginLeft().toDouble() + m_vp->IndentLeft().toDouble());
}

double PrintDisplay::ScaleVertical(double distance) const { return distance * modPrint::state().VerticalScale; }

void PrintDisplay::BoldOn() {
    MyBold = m_vp->FontBold();
    m_vp->setFontBold(true);
}

void PrintDisplay::BoldRestore() { m_vp->setFontBold(MyBold); }

void PrintDisplay::DrawCheckBox(double x, double y, const QVariant& state) {
    const QString mark = statementCheckBoxTicked(state) ? QStringLiteral(" X") : QString();
    MyPenWidth = m_vp->PenWidth().toDouble();
    m_vp->setPenWidth(15);
    m_vp->setBrushStyle(1);
    m_vp->TextBox(mark, x, y, 180, 0, QVariant(), QVariant(), true);
    m_vp->setPenWidth(MyPenWidth);
}

void PrintDisplay::setValueFont() {
    m_vp->setFontName(QStringLiteral("Arial"));
    try {
        m_vp->setFontName(QStringLiteral("Times New Roman"));
    } catch (...) {
        // Refused: Arial stays.
    }
    try {
        m_vp->setFontName(modPrint::TimesNewRomanName());
    } catch (...) {
        // No such font on the printer (or no font list): the font just
        // taken stays.
    }
}

void PrintDisplay::PrintValue(const QString& text, int& alignment, const QVariant& size) {
    if (alignment <= 0) alignment = 2;
    const QString name = m_vp->FontName();
    const QVariant oldSize = m_vp->FontSize();
    const double points = size.isValid() && !size.toString().isEmpty() ? size.toDouble() : 0.0;
    m_vp->setFontSize(points > 4 ? points : modPrint::PrintFontSize());
    setValueFont();
    if (alignment == 1) {
        m_vp->setCurrentX(m_vp->CurrentX().toDouble() - m_vp->TextWidth(text));
        m_vp->setText(text);
    } else if (alignment == 2) {
        m_vp->setText(text);
    }
    m_vp->setFontSize(oldSize);
    m_vp->setFontName(name);
}

void PrintDisplay::PrintValue(const QString& text, const int& alignment, const QVariant& size) {
    int kept = alignment;
    PrintValue(text, kept, size);
}

void PrintDisplay::PrintAmountAtDecimal(const QString& amount) {
    const qsizetype point = amount.indexOf(QLatin1Char('.'));
    const QString measured = point >= 0 ? amount.left(point) : amount;
    m_vp->setCurrentX(m_vp->CurrentX().toDouble() - m_vp->TextWidth(measured));
    PrintValue(amount, 2);
}

QVariant PrintDisplay::FitTextToWidth(QString& text, double width) {
    if (text.trimmed().isEmpty()) return {};
    const QVariant oldSize = m_vp->FontSize();
    m_vp->setFontSize(modPrint::PrintFontSize());
    setValueFont();
    QVariant fitted;
    for (int less = 1; less <= 2 && m_vp->TextWidth(text) > width; ++less) {
        fitted = modPrint::PrintFontSize() - less;
        m_vp->setFontSize(fitted);
    }
    if (m_vp->TextWidth(text) > width) {
        for (qsizetype length = text.size() - 1; length >= kFitShortestCut; --length) {
            const QString beginning = text.left(length);
            if (m_vp->TextWidth(beginning) <= width) {
                text = beginning;
                break;
            }
        }
    }
    // The caption font the value font was chosen over: Arial.
    m_vp->setFontSize(oldSize);
    m_vp->setFontName(QStringLiteral("Arial"));
    return fitted;
}

void PrintDisplay::PrintDescription(int kind, QString& text) {
    if (kind == 1) {
        m_vp->setText(text);
    } else if (Module1().Hud1AMode) {
        const QVariant size = FitTextToWidth(text, kHud1ADescriptionWidth);
        PrintValue(text, 2, size);
    } else {
        PrintValue(text, 2);
    }
}

void PrintDisplay::PrintDescription(int kind, const QString& text) {
    QString kept = text;
    PrintDescription(kind, kept);
}

QString PrintDisplay::FieldText(const QString& fieldName) const {
    try {
        return BlankIfZero(FieldValue(fieldName).trimmed());
    } catch (...) {
        // A field that cannot be read prints blank (the field access showed
        // why, where it could).
        return {};
    }
}

QString PrintDisplay::BlankIfZero(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char('.') && c != QLatin1Char('0')) return text;
    return {};
}

}  // namespace brindle::ledra
