#pragma once
// The print job of the print-selection dialog: the active form alone, or
// every checked form drawn over its page pictures into one document of the
// picture-fill preview window, which is shown once when the job is complete.
// The dialog hands over the names of its checked rows in grid order; the
// rest (which forms load, how the document starts, appends and ends, the
// redraw for another printer from inside the open preview) happens here.
#include <QString>
#include <QStringList>

class QWidget;

namespace brindle {

class FormSubs;

class BatchPrint {
public:
    explicit BatchPrint(FormSubs& hub) : m_hub(hub) {}

    // CurrentFormOnly: the active form alone (the check marks are not read).
    // Repeat: redraw the last job into the preview already open, for the
    // printer just chosen there; CurrentFormOnly is then overwritten with
    // the last job's. CheckedFormNames: the form names of the checked rows in
    // grid order; a name listed twice prints once, at its first place.
    // True only when every form of the job was drawn; false when the job
    // failed or stopped at a failing form (a partial job is never reported
    // as printed).
    bool PrePrint(bool& CurrentFormOnly, bool& Repeat, const QStringList& CheckedFormNames);

    // The CurrentFormOnly of the last call made without Repeat.
    bool LastCurrentFormOnly() const { return m_lastCurrentFormOnly; }

private:
    FormSubs& m_hub;
    bool m_lastCurrentFormOnly = false;
};

}  // namespace brindle
