#pragma once
// What the two text-box controls ztText and ztTextRight have in common: a
// widget that owns one inner edit box, `txtTextBox`, always covering the
// whole control, plus the field metadata that the host and the statement
// library read by name and the control itself never interprets.
//
// Each control class declares its own members (Q_PROPERTY, in its own
// interface order) over the accessors below, so that each publishes exactly
// its members: a member one class lacks answers "no such member" when it is
// asked of that class. The events are the same on both, in the order of
// their identifiers 1 to 9.
//
// Conventions of the members:
//  - Text is the control's value (its default member). The multi-line box
//    shows line breaks; at the by-name boundary they are CR LF, and SelStart,
//    SelLength and SelText count a CR LF as two characters. A lone CR or LF
//    written into a multi-line box becomes a line break and reads back as
//    CR LF.
//  - Writing a Text that differs from the current one, or any SelText,
//    raises Change once, as typing does; the caret then stands at the start
//    of the text (Text) or after the inserted text (SelText).
//  - MaxLength and the other stored fields are kept as given (a variant
//    keeps its type) and limit nothing: the inner box accepts text of any
//    length.
//  - BackColor and ForeColor keep the exact 32-bit colour written; system
//    colours are painted from the palette.
//  - hWnd is an opaque handle of the inner box (platform/controls/
//    WindowHandles.h), never a native window id.
//  - Every successful write of a property ends with propertyChanged(name).
//  - Out-of-range values fail with VbError 380 ("Invalid property value"),
//    writes of MultiLine, ScrollBars and hWnd with 383 ("Property is
//    read-only").
#include "platform/controls/PropertyBag.h"

#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QKeyEvent;
class QMouseEvent;
class QInputMethodEvent;

namespace brindle {

class ZtTextControlBase : public QWidget {
    Q_OBJECT

public:
    ~ZtTextControlBase() override;

    // ---- Delegated members ------------------------------------------------
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 value);
    // The control's own enabled state (a disabled form does not change it).
    bool Enabled() const;
    void setEnabledProperty(bool value);
    // The font of the inner box, which takes it from the control.
    QFont Font() const { return font(); }
    void setFontProperty(const QFont& value);
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 value);
    QString Text() const;
    void setText(const QString& value);
    QString SelText() const;
    void setSelText(const QString& value);
    qint32 SelStart() const;
    void setSelStart(qint32 value);
    qint32 SelLength() const;
    void setSelLength(qint32 value);
    qint16 ScrollBars() const { return 0; }
    [[noreturn]] void setScrollBars(qint16 value);
    bool MultiLine() const { return m_area != nullptr; }
    [[noreturn]] void setMultiLine(bool value);
    bool Locked() const;
    void setLocked(bool value);
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 value);
    QString ToolTips() const;
    void setToolTips(const QString& value);
    qint32 hWnd() const;
    [[noreturn]] void sethWnd(qint32 value);
    qint16 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint16 value);
    // A picture: QPixmap, QImage, QIcon or QCursor; empty for none.
    QVariant MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QVariant& value);

    // ---- Stored fields (field metadata) -----------------------------------
    qint32 BoxStyle() const { return m_boxStyle; }
    void setBoxStyle(qint32 value);
    QVariant ztName() const { return m_ztName; }
    void setztName(const QVariant& value) { store(m_ztName, value, "ztName"); }
    QVariant RelatedObject() const { return m_relatedObject; }
    void setRelatedObject(const QVariant& value) { store(m_relatedObject, value, "RelatedObject"); }
    QVariant RelatedCheckBox() const { return m_relatedCheckBox; }
    void setRelatedCheckBox(const QVariant& value) { store(m_relatedCheckBox, value, "RelatedCheckBox"); }
    QVariant ProrateBox() const { return m_prorateBox; }
    void setProrateBox(const QVariant& value) { store(m_prorateBox, value, "ProrateBox"); }
    QString CalculateType() const { return m_calculateType; }
    void setCalculateType(const QString& value) { storeText(m_calculateType, value, "CalculateType"); }
    QString PayoffInfo() const { return m_payoffInfo; }
    void setPayoffInfo(const QString& value) { storeText(m_payoffInfo, value, "PayoffInfo"); }
    QString PayeeInfo() const { return m_payeeInfo; }
    void setPayeeInfo(const QString& value) { storeText(m_payeeInfo, value, "PayeeInfo"); }
    QVariant DisbursementType() const { return m_disbursementType; }
    void setDisbursementType(const QVariant& value) { store(m_disbursementType, value, "DisbursementType"); }
    QVariant PrintMarginLeft() const { return m_printMarginLeft; }
    void setPrintMarginLeft(const QVariant& value) { store(m_printMarginLeft, value, "PrintMarginLeft"); }
    QVariant PrintMarginRight() const { return m_printMarginRight; }
    void setPrintMarginRight(const QVariant& value) { store(m_printMarginRight, value, "PrintMarginRight"); }
    QVariant PrintLineHeight() const { return m_printLineHeight; }
    void setPrintLineHeight(const QVariant& value) { store(m_printLineHeight, value, "PrintLineHeight"); }
    QVariant Orientation() const { return m_orientation; }
    void setOrientation(const QVariant& value) { store(m_orientation, value, "Orientation"); }
    QVariant PrintFontSize() const { return m_printFontSize; }
    void setPrintFontSize(const QVariant& value) { store(m_printFontSize, value, "PrintFontSize"); }
    QVariant InsertText() const { return m_insertText; }
    void setInsertText(const QVariant& value) { store(m_insertText, value, "InsertText"); }
    QVariant MaxLength() const { return m_maxLength; }
    void setMaxLength(const QVariant& value) { store(m_maxLength, value, "MaxLength"); }
    QString EnablerGroup() const { return m_enablerGroup; }
    void setEnablerGroup(const QString& value) { storeText(m_enablerGroup, value, "EnablerGroup"); }
    bool DontPrint() const { return m_dontPrint; }
    void setDontPrint(bool value);

    // ---- Methods ------------------------------------------------------------
    // Repaints the inner box.
    Q_INVOKABLE void Refresh();
    // The about box: "About Version 1.1.1", OK only, the library's title.
    Q_INVOKABLE void About();

    // ---- Design ---------------------------------------------------------------
    // First placement on a form: the stored fields take the values of a new
    // control and the text shows the control's name (objectName).
    void InitProperties();
    // Saves the design: every property in the class's fixed order, leaving
    // out values equal to their defaults.
    void WriteProperties(PropertyBag& bag) const;
    // Restores a saved design in the same order; a name missing from the bag
    // restores its default. A value that does not convert to its member's
    // type raises VbError 13, leaving what was restored before it.
    void ReadProperties(const PropertyBag& bag);
    // The names the design holds, in their order.
    virtual QStringList designOrder() const = 0;
    // The saved default of a design name.
    virtual QVariant designDefault(const QString& name) const;

    // The inner edit box: a QLineEdit or a QPlainTextEdit named "txtTextBox".
    QWidget* txtTextBox() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void DblClick();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    void Change();
    // After every write of a property, with the property's name.
    void propertyChanged(const QString& PropertyName);

protected:
    // multiLine: a multi-line, right-aligned box (ztTextRight); else a
    // single-line, left-aligned one (ztText).
    ZtTextControlBase(bool multiLine, QWidget* parent);

    // The values of the stored fields on a new control; the print settings
    // differ between the classes.
    virtual void setNewControlValues();
    void setStoredPrintDefaults(const QVariant& printSetting);

    // For the members only one class has.
    void store(QVariant& field, const QVariant& value, const char* name);
    void storeText(QString& field, const QString& value, const char* name);
    void notify(const char* name);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The multi-line box's margin around its text: the usual one where
    // the box has the height for it, less in a box one line high.
    void fitTextMargin();
    static constexpr double kTextMargin = 4;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text as the box holds it ("\n" between lines) and the conversions
    // between the box's positions and those of the by-name text.
    QString boxText() const;
    qint32 toOuterPos(int boxPos) const;
    int toBoxPos(qint32 outerPos) const;
    qint32 outerLength() const;
    void boxSelection(int& start, int& end) const;
    void setBoxSelection(int start, int end);
    void replaceBoxSelection(const QString& boxTextToInsert);
    void setBoxText(const QString& boxTextValue);

    void onBoxTextChanged();
    void raiseChangeIfEdited();
    void applyColors();
    void applyAlignment();
    void applyBorder();
    void applyCursor();

    bool handleKeyPress(QKeyEvent* event);
    bool handleBoxKey(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);
    bool handleInputMethod(QInputMethodEvent* event);
    bool handleMouse(QWidget* watched, QMouseEvent* event);
    void typeCharacter(qint16 keyAscii);
    void forward(QEvent* event);

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_area = nullptr;

    qint32 m_backColor;
    qint32 m_foreColor;
    qint16 m_borderStyle = 1;
    qint16 m_alignment = 0;
    qint16 m_mousePointer = 0;
    QVariant m_mouseIcon;

    qint32 m_boxStyle = 1;
    QVariant m_ztName;
    QVariant m_relatedObject;
    QVariant m_relatedCheckBox;
    QVariant m_prorateBox;
    QString m_calculateType;
    QString m_payoffInfo;
    QString m_payeeInfo;
    QVariant m_disbursementType;
    QVariant m_printMarginLeft;
    QVariant m_printMarginRight;
    QVariant m_printLineHeight;
    QVariant m_orientation;
    QVariant m_printFontSize;
    QVariant m_insertText;
    QVariant m_maxLength;
    QString m_enablerGroup;
    bool m_dontPrint = false;

    // The box's text when Change was last raised or code last wrote it.
    QString m_lastText;
    int m_codeWrites = 0;        // code is writing the box: its own signals raise nothing
    bool m_forwarding = false;   // an event handed on by the control itself
    bool m_restoring = false;    // a design is being restored: no propertyChanged
    bool m_afterDblClick = false;
};

}  // namespace brindle
