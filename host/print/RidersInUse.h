#pragma once
// Which riders of a FAR/BAR transaction are in use, decided from the fields
// of the riders' data form (frmGroupC), and the page numbers of the seven
// comprehensive rider pages in use. Plain rules over field values: the
// print windows read the values and show the result.
#include <QMap>
#include <QString>
#include <array>
#include <functional>

namespace brindle {
class FormSubs;
}

namespace brindle::riders {

// A field's print value by its stored name ("chkVaFha0", "txtAsIsDays").
using FieldValue = std::function<QString(const QString& fieldName)>;

struct RiderMarks {
    // Every page box the rules decide, with whether it is in use.
    QMap<QString, bool> inUse;
    // Page numbers of rider pages 1 to 7; empty for a page not in use.
    std::array<QString, 7> pageNumbers;
};

// The FAR/BAR-5 window's marks (underlined captions): a "chk" field is in
// use when its leading number is 1, a "txt" field when it is not empty.
RiderMarks farBar5Marks(const FieldValue& value);

// The FAR/BAR-6 window's marks (bold captions): a "chk" field is in use
// when its value without surrounding blanks is exactly "1", a "txt" field
// when it is not empty.
RiderMarks farBar6Marks(const FieldValue& value);

// The hub's ShowUseNow for as long as the object lives: the field look-ups
// read the transaction's stored values only. Off again on every way out.
class ShowUseNowOn {
public:
    explicit ShowUseNowOn(FormSubs& hub);
    ~ShowUseNowOn();
    ShowUseNowOn(const ShowUseNowOn&) = delete;
    ShowUseNowOn& operator=(const ShowUseNowOn&) = delete;

private:
    FormSubs& m_hub;
};

}  // namespace brindle::riders
