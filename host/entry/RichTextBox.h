#pragma once
// The rich-text box of the print windows and tabbed forms, over QTextEdit,
// with the members the program calls by name. At that boundary line breaks
// are CR LF, and SelStart and SelLength count a CR LF as two characters.
#include <QTextEdit>
#include <QVariant>

namespace brindle {

class RichTextBox : public QTextEdit {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "RichTextBox")
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE setSelLength)

public:
    // The options of Find.
    enum FindOptions { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };

    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& value);
    QString SelText() const;
    void setSelText(const QString& value);
    qint32 SelStart() const;
    void setSelStart(qint32 value);
    qint32 SelLength() const;
    void setSelLength(qint32 value);

    // Searches for the text from `start` (the beginning of the text when
    // omitted) up to `end` (the end when omitted) and selects the first
    // occurrence (unless rtfNoHighlight). Letter case is ignored unless
    // rtfMatchCase; rtfWholeWord matches whole words only. Returns the
    // occurrence's position, or -1 when there is none (the selection then
    // stays as it was).
    Q_INVOKABLE qint32 Find(const QString& bstrString, const QVariant& vStart = QVariant(),
                            const QVariant& vEnd = QVariant(), const QVariant& vOptions = QVariant());

signals:
    void Change();

private:
    int toDocument(qint32 boundaryPos) const;
    qint32 toBoundary(int documentPos) const;
};

}  // namespace brindle
