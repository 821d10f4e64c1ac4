#pragma once
// The page a picture-fill form is being printed on, as the drawing of one
// control by its kind needs it: the printers, the page container stretched
// over the sheet, and the baseline allowance carried from control to
// control.
class QObject;
class QString;
class QVariant;
class QWidget;

namespace brindle {
class FormSubs;
class PrintDocument;
}  // namespace brindle

namespace brindle::picfill {

struct PageDrawing {
    FormSubs& hub;
    QObject* form;
    // The printer the renderer was given: its own texts, lines and settings.
    PrintDocument& printer;
    // What the routines handed the printer receive: a control's print hook
    // may have put another one here.
    QObject*& handed;
    QWidget* page;
    double W = 0, H = 0;  // the sheet's printable width and height, twips
    // Twips between the top of a printed line and where its box's bottom
    // edge falls; set by a font set-up and by a horizontal inserted text.
    double& allowance;

    // A container x or y (its units) on the page; no margin is added.
    double pageX(double x) const;
    double pageY(double y) const;
};

// A page's picture as it is printed: the picture file's bytes kept at load
// as the container's PictureBytes (an SVG stays vector), else its Picture.
QVariant pagePicture(QWidget* page);
// The picture page `index` of `form` prints over: the page's own, else its
// file in the program folder (a form loaded only to be printed may not have
// taken it). Throws VbError 53 naming the file when there is none.
QVariant printedPagePicture(FormSubs& hub, QObject* form, QWidget* page, int index);

// Offers the control to the form's print hook <Name>Printer(control,
// printer, True, Handled), all by reference. A hook that fails or is
// missing changes nothing; else what it left in the first two arguments
// replaces `control` and `printer`. True when the hook drew the control
// itself (its Handled).
bool offerPrintHook(QObject* form, QWidget*& control, QObject*& printer);

// Inserted texts and strike-out segments, told by their names.
void drawInsertedText(PageDrawing& d, QWidget* control);
void drawStrikeOutSegment(PageDrawing& d, QWidget* control);
// Text and combo boxes, text-box fields and check boxes, told by their
// type names; any other kind draws nothing.
void drawByKind(PageDrawing& d, QWidget* control);

}  // namespace brindle::picfill
