/*
 * Declares the right-aligned control as a thin layer over ZtTextControlBase. Callers that work by
 * name reach the members through the Qt property table, whose entries lead to accessors inherited
 * from the base or, for three properties, to the ones declared here. Those three setters pass
 * through the base's store, while the overrides supply the starting values, the design fallbacks
 * and the property order.
 */
#pragma once
// ztTextRight: the multi-line, right-aligned text-box control without scroll
// bars (amounts and rates). Beside the members of ztText it keeps
// DescriptionFixed, PrintType and IndentFirst, and its three print settings
// are -1 when new. Its members, in interface order, are those declared
// below; ZtTextControlBase.h describes how they behave.
#include "controls/ZtTextControlBase.h"

namespace brindle {

// A new property needs more than its Q_PROPERTY line: an accessor pair, a starting value in
// setNewControlValues and, if it belongs to the design, a place in designOrder.
class ztTextRight : public ZtTextControlBase {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztTextRight")
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(qint16 ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE setMultiLine)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(qint16 Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(qint32 BoxStyle READ BoxStyle WRITE setBoxStyle)
    Q_PROPERTY(QVariant ztName READ ztName WRITE setztName)
    Q_PROPERTY(QVariant RelatedObject READ RelatedObject WRITE setRelatedObject)
    Q_PROPERTY(QVariant RelatedCheckBox READ RelatedCheckBox WRITE setRelatedCheckBox)
    Q_PROPERTY(QVariant ProrateBox READ ProrateBox WRITE setProrateBox)
    Q_PROPERTY(QString CalculateType READ CalculateType WRITE setCalculateType)
    Q_PROPERTY(QString PayoffInfo READ PayoffInfo WRITE setPayoffInfo)
    Q_PROPERTY(QString PayeeInfo READ PayeeInfo WRITE setPayeeInfo)
    Q_PROPERTY(QVariant DescriptionFixed READ DescriptionFixed WRITE setDescriptionFixed)
    Q_PROPERTY(QVariant DisbursementType READ DisbursementType WRITE setDisbursementType)
    Q_PROPERTY(QString ToolTips READ ToolTips WRITE setToolTips)
    Q_PROPERTY(QVariant PrintMarginLeft READ PrintMarginLeft WRITE setPrintMarginLeft)
    Q_PROPERTY(QVariant PrintMarginRight READ PrintMarginRight WRITE setPrintMarginRight)
    Q_PROPERTY(QVariant PrintLineHeight READ PrintLineHeight WRITE setPrintLineHeight)
    Q_PROPERTY(QVariant PrintType READ PrintType WRITE setPrintType)
    Q_PROPERTY(QVariant Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(qint32 hWnd READ hWnd WRITE sethWnd)
    Q_PROPERTY(QVariant PrintFontSize READ PrintFontSize WRITE setPrintFontSize)
    Q_PROPERTY(QVariant InsertText READ InsertText WRITE setInsertText)
    Q_PROPERTY(QVariant MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString EnablerGroup READ EnablerGroup WRITE setEnablerGroup)
    Q_PROPERTY(qint16 MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(QVariant MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(bool DontPrint READ DontPrint WRITE setDontPrint)
    Q_PROPERTY(QVariant IndentFirst READ IndentFirst WRITE setIndentFirst)

public:
    // Leaves the control with its new-control values already set; explicit keeps a QWidget pointer
    // from turning into a control by implicit conversion.
    explicit ztTextRight(QWidget* parent = nullptr);

    // Stored and saved only.
    QVariant DescriptionFixed() const { return m_descriptionFixed; }
    // The string repeats the Q_PROPERTY name and the entry in designOrder, so a renaming has to
    // change all of them together.
    void setDescriptionFixed(const QVariant& value) { store(m_descriptionFixed, value, "DescriptionFixed"); }
    QVariant PrintType() const { return m_printType; }
    // Taken as a QVariant, so the setter itself neither checks nor converts the type that the
    // caller passes.
    void setPrintType(const QVariant& value) { store(m_printType, value, "PrintType"); }
    // First-line indent in twips when the host prints the field as a paragraph.
    QVariant IndentFirst() const { return m_indentFirst; }
    // Twips are 1440 to the inch, so an indent of 720 is half an inch.
    void setIndentFirst(const QVariant& value) { store(m_indentFirst, value, "IndentFirst"); }

    QStringList designOrder() const override;
    // Answers -1 for the two print margins and the print line height and leaves other names to the
    // base.
    QVariant designDefault(const QString& name) const override;

protected:
    // Extends the base version instead of replacing it; an override further down has to call this
    // one, or the three fields below keep no starting value.
    void setNewControlValues() override;

private:
    // Has no initialiser, so it is an invalid QVariant until the constructor body runs
    // setNewControlValues.
    QVariant m_descriptionFixed;
    QVariant m_printType;
    // Starts as the integer 0, whereas the two fields above start as strings.
    QVariant m_indentFirst;
};

}  // namespace brindle
