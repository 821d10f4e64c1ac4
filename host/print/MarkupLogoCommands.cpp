// The markup commands that put the title block, logos, the page picture and
// black title bars on a contract page, and switch to white bold text on
// those bars.
#include "host/print/MarkupCommands.h"
#include "host/print/UserDetails.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"

#include <QComboBox>

namespace brindle::markup {
namespace {

constexpr int kLogoCmdBlack = 0;
constexpr int kLogoCmdWhite = 0xFFFFFF;
constexpr int kLogoCmdSolid = 0;
// The user's logo box and the room the firm's names leave above it.
constexpr double kLogoCmdWidth = 2160;
constexpr double kLogoCmdHeight = 806;
constexpr double kLogoCmdGap = 90;
constexpr qsizetype kLogoCmdNamesOnOneLine = 41;
constexpr double kLogoCmdDrop = 350;

void logoPictureBox(PrintDocument& doc, double x1, double y1, double x2, double y2) {
    doc.setX1(x1);
    doc.setY1(y1);
    doc.setX2(x2);
    doc.setY2(y2);
}

void logoBlackBar(PrintDocument& doc, double x1, double y1, double x2, double y2) {
    doc.setPenWidth(0);
    doc.setBrushColor(kLogoCmdBlack);
    doc.setBrushStyle(kLogoCmdSolid);
    doc.DrawRectangle(x1, y1, x2, y2);
}

void logoWhiteBoldText(PrintDocument& doc, bool on) {
    doc.setFontBold(on);
    doc.setTextColor(on ? kLogoCmdWhite : kLogoCmdBlack);
}

void titleBlock(MarkupPage& page) {
    if (page.state.argument.isEmpty()) return;
    PrintDocument& doc = page.document;
    doc.setCurrentY(225);
    page.host.printFormTitleBlock(&doc, page.window);
    doc.setCurrentY(200);
    page.host.userLogo(&doc, page.window);
}

QString logoComboText(QObject* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    return getRequired(box, u"Text").toString();
}

// The stored picture of the chosen form's page: "<form><page - 1>w", any
// extension, drawn across the page.
void drawPagePicture(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString form = logoComboText(cmd::windowControl(page, QStringLiteral("cmbInforms")));
    const QString path = page.host.pagePicture(form + QString::number(doc.CurrentPage() - 1) + u'w');
    if (path.isEmpty()) return;
    doc.setBrushColor(kLogoCmdWhite);
    const QString& width = page.state.pictureWidth;
    doc.DrawPicture(path, 0, page.state.pictureTop, width.isEmpty() ? QStringLiteral("8.15in") : width);
}

// The maker's small logo near the right edge, standing on the baseline;
// picture-fill forms carry their own.
void makersLogo(MarkupPage& page) {
    if (page.host.activeFormName().endsWith(QLatin1String("PF"))) return;
    PrintDocument& doc = page.document;
    const double x = page.state.pageWidth - 1100;
    const double base = cmd::baseline(page);
    logoPictureBox(doc, x, base - 504, x + 576, base);
    doc.setPicture(QVariant::fromValue(cmd::windowControl(page, QStringLiteral("imgQuillonLogoBW"))));
}

// The user's logos at the right edge, level with the line; a second logo
// stands 90 twips left of the first and moves the firm details left.
void headerLogos(MarkupPage& page) {
    MarkupHost& host = page.host;
    if (!host.showFar()) return;
    PrintDocument& doc = page.document;
    const QString second = files::findCaseInsensitive(host.progDir(), QStringLiteral("userlogox2.bmp"));
    if (files::isFile(second)) page.state.doubleLogo = true;
    const UserDetails firm = UserDetails::read(host);
    const double drop = firm.brokerName.size() + firm.associationName.size() > kLogoCmdNamesOnOneLine ? kLogoCmdDrop : 0;
    double x1 = page.state.pageWidth - kLogoCmdWidth - 10;
    double x2 = page.state.pageWidth - 10;
    const double y1 = cmd::baseline(page) + drop - 259 + 18;
    const double y2 = y1 + kLogoCmdHeight;
    logoPictureBox(doc, x1, y1, x2, y2);
    const QString first = files::findCaseInsensitive(host.progDir(), QStringLiteral("userlogo.bmp"));
    if (files::isFile(first)) doc.setPicture(first);
    if (!page.state.doubleLogo) return;
    QObject* image = cmd::windowControl(page, QStringLiteral("imgUserLogo"));
    image->setProperty("Picture", files::readAll(second));
    const double width = x2 - x1;
    x1 -= width + kLogoCmdGap;
    x2 = x1 + width;
    logoPictureBox(doc, x1, y1, x2, y2);
    doc.setPicture(QVariant::fromValue(image));
}

// A bar behind a title from the command position to the argument's X;
// "bk2" takes one font height above the baseline.
void reverseBar(MarkupPage& page, bool fontHigh) {
    if (!page.host.reverseTitle()) return;
    PrintDocument& doc = page.document;
    const double right = cmd::strictNumber(page.state.fieldPart);
    const double base = cmd::baseline(page);
    const double top = fontHigh ? base - doc.FontSize().toDouble() * 1440.0 / 72.0 : base - 220;
    logoBlackBar(doc, page.state.commandX, top, right, base + 70);
    cmd::returnToCommand(page);
}

void reverseText(MarkupPage& page) {
    if (!page.host.reverseTitle()) return;
    const QString& arg = page.state.fieldPart;
    if (arg == QLatin1String("s")) logoWhiteBoldText(page.document, true);
    else if (arg == QLatin1String("e")) logoWhiteBoldText(page.document, false);
}

// "1" draws a bar to near the right margin ("1A" with the small mark beside
// it); every argument but "e" then prints white bold text, "e" black.
void titleBar(MarkupPage& page) {
    PrintDocument& doc = page.document;
    const QString& arg = page.state.fieldPart;
    if (arg.startsWith(u'1')) {
        const double x = doc.CurrentX().toDouble();
        const double y = doc.CurrentY().toDouble();
        const double right = page.state.pageWidth + doc.MarginRight().toDouble() - x - 800;
        const double base = cmd::baseline(page);
        logoBlackBar(doc, x, base - 240, right, base + 305);
        if (arg == QLatin1String("1A")) {
            logoPictureBox(doc, right + 80, base - 360, right + 621, base + 340);
            doc.setPicture(QVariant::fromValue(cmd::windowControl(page, QStringLiteral("Image1"))));
        }
        doc.setCurrentX(x);
        doc.setCurrentY(y);
    }
    logoWhiteBoldText(doc, arg != QLatin1String("e"));
}

}  // namespace

void plugLogoCommands() {
    plugCommand(QStringLiteral("UsrbLogo"), [](MarkupPage& p) {
        p.document.setCurrentY(200);
        p.host.userLogo(&p.document, p.document.Parent());
    });
    plugCommand(QStringLiteral("PrintFormTitleBlock"), titleBlock);
    plugCommand(QStringLiteral("DrawPictureWidth"), [](MarkupPage& p) { p.state.pictureWidth = p.state.fieldPart; });
    plugCommand(QStringLiteral("DrawPictureTop"),
                [](MarkupPage& p) { p.state.pictureTop = vb::CInt(vb::Val(p.state.fieldPart)); });
    plugCommand(QStringLiteral("DrawPicture"), drawPagePicture);
    plugCommand(QStringLiteral("ag"), makersLogo);
    plugCommand(QStringLiteral("hg"), headerLogos);
    plugCommand(QStringLiteral("lg"), [](MarkupPage&) {});
    plugCommand(QStringLiteral("bk"), [](MarkupPage& p) { reverseBar(p, false); });
    plugCommand(QStringLiteral("bk2"), [](MarkupPage& p) { reverseBar(p, true); });
    plugCommand(QStringLiteral("rv"), reverseText);
    plugCommand(QStringLiteral("v"), titleBar);
}

}  // namespace brindle::markup
