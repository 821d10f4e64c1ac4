#include "platform/printdoc/PrintFonts.h"

#include "platform/ui/ScreenFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

namespace brindle::printdoc {

bool paperSize(int code, double& width, double& height) {
    switch (code) {
    case PaperLetter: width = LetterWidth; height = LetterHeight; return true;
    case PaperLegal: width = LegalWidth; height = LegalHeight; return true;
    default: return false;
    }
}

namespace {

QString lookUpFontFamily(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty()) return {};
    // The metric twins of the Windows core fonts: same advance widths, so a
    // page set for Arial breaks its lines where it always did.
    if (const QString twin = fonts::metricTwin(key); !twin.isEmpty()) return twin;
    static QStringList families;
    if (families.isEmpty()) families = QFontDatabase::families();
    for (const QString& f : families)
        if (f.compare(key, Qt::CaseInsensitive) == 0) return f;
    return {};
}

}  // namespace

QString resolveFontFamily(const QString& name) {
    // A page names its face again before nearly every run of text, and
    // looking a name up (trimmed, lower-cased, held against the twins and
    // the installed families) was an eighth of a statement page's layout:
    // each name found is kept. A name not found is looked up each time.
    // One store a thread, so a layout on another thread never shares it.
    thread_local QHash<QString, QString> found;
    if (const auto it = found.constFind(name); it != found.constEnd()) return *it;
    const QString family = lookUpFontFamily(name);
    if (family.isEmpty()) return family;
    if (found.size() > 1000) found.clear();
    found.insert(name, family);
    return family;
}

QFont makeFont(const FontSpec& desc) {
    QFont f;
    f.setFamilies({desc.family});
    f.setPointSizeF(desc.size);
    f.setBold(desc.bold);
    f.setItalic(desc.italic);
    f.setUnderline(desc.underline);
    f.setStrikeOut(desc.strikeout);
    // No hinting and no kerning: widths then scale exactly with the size and
    // agree between the 1440-dpi layout and any device that draws it.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

const QImage& twipDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(1440 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

namespace {

struct CachedFont {
    std::unique_ptr<QFontMetricsF> fm;
    LineMetrics line;
    QHash<QString, double> widths;
};

// What makes fonts measure differently (underline and strike-out do not).
struct FontKey {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.family, k.size, k.bold, k.italic);
}

CachedFont& cached(const FontSpec& desc) {
    static QHash<FontKey, std::shared_ptr<CachedFont>> cache;
    // Runs of text mostly keep their font: the last one found is tried first.
    static FontKey lastKey;
    static CachedFont* last = nullptr;
    if (last && lastKey.size == desc.size && lastKey.bold == desc.bold && lastKey.italic == desc.italic &&
        lastKey.family == desc.family)
        return *last;
    FontKey key{desc.family, desc.size, desc.bold, desc.italic};
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto c = std::make_shared<CachedFont>();
        c->fm = std::make_unique<QFontMetricsF>(makeFont(desc), &twipDevice());
        c->line.ascent = c->fm->ascent();
        c->line.descent = c->fm->descent();
        c->line.leading = qMax(0.0, c->fm->leading());
        it = cache.insert(key, c);
    }
    lastKey = std::move(key);
    last = it->get();
    return *last;
}

}  // namespace

LineMetrics lineMetrics(const FontSpec& desc) { return cached(desc).line; }

double textAdvance(const FontSpec& desc, const QString& text) {
    if (text.isEmpty()) return 0;
    CachedFont& c = cached(desc);
    auto it = c.widths.constFind(text);
    if (it != c.widths.constEnd()) return *it;
    const double w = c.fm->horizontalAdvance(text);
    // Words and short runs come back again and again; a long text seldom
    // does, and would only fill the cache.
    if (text.size() > 256) return w;
    if (c.widths.size() > 50000) c.widths.clear();
    c.widths.insert(text, w);
    return w;
}

}  // namespace brindle::printdoc
