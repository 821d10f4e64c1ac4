#pragma once
// The seller's Form 1099-S drawn onto a print document, for the pre-printed
// IRS sheet: three forms to a letter sheet, the top one filled, the two
// below marked void. Every position is measured from the sheet's corner and
// shifted by the two alignment settings, 1/16 inch a step (the vertical
// one counted from 1: the setting 1 leaves the design positions as they
// are). Needs no window: frm1099 shows and redraws what this draws.
#include <QString>

namespace brindle {
class PrintDocument;
}

namespace brindle::ledra {

class PrintDisplay;

// What the 1099 window adds to the statement's fields.
struct Form1099Entries {
    int leftAdjust = 0;  // -4..8
    int topAdjust = 0;   // -4..8
    QString agentTin;
    QString agentTel;
    QString reTaxes;     // the buyer's part of the real estate tax, as typed
    bool services = false;
};

class Form1099Print {
public:
    // Draws on `vp`, which stays the caller's.
    explicit Form1099Print(PrintDocument* vp);
    ~Form1099Print();
    Form1099Print(const Form1099Print&) = delete;
    Form1099Print& operator=(const Form1099Print&) = delete;

    // The statement print window's page set-up, with the preview of this
    // window: shown at 100 %.
    void SetUpPage();
    // The whole 1099-S, from the start of the document to its end.
    void DrawForm1(const Form1099Entries& entries);

    // The printer's name of Courier, looked up once: "COURIER NEW", then
    // "COURIER (W1)" as listed, then the first regular Courier, else
    // "Courier". A failing font list shows the "[LPF]" box; the look-up is
    // then tried again on the next call.
    void GetCourierFont();
    QString CourierName;

    // A field's text as stored, blanks kept; "" for one made only of "."
    // and "0" characters.
    static QString FieldTextAsIs(const QString& fieldName);
    // The property text cut to 14 inches in the current font: at the last
    // blank within the limit, or at the limit when it has none, and " ..."
    // appended. A text within the limit comes back unchanged.
    static QString FitPropertyText(PrintDocument& vp, QString text);
    // The text within `limit` twips in the document's font: whole when it
    // fits, else cut at its last whole word (or, with no blank, at the
    // limit) with " ..." appended.
    static QString FitText(PrintDocument& vp, QString text, double limit);
    // A stored adjustment: "-4" to "8", anything else 0.
    static int AdjustmentFromSetting(const QString& stored);

private:
    PrintDocument* m_vp;
    PrintDisplay* m_layout;
    bool m_courierLookedUp = false;
};

}  // namespace brindle::ledra
