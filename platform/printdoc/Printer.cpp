/*
 * Serves font names by index from the first list that applies: the object's own, the one set for
 * the process, or the installed families. The choice is made again on each call, so a changed
 * process list reaches existing printers at once.
 */
#include "platform/printdoc/Printer.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/PrintValues.h"

#include <QFontDatabase>
#include <QSet>

namespace brindle {

namespace {
std::optional<QStringList> g_processFonts;
}  // namespace

Printer::Printer(QObject* parent) : QObject(parent) {}

Printer::Printer(QStringList fonts, QObject* parent) : QObject(parent), m_own(std::move(fonts)) {}

Printer& Printer::instance() {
    static Printer printer;
    return printer;
}

QStringList Printer::installedFontList() {
    // Built on the first call and kept, so a font installed later is not seen by the running
    // program.
    static const QStringList list = [] {
        QStringList out{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
        QSet<QString> seen;
        for (const QString& f : out) seen.insert(f.toLower());
        for (const QString& family : QFontDatabase::families()) {
            // Compared in lower case: an installed "ARIAL" does not repeat the "Arial" at index 0.
            if (seen.contains(family.toLower())) continue;
            seen.insert(family.toLower());
            out << family;
        }
        return out;
    }();
    return list;
}

void Printer::setProcessFontList(std::optional<QStringList> fonts) { g_processFonts = std::move(fonts); }

QStringList Printer::fonts() const {
    if (m_own) return *m_own;
    if (g_processFonts) return *g_processFonts;
    return installedFontList();
}

QString Printer::Fonts(const QVariant& index) const {
    const QStringList list = fonts();
    const auto i = printdoc::toCode(index);
    // With 3 fonts the valid indexes are 0 to 2.
    if (!i || *i < 0 || *i >= list.size())
        throw VbError(380, QStringLiteral("Invalid property value: no font %1").arg(index.toString()));
    return list.at(*i);
}

}  // namespace brindle

#include "moc_Printer.cpp"
