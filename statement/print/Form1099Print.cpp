#include "statement/print/Form1099Print.h"

#include "host/hub/HostContract.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/Printer.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/print/PrintDisplay.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

namespace {

constexpr int kLetter1099 = 1;
// 1/16 inch.
constexpr double kStep1099 = 90;
constexpr double kPropertyLimitInches = 14;
constexpr double kPropertyColumnWidth = 3780;
constexpr double kMarkSize1099 = 14;
constexpr double kTextSize1099 = 10;
// The filer's lines stop an eighth of an inch before the date column.
constexpr double kFilerRoom = (4.125 - 0.625 - 0.125) * 1440;
// The smallest size a long filer line is printed in.
constexpr double kSmallestFilerSize = 7;

// A filer line wider than its room is printed smaller, down to the smallest
// size; what still does not fit is cut at its last whole word. The text to
// print comes back, the font set for it.
QString fitFilerLine(PrintDocument& vp, const QString& line) {
    double size = kTextSize1099;
    vp.setFontSize(size);
    while (vp.TextWidth(line) > kFilerRoom && size > kSmallestFilerSize) {
        size -= 0.5;
        vp.setFontSize(size);
    }
    return Form1099Print::FitText(vp, line, kFilerRoom);
}

}  // namespace

Form1099Print::Form1099Print(PrintDocument* vp) : m_vp(vp), m_layout(new PrintDisplay(vp)) {}

Form1099Print::~Form1099Print() { delete m_layout; }

void Form1099Print::SetUpPage() {
    m_layout->SetUpPage();
    m_vp->setPreview(true);
    m_vp->setZoom(100);
}

QString Form1099Print::FieldTextAsIs(const QString& fieldName) {
    return PrintDisplay::BlankIfZero(FieldValue(fieldName));
}

int Form1099Print::AdjustmentFromSetting(const QString& stored) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    return ok && n >= -4 && n <= 8 ? n : 0;
}

QString Form1099Print::FitPropertyText(PrintDocument& vp, QString text) {
    return FitText(vp, std::move(text), kPropertyLimitInches * 1440);
}

QString Form1099Print::FitText(PrintDocument& vp, QString text, double limit) {
    bool shortened = false;
    while (vp.TextWidth(text) > limit && text.size() >= 3) {
        text.chop(1);
        shortened = true;
    }
    if (!shortened) return text;
    // Back to the last word that fits whole; a text without a blank keeps
    // what fits.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        text.truncate(blank);
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    }
    return text + QStringLiteral(" ...");
}

void Form1099Print::GetCourierFont() {
    if (m_courierLookedUp) return;
    try {
        CourierName.clear();
        Printer& printer = Printer::instance();
        const int count = printer.FontCount();
        for (const char* wanted : {"COURIER NEW", "COURIER (W1)"}) {
            for (int i = 0; i < count && CourierName.isEmpty(); ++i) {
                const QString name = printer.Fonts(i);
                if (name.toUpper() == QLatin1String(wanted)) CourierName = name;
            }
            if (!CourierName.isEmpty()) break;
        }
        for (int i = 0; i < count && CourierName.isEmpty(); ++i) {
            const QString upper = printer.Fonts(i).toUpper();
            if (upper.contains(QLatin1String("COURIER")) && !upper.contains(QLatin1String("BOLD")) &&
                !upper.contains(QLatin1String("ITALIC")))
                CourierName = printer.Fonts(i);
        }
        if (CourierName.isEmpty()) CourierName = QStringLiteral("Courier");
        m_courierLookedUp = true;
    } catch (...) {
        ledra::MsgBox(QStringLiteral("An error occurred loading the print module [LPF]. Please try again. If the "
                                     "problem persists, try reinstalling your printer/printer driver. If that does "
                                     "not work, then reinstall this program."),
                      vbCritical | vbOKOnly, QStringLiteral("Error"));
    }
}

void Form1099Print::DrawForm1(const Form1099Entries& e) {
    PrintDocument* vp = m_vp;
    // Inch positions go to the document as measures, shifted by the
    // adjustments; twip positions by 90 twips a step.
    auto inchX = [&e](double inches) { return QString::number(inches + e.leftAdjust / 16.0) + QStringLiteral("in"); };
    auto inchY = [&e](double inches) {
        return QString::number(inches + (e.topAdjust - 1) / 16.0) + QStringLiteral("in");
    };
    auto at = [&](double x, double y) {
        vp->setCurrentX(inchX(x));
        vp->setCurrentY(inchY(y));
    };
    auto mark = [&](double x, double y) {
        vp->setCurrentX(x + kStep1099 * e.leftAdjust);
        vp->setCurrentY(y + kStep1099 * (e.topAdjust - 1));
        vp->setFontSize(kMarkSize1099);
        vp->setText(QStringLiteral("X"));
        vp->setFontSize(kTextSize1099);
    };
    auto text = [vp](const QString& t) { vp->setText(t); };

    vp->setPaperSize(kLetter1099);
    m_layout->SetCaptionFontName();
    vp->StartDoc();
    vp->setFontBold(false);
    vp->setFontSize(kTextSize1099);
    // With no Courier found, the regular one every system has.
    vp->setFontName(CourierName.isEmpty() ? QStringLiteral("Courier New") : CourierName);
    vp->setTextAlign(0);
    vp->setIndentLeft(0);

    // The filer: name, address and telephone, each line at the same x.
    at(0.625, 0.7);
    const QString filer[] = {FieldTextAsIs(QStringLiteral("Settlement Agent")),
                             FieldTextAsIs(QStringLiteral("Settlement Address1")),
                             FieldTextAsIs(QStringLiteral("Settlement Address2")),
                             FieldTextAsIs(QStringLiteral("Settlement Address3")), e.agentTel};
    for (size_t i = 0; i < std::size(filer); ++i) {
        if (i > 0) {
            m_layout->PrintLineBreak();
            vp->setCurrentX(inchX(0.625));
        }
        text(fitFilerLine(*vp, filer[i]));
    }
    vp->setFontSize(kTextSize1099);
    at(0.625, 1.6875);
    text(e.agentTin);
    at(2.4, 1.6875);
    text(FieldValue(QStringLiteral("SellerTIN")));
    at(0.625, 2.1);
    text(FieldTextAsIs(QStringLiteral("Seller1 Name")));
    const QDate closing = modDates::MedTextToDate(
        ControlPropertyOnForm(QStringLiteral("frmHud1"), QStringLiteral("medSettleDate"), QString()));
    if (!modDates::IsSentinel(closing)) {
        at(4.125, 0.7);
        text(modPrint::ShortDate(closing));
    }
    at(4.125, 1.3);
    text(FieldValue(QStringLiteral("L101")));
    if (MoneyToCurrency(e.reTaxes) != Currency()) {
        at(4.125, 3.2);
        text(e.reTaxes);
    }
    if (e.services) mark(9350, 4100);
    at(0.625, 2.52);
    text(FieldTextAsIs(QStringLiteral("Seller Address1")));
    at(0.625, 2.85);
    text(FieldTextAsIs(QStringLiteral("Seller Address2")));

    // The property, wrapped in its 2.625-inch column.
    at(3.95, 1.6875);
    const double x = vp->CurrentX().toDouble();
    const QString property = FitPropertyText(*vp, FieldTextAsIs(QStringLiteral("Property")));
    vp->setIndentLeft(x - vp->MarginLeft().toDouble());
    vp->setIndentRight(vp->PageWidth() - x - kPropertyColumnWidth - vp->MarginRight().toDouble());
    vp->setCurrentX(x);
    text(property);
    vp->setIndentRight(0);

    // The two lower forms of the sheet are void.
    mark(3430, 5830);
    mark(3430, 11100);
    vp->EndDoc();
}

}  // namespace brindle::ledra
