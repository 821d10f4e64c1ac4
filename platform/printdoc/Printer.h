#pragma once
// Printer: the printer's font list as the statement and markup pages search
// it (`FontCount`, `Fonts(i)` from 0). It needs no printer: the fonts a
// print document draws with are the same on every device. The list starts
// with the Windows core font names the pages ask for ("Arial", "Courier New",
// "Times New Roman", which resolve to their metric twins), then the
// installed families. Tests give it a list of their own.
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brindle {

class Printer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int FontCount READ FontCount)

public:
    // A font list of the installed fonts (or of the list set for the process).
    explicit Printer(QObject* parent = nullptr);
    // A font list of exactly these names.
    explicit Printer(QStringList fonts, QObject* parent = nullptr);

    int FontCount() const { return static_cast<int>(fonts().size()); }
    // The font at `index`, counted from 0; error 380 outside the list.
    Q_INVOKABLE QString Fonts(const QVariant& index) const;

    // The process's printer object, the one callers reach as `Printer`.
    static Printer& instance();
    // The three core names followed by the installed families (each once).
    static QStringList installedFontList();
    // Replaces the font list of every Printer without a list of its own;
    // nullopt goes back to the installed fonts.
    static void setProcessFontList(std::optional<QStringList> fonts);

private:
    QStringList fonts() const;
    std::optional<QStringList> m_own;
};

}  // namespace brindle
