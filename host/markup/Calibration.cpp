/*
 * Keeps a line-spacing reduction per page, printer and page file date in the settings store, and
 * raises it when a page runs over. For each page the interpreter first calls checkStoreVersion,
 * which may empty the store, then pageLevel for a named page, and after the last text
 * checkPageFit, which compares sheet counts and may save a higher level. Reading and saving both
 * build their key with pageKey; if the two differed, a raised level would not be found again.
 */
#include "host/markup/Calibration.h"

#include "host/markup/MarkupHost.h"
#include "host/markup/MarkupPage.h"
#include "platform/core/Currency.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/ui/UiServices.h"

#include <cmath>
#include <limits>

namespace brindle::markup {
namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
constexpr int kFirstVersionKept = 344;
// One below the first version kept, so a store without a version fails the test in
// checkStoreVersion.
constexpr int kMissingVersion = 343;

QString versionKey() { return QStringLiteral("MainAppVersion"); }

// The leading number of a stored level, halves to even; nullopt when it
// does not fit 16 bits.
std::optional<int> storedLevel(const QString& text) {
    // Val reads the leading number and CInt rounds it: "12.5" gives 12 and "13.5" gives 14, while
    // "40000" overflows and gives nullopt.
    try {
        return vb::CInt(vb::Val(text));
    } catch (const VbError&) {
        return std::nullopt;
    }
}

}  // namespace

QString calibrationSection() { return QStringLiteral("PrinterCalibration"); }

int defaultLevel(const QString& device, const QString& pageName) {
    const QString printer = device.toUpper();
    const QString page = pageName.toUpper();
    // Tested before the PDF check, so a device name holding both EFAX and PDF gets 1.
    if (printer.contains(QLatin1String("EFAX"))) return 1;
    if (!printer.contains(QLatin1String("PDF"))) return 0;
    if (page.contains(QLatin1String("CHKFRONTFLEGAL1"))) return 13;
    if (page.contains(QLatin1String("CHKBACKFLEGAL1"))) return 14;
    if (page.contains(QLatin1String("CHKFRONT2"))) return 9;
    if (page.contains(QLatin1String("CHKBACK2")) || page.contains(QLatin1String("MYBACKF"))) return 8;
    return 7;
}

// A page file with a new date gets a new key, so its level starts from the default again.
QString pageKey(const QString& pageName, const QString& device, const QString& fileDate) {
    return pageName + QStringLiteral(": ") + device + u' ' + fileDate;
}

void checkStoreVersion(MarkupHost& host) {
    const QString stored =
        host.getSetting(calibrationSection(), versionKey(), QString::number(kMissingVersion));
    // An unreadable version is a missing one.
    const std::optional<Currency> version = Currency::tryParse(stored);
    // Currency holds scaled integers, so 344 times Scale is exactly 344: "344" keeps the store,
    // "343.5" deletes it.
    if (version && *version >= Currency::fromRaw(kFirstVersionKept * Currency::Scale)) return;
    try {
        // The version is written back only by checkPageFit, so until a page runs over this is
        // repeated for each page and may find no section.
        host.deleteSection(calibrationSection());
    } catch (const VbError&) {
        // No section to delete: nothing was stored.
    }
}

int pageLevel(MarkupHost& host, const QString& device, const QString& pageName) {
    if (device.toUpper().contains(QLatin1String("DISTILLER")))
        host.msgBox(QStringLiteral("You are trying to print using ") + device + kCrLf2 +
                        QStringLiteral("To create a PDF file, instead select Adobe PDFWriter as your printer for best "
                                       "results."),
                    vbExclamation | vbOKOnly, QStringLiteral("Printing Problem"));
    const int fallback = defaultLevel(device, pageName);
    const QString key = pageKey(pageName, device, host.pageFileDate(pageName));
    // The default serves twice, for a key that is not stored and for a stored number that is too
    // large: with a default of 7, "40000" gives 7.
    const int level = storedLevel(host.getSetting(calibrationSection(), key, QString::number(fallback))).value_or(fallback);
    // A stored "25" comes back as 20.
    return std::min(level, LevelCap);
}

QString overflowMessage(bool developerMode, bool atCap, const QString& pageName, int level) {
    QString m;
    if (atCap) {
        m = QStringLiteral("This page cannot be fitted by recalibration: ") + pageName + u'.';
    } else {
        if (!developerMode)
            m = QStringLiteral("This program has been automatically recalibrated for this print job, because your "
                               "current print job did not format properly. ");
        m += QStringLiteral("There was a problem with the following page: ") + pageName + u'.';
    }
    m += kCrLf2 + QStringLiteral("Please reprint this print job until you no longer receive this message.") + kCrLf2 +
         QStringLiteral("Once the form prints correctly, the new calibration will be saved for future print jobs.") +
         kCrLf2 + QStringLiteral("The present calibration setting is: ") + QString::number(level) + kCrLf2;
    if (level > 5)
        m += QStringLiteral("If the calibration level is 6 or greater and your print quality is not acceptable, do one "
                            "if the following: (1) reduce the number of blank lines at top of page via Tools|Set User "
                            "Preferences|Other; or (2) contact Corvane technical support.");
    return m;
}

void checkPageFit(MarkupPage& page) {
    MarkupHost& host = page.host;
    // A window without the flag calibrates; one that cannot answer keeps it.
    const CallResult flag = getByName(page.window, u"PrinterCalibration");
    if (flag.done()) page.state.calibrate = flag.value.toBool();
    if (page.pageName.isEmpty() || !page.state.calibrate) return;
    // With 3 sheets counted, a control holding 3 fits, and one holding 4 means that this page ran
    // over.
    if (page.document.PageCount() <= host.numberOfPages()) return;

    const int level = page.state.level;
    if (!host.isExe()) {
        host.msgBox(overflowMessage(true, false, page.pageName, level), vbOKOnly, {});
        return;
    }
    const bool atCap = level >= LevelCap;
    if (!atCap) {
        // Saved along with the level, because checkStoreVersion would delete a section without a
        // current version, new level included, before the next page.
        host.saveSetting(calibrationSection(), versionKey(), host.versionDigits());
        const QString device = page.document.Device();
        // A page printed at 7 is stored as 8; one printed at 19 is stored as 20, the cap, and is
        // not raised again.
        host.saveSetting(calibrationSection(), pageKey(page.pageName, device, host.pageFileDate(page.pageName)),
                         QString::number(level + 1));
    }
    // Later pages of the job are measured against the extra sheet.
    if (host.numberOfPages() == std::numeric_limits<int>::max()) raiseVb(vberr::Overflow);
    // Counted even at the cap, where no level was saved; otherwise the next page would seem to run
    // over too.
    host.setNumberOfPages(host.numberOfPages() + 1);
    host.msgBox(overflowMessage(false, atCap, page.pageName, level), vbOKOnly, {});
}

}  // namespace brindle::markup
