#include "platform/ui/ScreenFonts.h"

#include <QApplication>
#include <QFont>

namespace brindle::fonts {

namespace {
struct Twin {
    const char* face;
    const char* twin;
};
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};
}  // namespace

QString metricTwin(const QString& face) {
    const QString key = face.trimmed();
    for (const Twin& t : kTwins)
        if (key.compare(QLatin1String(t.face), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t.twin);
    return {};
}

void installScreenFonts() {
    for (const Twin& t : kTwins) QFont::insertSubstitution(QString::fromLatin1(t.face), QString::fromLatin1(t.twin));
    // The controls' default face is a sans serif with Arial's proportions.
    QFont::insertSubstitution(QString::fromLatin1(DefaultFace), metricTwin(QStringLiteral("Arial")));
    QFont base(QString::fromLatin1(DefaultFace));
    base.setPointSizeF(DefaultPointSize);
    QApplication::setFont(base);
}

}  // namespace brindle::fonts
