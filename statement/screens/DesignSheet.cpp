/*
 * Turns a form's table of box designs into live controls. A form fills a DesignSheet through its
 * adding methods, refines each entry through the reference it gets back, and then hands the sheet
 * to buildDesign, which walks the entries in order and makes each control on its picture.
 * Captions, check boxes, payer combos and date boxes go through plainControl, and the rest become
 * text boxes. The grid functions supply the places in twips, and the add functions at the end also
 * serve forms that place a control directly.
 */
#include "statement/screens/DesignSheet.h"

#include "controls/ztTextControl.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/dialogs/BoxWords.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/screens/PocCombo.h"
#include "statement/screens/StatementBoxWords.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

// Appends a design and returns a reference into the deque. Adding at the end of a deque leaves
// references to its elements valid, which a vector would not, so chained setters and a ChargeLine
// can go on changing entries while others are added. The references last only as long as the
// sheet.
BoxDesign& added(std::deque<BoxDesign>& boxes, bool rightAligned, const QString& control, int index, int picture,
                 const QString& ztName) {
    BoxDesign b;
    b.rightAligned = rightAligned;
    b.control = control;
    b.index = index;
    b.picture = picture;
    b.ztName = ztName;
    boxes.push_back(b);
    return boxes.back();
}

}  // namespace

BoxDesign& DesignSheet::text(const QString& control, int index, int picture, const QString& ztName) {
    return added(m_boxes, false, control, index, picture, ztName);
}

BoxDesign& DesignSheet::right(const QString& control, int index, int picture, const QString& ztName) {
    return added(m_boxes, true, control, index, picture, ztName);
}

// Style and text are only starting values: a caller can chain further setters and replace either
// before the build.
BoxDesign& DesignSheet::amount(const QString& control, int index, int picture, const QString& ztName) {
    return right(control, index, picture, ztName).style(2).initial(QStringLiteral(".00"));
}

BoxDesign& DesignSheet::label(int picture, const QString& caption, const QRectF& twips) {
    // The counter is read and then raised, so the first caption is Label1 index 0 and the next
    // index 1. Adding a caption earlier in the sheet shifts the index of those after it.
    BoxDesign& b = added(m_boxes, false, QStringLiteral("Label1"), m_labels++, picture, QString());
    b.kind = BoxDesign::Kind::Label;
    return b.initial(caption).at(twips);
}

BoxDesign& DesignSheet::lineNumber(int line, int picture, const QRectF& twips) {
    // The line itself is the index, so line numbers do not use up the Label1 counter.
    BoxDesign& b = added(m_boxes, false, QStringLiteral("lblLine"), line, picture, QString());
    b.kind = BoxDesign::Kind::Label;
    return b.initial(QString::number(line) + QLatin1Char('.')).at(twips);
}

BoxDesign& DesignSheet::check(const QString& control, int index, int picture, const QString& caption) {
    BoxDesign& b = added(m_boxes, false, control, index, picture, QString());
    b.kind = BoxDesign::Kind::CheckBox;
    return b.initial(caption);
}

BoxDesign& DesignSheet::date(const QString& control, int index, int picture, const QString& toolTip) {
    BoxDesign& b = added(m_boxes, false, control, index, picture, QString());
    b.kind = BoxDesign::Kind::Date;
    return b.tip(toolTip);
}

BoxDesign& DesignSheet::pocCombo(int index, int picture) {
    BoxDesign& b = added(m_boxes, false, QStringLiteral("cmbPoc"), index, picture, QString());
    b.kind = BoxDesign::Kind::PocCombo;
    return b.tip(QStringLiteral("Press S for seller, B for Buyer, or space bar to clear entry."));
}

ChargeLine addChargeLine(DesignSheet& d, int line, int picture, int row, bool withDescription) {
    using grid::Page2;
    const QString payTo = fieldname::PayTo(line);
    d.lineNumber(line, picture, grid::cell(row, Page2::Number));
    BoxDesign* description = nullptr;
    if (withDescription)
        description = &d.text(QStringLiteral("ztLD"), line, picture, fieldname::LD(line))
                           .cap("3.5i")
                           .at(grid::cell(row, Page2::Description));
    BoxDesign& payee = d.text(QStringLiteral("ztPayTo"), line, picture, payTo)
                           .cap("3.5i")
                           .payee("True")
                           .tip(QStringLiteral("Enter payee name or LLL for lender, SSS for settlement agent"))
                           .at(grid::cell(row, Page2::Payee));
    // This amount gets no field name, so buildDesign leaves the box's ztName unset.
    BoxDesign& poc = d.amount(QStringLiteral("ztPOC"), line, picture).at(grid::cell(row, Page2::Poc));
    BoxDesign& pocBy = d.pocCombo(line, picture).at(grid::cell(row, Page2::PocBy));
    BoxDesign& borrower = d.amount(QStringLiteral("ztTextBX"), line, picture, fieldname::B(line))
                              .payee(payTo)
                              .disbursement("D")
                              .at(grid::cell(row, Page2::Borrower));
    BoxDesign& seller = d.amount(QStringLiteral("ztTextSX"), line, picture, fieldname::S(line))
                            .payee(payTo)
                            .at(grid::cell(row, Page2::Seller));
    return {description, payee, poc, pocBy, borrower, seller};
}

namespace grid {

// Row 0 starts at 300 and row 2 at 300 + 2 * 450 = 1200. With boxes 345 high, 105 twips stay free
// between rows.
double rowTop(int row) { return 300 + row * 450.0; }

// The column's enum value picks the entry in both tables, so their order must follow Page1. Row 2
// with SellerAmount gives left 13860, top 1200, width 2100. The borrower's amount ends at 6840 and
// the seller's description starts at 9240; the link boxes stand in that gap.
QRectF cell(int row, Page1 column) {
    static constexpr double left[] = {120, 4740, 9240, 13860};
    static constexpr double width[] = {4500, 2100, 4500, 2100};
    const auto c = static_cast<int>(column);
    return {left[c], rowTop(row), width[c], kRowHeight};
}

// As for page 1, the tables must follow the order of Page2. Each column ends before the next
// begins: the payee runs from 4935 to 10020, and the outside amount starts at 10125.
QRectF cell(int row, Page2 column) {
    static constexpr double left[] = {120, 885, 4935, 10125, 12300, 13890, 16155};
    static constexpr double width[] = {720, 3735, 5085, 2100, 1500, 2130, 2085};
    const auto c = static_cast<int>(column);
    return {left[c], rowTop(row), width[c], kRowHeight};
}

QRectF place(int row, double left, double width) { return {left, rowTop(row), width, kRowHeight}; }

// The row is the first one below the heads, not the one they stand on. It must be at least 1: a
// two-line head over row 0 would start at 300 - 690 - 30 = -420, above the picture.
void pageTwoHeads(DesignSheet& d, int picture, int row) {
    struct Head {
        Page2 column;
        const char* text;
    };
    static constexpr Head kHeads[] = {
        {Page2::Payee, "To"},
        {Page2::Poc, "P.O.C.\nAmount"},
        {Page2::PocBy, "P.O.C.\nBy"},
        {Page2::Borrower, "Buyer's\nExpenses"},
        {Page2::Seller, "Seller's\nExpenses"},
    };
    for (const Head& h : kHeads) {
        // Heads end 30 twips above the row whatever their height. Over row 2, top 1200, a two-line
        // head runs from 480 to 1170 and the one-line "To" from 840 to 1170.
        const QRectF c = cell(row, h.column);
        // One or two lines, ending just above the row.
        const double height = QByteArray(h.text).contains('\n') ? 690 : 330;
        d.label(picture, QString::fromLatin1(h.text), QRectF(c.left(), c.top() - height - 30, c.width(), height));
    }
}

}  // namespace grid

namespace {

// A plain control of the design (a caption, a check box, a payer combo),
// made by the makers of the pictures' other controls below.
QWidget* plainControl(StatementForm& form, const BoxDesign& b) {
    // A null result means a text box, which buildDesign then makes itself. Of a plain control's
    // design only the name, index, place, tip, visibility and, for captions and check boxes, the
    // text are used; a capacity, lock or style set on it has no effect.
    QWidget* made = nullptr;
    switch (b.kind) {
    case BoxDesign::Kind::Label: {
        QLabel* label = addLabel(form, b.picture, b.control, b.index, b.text, b.rect);
        // Only a caption with a line break of its own wraps, so a long single-line caption stays
        // on one line.
        label->setWordWrap(b.text.contains(QLatin1Char('\n')));
        // A head above a column stands on the column.
        if (b.rect.height() > grid::kRowHeight) label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        made = label;
        break;
    }
    case BoxDesign::Kind::CheckBox: made = addCheckBox(form, b.picture, b.control, b.index, b.text, b.rect, 0); break;
    case BoxDesign::Kind::PocCombo: {
        ElasticOne* pic = form.picOptions(b.picture);
        made = new PocCombo(pic);
        vbctl::declareBoxKind(made, vbctl::BoxKind::Choice);
        made->setObjectName(b.control);
        // The index is written even when it is -1, unlike for the text boxes, since a payer combo
        // is meant to belong to a line.
        made->setProperty("Index", b.index);
        pic->setDesignRect(made, b.rect);
        break;
    }
    case BoxDesign::Kind::Date: {
        // Its tip is the box's own tool-tip text, shown on the status line.
        made = addDateBox(form, b.control, b.index, b.picture, b.rect, b.toolTip);
        made->setVisible(b.visible);
        // Returns early because addDateBox has already given the box its tip; the common ending
        // would set it a second time by the general widget route.
        return made;
    }
    case BoxDesign::Kind::Box: return nullptr;
    }
    if (!b.toolTip.isEmpty()) made->setToolTip(b.toolTip);
    made->setVisible(b.visible);
    return made;
}

}  // namespace

// Makes the controls in the order of the sheet, so moving an entry there moves it in the tab order
// too. The pictures must already exist on the form.
void buildDesign(StatementForm& form, const DesignSheet& sheet) {
    for (const BoxDesign& b : sheet.boxes()) {
        if (plainControl(form, b)) continue;
        ElasticOne* pic = form.picOptions(b.picture);
        QWidget* box = zttext::createControl(
            QString::fromLatin1(b.rightAligned ? zttext::ztTextRightName : zttext::ztTextName), pic, b.control);
        // An index of -1 leaves the property unset, which marks a control outside an array.
        if (b.index >= 0) box->setProperty("Index", b.index);
        letRequired(box, u"BoxStyle", b.boxStyle);
        // From here on a property is written only when the design gives a value, so an empty
        // string or a false flag leaves the control's own default in place. A design therefore
        // cannot clear a default by setting an empty text.
        if (!b.ztName.isEmpty()) letRequired(box, u"ztName", b.ztName);
        if (!b.maxLength.isEmpty()) letRequired(box, u"MaxLength", b.maxLength);
        if (!b.payeeInfo.isEmpty()) letRequired(box, u"PayeeInfo", b.payeeInfo);
        if (!b.disbursementType.isEmpty()) letRequired(box, u"DisbursementType", b.disbursementType);
        if (!b.relatedObject.isEmpty()) letRequired(box, u"RelatedObject", b.relatedObject);
        if (!b.relatedCheckBox.isEmpty()) letRequired(box, u"RelatedCheckBox", b.relatedCheckBox);
        if (!b.prorateBox.isEmpty()) letRequired(box, u"ProrateBox", b.prorateBox);
        if (!b.calculateType.isEmpty()) letRequired(box, u"CalculateType", b.calculateType);
        if (!b.payoffInfo.isEmpty()) letRequired(box, u"PayoffInfo", b.payoffInfo);
        if (!b.toolTip.isEmpty()) letRequired(box, u"ToolTips", b.toolTip);
        if (b.dontPrint) letRequired(box, u"DontPrint", true);
        if (b.locked) letRequired(box, u"Locked", true);
        if (b.textLeft) letRequired(box, u"Alignment", static_cast<int>(zttext::ztAlignment::ztLeft));
        if (!b.text.isEmpty()) letRequired(box, u"Text", b.text);
        declareStatementBox(box);
        pic->setDesignRect(box, b.rect);
        box->setVisible(b.visible);
        // Forwarding comes last, so the design text and properties written above are in place
        // before the form starts to hear the box's events.
        form.forwardFieldEvents(box);
    }
    // The status line and the tip of each box say what it takes, as the
    // worksheets' do: a box without help of its own has its line's words.
    GiveBoxesTheirWords(&form, StatementBoxWordsOf);
}

// Used by buildDesign for date entries and open to forms directly. The events are forwarded here,
// so a caller must not forward them again.
MaskEdBox* addDateBox(StatementForm& form, const QString& name, int index, int picture, const QRectF& twips,
                      const QString& toolTip) {
    ElasticOne* pic = form.picOptions(picture);
    auto* box = new MaskEdBox(pic);
    box->setObjectName(name);
    if (index >= 0) box->setProperty("Index", index);
    box->setToolTipText(toolTip);
    declareStatementDateBox(box);
    pic->setDesignRect(box, twips);
    form.forwardFieldEvents(box);
    return box;
}

namespace {

// Makes a control of type W as a child of the picture, which then owns and deletes it. W needs a
// constructor that takes a parent.
template <class W>
W* placed(StatementForm& form, int picture, const QString& name, int index, const QRectF& twips) {
    ElasticOne* pic = form.picOptions(picture);
    auto* control = new W(pic);
    control->setObjectName(name);
    if (index >= 0) control->setProperty("Index", index);
    pic->setDesignRect(control, twips);
    return control;
}

}  // namespace

// A control of the picture showing a caption.
template <class W>
static W* captioned(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
             const QRectF& twips) {
    W* control = placed<W>(form, picture, name, index, twips);
    control->setText(caption);
    return control;
}

QLabel* addLabel(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                 const QRectF& twips) {
    return captioned<QLabel>(form, picture, name, index, caption, twips);
}

QCheckBox* addCheckBox(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                       const QRectF& twips, int value) {
    QCheckBox* box = captioned<QCheckBox>(form, picture, name, index, caption, twips);
    // Only 1 checks the box; 0 or another number leaves it clear. The state is set before the
    // caller can connect to the box, so this first value does not reach the caller's handler.
    box->setChecked(value == 1);
    return box;
}

// Qt makes radio buttons with the same parent exclude each other, so options on one picture form a
// single group unless the caller groups them otherwise.
QRadioButton* addOption(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                        const QRectF& twips) {
    return captioned<QRadioButton>(form, picture, name, index, caption, twips);
}

// The button comes back unconnected: the caller has to attach its click.
QPushButton* addButton(StatementForm& form, int picture, const QString& name, int index, const QString& caption,
                       const QRectF& twips) {
    return captioned<QPushButton>(form, picture, name, index, caption, twips);
}

}  // namespace brindle::ledra
