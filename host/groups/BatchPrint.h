#pragma once
// The print job of the print-selection dialog: the active form alone, or
// every checked form drawn over its page pictures into one document of the
// picture-fill preview window, which is shown once when the job is complete.
// The dialog hands over the names of its checked rows in grid order; the
// rest (which forms load, how the document starts, appends and ends, the
// redraw for another printer from inside the open preview) happens here.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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
    // The distinct checked forms in order, each drawn after the one before;
    // the first that fails ends the job.
    bool PrintBatch(bool Repeat, const QStringList& CheckedFormNames);
    // One form of the job into the document: the active form from its open
    // window, any other loaded unseen for printing and unloaded after.
    // NoStartDoc: append to the open document; NoEndDoc: leave it open for
    // the next form. The last form of a first run shows the preview. False
    // (after one box) when the form could not be drawn; its pages and those
    // of the forms before it are then discarded.
    bool PrintOneForm(const QString& FormName, bool NoStartDoc, bool NoEndDoc, bool Repeat);
    // Drops every page of the job's document (after a failing form).
    void discardDocument(QObject* drawnInto);

    FormSubs& m_hub;
    bool m_lastCurrentFormOnly = false;
    // The print control of the preview window, which holds the job's document.
    QPointer<QObject> m_document;
};

}  // namespace brindle
