#pragma once
// A print document as text, one item per line, lengths in twips to 0.1:
// what golden tests of page drawers compare.
#include "platform/printdoc/DisplayList.h"

#include <QString>

namespace brindle::printdoc {

QString dumpItem(const DisplayItem& item);
QString dumpPage(const Page& page, int number);
QString dumpDocument(const DocumentData& doc);

}  // namespace brindle::printdoc
