#include "platform/controls/Rtf.h"

#include "platform/core/Codec.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace brindle::rtf {
namespace {

// ---- Reading -----------------------------------------------------------------

enum class Dest { Text, FontTable, ColorTable, Skip };

// What an opening brace saves and its partner restores. The destination is part of it, so skipping
// a group, or reading a table, ends with that group's closing brace.
struct State {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;        // font table number; -1: the document's font
    int halfPoints = 0;   // 0: the document's size
    int color = 0;        // colour table index; 0: automatic
    int uc = 1;           // characters that stand in for each \uN
    Dest dest = Dest::Text;
};

// Destinations whose content is not text of the document.
bool isSkippedDestination(const QString& word) {
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),      QStringLiteral("pict"),
        QStringLiteral("object"),     QStringLiteral("header"),    QStringLiteral("headerl"),
        QStringLiteral("headerr"),    QStringLiteral("headerf"),   QStringLiteral("footer"),
        QStringLiteral("footerl"),    QStringLiteral("footerr"),   QStringLiteral("footerf"),
        QStringLiteral("footnote"),   QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"), QStringLiteral("xmlnstbl"),
        QStringLiteral("fldinst"),    QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("revtbl"),
        QStringLiteral("filetbl"),    QStringLiteral("pntext"),    QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend")};
    return words.contains(word);
}

// Two things are held back while reading: the current run, in m_pending, and the paragraph breaks,
// in m_pendingPars. Breaks are inserted once another character of text arrives, which lets run
// drop the last one.
class Reader {
public:
    Reader(const QString& rtf, QTextDocument& doc) : m_in(rtf), m_doc(doc), m_cursor(&doc) {}

    void run() {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        // One edit: outside of one, every insertion measures the cursor's
        // place in its paragraph, laying the whole paragraph out again, and
        // a long paragraph of many formats takes minutes.
        m_cursor.beginEditBlock();
        qsizetype i = 0;
        const qsizetype n = m_in.size();
        while (i < n) {
            const QChar c = m_in.at(i);
            if (c == u'{') {
                m_stack.append(m_state);
                m_skipChars = 0;
                ++i;
            } else if (c == u'}') {
                // Comes before the state is restored, because endGroup looks at the destination of
                // the group being closed.
                endGroup();
                if (!m_stack.isEmpty()) m_state = m_stack.takeLast();
                m_skipChars = 0;
                ++i;
            } else if (c == u'\\') {
                i = control(i + 1);
            } else if (c == u'\r' || c == u'\n') {
                // Bare line ends only break up the source; fromDocument itself puts one after each
                // \par.
                ++i;
            } else {
                character(c);
                ++i;
            }
        }
        flush();
        // The paragraph mark that ends the text belongs to the box itself.
        for (int p = 0; p + 1 < m_pendingPars; ++p) m_cursor.insertBlock();
        m_cursor.endEditBlock();
    }

private:
    // Takes the index just after the backslash and returns that of the next character to read. The
    // result may lie past the end, which run's loop condition catches.
    qsizetype control(qsizetype i) {
        const qsizetype n = m_in.size();
        if (i >= n) return i;
        const QChar c = m_in.at(i);
        if (c.isLetter() && c.unicode() < 128) {
            qsizetype j = i;
            while (j < n && m_in.at(j).unicode() < 128 && m_in.at(j).isLetter()) ++j;
            const QString word = m_in.mid(i, j - i);
            bool hasParam = false;
            int param = 0;
            qsizetype k = j;
            if (k < n && (m_in.at(k) == u'-' || m_in.at(k).isDigit())) {
                qsizetype d = k + (m_in.at(k) == u'-' ? 1 : 0);
                while (d < n && m_in.at(d).isDigit() && d - k < 10) ++d;
                // At most ten characters are taken, sign included. A number too big for an int,
                // such as 9999999999, leaves hasParam false, so words that require a parameter
                // ignore it.
                param = m_in.mid(k, d - k).toInt(&hasParam);
                k = d;
            }
            if (k < n && m_in.at(k) == u' ') ++k;   // the delimiter belongs to the word
            word_(word, hasParam, param);
            return k;
        }
        if (c == u'\'') {
            bool ok = false;
            const int byte = m_in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) character(cp1252::toUnicode(static_cast<unsigned char>(byte)));
            return i + 3;
        }
        if (c == u'*') {
            // The whole group is dropped whatever word follows, since word_ returns at once under
            // Skip.
            m_state.dest = Dest::Skip;
        } else if (c == u'~') {
            character(QChar(0x00A0));
        } else if (c == u'_') {
            character(QChar(u'-'));
        } else if (c == u'\r' || c == u'\n') {
            // A backslash before a line end counts as \par; of a CR LF pair, the LF is left for
            // run to pass over.
            paragraph();
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            character(c);
        }
        return i + 1;   // "\-" (optional hyphen) and unknown symbols are dropped
    }

    void word_(const QString& w, bool hasParam, int param) {
        if (m_state.dest == Dest::Skip) return;
        if (w == u"fonttbl") { m_state.dest = Dest::FontTable; return; }
        if (w == u"colortbl") { m_state.dest = Dest::ColorTable; m_colorText = false; return; }
        if (isSkippedDestination(w)) { m_state.dest = Dest::Skip; return; }
        if (m_state.dest == Dest::FontTable) {
            // The name that follows arrives through character, which files it under this number at
            // the semicolon.
            if (w == u"f" && hasParam) { m_fontNumber = param; m_fontName.clear(); }
            return;
        }
        if (m_state.dest == Dest::ColorTable) {
            if (w == u"red") m_red = param;
            else if (w == u"green") m_green = param;
            else if (w == u"blue") m_blue = param;
            // Tells a black entry from an empty one: "\red0\green0\blue0;" gives black, while a
            // lone ";" gives an invalid colour, meaning automatic.
            m_colorText = true;
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        if (w == u"par" || w == u"sect" || w == u"page" || w == u"row") paragraph();
        else if (w == u"line") character(QChar::LineSeparator);
        else if (w == u"tab" || w == u"cell") character(QChar(u'\t'));
        else if (w == u"b") m_state.bold = on;
        else if (w == u"i") m_state.italic = on;
        else if (w == u"ul") m_state.underline = on;
        else if (w == u"ulnone") m_state.underline = false;
        else if (w == u"f" && hasParam) m_state.font = param;
        else if (w == u"fs" && hasParam) m_state.halfPoints = param;
        else if (w == u"cf" && hasParam) m_state.color = param;
        else if (w == u"uc" && hasParam) m_state.uc = qMax(0, param);
        else if (w == u"plain") {
            // \plain resets the character format only; uc and the destination stay.
            m_state.bold = m_state.italic = m_state.underline = false;
            m_state.font = -1;
            m_state.halfPoints = 0;
            m_state.color = 0;
        } else if (w == u"u" && hasParam) {
            character(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            m_skipChars = m_state.uc;
        } else if (w == u"emdash") character(QChar(0x2014));
        else if (w == u"endash") character(QChar(0x2013));
        else if (w == u"lquote") character(QChar(0x2018));
        else if (w == u"rquote") character(QChar(0x2019));
        else if (w == u"ldblquote") character(QChar(0x201C));
        else if (w == u"rdblquote") character(QChar(0x201D));
        else if (w == u"bullet") character(QChar(0x2022));
    }

    void character(QChar c) {
        switch (m_state.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (c == u';') {
                if (m_fontNumber >= 0) m_fonts.insert(m_fontNumber, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += c;
            }
            return;
        case Dest::ColorTable:
            if (c == u';') {
                m_colors.append(m_colorText ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorText = false;
            }
            return;
        case Dest::Text:
            break;
        }
        if (m_skipChars > 0) {
            // The stand-in of the \uN just read.
            --m_skipChars;
            return;
        }
        const QTextCharFormat f = format();
        // A run goes out under the format it was collected with, so it must leave before
        // m_pendingFormat changes.
        if (!m_pending.isEmpty() && f != m_pendingFormat) flush();
        if (m_pendingPars > 0) {
            flush();
            for (; m_pendingPars > 0; --m_pendingPars) m_cursor.insertBlock();
        }
        m_pendingFormat = f;
        m_pending += c;
    }

    void paragraph() {
        if (m_state.dest != Dest::Text) return;
        m_skipChars = 0;
        flush();
        ++m_pendingPars;
    }

    void endGroup() {
        // Catches a last name with no semicolon after it; a number already filed is left alone.
        if (m_state.dest == Dest::FontTable && !m_fontName.trimmed().isEmpty() && m_fontNumber >= 0 &&
            !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, m_fontName.trimmed());
    }

    // Sets only what differs from the defaults, so anything unset takes the document's own font.
    // An unknown font number or colour index is left unset in the same way.
    QTextCharFormat format() const {
        QTextCharFormat f;
        if (m_state.bold) f.setFontWeight(QFont::Bold);
        if (m_state.italic) f.setFontItalic(true);
        if (m_state.underline) f.setFontUnderline(true);
        if (m_state.font >= 0 && m_fonts.contains(m_state.font))
            f.setFontFamilies(QStringList{m_fonts.value(m_state.font)});
        if (m_state.halfPoints > 0) f.setFontPointSize(m_state.halfPoints / 2.0);
        if (m_state.color > 0 && m_state.color < m_colors.size() && m_colors.at(m_state.color).isValid())
            f.setForeground(m_colors.at(m_state.color));
        return f;
    }

    void flush() {
        if (m_pending.isEmpty()) return;
        m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    // Held by reference: the text must outlive the Reader.
    const QString& m_in;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    State m_state;
    QList<State> m_stack;
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorText = false;
    int m_skipChars = 0;
    int m_pendingPars = 0;
    QString m_pending;
    QTextCharFormat m_pendingFormat;
};

// ---- Writing -----------------------------------------------------------------

struct Run {
    QString family;
    int halfPoints = 20;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;   // invalid: automatic
};

// Resolves a fragment's format to definite values: whatever it does not set comes from the default
// font, so apart from an automatic colour the written text does not lean on the defaults of
// whoever reads it.
Run runOf(const QTextCharFormat& f, const QFont& defaultFont) {
    Run r;
    r.family = defaultFont.family();
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList fam = f.fontFamilies().toStringList();
        if (!fam.isEmpty() && !fam.first().isEmpty()) r.family = fam.first();
    }
    const double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF();
    // 8.25 points gives 16.5, rounded to 17, and so reads back as 8.5. A default font sized in
    // pixels has no point size (-1) and falls to 20, which is 10 points.
    r.halfPoints = pt > 0 ? int(std::lround(pt * 2)) : 20;
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Medium : defaultFont.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaultFont.italic();
    r.underline = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                      ? f.fontUnderline()
                      : defaultFont.underline();
    if (f.foreground().style() != Qt::NoBrush) r.color = f.foreground().color();
    return r;
}

}  // namespace

void escapeInto(QString& out, const QString& text, LineBreaks breaks) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (breaks == LineBreaks::AsLine && (u == u'\r' || u == u'\n')) {
            // CR LF, CR or LF: one break of the line
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            out += QStringLiteral("\\line ");
        } else if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (c == QChar::LineSeparator) {
            out += QStringLiteral("\\line ");
        } else if (u == 0x00A0) {
            out += QStringLiteral("\\~");
        } else if (u == 0xFFFC || u == u'\r' || u == u'\n') {
            // objects have no text here; line ends are paragraphs already
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else {
            const int byte = cp1252::toByte(c);
            if (byte >= 0x80 && byte <= 0xFF) {
                out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
            } else {
                out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
            }
        }
    }
}

bool isRtf(const QString& text) { return text.trimmed().startsWith(QLatin1String("{\\rtf")); }

void toDocument(const QString& rtf, QTextDocument& document) {
    if (!isRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    // As a plain text is set: what was read is no step to undo.
    const bool undo = document.isUndoRedoEnabled();
    // Switching undo off also empties the undo history, so steps from before the load are gone.
    document.setUndoRedoEnabled(false);
    Reader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
}

QString fromDocument(const QTextDocument& document, const QFont& defaultFont) {
    // Fonts and colours first: their tables head the text.
    QStringList fonts{defaultFont.family()};
    QList<QColor> colors;
    QList<QList<std::pair<Run, QString>>> blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QList<std::pair<Run, QString>> runs;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            Run r = runOf(frag.charFormat(), defaultFont);
            // The position in the list becomes the \fN number; the default font comes first and is
            // \f0, which the header's \deff0 names.
            if (!fonts.contains(r.family)) fonts.append(r.family);
            if (r.color.isValid() && !colors.contains(r.color)) colors.append(r.color);
            runs.append({r, frag.text()});
        }
        blocks.append(runs);
    }

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        out += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
        escapeInto(out, fonts.at(i));
        out += QStringLiteral(";}");
    }
    out += u'}';
    if (!colors.isEmpty()) {
        // The empty first entry stands for automatic, so the colour at position 0 of the list is
        // \cf1.
        out += QStringLiteral("\r\n{\\colortbl ;");
        for (const QColor& c : colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += u'}';
    }
    out += QStringLiteral("\r\n\\viewkind4\\uc1\\pard");

    Run cur;
    // The first run writes all six settings, since cur is still a blank start and not something
    // already written. A bold run that follows in the same font, size and colour adds just "\b ".
    bool first = true;
    for (const auto& runs : blocks) {
        for (const auto& [r, text] : runs) {
            QString words;
            const int f = int(fonts.indexOf(r.family));
            const int cf = r.color.isValid() ? int(colors.indexOf(r.color)) + 1 : 0;
            const int curCf = cur.color.isValid() ? int(colors.indexOf(cur.color)) + 1 : 0;
            if (first || r.family != cur.family) words += QStringLiteral("\\f%1").arg(f);
            if (first || r.halfPoints != cur.halfPoints) words += QStringLiteral("\\fs%1").arg(r.halfPoints);
            if (first || r.bold != cur.bold) words += r.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
            if (first || r.italic != cur.italic) words += r.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
            if (first || r.underline != cur.underline)
                words += r.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
            if (first || cf != curCf) words += QStringLiteral("\\cf%1").arg(cf);
            // The space ends the last word and is swallowed on reading; without it, the text "2
            // copies" after \b would begin as the parameter of \b2.
            if (!words.isEmpty()) out += words + u' ';
            escapeInto(out, text);
            // cur carries over from one paragraph to the next, as the Reader's state does across
            // \par.
            cur = r;
            first = false;
        }
        // The Reader drops one closing break, so "a" followed by an empty paragraph, written as
        // two \par, comes back as two paragraphs and not three.
        out += QStringLiteral("\\par\r\n");
    }
    out += QStringLiteral("}\r\n");
    return out;
}

}  // namespace brindle::rtf
