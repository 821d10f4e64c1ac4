#pragma once
// The masked date box (type name "MaskEdBox"): a box that shows its digits
// through the pattern "##/##/####" with "_" as the prompt. Its value, Text,
// is the digits alone ("01152024" for January 15, 2024; "0115" while half
// typed; "" when empty), so the host stores and reloads the digits, never
// the slashes. SelStart and SelLength count digits, not the slashes shown
// between them.
#include <QString>
#include <QWidget>

class QLineEdit;

namespace brindle {

class MaskEdBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "MaskEdBox")
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(QString Mask READ Mask CONSTANT)
    Q_PROPERTY(QString PromptChar READ PromptChar CONSTANT)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    static constexpr int kDigits = 8;

    explicit MaskEdBox(QWidget* parent = nullptr);

    // The digits typed; writing keeps the digits of the value (at most eight).
    QString Text() const;
    void setText(const QString& value);
    QString Mask() const { return QStringLiteral("##/##/####"); }
    QString PromptChar() const { return QStringLiteral("_"); }
    // What the box shows: "01/15/____".
    QString displayText() const;
    qint32 SelStart() const;
    void setSelStart(qint32 digits);
    qint32 SelLength() const;
    void setSelLength(qint32 digits);
    bool Locked() const;
    void setLocked(bool value);
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value);
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& value) { setToolTip(value); }

    // The inner edit box.
    QLineEdit* editBox() const { return m_edit; }

signals:
    // The digits changed, by typing or by a write of Text.
    void Change();

private:
    void onEdited();

    QLineEdit* m_edit = nullptr;
    QString m_digits;
    qint32 m_backColor;
};

}  // namespace brindle
