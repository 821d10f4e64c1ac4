#pragma once
// What the renderer drew over a picture-fill page's picture against what
// the picture itself draws: the picture's lines and words read from its
// SVG, and the values that run into them or into each other.
#include "platform/printdoc/DisplayList.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>
#include <vector>

namespace brindle::test {

// What a page picture draws, on the sheet: its lines (a box as its four
// sides) as the band their pen covers, and its words as the box of their
// letters.
struct PictureMarks {
    std::vector<QRectF> rules;
    std::vector<std::pair<QRectF, QString>> words;
};

inline PictureMarks pictureMarks(const printdoc::PictureItem& picture) {
    PictureMarks out;
    QXmlStreamReader svg(picture.data);
    double sx = 1, sy = 1;
    const auto band = [&](double x1, double y1, double x2, double y2, double pen) {
        const QRectF r(QPointF(picture.rect.left() + std::min(x1, x2) * sx, picture.rect.top() + std::min(y1, y2) * sy),
                       QPointF(picture.rect.left() + std::max(x1, x2) * sx, picture.rect.top() + std::max(y1, y2) * sy));
        out.rules.push_back(r.adjusted(-pen * sx / 2, -pen * sy / 2, pen * sx / 2, pen * sy / 2));
    };
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = svg.attributes();
        const auto num = [&a](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        if (svg.name() == QLatin1String("svg")) {
            const QStringList box = a.value(QLatin1String("viewBox")).toString().split(u' ');
            sx = picture.rect.width() / box.value(2).toDouble();
            sy = picture.rect.height() / box.value(3).toDouble();
        } else if (svg.name() == QLatin1String("line")) {
            band(num("x1"), num("y1"), num("x2"), num("y2"), num("stroke-width"));
        } else if (svg.name() == QLatin1String("rect")) {
            const double x = num("x"), y = num("y"), w = num("width"), h = num("height"), pen = num("stroke-width");
            band(x, y, x + w, y, pen);
            band(x, y + h, x + w, y + h, pen);
            band(x, y, x, y + h, pen);
            band(x + w, y, x + w, y + h, pen);
        } else if (svg.name() == QLatin1String("text")) {
            QFont font(a.value(QLatin1String("font-family")).toString());
            font.setPointSizeF(100);
            font.setBold(a.value(QLatin1String("font-weight")) == QLatin1String("bold"));
            const double x = num("x"), y = num("y"), size = num("font-size");
            const QString words = svg.readElementText();
            // The font's measures at 100 points, brought to the word's size.
            const QFontMetricsF m(font);
            const double em = m.ascent() + m.descent(), unit = size / em;
            const QRectF r(x, y - m.ascent() * unit, m.horizontalAdvance(words) * unit, em * unit);
            out.words.push_back({QRectF(picture.rect.left() + r.left() * sx, picture.rect.top() + r.top() * sy,
                                        r.width() * sx, r.height() * sy),
                                 words});
        }
    }
    return out;
}

// Every text the renderer drew over a page picture that runs into one of
// the picture's lines or words, or into another such text, as
// "page p: "value" crosses ..." (a turned text is left out).
inline QStringList valuesOverOtherMarks(const printdoc::DocumentData& doc) {
    QStringList out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const printdoc::PictureItem* picture = nullptr;
        std::vector<printdoc::TextRun> values;
        for (const auto& item : doc.pages[p].items) {
            if (const auto* pic = std::get_if<printdoc::PictureItem>(&item); pic && pic->format == QLatin1String("svg"))
                picture = pic;
            else if (const auto* run = std::get_if<printdoc::TextRun>(&item); run && picture && run->angle == 0 &&
                                                                               !run->text.trimmed().isEmpty())
                values.push_back(*run);
        }
        if (!picture) continue;
        const PictureMarks marks = pictureMarks(*picture);
        const auto where = [p](const printdoc::TextRun& v) {
            return QStringLiteral("page %1: \"%2\" (%3..%4)").arg(p + 1).arg(v.text).arg(v.pos.y()).arg(v.pos.y() + v.height);
        };
        for (size_t i = 0; i < values.size(); ++i) {
            const printdoc::TextRun& v = values[i];
            const QRectF box(v.pos, QSizeF(v.width, v.height));
            for (const QRectF& rule : marks.rules)
                if (box.intersects(rule))
                    out << where(v) + QStringLiteral(" crosses the line at %1..%2").arg(rule.top()).arg(rule.bottom());
            for (const auto& [word, text] : marks.words)
                if (box.intersects(word)) out << where(v) + QStringLiteral(" runs into \"%1\"").arg(text);
            for (size_t j = i + 1; j < values.size(); ++j)
                if (box.intersects(QRectF(values[j].pos, QSizeF(values[j].width, values[j].height))))
                    out << where(v) + QStringLiteral(" runs into \"%1\"").arg(values[j].text);
        }
    }
    return out;
}

}  // namespace brindle::test
