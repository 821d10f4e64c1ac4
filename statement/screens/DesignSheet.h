#pragma once
// The boxes of the six statement forms. Each form describes its boxes in a
// DesignSheet (control name, index, picture, field name, metadata, kind,
// capacity, design text and place) and buildDesign makes them with the
// text-box control library on the form's pictures, so every box of the
// statement comes from one table per form.
#include "statement/shell/StatementForm.h"

#include <QRectF>
#include <QString>
#include <deque>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace brindle {
class MaskEdBox;
}  // namespace brindle

namespace brindle::ledra {

// The control names of the template's two box arrays.
inline const QString kZtText = QStringLiteral("ztText");
inline const QString kZtTextRight = QStringLiteral("ztTextRight");

// One control of a form's design: a field box, or one of the plain controls
// beside the boxes (a caption, a check box, the combo box that tells who
// paid an amount outside closing, a masked date box).
struct BoxDesign {
    enum class Kind { Box, Label, CheckBox, PocCombo, Date };
    Kind kind = Kind::Box;
    bool rightAligned = false;  // a ztTextRight; else a ztText
    QString control;            // the control (array) name
    int index = -1;             // the element's index; -1 outside a control array
    int picture = 0;            // the picOptions element that holds it
    QString ztName;             // the field name; empty for none
    QString text;               // the design text; a label's or check box's caption
    int boxStyle = 1;           // BoxStyle (2 amounts, 5 rates)
    QString maxLength;          // capacity: "2.5i", "20"; empty for none
    bool locked = false;
    bool visible = true;
    bool dontPrint = false;
    QString toolTip;
    QString payeeInfo;
    QString disbursementType;
    QString relatedObject;
    QString relatedCheckBox;
    QString prorateBox;
    QString calculateType;
    QString payoffInfo;
    bool textLeft = false;      // a ztTextRight whose text reads from the left
    QRectF rect;                // twips within the picture

    BoxDesign& at(const QRectF& twips) { rect = twips; return *this; }
    BoxDesign& initial(const QString& value) { text = value; return *this; }
    BoxDesign& cap(const QString& value) { maxLength = value; return *this; }
    BoxDesign& lock() { locked = true; return *this; }
    BoxDesign& alignLeft() { textLeft = true; return *this; }
    BoxDesign& hide() { visible = false; return *this; }
    BoxDesign& tip(const QString& value) { toolTip = value; return *this; }
    BoxDesign& payee(const QString& value) { payeeInfo = value; return *this; }
    BoxDesign& disbursement(const QString& value) { disbursementType = value; return *this; }
    BoxDesign& related(const QString& object, const QString& checkBox) {
        relatedObject = object;
        relatedCheckBox = checkBox;
        return *this;
    }
    BoxDesign& linkBox(const QString& checkBox) { relatedCheckBox = checkBox; return *this; }
    BoxDesign& prorate(const QString& value) { prorateBox = value; return *this; }
    BoxDesign& calculate(const QString& value) { calculateType = value; return *this; }
    BoxDesign& payoff(const QString& value) { payoffInfo = value; return *this; }
    BoxDesign& style(int value) { boxStyle = value; return *this; }
};

// The boxes of one form, in the order they are made. A box once added stays
// where it is, so a form may finish a box's design after adding others.
// The order made is the order Tab goes through the form: a form adds its
// boxes as a user reads the screen, left to right and top to bottom (a
// column of boxes under one heading read down before the next column).
class DesignSheet {
public:
    // A ztText box.
    BoxDesign& text(const QString& control, int index, int picture, const QString& ztName = {});
    // A ztTextRight box (BoxStyle 1).
    BoxDesign& right(const QString& control, int index, int picture, const QString& ztName = {});
    // An amount: a ztTextRight box of BoxStyle 2 showing ".00".
    BoxDesign& amount(const QString& control, int index, int picture, const QString& ztName = {});
    // A caption: an element of the form's label array Label1, numbered in
    // the order the captions are added.
    BoxDesign& label(int picture, const QString& caption, const QRectF& twips);
    // The number of a line ("803."): lblLine with the line as its index, so
    // that the layout shows and hides it with the line's boxes.
    BoxDesign& lineNumber(int line, int picture, const QRectF& twips);
    // A check box with its caption.
    BoxDesign& check(const QString& control, int index, int picture, const QString& caption);
    // The paid-outside-closing payer of a line (cmbPoc, PocCombo.h).
    BoxDesign& pocCombo(int index, int picture);
    // A masked date box (addDateBox below), with its tool tip.
    BoxDesign& date(const QString& control, int index, int picture, const QString& toolTip);

    const std::deque<BoxDesign>& boxes() const { return m_boxes; }

private:
    std::deque<BoxDesign> m_boxes;
    int m_labels = 0;
};

// The boxes of one charge line of page 2, all indexed by the line: the
// description "LD" & line (unless the line has another box there), the
// payee "ztPayTo" & line, the unnamed amount paid outside closing, and the
// borrower's ("B" & line) and the seller's ("S" & line) columns, whose payee
// is the line's payee box, with the line's number before it and the combo
// box of who paid the amount outside closing (cmbPoc & line) after that
// amount.
struct ChargeLine {
    BoxDesign* description;  // nullptr without one
    BoxDesign& payee;
    BoxDesign& poc;
    BoxDesign& pocCombo;
    BoxDesign& borrower;
    BoxDesign& seller;
};
ChargeLine addChargeLine(DesignSheet& d, int line, int picture, int row, bool withDescription = true);

// The link check box of a page-1 line ("chkLink" & line).
inline QString chkLink(int line) { return QStringLiteral("chkLink") + QString::number(line); }

// Places on the pictures, in twips: one row every 450 twips.
namespace grid {
inline constexpr double kRowHeight = 345;
double rowTop(int row);
// Page 1: the borrower's description and amount, the seller's description and amount.
enum class Page1 { BorrowerDescription, BorrowerAmount, SellerDescription, SellerAmount };
QRectF cell(int row, Page1 column);
// Page 2: the line number, description, payee, amount paid outside
// closing, who paid it, the two columns.
enum class Page2 { Number, Description, Payee, Poc, PocBy, Borrower, Seller };
QRectF cell(int row, Page2 column);
// A free place on a row.
QRectF place(int row, double left, double width);
// The column heads of the page-2 charges on a row ("Buyer's Expenses" and
// so on, two lines high, ending above the next row).
void pageTwoHeads(DesignSheet& d, int picture, int row);
}  // namespace grid

// Makes the boxes of the design on the form's pictures.
void buildDesign(StatementForm& form, const DesignSheet& sheet);
// A masked date box on a picture of the form.
MaskEdBox* addDateBox(StatementForm& form, const QString& name, int index, int picture, const QRectF& twips,
                      const QString& toolTip);
// The other controls of a picture, each at its design place in twips; an
// index of -1 makes a control outside a control array.
QLabel* addLabel(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                 const QRectF& twips);
// A check box with its design value (0 or 1).
QCheckBox* addCheckBox(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                       const QRectF& twips, int value);
QRadioButton* addOption(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                        const QRectF& twips);
QPushButton* addButton(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                       const QRectF& twips);

}  // namespace brindle::ledra
