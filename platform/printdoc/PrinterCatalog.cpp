/*
 * Looks printer names up in the catalog in use and settles which printer a device name stands for.
 * Each lookup asks printerCatalog() again, so a newly installed catalog counts from the next call.
 */
#include "platform/printdoc/PrinterCatalog.h"

#include "platform/ui/CommonDialogObject.h"

#include <QPrinterInfo>

namespace brindle::printdoc {

namespace {

// The printers installed on this machine.
class InstalledPrinters : public PrinterCatalog {
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty()) return name;
        // Printers may be installed without one being marked as the default.
        const QStringList all = QPrinterInfo::availablePrinterNames();
        return all.isEmpty() ? QString() : all.front();
    }
};

PrinterCatalog* g_catalog = nullptr;

}  // namespace

PrinterCatalog& printerCatalog() {
    static InstalledPrinters installed;
    return g_catalog ? *g_catalog : installed;
}

// Only the pointer is kept: the catalog must live until it is replaced.
void setPrinterCatalog(PrinterCatalog* catalog) { g_catalog = catalog; }

QString findPrinter(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return {};
    const QStringList names = printerCatalog().printerNames();
    // The exact spelling goes first: with "Office" and "office" both listed, each is found as
    // itself.
    for (const QString& n : names)
        if (n == wanted) return n;
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return {};
}

QString resolveDevice(const QString& device) {
    // A name that is given but unknown yields "", not another printer; only a blank one falls
    // back.
    if (!device.trimmed().isEmpty()) return findPrinter(device);
    const QString chosen = findPrinter(programDefaultPrinter());
    if (!chosen.isEmpty()) return chosen;
    return printerCatalog().defaultPrinterName();
}

}  // namespace brindle::printdoc
