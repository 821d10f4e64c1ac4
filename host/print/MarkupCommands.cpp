#include "host/print/MarkupCommands.h"

#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrintFonts.h"
#include "platform/printdoc/PrintValues.h"

#include <QObject>
#include <cmath>

#include <algorithm>

namespace brindle::markup {

void plugMarkupCommands() {
    static const bool plugged = [] {
        plugFieldValueCommands();
        plugLineCommands();
        plugFontCommands();
        plugFirmDetailsCommand();
        plugCheckBoxCommands();
        plugFontStyleCommands();
        plugPositionCommands();
        plugParagraphCommands();
        plugSignatureAndProbeCommands();
        plugPageCommands();
        plugRuleCommands();
        plugPageFlowCommands();
        plugLineNumberCommands();
        plugLogoCommands();
        return true;
    }();
    (void)plugged;
}

namespace cmd {

QString fieldValue(MarkupPage& page, const QString& field, const QString& form) {
    return page.host.myValue(field, form, page.window);
}

QString fieldValue(MarkupPage& page) { return fieldValue(page, page.state.fieldPart, page.state.formPart); }

void saveFont(MarkupPage& page) {
    page.state.savedFontName = page.document.FontName();
    page.host.runState().savedFontSize = page.document.FontSize().toDouble();
}

double ruleAfterCommand(MarkupPage& page) {
    static const QString undl = QStringLiteral("^undl^");
    const PageState& s = page.state;
    PrintDocument& doc = page.document;
    const qsizetype at = s.argumentEnd + 1;
    if (!QStringView(s.text).mid(at).startsWith(undl)) return 0;
    const qsizetype from = at + undl.size();
    const qsizetype end = s.text.indexOf(u'^', from);
    if (end <= from) return 0;
    // As "undl" measures it.
    const double width = doc.TextWidth(s.text.mid(from, end - from));
    if (doc.CurrentX().toDouble() + width > doc.PageWidth() - doc.MarginRight().toDouble()) return 0;
    return width;
}

bool fitToRule(MarkupPage& page, double ruleWidth, const QString& value) {
    // The smallest size a field's text is shrunk to.
    constexpr double kSmallestSize = 7;
    PrintDocument& doc = page.document;
    PageState& s = page.state;
    bool fits = ruleWidth <= 0 || doc.TextWidth(value) <= ruleWidth;
    for (int step = 0; !fits && step < 3 && doc.FontSize().toDouble() - 1 >= kSmallestSize; ++step) {
        doc.setFontSize(doc.FontSize().toDouble() - 1);
        fits = doc.TextWidth(value) <= ruleWidth;
    }
    // The line grows to the value's height; its rule goes below the value's
    // baseline rather than the page font's.
    s.valueLineTop = doc.CurrentY().toDouble();
    s.valueBaseline = s.valueLineTop + printdoc::lineMetrics(doc.settings().font).ascent;
    return fits;
}

void restoreFont(MarkupPage& page) {
    page.document.setFontName(page.state.savedFontName);
    page.document.setFontSize(page.host.runState().savedFontSize);
}

void fixedPitch10(MarkupPage& page) {
    page.document.setFontSize(10);
    page.document.setFontName(page.host.myCourier());
}

void returnToCommand(MarkupPage& page) {
    // A text longer than the rest of its line wrapped onto the lines below
    // it (or onto the next sheet or column): going back up would print
    // what follows on the lines it took. It then stays behind that text,
    // and the page goes on below it.
    const PrintDocument& doc = page.document;
    constexpr double sameLine = 0.01;  // twips; positions are sums of fractions
    if (doc.CurrentPage() != page.state.commandSheet ||
        std::abs(doc.CurrentY().toDouble() - page.state.commandY) > sameLine)
        return;
    page.document.setCurrentX(page.state.commandX);
    page.document.setCurrentY(page.state.commandY);
}

double baseline(MarkupPage& page) {
    return page.document.CurrentY().toDouble() + page.document.FontSize().toDouble() * 1440.0 / 72.0;
}

double fixedColumn(const QString& argument, int first) { return vb::Val(argument.mid(first - 1, 5).trimmed()); }

double strictNumber(const QString& text) {
    const auto n = printdoc::toNumber(text);
    if (!n) raiseVb(vberr::TypeMismatch);
    return *n;
}

QObject* windowControl(MarkupPage& page, const QString& name) {
    if (!page.window) raiseVb(vberr::ObjectNotSet);
    const CallResult member = getByName(page.window, name);
    if (member.done()) {
        if (QObject* o = objectOf(member.value)) return o;
    }
    if (auto* child = page.window->findChild<QObject*>(name)) return child;
    raiseVb(vberr::NoSuchMember, name);
}

}  // namespace cmd
}  // namespace brindle::markup
