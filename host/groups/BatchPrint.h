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
    // An older form (its name lacks "PF") draws no pages of its own: it must
    // be opened to print, so it is left out and named in one box. A form
    // that fails is told, its pages are taken back, and the job goes on with
    // the next form. True when at least one form was drawn and shown.
    bool PrePrint(bool& CurrentFormOnly, bool& Repeat, const QStringList& CheckedFormNames);

    // The CurrentFormOnly of the last call made without Repeat.
    bool LastCurrentFormOnly() const { return m_lastCurrentFormOnly; }

    // True for a form the job draws over its page pictures: a picture-fill
    // form, whose name holds "PF" (letter case ignored).
    static bool isPicFillFormName(const QString& formName);

private:
    // The distinct checked forms in order; the older ones left out with a word.
    bool PrintBatch(bool Repeat, const QStringList& CheckedFormNames);
    // Draws the forms one after the other into one document and shows it
    // once (a redraw goes into the preview already open). False when no
    // form could be drawn; the document is then discarded.
    bool drawJob(const QStringList& forms, bool Repeat);
    // One form of the job into the document: the active form from its open
    // window, any other loaded unseen for printing and unloaded after.
    // NoStartDoc: append to the open document; NoEndDoc: leave it open for
    // the next form. False (after one box) when the form could not be drawn;
    // the pages it had begun are then taken back.
    bool PrintOneForm(const QString& FormName, bool NoStartDoc, bool NoEndDoc);
    // Drops every page of the job's document (when no form was drawn).
    void discardDocument();

    FormSubs& m_hub;
    bool m_lastCurrentFormOnly = false;
    // The print control of the preview window, which holds the job's document.
    QPointer<QObject> m_document;
    // The print window of the last form drawn: the one the preview shows.
    QPointer<QObject> m_lastPrintWindow;
};

}  // namespace brindle
