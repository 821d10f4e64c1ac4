#pragma once
// The user's firm details printed on contract pages: five texts kept per
// user under the program's application title, section "UserDetails".
#include <QString>

namespace brindle {

namespace markup {
class MarkupHost;
}

struct UserDetails {
    QString brokerName;
    QString associationName;
    QString address1;
    QString address2;
    QString address3;

    // Reads the five texts ("BrokerName", "AssociationName", "Address1" to
    // "Address3"); a missing one is empty.
    static UserDetails read(markup::MarkupHost& host);
};

}  // namespace brindle
