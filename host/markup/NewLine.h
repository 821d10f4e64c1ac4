#pragma once
// One printed line: where a line of a page text began on its page, kept in
// the hub's line collections (FormSubs.NewLines for the page text being
// printed, FormSubs.XOLines for the strike-out lines of a picture-fill
// form). Form libraries set and read the four values by name on the items
// of those collections.
#include "platform/core/Collection.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

namespace brindle {

class NewLine : public QObject {
    Q_OBJECT
    // The control's CurrentY when the line began, in twips: a number when
    // recorded while printing, the text as read from a line file (0 in the
    // record that starts each page).
    Q_PROPERTY(QVariant CurrentY MEMBER CurrentY)
    // Line numbering was on when the line was printed.
    Q_PROPERTY(bool PrintLineNo MEMBER PrintLineNo)
    // The page, counted from 1, and the font size in whole points; 0 when
    // not recorded.
    Q_PROPERTY(qint16 PageNumber MEMBER PageNumber)
    Q_PROPERTY(qint16 FontSize MEMBER FontSize)

public:
    explicit NewLine(QObject* parent = nullptr) : QObject(parent) {}

    QVariant CurrentY;
    bool PrintLineNo = false;
    qint16 PageNumber = 0;
    qint16 FontSize = 0;
};

// The line an item of a line collection holds; nullptr for any other item.
std::shared_ptr<NewLine> newLineOf(const CollItem& item);

// The position of a line as a number. A number is taken as it is; a text
// is read with "." as its decimal point, else with ","; nullopt for a text
// that is no number either way.
std::optional<double> lineY(const QVariant& currentY);

// The text a line file stores for a position: a text as it was read; a
// number without grouping, "." as the decimal point, a whole value without
// one, up to seven significant digits.
QString lineYText(const QVariant& currentY);

}  // namespace brindle
