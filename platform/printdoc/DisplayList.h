#pragma once
// What a print document holds: per page, the list of things drawn on it, in
// drawing order, with every length in twips (1440 per inch). A painter (the
// preview, the printer, the PDF writer) replays a page by walking its items
// in order; nothing here depends on a device.
#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

namespace brindle::printdoc {

// Paper codes the document knows, and their portrait sizes in twips.
constexpr int PaperLetter = 1;
constexpr int PaperLegal = 5;
constexpr double LetterWidth = 12240, LetterHeight = 15840;
constexpr double LegalWidth = 12240, LegalHeight = 20160;

constexpr int PenSolid = 0;
constexpr int PenInvisible = 5;
constexpr int BrushSolid = 0;
constexpr int BrushTransparent = 1;

// A colour as the callers give it: a Windows colour number, red in the low
// byte (red = 255, blue = 0xFF0000).
inline QColor colorFromWin(int win) { return QColor(win & 0xFF, (win >> 8) & 0xFF, (win >> 16) & 0xFF); }
inline int winFromColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// A font as asked for and as found: `requested` is the caller's spelling
// ("Arial"), `family` the installed family drawn and measured ("Liberation Sans").
struct FontSpec {
    QString requested = QStringLiteral("Arial");
    QString family = QStringLiteral("Liberation Sans");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontSpec&) const = default;
};

struct PenSpec {
    double width = 0;  // twips; 0 is a hairline (one device pixel)
    int style = PenSolid;
    int color = 0;     // Windows colour number
    bool visible() const { return style != PenInvisible; }
    bool operator==(const PenSpec&) const = default;
};

struct BrushSpec {
    int style = BrushSolid;
    int color = 0xFFFFFF;
    bool filled() const { return style == BrushSolid; }
    bool operator==(const BrushSpec&) const = default;
};

// A run of text on one line. `pos` is the top-left of the run's line box
// (the baseline lies `ascent` below it), `width` its measured advance. With
// an angle (tenths of a degree, counter-clockwise) the run is turned about
// `origin`, the unrotated top-left of its line or text box.
struct TextRun {
    QPointF pos;
    double width = 0;
    double ascent = 0;
    double height = 0;  // ascent + descent of the font
    QString text;
    FontSpec font;
    int color = 0;
    double angle = 0;
    QPointF origin;
    bool operator==(const TextRun&) const = default;
};

struct LineItem {
    QPointF from, to;
    PenSpec pen;
    bool operator==(const LineItem&) const = default;
};

// A rectangle; with an angle it is turned about its top-left corner.
struct RectItem {
    QRectF rect;
    PenSpec pen;
    BrushSpec brush;
    double angle = 0;
    bool operator==(const RectItem&) const = default;
};

struct EllipseItem {
    QRectF rect;
    PenSpec pen;
    BrushSpec brush;
    bool operator==(const EllipseItem&) const = default;
};

// A picture stretched over `rect`. `format` is "svg" (the bytes are the SVG
// text, drawn as vectors) or an image format Qt reads ("png", "bmp", "jpg").
struct PictureItem {
    QRectF rect;
    QString format;
    QByteArray data;
    bool operator==(const PictureItem&) const = default;
};

using DisplayItem = std::variant<TextRun, LineItem, RectItem, EllipseItem, PictureItem>;

struct Page {
    int paperSize = PaperLetter;
    int orientation = 0;  // 0 portrait, 1 landscape
    double width = LetterWidth;
    double height = LetterHeight;
    std::vector<DisplayItem> items;
    bool operator==(const Page&) const = default;
};

struct DocumentData {
    std::vector<Page> pages;
    bool operator==(const DocumentData&) const = default;
};

// The portrait size of a paper code; false for a code the document does not know.
bool paperSize(int code, double& width, double& height);

}  // namespace brindle::printdoc
