// The title block and the logos a printed form carries: the title label's
// white-on-black bars, the user's logo, the form-set logo and the maker's
// logo, and the whole-twips position the picture-fill drawing prints at.
#include "host/data/Inventory.h"
#include "host/hub/BackgroundForm.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/FontSize.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QLabel>
#include <QPixmap>

namespace brindle {
namespace {

// Draws a form's heading into a print document: a title of up to three bold lines, then logos from
// bitmap files in the program folder or from a control on the background form. The routines place
// things from the document's current Y or at fixed spots and leave their settings on that shared
// document, so the caller sets CurrentY first. Each drawing routine handles its own VbError, so a
// failed logo does not stop the page. OverlayYAdjust stands apart and only turns a Y into whole
// twips.
constexpr int kLogoWhite = 0xFFFFFF;

// A label's Caption: the text of a label, else its "Caption" member.
QString titleCaption(QObject* label) {
    if (auto* l = qobject_cast<QLabel*>(label)) return l->text();
    return getRequired(label, u"Caption").toString();
}

// The text before the first CR LF and the text after it; no pair: the whole
// text and nothing.
std::pair<QString, QString> splitAtFirstCrLf(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("\r\n"));
    if (at < 0) return {text, QString()};
    // Skipping two characters drops the pair itself: "A\r\nB\r\nC" gives "A" and "B\r\nC", so
    // later breaks stay in the second part.
    return {text.left(at), text.mid(at + 2)};
}

// The leading number of an "EnlargeLogoPF" text, exact to four places.
Currency enlargePercent(const QString& setting) {
    // Val reads only the leading number, so "25%" gives 25 and a text without one gives 0. The
    // fixed format keeps an exponent out of what parse receives.
    return Currency::parse(QString::number(vb::Val(setting), 'f', 4));
}

// The number after "line:" is the step counter. Callers raise it before each block, so it names
// the block that failed.
QString logoFailureText(const VbError& e, int step) {
    return QStringLiteral("Printing Error [UL] ") + e.description() + QStringLiteral(" Error Number:  ") +
           QString::number(e.number()) + QStringLiteral(" line: ") + QString::number(step);
}

}  // namespace

void FormSubs::PrintFormTitleBlock(QObject* Vp, QObject* MyForm) {
    QObject* label = nullptr;
    try {
        // Looked up in a try of its own, so that a missing label ends quietly instead of reaching
        // the message box below.
        label = picfill::formObject(MyForm, u"lblFormTitleBlock");
    } catch (const VbError&) {
        label = nullptr;
    }
    // A form without a title label prints no block and says nothing.
    if (!label) return;
    int step = 1;
    try {
        PrintDocument& doc = picfill::printerOf(Vp);
        step = 2;
        // The Tag has three uses: "DontPrint" stops the block, "Dont Reverse Title" drops the
        // black bars, and a number moves the block down.
        const QString tag = label->property("Tag").toString();
        if (tag == QStringLiteral("DontPrint")) return;
        step = 3;
        try {
            // A Tag of "120" lowers the title by 120; one that starts with letters reads as 0 and
            // leaves it in place.
            doc.setCurrentY(doc.CurrentY().toDouble() + vb::Val(tag));
        } catch (const VbError&) {
        }
        step = 4;
        const auto [line1, rest] = splitAtFirstCrLf(titleCaption(label).trimmed());
        // Line 2 keeps its blanks; line 3 (which may hold further breaks) loses them.
        const auto [line2, after] = splitAtFirstCrLf(rest.trimmed());
        const QString line3 = after.trimmed();
        step = 5;
        const bool reversed = tag != QStringLiteral("Dont Reverse Title");
        step = 6;
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(10);
        doc.setFontBold(true);
        doc.setCurrentX(100);
        // The bottom edge follows the current Y at the time of the call. With Y at 225 the first
        // bar runs from 5 to 295; the later bars start at the Y reached after the line break.
        const auto bar = [&](double top) {
            doc.DrawRectangle(100, top, 4400, CurrentYValue(&doc) + 70);
        };
        if (reversed) {
            step = 7;
            doc.setPenWidth(0);
            doc.setBrushColor(0);
            doc.setBrushStyle(0);
            // The bar goes down before the text, which it would otherwise cover.
            bar(CurrentYValue(&doc) - 220);
            doc.setTextColor(kLogoWhite);
        }
        step = 8;
        doc.setCurrentX(200);
        doc.setText(line1);
        doc.setCurrentX(100);
        if (!line2.isEmpty()) {
            step = 9;
            doc.setText(QStringLiteral("\r\n"));
            doc.setCurrentX(100);
            if (reversed) bar(doc.CurrentY().toDouble());
            if (line3.isEmpty()) doc.setFontSize(9);
            doc.setCurrentX(200);
            doc.setText(line2);
        }
        if (!line3.isEmpty()) {
            step = 10;
            doc.setText(QStringLiteral("\r\n"));
            doc.setCurrentX(100);
            if (reversed) bar(doc.CurrentY().toDouble());
            doc.setFontSize(9);
            doc.setCurrentX(200);
            doc.setText(line3);
        }
        step = 11;
        // Text colour and bold are put back because the same document goes on to print the rest of
        // the page. Font name and size stay as set here.
        if (reversed) doc.setTextColor(0);
        doc.setFontBold(false);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Print Title Block Error ") + e.description() + QStringLiteral(" Error Number:  ") +
                   QString::number(e.number()) + QStringLiteral(" line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::UserLogo(QObject* Vp, QObject* /*MyForm*/, qint16& /*Line1Width*/) {
    int step = 1;
    try {
        QString path = files::findCaseInsensitive(ProgDir(), QStringLiteral("usrblogo.bmp"));
        // The large bitmap wins over the small one when both are installed; with neither, no logo
        // is printed and nothing is said.
        const bool large = files::isFile(path);
        if (!large) {
            path = files::findCaseInsensitive(ProgDir(), QStringLiteral("userlogo.bmp"));
            if (!files::isFile(path)) return;
        }
        const QString enlarge =
            GetSetting(MyAppTitle(), QStringLiteral("Preferences"), QStringLiteral("EnlargeLogoPF"), QStringLiteral("0"));
        PrintDocument& doc = picfill::printerOf(Vp);
        if (large && !MyLocalInfo()->UserLogoXpos().isEmpty()) {
            step = 2;
            // The firm's own placement: top left, scaled by the user's choice.
            const QString percent = QString::number(vb::Val(enlarge) + 100, 'g', 15) + QStringLiteral("%");
            // A setting of "25" prints at "125%", and the default "0" at "100%". This branch
            // returns before ShowFar is asked and before the right-hand placement.
            doc.DrawPicture(path, 550, 550, percent, percent);
            return;
        }
        step = 3;
        // Raw 10000 is 1.0000 in four-place currency. A setting of "25" gives 1.25; "12.345" gives
        // 1.1234, as the tie at the fifth place goes to the even digit.
        const Currency scale = Currency::fromRaw(10000) + enlargePercent(enlarge).dividedBy(100, Currency::Rounding::FourPlacesHalfEven);
        step = 4;
        if (!ShowFar()) return;
        step = 5;
        // Only the large logo is scaled: at 1.25 it is 2700 wide and 1250 high. The small one
        // keeps 2160 by 806 whatever the setting.
        const double width = large ? vb::CLng(static_cast<double>((scale * 2160).raw()) / 10000.0) : 2160;
        const double height = large ? static_cast<double>((scale * 1000).raw()) / 10000.0 : 806;
        step = 6;
        const double page = doc.PageWidth();
        // The box ends 10 short of the right edge: on a page 12240 wide the small logo spans 10070
        // to 12230. The corners are set before the picture that fills them.
        doc.setX1(page - width - 10);
        doc.setX2(page - 10);
        const double top = doc.CurrentY().toDouble();
        doc.setY1(top);
        doc.setY2(top + height);
        doc.setPicture(path);
    } catch (const VbError& e) {
        MsgBox(logoFailureText(e, step), vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::FormSetLogo(QObject* Vp, QObject* /*MyForm*/, qint16& /*Line1Width*/, QObject* MyInputForm) {
    int step = 1;
    try {
        QString percent = picfill::readFormMember(MyInputForm, u"LogoSizeAdjustPercent").toString();
        const bool customForm = picfill::formFlag(MyInputForm, u"CustomForm");
        step = 2;
        if (percent.isEmpty()) percent = QStringLiteral("60%");
        step = 3;
        const QString path = files::findCaseInsensitive(ProgDir(), QStringLiteral("FormSetLogo.bmp"));
        // A custom form carries no form-set logo even when the bitmap is installed; a missing
        // bitmap is passed over silently.
        if (!files::isFile(path) || customForm) return;
        step = 4;
        picfill::printerOf(Vp).DrawPicture(path, QStringLiteral("6.9in"), QStringLiteral(".42in"), percent, percent);
    } catch (const VbError& e) {
        MsgBox(logoFailureText(e, step), vbExclamation, QStringLiteral("Error"));
    }
}

void FormSubs::DrawLogoImage(QObject* Vp, QObject* /*MyForm*/, double X, double Y) {
    try {
        PrintDocument& doc = picfill::printerOf(Vp);
        QWidget* background = backgroundform::form();
        if (!background) return;
        QObject* image = vbctl::findControl(background, QStringLiteral("imgCorvaneLogoForForms"));
        QVariant picture = QVariant::fromValue(image);
        // A label hands over its pixmap; any other control is passed on as an object for the
        // document to take its picture from.
        if (auto* label = qobject_cast<QLabel*>(image)) picture = label->pixmap();
        doc.setX1(X);
        // The mark has a fixed size of 576 by 504 twips, which is 0.4 by 0.35 inch, with X and Y
        // as its top left corner.
        doc.setX2(X + 576);
        doc.setY1(Y);
        doc.setY2(Y + 504);
        doc.setPicture(picture);
    } catch (...) {
        // The maker's mark is a courtesy: a page prints without it.
    }
}

void FormSubs::UserLogoMBKS(QObject* Vp, QObject* MyForm) {
    int step = 1;
    try {
        const QString first = files::findCaseInsensitive(ProgDir(), QStringLiteral("userlogo.bmp"));
        if (!files::isFile(first)) return;
        step = 2;
        if (!ShowFar()) return;
        step = 3;
        const QString second = files::findCaseInsensitive(ProgDir(), QStringLiteral("userlogox2.bmp"));
        const bool two = files::isFile(second);
        step = 4;
        PrintDocument& doc = picfill::printerOf(Vp);
        double x1 = doc.PageWidth() - 2160 - 10;
        double x2 = doc.PageWidth() - 10;
        // The box starts 241 above the current Y: a caller that set 500 gets a logo from 259 to
        // 1065.
        const double y1 = CurrentYValue(Vp) - 259 + 18;
        doc.setX1(x1);
        doc.setX2(x2);
        doc.setY1(y1);
        doc.setY2(y1 + 806);
        step = 5;
        auto* window = qobject_cast<QWidget*>(MyForm);
        if (!window) raiseVb(MyForm ? vberr::NoSuchMember : vberr::ObjectNotSet);
        QObject* image = vbctl::findControl(window, QStringLiteral("imgUserLogo"));
        // One image control carries both logos in turn, so the first is printed before the second
        // file is loaded into it.
        image->setProperty("Picture", files::readAll(first));
        doc.setPicture(QVariant::fromValue(image));
        if (!two) return;
        step = 6;
        image->setProperty("Picture", files::readAll(second));
        const double width = x2 - x1;
        // The second logo stands to the left with a gap of 90 at the same height: a first box of
        // 10070 to 12230 puts it at 7820 to 9980.
        x1 -= width + 90;
        x2 = x1 + width;
        doc.setX1(x1);
        doc.setX2(x2);
        doc.setPicture(QVariant::fromValue(image));
    } catch (const VbError& e) {
        MsgBox(logoFailureText(e, step), vbExclamation, QStringLiteral("Error"));
    }
}

std::int32_t FormSubs::OverlayYAdjust(const QVariant& Y) {
    double y = Y.toDouble();
    // The shift of 5 needs both large fonts and overlay printing, and comes before the rounding:
    // 1000.6 becomes 996 with it and 1001 without.
    if (modFontSize::LargeFonts() && OverlayGolbalPF()) y -= 5;
    return vb::CLng(y);
}

}  // namespace brindle
