// The rich-text reader on any text, as a transaction file or a background
// text hands it to a rich-text box: Windows-1252 bytes. The first byte's
// bit 0 lays the document out as the box shows it. Whatever is read must
// write as one byte per character and read back to the same text and
// character formats, so a tab read and saved again keeps what it held.
#include "fuzz_support.h"
#include "platform/controls/Rtf.h"
#include "platform/core/Codec.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <cstdlib>

using namespace brindle;

namespace {

// The formats the writer keeps, with the document's own where a
// character has none.
struct CharFormat {
    bool bold, italic, underline;
    double points;
    QColor color;
    bool operator==(const CharFormat&) const = default;
};

CharFormat formatOf(const QTextCharFormat& f, const QFont& base) {
    return {f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Medium : base.bold(),
            f.fontItalic(), f.fontUnderline(),
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF(),
            f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor()};
}

// Each character of the document with its format; the object mark U+FFFC
// has no text of its own and is not written.
QList<std::pair<QChar, CharFormat>> characters(const QTextDocument& doc, const QFont& base) {
    QList<std::pair<QChar, CharFormat>> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const CharFormat f = formatOf(frag.charFormat(), base);
            for (const QChar c : frag.text())
                if (c.unicode() != 0xFFFC) out.append({c, f});
        }
        out.append({QChar::ParagraphSeparator, CharFormat{}});
    }
    return out;
}

QFont baseFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The reader needs fonts and text formats: a GUI application, without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// Qt leaves the font configuration's caches to the end of the process;
// the leak check at exit would report them as ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t opt = data[0];
    const QString text = cp1252::decode(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    static const QFont base = baseFont();

    QTextDocument doc;
    doc.setDefaultFont(base);
    rtf::toDocument(text, doc);
    if (opt & 1) {
        doc.setTextWidth(600);
        (void)doc.size();
    }

    const QString written = rtf::fromDocument(doc, base);
    FUZZ_CHECK(rtf::isRtf(written), "written text is rich text");
    for (const QChar c : written) FUZZ_CHECK(c.unicode() < 128, "written one byte per character");

    QTextDocument back;
    back.setDefaultFont(base);
    rtf::toDocument(written, back);
    FUZZ_CHECK(back.blockCount() == doc.blockCount(), "same paragraphs");
    FUZZ_CHECK(characters(back, base) == characters(doc, base), "same characters and formats");
    return 0;
}
