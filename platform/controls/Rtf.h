#pragma once
// Rich Text Format for the rich-text boxes: the subset the boxes use, so that
// texts written by Windows programs read here and texts written here read
// there. Paragraphs and line breaks, tabs, bold, italic, underline, font name
// and size, text colour, "\'hh" (Windows-1252) and "\uN" escapes. Groups and
// control words outside the subset are skipped; malformed input never fails,
// it gives what could be read.
#include <QFont>
#include <QString>

class QTextDocument;

namespace brindle::rtf {

// True when the text starts (after blanks) with "{\rtf".
bool isRtf(const QString& text);

// The document as RTF. Characters Windows-1252 lacks are written as "\uN"
// followed by "?" for readers without Unicode; `defaultFont` gives the font
// of text that has none of its own.
QString fromDocument(const QTextDocument& document, const QFont& defaultFont);

// Replaces the document's content by the RTF's, as one change that leaves
// nothing to undo (like QTextDocument::setPlainText). Text that is not RTF
// is taken as plain text.
void toDocument(const QString& rtf, QTextDocument& document);

// How escapeInto writes CR and LF: dropped (a document's paragraphs are
// written apart) or, for plain text, each CR LF, CR or LF as "\line".
enum class LineBreaks { Dropped, AsLine };

// Appends the text as RTF text: "\", "{" and "}" escaped, a tab as "\tab",
// Windows-1252 characters above 127 as "\'hh", others as "\uN?".
void escapeInto(QString& out, const QString& text, LineBreaks breaks = LineBreaks::Dropped);

}  // namespace brindle::rtf
