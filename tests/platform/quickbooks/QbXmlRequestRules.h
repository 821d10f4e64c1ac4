#pragma once
// What QuickBooks takes in a qbXML request message, as Intuit's published
// qbXML request reference (the Onscreen Reference of the QuickBooks Desktop
// SDK, qbXML 13.0, US edition) lists it for the requests the program sends:
// the envelope, each request's elements in their order, which are required,
// which exclude each other, the longest text of each, and the form of
// amounts (AMTTYPE), dates (DATETYPE), booleans, GUIDs and enumerations.
//
// qbXmlRequestFaults names every rule a request message breaks, none when
// it is sound ("VendorAddRq requestID=4 > VendorAdd > Name: 42 characters,
// at most 41"). What the rules cannot see: whether a reference names a
// record the company has, the range QuickBooks takes for an amount or a
// date, and the rules between elements the reference gives in words only
// (such as a check to be printed carrying no RefNumber). Every request the program hands a request
// processor in a test passes through checkQbXmlRequest (the scripted Web
// Connector's requests, and through QbConnection's request observer, which
// a program linking QbXmlRequestRules.cpp sets from its start, whatever
// either link is given), which fails the running test for each fault; QbXmlFaultsExpected lets a test make the program send a request
// QuickBooks would refuse, and read the faults instead.
#include <QString>
#include <QList>
#include <QStringList>

namespace brindle::test {

// The faults of one whole qbXML request message; empty when it is sound.
QStringList qbXmlRequestFaults(const QString& request);

// Fails the running test once per fault of the request, naming `where` it
// was seen; the faults (if any) are returned, also while expected.
QStringList checkQbXmlRequest(const QString& request, const char* where);

// While one lives, faulty requests are collected here instead of failing
// the test (a test proving that a refusal is handled).
class QbXmlFaultsExpected {
public:
    QbXmlFaultsExpected();
    ~QbXmlFaultsExpected();
    QbXmlFaultsExpected(const QbXmlFaultsExpected&) = delete;
    QbXmlFaultsExpected& operator=(const QbXmlFaultsExpected&) = delete;
    // The faults seen since it was made.
    QStringList faults() const;
};

// While one lives, every request checked is kept here too, with where it
// was seen (a test reading what QuickBooks was sent on either link).
class QbXmlRequestsSeen {
public:
    QbXmlRequestsSeen();
    ~QbXmlRequestsSeen();
    QbXmlRequestsSeen(const QbXmlRequestsSeen&) = delete;
    QbXmlRequestsSeen& operator=(const QbXmlRequestsSeen&) = delete;
    struct Seen {
        QString where;
        QString request;
    };
    QList<Seen> requests() const;
};

}  // namespace brindle::test
