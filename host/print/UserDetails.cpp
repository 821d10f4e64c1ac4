/*
 * Fetches the firm's texts from the host's settings and prints one of them for the page command
 * "ui", which plugFirmDetailsCommand registers. The page's argument picks the text, and the
 * settings are read again at each command, so nothing is kept between pages.
 */
#include "host/print/UserDetails.h"

#include "host/print/MarkupCommands.h"
#include "host/markup/CommandTable.h"
#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

namespace brindle {

UserDetails UserDetails::read(markup::MarkupHost& host) {
    const QString section = QStringLiteral("UserDetails");
    auto text = [&](const char* key) { return host.getSetting(section, QString::fromLatin1(key), QString()); };
    // Filled by position: the order here must stay that of the struct's fields.
    return {text("BrokerName"), text("AssociationName"), text("Address1"), text("Address2"), text("Address3")};
}

namespace markup {
namespace {

void firmDetail(MarkupPage& page) {
    PrintDocument& doc = page.document;
    // Beside a second logo the details move left, whatever the argument.
    if (page.state.doubleLogo) doc.setCurrentX(doc.CurrentX().toDouble() - 400);
    const QString& item = page.state.argument;
    const UserDetails details = UserDetails::read(page.host);
    if (item == QLatin1String("brokername")) {
        QString line = details.brokerName;
        // With "A" and "B" stored this prints "A / B". An empty broker name leaves the line empty,
        // even when an association name is stored.
        if (page.host.showFar() && !details.brokerName.isEmpty() && !details.associationName.isEmpty())
            line += QStringLiteral(" / ") + details.associationName;
        doc.setText(line);
    } else if (item == QLatin1String("addr1")) {
        doc.setText(details.address1);
    } else if (item == QLatin1String("addr2")) {
        doc.setText(details.address2);
    } else if (item == QLatin1String("addr3")) {
        doc.setText(details.address3);
    } else {
        // The comparisons respect letter case, so "Addr1" ends here too and sets no text.
        page.host.msgBox(QStringLiteral("A printing error occurred (ui-regno). Try again. If that does not help, "
                                        "please reinstall this software."),
                         vbOKOnly, QString());
    }
}

}  // namespace

void plugFirmDetailsCommand() { plugCommand(QStringLiteral("ui"), firmDetail); }

}  // namespace markup
}  // namespace brindle
