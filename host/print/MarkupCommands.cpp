#include "host/print/MarkupCommands.h"

#include "host/print/markup/MarkupHost.h"
#include "host/print/markup/MarkupPage.h"
#include "platform/printdoc/PrintDocument.h"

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

void restoreFont(MarkupPage& page) {
    page.document.setFontName(page.state.savedFontName);
    page.document.setFontSize(page.host.runState().savedFontSize);
}

void fixedPitch10(MarkupPage& page) {
    page.document.setFontSize(10);
    page.document.setFontName(page.host.myCourier());
}

void returnToCommand(MarkupPage& page) {
    page.document.setCurrentX(page.state.commandX);
    page.document.setCurrentY(page.state.commandY);
}

double baseline(MarkupPage& page) {
    return page.document.CurrentY().toDouble() + page.document.FontSize().toDouble() * 1440.0 / 72.0;
}

}  // namespace cmd
}  // namespace brindle::markup
