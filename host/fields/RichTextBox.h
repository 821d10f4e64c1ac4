#pragma once
// The rich-text box of the print windows and tabbed forms, over QTextEdit,
// with the members the program calls by name. At that boundary line breaks
// are CR LF, and SelStart and SelLength count a CR LF as two characters.
// TextRTF gives and takes the content as Rich Text Format (platform/controls/
// Rtf.h), the form stored texts and transaction files keep.
#include <QTextEdit>
#include <functional>
#include <QVariant>

namespace brindle {

class RichTextBox : public QTextEdit {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "RichTextBox")
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString TextRTF READ TextRTF WRITE setTextRTF)
    Q_PROPERTY(bool SelBold READ SelBold WRITE setSelBold)
    Q_PROPERTY(bool SelItalic READ SelItalic WRITE setSelItalic)
    Q_PROPERTY(bool SelUnderline READ SelUnderline WRITE setSelUnderline)
    Q_PROPERTY(QString SelFontName READ SelFontName WRITE setSelFontName)
    Q_PROPERTY(double SelFontSize READ SelFontSize WRITE setSelFontSize)
    Q_PROPERTY(qint32 SelColor READ SelColor WRITE setSelColor)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(qint16 ScrollBars READ ScrollBars WRITE setScrollBars)
    // The box's own font, as the form designed it.
    Q_PROPERTY(QString FontName READ FontName)
    // The last text the box accepted: set when the box is filled from code
    // or gets the focus, and by handlers that accept an edit.
    Q_PROPERTY(QString AcceptedText READ AcceptedText WRITE setAcceptedText)

public:
    // The options of Find.
    enum FindOptions { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };
    // The formats of SaveFile.
    enum FileType { rtfRTF = 0, rtfText = 1 };
    // ScrollBars values.
    enum ScrollBarsValue { rtfNone = 0, rtfHorizontal = 1, rtfVertical = 2, rtfBoth = 3 };

    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& value);
    QString SelText() const;
    void setSelText(const QString& value);
    qint32 SelStart() const;
    void setSelStart(qint32 value);
    qint32 SelLength() const;
    void setSelLength(qint32 value);

    QString TextRTF() const;
    // Text that is not RTF is taken as plain text.
    void setTextRTF(const QString& value);

    // The format at the selection's start (at the caret when nothing is
    // selected); writing applies to the selection, or to what is typed next.
    bool SelBold() const;
    void setSelBold(bool value);
    bool SelItalic() const;
    void setSelItalic(bool value);
    bool SelUnderline() const;
    void setSelUnderline(bool value);
    QString SelFontName() const;
    void setSelFontName(const QString& value);
    double SelFontSize() const;
    void setSelFontSize(double value);
    // An OLE colour (&HBBGGRR).
    qint32 SelColor() const;
    void setSelColor(qint32 value);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool value);
    qint16 ScrollBars() const { return m_scrollBars; }
    void setScrollBars(qint16 value);
    QString FontName() const { return font().family(); }

    QString AcceptedText() const { return m_acceptedText; }
    void setAcceptedText(const QString& value) { m_acceptedText = value; }

    // Searches for the text from `start` (the beginning of the text when
    // omitted) up to `end` (the end when omitted) and selects the first
    // occurrence (unless rtfNoHighlight). Letter case is ignored unless
    // rtfMatchCase; rtfWholeWord matches whole words only. Returns the
    // occurrence's position, or -1 when there is none (the selection then
    // stays as it was).
    Q_INVOKABLE qint32 Find(const QString& bstrString, const QVariant& vStart = QVariant(),
                            const QVariant& vEnd = QVariant(), const QVariant& vOptions = QVariant());
    // Writes the content as RTF (rtfRTF) or as Windows-1252 text with CR LF
    // (rtfText), replacing the file whole. VbError on failure.
    Q_INVOKABLE void SaveFile(const QString& bstrFilename, const QVariant& vFlags = QVariant());
    Q_INVOKABLE void SetFocus() { setFocus(Qt::OtherFocusReason); }

signals:
    void Change();
    // The box's key and mouse events as the forms' handlers receive them
    // (platform/controls/VbKeys.h). A KeyPress handler that sets KeyAscii to
    // 0 drops the key.
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int toDocument(qint32 boundaryPos) const;
    qint32 toBoundary(int documentPos) const;
    QTextCharFormat selFormat() const;
    void mergeSel(const QTextCharFormat& f);

    qint16 m_scrollBars = rtfNone;
    QString m_acceptedText;
};

namespace richtext {
// Every character of the edit's selection (the insertion point's format when
// nothing is selected) passes the test.
bool wholeSelection(const QTextEdit* edit, const std::function<bool(const QTextCharFormat&)>& test);
}  // namespace richtext

}  // namespace brindle
