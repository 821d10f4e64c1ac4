#pragma once
// The printers a print document may print on. The catalog is injectable:
// the program uses the installed printers (QPrinterInfo); tests install a
// catalog of their own so that no test depends on, or prints to, a real
// printer.
#include <QString>
#include <QStringList>

namespace brindle::printdoc {

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // The installed printers' names.
    virtual QStringList printerNames() const = 0;
    // The system's default printer; "" when no printer is installed.
    virtual QString defaultPrinterName() const = 0;
};

// The catalog in use: the installed one, else the installed printers.
PrinterCatalog& printerCatalog();
// Installs a catalog (not owned); nullptr goes back to the installed printers.
void setPrinterCatalog(PrinterCatalog* catalog);

// The catalog's spelling of a printer name (matched without regard to case);
// "" when the catalog has no such printer.
QString findPrinter(const QString& name);

// The printer a device name stands for: a name as the catalog spells it, and
// for "" the printer chosen for the program (when it is still installed),
// else the catalog's default; "" when there is no printer at all.
QString resolveDevice(const QString& device);

// A catalog with a fixed list, for tests and for callers that know their list.
class FixedPrinterCatalog : public PrinterCatalog {
public:
    FixedPrinterCatalog(QStringList names, QString defaultName)
        : m_names(std::move(names)), m_default(std::move(defaultName)) {}
    QStringList printerNames() const override { return m_names; }
    QString defaultPrinterName() const override { return m_default; }

private:
    QStringList m_names;
    QString m_default;
};

}  // namespace brindle::printdoc
