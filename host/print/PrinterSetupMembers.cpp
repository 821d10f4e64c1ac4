// Printer set-up around markup pages: the reset of a print window's
// control, the fixed-pitch font of field values, the page file's date of
// the calibration key, line heights, and two members offered to form
// libraries.
#include "host/commands/CommandWindows.h"
#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/Printer.h"
#include "platform/ui/UiServices.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>
#include <cmath>

namespace brindle {
namespace {

// The print document a window holds under `name`.
PrintDocument& windowDocument(QObject* window, QStringView name) {
    // A missing window and a `name` that holds something other than a print document end in the
    // same error, so a caller gets a usable reference or an exception, never a null to test for.
    if (!window) raiseVb(vberr::ObjectNotSet);
    auto* doc = qobject_cast<PrintDocument*>(objectOf(getRequired(window, name)));
    if (!doc) raiseVb(vberr::ObjectNotSet);
    return *doc;
}

// A number given as a number or as its text (US form); VbError 13 otherwise.
double numberOf(const QVariant& value) {
    // Text is read in the C locale, so "7.5" means the same whatever decimal sign the user's
    // system has. Blanks around it are ignored; empty text is a type mismatch, not 0.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double v = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        if (!ok) raiseVb(vberr::TypeMismatch);
        return v;
    }
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !value.isValid()) raiseVb(vberr::TypeMismatch);
    return v;
}

}  // namespace

// `step` is set before each statement so that the message box can say which one failed. A failure
// ends here and does not reach the caller: the settings made before it stay, and those after it
// are not made.
void FormSubs::PrinterInitialSettings(QObject* MyForm) {
    int step = 1;
    try {
        // Fetched inside the try, so a null form or one without the control is reported as step 1.
        PrintDocument& doc = windowDocument(MyForm, u"vsPrinter1");
        doc.setMarginTop(0);
        step = 2;
        doc.setMarginBottom(0);
        step = 3;
        doc.setIndentLeft(0);
        step = 4;
        doc.setIndentRight(0);
        step = 5;
        doc.setMarginLeft(0);
        step = 6;
        doc.setMarginRight(0);
        step = 7;
        doc.setFontSize(7.12);
        step = 8;
        doc.setCurrentX(0);
        step = 9;
        doc.setIndentLeft(0);
        step = 10;
        doc.setLineSpacing(100);
        // Must come after the common settings: the 100 here replaces the zero top and bottom
        // margins set above.
        if (FarBarFar()) {
            step = 11;
            doc.setTextAlign(10);
            step = 12;
            doc.setMarginTop(100);
            step = 13;
            doc.setMarginBottom(100);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Your system is not properly set up to print from this application "
                              "[PrinterIntialSettings]. \r\nError : ") +
                   f.description + QStringLiteral(" Error Number:  ") + QString::number(f.number) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
    }
}

// Picks the font in passes from the most wanted name to the loosest, each pass running only if the
// earlier ones found nothing. After a success, later calls return at once; after a failure the
// flag stays false, so the next call tries again.
void FormSubs::LoadPrintForm() {
    if (m_printFormLoaded) return;
    int step = 1;
    try {
        // Cleared first, so that a failure while the printer's fonts are read does not leave an
        // earlier choice standing.
        setMyCourier(QString());
        step = 2;
        const Printer& printer = Printer::instance();
        QStringList fonts;
        for (int i = 0; i < printer.FontCount(); ++i) fonts << printer.Fonts(i);
        step = 3;
        QString chosen;
        for (const QString& f : fonts)
            if (f.toUpper() == QLatin1String("COURIER NEW")) {
                // Case is ignored in the comparison, but the printer's own spelling of the name is
                // kept.
                chosen = f;
                break;
            }
        step = 4;
        if (chosen.isEmpty())
            for (const QString& f : fonts)
                if (f.toUpper() == QLatin1String("COURIER (W1)")) {
                    chosen = f;
                    break;
                }
        step = 5;
        // Takes the first upright, regular Courier by its name: "Courier 10 Pitch" would be
        // chosen, "Courier 10 Pitch Bold" passed over.
        if (chosen.isEmpty())
            for (const QString& f : fonts) {
                const QString u = f.toUpper();
                if (u.contains(QLatin1String("COURIER")) && !u.contains(QLatin1String("BOLD")) &&
                    !u.contains(QLatin1String("ITALIC"))) {
                    chosen = f;
                    break;
                }
            }
        step = 6;
        // Reached only when the printer lists no font that fits, so this name is not one from its
        // list.
        if (chosen.isEmpty()) chosen = QStringLiteral("Courier");
        step = 7;
        setMyCourier(chosen);
        m_printFormLoaded = true;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("An error occurred loading the print module [LPF]. Please try again. If the problem "
                              "persists, try reinstalling your printer/printer driver. If that does not work, then "
                              "reinstall this program. Error: ") +
                   f.description + QStringLiteral(" Number: ") + QString::number(f.number) + QStringLiteral(" Line: ") +
                   QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

// Gives the file's last change in local time, month first and on the 24-hour clock, so five past
// two in the afternoon reads 14:05:00. The path is worked out before the try because the handler
// shows it.
QString FormSubs::PageFileDate(const QString& PageName) {
    int step = 1;
    const QString path = files::findCaseInsensitive(ProgDir(), PageName + QStringLiteral(".txt"));
    try {
        step = 2;
        // Without this check a missing file would give an empty date and no message, since Qt
        // formats an invalid time as empty text.
        if (!files::isFile(path)) raiseVb(vberr::FileNotFound);
        step = 3;
        // A fixed form, whatever the user's locale: the calibration key that
        // holds it must read the same in every run.
        return QFileInfo(path).lastModified().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(f.description + QStringLiteral(" Line: ") + QString::number(step) + u' ' + path, vbExclamation,
               QStringLiteral("Error FMD"));
        return {};
    }
}

// Turns points into twips, 1440 to the inch against 72 points, so 20 per point: 12 gives 240, and
// 7.12 gives 142.4, rounded to 142.
qint16 FormSubs::LineHeight(const QVariant& FontSize) {
    return static_cast<qint16>(vb::CInt(numberOf(FontSize) * 1440.0 / 72.0));
}

bool FormSubs::IsPicFillForm(QObject* MyForm) {
    // True for every form but a picture-fill one, as the libraries expect.
    if (!MyForm) return false;
    // The ending is matched with its case: a name ending in "pf" still counts as an ordinary form.
    return !vbctl::formName(MyForm).endsWith(QLatin1String("PF"));
}

// Raises an error when there is no background window and does not catch it, so the caller has to
// be ready for it.
QObject* FormSubs::vsPrinterBackground() {
    QWidget* background = commandwindows::backgroundWindow();
    if (!background) raiseVb(vberr::ObjectNotSet);
    return objectOf(getRequired(background, u"prt"));
}

}  // namespace brindle
