/*
 * Builds a statement form from a design sheet and fills it through the host. A derived form's
 * sheet collects BoxDesign records, with addChargeLine and the grid functions giving them their
 * places; the constructor creates the nested resizers, and build() turns each record into a
 * control on its picture. Preprocess() then has the host load the controls and, on three of the
 * forms, restores the payoff values. Everything is measured in twips, 15 to a pixel.
 */
#include "statement/screens/StatementForm.h"

#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/screens/FormPayoffBoxes.h"
#include "statement/shell/FieldNames.h"
#include "statement/shell/clsControlsSpecial.h"

#include <QVBoxLayout>
#include <array>

namespace brindle::ledra {

namespace {

// The six display names differ only in their trailing punctuation.
constexpr std::array<const char*, 6> kTags = {
    "Hud-1 Settlement Statement",   // frmHud1
    "Hud-1 Settlement Statement,",  // frmHud1B
    "Hud-1 Settlement Statement.",  // frmHud1P2
    "Hud-1 Settlement Statement..", // frmHud1P2B
    "Hud-1 Settlement Statement:",  // frmHud1P2C
    "Hud-1 Settlement Statement::", // frmHud1P2D
};

// The reference handed back stays valid while more boxes are added, because a deque's push_back
// never moves its elements. The chained setters and the references kept in a ChargeLine depend on
// that; a vector could leave them dangling.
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

// The enum value is the array index, so the order of kTags has to follow StatementFormId, as that
// of kStatementFormNames does in the constructor.
QString statementFormTag(StatementFormId id) { return QString::fromLatin1(kTags[static_cast<size_t>(id)]); }

// ---- Design sheet ---------------------------------------------------------------

BoxDesign& DesignSheet::text(const QString& control, int index, int picture, const QString& ztName) {
    return added(m_boxes, false, control, index, picture, ztName);
}

BoxDesign& DesignSheet::right(const QString& control, int index, int picture, const QString& ztName) {
    return added(m_boxes, true, control, index, picture, ztName);
}

// An amount box is a right-aligned one with style 2 that starts out as ".00"; a later setter in
// the chain can still override either.
BoxDesign& DesignSheet::amount(const QString& control, int index, int picture, const QString& ztName) {
    return right(control, index, picture, ztName).style(2).initial(QStringLiteral(".00"));
}

// Lays out one charge line. `line` serves both as the control array index and as the source of the
// field names, while `row` only sets the height on the picture, so the two are independent.
// Without a description the first member returned is null, and callers must check it before use.
ChargeLine addChargeLine(DesignSheet& d, int line, int picture, int row, bool withDescription) {
    using grid::Page2;
    const QString payTo = fieldname::PayTo(line);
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
    // No field name is given here, so this box can be told apart only by its control name and
    // index.
    BoxDesign& poc = d.amount(QStringLiteral("ztPOC"), line, picture).at(grid::cell(row, Page2::Poc));
    // The payee box marks itself with "True", whereas both amount columns carry the payee box's
    // field name, which ties them to it. Only the borrower's column gets a disbursement type.
    BoxDesign& borrower = d.amount(QStringLiteral("ztTextBX"), line, picture, fieldname::B(line))
                              .payee(payTo)
                              .disbursement("D")
                              .at(grid::cell(row, Page2::Borrower));
    BoxDesign& seller = d.amount(QStringLiteral("ztTextSX"), line, picture, fieldname::S(line))
                            .payee(payTo)
                            .at(grid::cell(row, Page2::Seller));
    return {description, payee, poc, borrower, seller};
}

namespace grid {

// Rows are 450 twips apart, 30 pixels at design size: row 0 starts at 300, row 2 at 300 + 2 * 450
// = 1200.
double rowTop(int row) { return 300 + row * 450.0; }

// The column's enum value indexes both tables, so they must keep the enum's order and length.
// Column 0 ends at 120 + 4500 = 4620, leaving 120 twips before column 1 at 4740.
QRectF cell(int row, Page1 column) {
    static constexpr double left[] = {120, 4740, 9240, 13860};
    static constexpr double width[] = {4500, 2100, 4500, 2100};
    const auto c = static_cast<int>(column);
    return {left[c], rowTop(row), width[c], kRowHeight};
}

// Same scheme with five columns. The last ends at 16155 + 2085 = 18240, just inside the picture's
// width of 18375, so widening a column means shifting those to its right within that limit.
QRectF cell(int row, Page2 column) {
    static constexpr double left[] = {885, 4935, 10125, 13890, 16155};
    static constexpr double width[] = {3735, 5085, 2100, 2130, 2085};
    const auto c = static_cast<int>(column);
    return {left[c], rowTop(row), width[c], kRowHeight};
}

// For a box that fits no column: it keeps the row's top and height, and the caller chooses the
// horizontal place.
QRectF place(int row, double left, double width) { return {left, rowTop(row), width, kRowHeight}; }

}  // namespace grid

// ---- The form ---------------------------------------------------------------------

const QRectF StatementForm::kPictureRect(240, 780, 18375, 11715);

StatementForm::StatementForm(StatementFormId id, const QList<int>& pictures, QWidget* parent)
    : QWidget(parent), m_id(id), m_pictures(pictures) {
    setObjectName(QString::fromLatin1(kStatementFormNames[static_cast<size_t>(id)]));
    setWindowTitle(objectName());
    setProperty("Tag", statementFormTag(id));
    // Twips at the design screen's 15 per pixel.
    resize(static_cast<int>(kDesignWidth / 15), static_cast<int>(kDesignHeight / 15));

    m_ztControls = new clsControlsSpecial(this);
    m_ztControls->setMyForm(this);
    // The host pointer is read once, at construction; a host set afterwards is not passed on from
    // here.
    m_ztControls->setMySubs(Module1().Host.data());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_elForm = new ElasticOne(this);
    m_elForm->setObjectName(QStringLiteral("elForm"));
    // Frozen until the host's form sizer fits the form to the screen.
    m_elForm->setFreezeElastics(true);
    m_elForm->setAutoSizeChildren(ElasticOne::AutoSizeProportional);
    m_elForm->setDesignSize(QSizeF(kDesignWidth, kDesignHeight));
    layout->addWidget(m_elForm);

    // m_picOptions is filled in the order of m_pictures, and picOptions() relies on the two lists
    // matching position by position.
    for (int n : m_pictures) {
        auto* pic = new ElasticOne(m_elForm);
        pic->setObjectName(QStringLiteral("picOptions"));
        pic->setProperty("Index", n);
        // The picture's design size equals its rectangle, so boxes inside it are placed in the
        // same twips, counted from the picture's own corner.
        pic->setDesignSize(kPictureRect.size());
        m_elForm->setDesignRect(pic, kPictureRect);
        // The first picture shows until the tab strip chooses another.
        pic->setVisible(n == m_pictures.first());
        m_picOptions.append(pic);
    }
}

StatementForm::~StatementForm() = default;

// `index` is the picture's number, not its position in the list: with pictures 3 and 4,
// picOptions(4) gives the second. A number this form does not have gives null.
ElasticOne* StatementForm::picOptions(int index) const {
    const qsizetype at = m_pictures.indexOf(index);
    return at < 0 ? nullptr : m_picOptions.at(at);
}

QObject* StatementForm::ztControls() const { return m_ztControls; }

// The host is told on each call with true, even if the flag was already set, and before the flag
// is stored, so a handler reading it during the event still sees the old value. Clearing it is
// silent.
void StatementForm::setFormchanged(bool value) {
    if (value) {
        if (HostContract* h = hostContract()) h->FormChangedEvent();
    }
    m_formChanged = value;
}

// The host's load runs first, so the payoff values are restored onto boxes already filled. Without
// a host the load is skipped but the restore is still tried.
void StatementForm::Preprocess() {
    if (HostContract* h = hostContract()) h->LoadControlsFromCol(this);
    // The payoff boxes get back their worksheet values, which the
    // transaction keeps in the one statement value "PayoffInfo".
    const bool holdsPayoffBoxes =
        m_id == StatementFormId::Hud1 || m_id == StatementFormId::Hud1B || m_id == StatementFormId::Hud1P2D;
    if (holdsPayoffBoxes && !Module1().LoadZtNameOn) {
        FormPayoffBoxes boxes(this);
        RestorePayoffInfo(boxes);
    }
}

// PrintTime is neither read nor changed; this overload does the same work as the plain one.
void StatementForm::Preprocess(bool& PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

// Each record's picture must be one the form was constructed with, since the result of
// picOptions() is used unchecked. Empty strings and false flags are not written, which leaves the
// control's own defaults in force.
void StatementForm::build(const DesignSheet& sheet) {
    for (const BoxDesign& b : sheet.boxes()) {
        ElasticOne* pic = picOptions(b.picture);
        QWidget* box = zttext::createControl(
            QString::fromLatin1(b.rightAligned ? zttext::ztTextRightName : zttext::ztTextName), pic, b.control);
        // A box outside an array gets no Index property at all, which StatementBoxWordsOf reads as
        // -1.
        if (b.index >= 0) box->setProperty("Index", b.index);
        letRequired(box, u"BoxStyle", b.boxStyle);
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
        // The text is written after the style, field name and maximum length, so those are already
        // in place when it arrives.
        if (!b.text.isEmpty()) letRequired(box, u"Text", b.text);
        pic->setDesignRect(box, b.rect);
        box->setVisible(b.visible);
    }
}

// Date boxes bypass the design sheet and are placed at once, so the picture must already exist on
// this form. The picture owns the box as its parent; the pointer returned is for further setup.
MaskEdBox* StatementForm::addDateBox(const QString& name, int index, int picture, const QRectF& twips,
                                     const QString& toolTip) {
    ElasticOne* pic = picOptions(picture);
    auto* box = new MaskEdBox(pic);
    box->setObjectName(name);
    if (index >= 0) box->setProperty("Index", index);
    box->setToolTipText(toolTip);
    pic->setDesignRect(box, twips);
    return box;
}

}  // namespace brindle::ledra
