/*
 * Saves a print document as JSON and reads it back. On the way out, documentToJson walks pages and
 * items, and itemJson gives each item a "type" key that tells the reader which fields to expect.
 * On the way in, documentFromJson checks the format name and version first, then has Reader
 * rebuild each page, checking every value for presence, type and range. The first bad value
 * throws, so a caller gets a complete document or none. Writer and Reader share their key names
 * only by spelling, so a key must be changed in both.
 */
#include "platform/printdoc/DocumentFile.h"

#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintPicture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace brindle::printdoc {

namespace {

// Written into each file and compared on loading, so changing this text makes files saved earlier
// unreadable.
const QString FormatName = QStringLiteral("corvane-brindle-print-document");
constexpr int InvalidFileFormat = 321;
// Limit for positions and lengths in twips, about 69,444 inches at 1440 per inch.
constexpr double MaxCoordinate = 1e8;

// Every format check ends here, giving for example: Invalid file format ("width" is out of range).
// It must stay noreturn, because Reader::code and Reader::item end in a call to it instead of
// returning a value.
[[noreturn]] void bad(const QString& reason) {
    throw VbError(InvalidFileFormat, QStringLiteral("Invalid file format (%1)").arg(reason));
}

QJsonObject penJson(const PenSpec& p) {
    return QJsonObject{{QStringLiteral("width"), p.width}, {QStringLiteral("style"), p.style}, {QStringLiteral("color"), p.color}};
}
QJsonObject brushJson(const BrushSpec& b) {
    return QJsonObject{{QStringLiteral("style"), b.style}, {QStringLiteral("color"), b.color}};
}
QJsonObject fontJson(const FontSpec& f) {
    return QJsonObject{{QStringLiteral("requested"), f.requested}, {QStringLiteral("family"), f.family},
                       {QStringLiteral("size"), f.size},           {QStringLiteral("bold"), f.bold},
                       {QStringLiteral("italic"), f.italic},       {QStringLiteral("underline"), f.underline},
                       {QStringLiteral("strikeout"), f.strikeout}};
}
// Puts the four keys straight into the item's own object, while pen, brush and font become nested
// objects. Reader::rect relies on this and reads them from the item itself.
void putRect(QJsonObject& o, const QRectF& r) {
    o.insert(QStringLiteral("x"), r.x());
    o.insert(QStringLiteral("y"), r.y());
    o.insert(QStringLiteral("w"), r.width());
    o.insert(QStringLiteral("h"), r.height());
}

// Picks the fields by the type the variant holds; the final else is the picture. A new kind of
// item needs a branch here and one in Reader::item, with the same "type" text in both.
QJsonObject itemJson(const DisplayItem& item) {
    return std::visit(
        [](const auto& it) -> QJsonObject {
            using T = std::decay_t<decltype(it)>;
            QJsonObject o;
            if constexpr (std::is_same_v<T, TextRun>) {
                o.insert(QStringLiteral("type"), QStringLiteral("text"));
                o.insert(QStringLiteral("x"), it.pos.x());
                o.insert(QStringLiteral("y"), it.pos.y());
                o.insert(QStringLiteral("width"), it.width);
                o.insert(QStringLiteral("ascent"), it.ascent);
                o.insert(QStringLiteral("height"), it.height);
                o.insert(QStringLiteral("text"), it.text);
                o.insert(QStringLiteral("font"), fontJson(it.font));
                o.insert(QStringLiteral("color"), it.color);
                o.insert(QStringLiteral("angle"), it.angle);
                // The origin is written even when the angle is 0, because Reader::item refuses a
                // text item that lacks any of its keys.
                o.insert(QStringLiteral("ox"), it.origin.x());
                o.insert(QStringLiteral("oy"), it.origin.y());
            } else if constexpr (std::is_same_v<T, LineItem>) {
                o.insert(QStringLiteral("type"), QStringLiteral("line"));
                o.insert(QStringLiteral("x1"), it.from.x());
                o.insert(QStringLiteral("y1"), it.from.y());
                o.insert(QStringLiteral("x2"), it.to.x());
                o.insert(QStringLiteral("y2"), it.to.y());
                o.insert(QStringLiteral("pen"), penJson(it.pen));
            } else if constexpr (std::is_same_v<T, RectItem>) {
                o.insert(QStringLiteral("type"), QStringLiteral("rect"));
                putRect(o, it.rect);
                o.insert(QStringLiteral("pen"), penJson(it.pen));
                o.insert(QStringLiteral("brush"), brushJson(it.brush));
                o.insert(QStringLiteral("angle"), it.angle);
            } else if constexpr (std::is_same_v<T, EllipseItem>) {
                o.insert(QStringLiteral("type"), QStringLiteral("ellipse"));
                putRect(o, it.rect);
                o.insert(QStringLiteral("pen"), penJson(it.pen));
                o.insert(QStringLiteral("brush"), brushJson(it.brush));
            } else {
                o.insert(QStringLiteral("type"), QStringLiteral("picture"));
                putRect(o, it.rect);
                o.insert(QStringLiteral("format"), it.format);
                // JSON text cannot hold raw bytes, so the picture data travels as Base64.
                o.insert(QStringLiteral("data"), QString::fromLatin1(it.data.toBase64()));
            }
            return o;
        },
        item);
}

// Reading, with every value checked before anything is kept.
class Reader {
public:
    // The base of all numeric reads. A missing key yields an undefined value, which fails isDouble
    // just as a text would, so there are no silent defaults. Both limits are included in the
    // range. The isfinite test stands apart because NaN would pass both comparisons.
    double num(const QJsonObject& o, const char* key, double lo = -MaxCoordinate, double hi = MaxCoordinate) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble()) bad(QStringLiteral("\"%1\" is missing or not a number").arg(QLatin1String(key)));
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < lo || d > hi) bad(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
        return d;
    }
    // Takes 3 or 3.0 but refuses 2.5. The range check in num comes first and its limits are ints,
    // so the cast cannot overflow.
    int integer(const QJsonObject& o, const char* key, int lo, int hi) {
        const double d = num(o, key, lo, hi);
        if (d != std::floor(d)) bad(QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
        return static_cast<int>(d);
    }
    // The wide range lets an ordinary wrong code reach the list and be reported as unknown: a pen
    // style of 2 gives "has an unknown code", while 2000000 is already out of range.
    int code(const QJsonObject& o, const char* key, std::initializer_list<int> allowed) {
        const int c = integer(o, key, -1000000, 1000000);
        for (int a : allowed)
            if (a == c) return c;
        bad(QStringLiteral("\"%1\" has an unknown code").arg(QLatin1String(key)));
    }
    // Only a JSON true or false counts; 0, 1 or "true" is refused.
    bool flag(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isBool()) bad(QStringLiteral("\"%1\" is missing or not true/false").arg(QLatin1String(key)));
        return v.toBool();
    }
    // An empty text passes; a caller that needs content must check for itself, as font does for
    // the family.
    QString text(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString()) bad(QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key)));
        return v.toString();
    }
    QJsonObject object(const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isObject()) bad(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
        return v.toObject();
    }
    // A colour has three bytes, red lowest: blue is 16711680 (0xFF0000), and 16777216 is one too
    // many.
    int color(const QJsonObject& o, const char* key) { return integer(o, key, 0, 0xFFFFFF); }
    PenSpec pen(const QJsonObject& o) {
        PenSpec p;
        p.width = num(o, "width", 0, MaxCoordinate);
        p.style = code(o, "style", {PenSolid, PenInvisible});
        p.color = color(o, "color");
        return p;
    }
    BrushSpec brush(const QJsonObject& o) {
        BrushSpec b;
        b.style = code(o, "style", {BrushSolid, BrushTransparent});
        b.color = color(o, "color");
        return b;
    }
    FontSpec font(const QJsonObject& o) {
        FontSpec f;
        f.requested = text(o, "requested");
        f.family = text(o, "family");
        // Only the family has to be filled in; an empty requested name is accepted.
        if (f.family.isEmpty()) bad(QStringLiteral("a font has no family"));
        f.size = num(o, "size", 0, 2000);
        // num includes its lower limit, so 0 gets past it and is stopped here. Valid sizes are
        // above 0 and up to 2000 points.
        if (f.size <= 0) bad(QStringLiteral("a font size is not above 0"));
        f.bold = flag(o, "bold");
        f.italic = flag(o, "italic");
        f.underline = flag(o, "underline");
        f.strikeout = flag(o, "strikeout");
        return f;
    }
    // The corner may lie at negative coordinates, but width and height may not be negative; 0 is
    // allowed.
    QRectF rect(const QJsonObject& o) {
        return QRectF(num(o, "x"), num(o, "y"), num(o, "w", 0, MaxCoordinate), num(o, "h", 0, MaxCoordinate));
    }

    // Reads "type" first and then demands every field of that kind. Keys it does not ask for are
    // ignored.
    DisplayItem item(const QJsonObject& o) {
        const QString type = text(o, "type");
        if (type == QLatin1String("text")) {
            TextRun t;
            t.pos = QPointF(num(o, "x"), num(o, "y"));
            t.width = num(o, "width", 0, MaxCoordinate);
            t.ascent = num(o, "ascent", 0, MaxCoordinate);
            t.height = num(o, "height", 0, MaxCoordinate);
            t.text = text(o, "text");
            t.font = font(object(o, "font"));
            t.color = color(o, "color");
            // In tenths of a degree, so this allows ten full turns either way.
            t.angle = num(o, "angle", -36000, 36000);
            t.origin = QPointF(num(o, "ox"), num(o, "oy"));
            return t;
        }
        if (type == QLatin1String("line")) {
            LineItem l;
            l.from = QPointF(num(o, "x1"), num(o, "y1"));
            l.to = QPointF(num(o, "x2"), num(o, "y2"));
            l.pen = pen(object(o, "pen"));
            return l;
        }
        if (type == QLatin1String("rect")) {
            RectItem r;
            r.rect = rect(o);
            r.pen = pen(object(o, "pen"));
            r.brush = brush(object(o, "brush"));
            r.angle = num(o, "angle", -36000, 36000);
            return r;
        }
        if (type == QLatin1String("ellipse")) {
            EllipseItem e;
            e.rect = rect(o);
            e.pen = pen(object(o, "pen"));
            e.brush = brush(object(o, "brush"));
            return e;
        }
        if (type == QLatin1String("picture")) {
            PictureItem p;
            p.rect = rect(o);
            p.format = text(o, "format");
            const QByteArray data = QByteArray::fromBase64Encoding(text(o, "data").toLatin1(),
                                                                   QByteArray::AbortOnBase64DecodingErrors)
                                        .decoded;
            PictureData check;
            // The bytes are kept only if pictureFromBytes accepts them and the format it reports
            // equals the stated one, so PNG data labelled "jpg" is refused. The checked result
            // itself is dropped; the item keeps the decoded bytes.
            if (!pictureFromBytes(data, check) || check.format != p.format) bad(QStringLiteral("a picture cannot be read"));
            p.data = data;
            return p;
        }
        // One unknown item refuses the whole document rather than being skipped, which would leave
        // a page with something missing.
        bad(QStringLiteral("unknown item \"%1\"").arg(type));
    }

    Page page(const QJsonObject& o) {
        Page p;
        p.paperSize = code(o, "paper", {PaperLetter, PaperLegal});
        p.orientation = code(o, "orientation", {0, 1});
        p.width = num(o, "width", 1, MaxCoordinate);
        p.height = num(o, "height", 1, MaxCoordinate);
        // These start at 0, which can never match a page size of at least 1, so a code that
        // paperSize did not fill in would also be refused below.
        double w = 0, h = 0;
        paperSize(p.paperSize, w, h);
        if (p.orientation == 1) std::swap(w, h);
        // The stored size is redundant and must agree with paper and orientation: Letter in
        // landscape has to be 15840 by 12240. Comparing doubles exactly works because the paper
        // sizes are whole numbers.
        if (w != p.width || h != p.height) bad(QStringLiteral("a page size does not match its paper"));
        const QJsonValue items = o.value(QLatin1String("items"));
        // The array must be there but may be empty, which is a blank page.
        if (!items.isArray()) bad(QStringLiteral("a page has no items"));
        for (const QJsonValue& v : items.toArray()) {
            if (!v.isObject()) bad(QStringLiteral("an item is not an object"));
            // Items are appended in file order, which is their drawing order and decides what
            // covers what.
            p.items.push_back(item(v.toObject()));
        }
        return p;
    }
};

}  // namespace

QByteArray documentToJson(const DocumentData& doc) {
    QJsonArray pages;
    for (const Page& p : doc.pages) {
        QJsonArray items;
        for (const DisplayItem& it : p.items) items.append(itemJson(it));
        pages.append(QJsonObject{{QStringLiteral("paper"), p.paperSize},
                                 {QStringLiteral("orientation"), p.orientation},
                                 {QStringLiteral("width"), p.width},
                                 {QStringLiteral("height"), p.height},
                                 {QStringLiteral("items"), items}});
    }
    // QJsonObject keeps its keys sorted, which fixes the key order of the file.
    const QJsonObject root{{QStringLiteral("format"), FormatName},
                           {QStringLiteral("version"), DocumentFileVersion},
                           {QStringLiteral("pages"), pages}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DocumentData documentFromJson(const QByteArray& bytes) {
    QJsonParseError err{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !json.isObject()) bad(QStringLiteral("not a print document"));
    const QJsonObject root = json.object();
    // Valid JSON of some other kind gets the same message as bytes that do not parse.
    if (root.value(QLatin1String("format")).toString() != FormatName) bad(QStringLiteral("not a print document"));
    Reader r;
    // The version is checked before any page is read, so a file with a higher version is reported
    // as such and not as having some unknown item or code.
    const int version = r.integer(root, "version", 1, 1000000);
    if (version > DocumentFileVersion)
        bad(QStringLiteral("written by a newer version of the program (version %1)").arg(version));
    const QJsonValue pages = root.value(QLatin1String("pages"));
    // At least one page is required, so a document saved without pages cannot be loaded again.
    if (!pages.isArray() || pages.toArray().isEmpty()) bad(QStringLiteral("the document has no pages"));
    DocumentData doc;
    for (const QJsonValue& v : pages.toArray()) {
        if (!v.isObject()) bad(QStringLiteral("a page is not an object"));
        doc.pages.push_back(r.page(v.toObject()));
    }
    return doc;
}

// The complete JSON is built in memory before writeAllAtomic is called.
void saveDocumentFile(const QString& path, const DocumentData& doc) {
    files::writeAllAtomic(files::fromWindowsPath(path), documentToJson(doc));
}

// Unlike saving, loading also passes the converted path through resolveCaseInsensitive and reads
// the file that this returns. A VbError from documentFromJson goes on to the caller.
DocumentData loadDocumentFile(const QString& path) {
    return documentFromJson(files::readAll(files::resolveCaseInsensitive(files::fromWindowsPath(path))));
}

}  // namespace brindle::printdoc
