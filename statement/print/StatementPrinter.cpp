#include "statement/print/StatementPrinter.h"

#include "host/background/frmBackgroundForm.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"

#include <QStringBuilder>

namespace brindle::ledra {
namespace {

const QString kPrintingPreferences = QStringLiteral("PrintingPreferences");
const QString kDefaultDevice = QStringLiteral("DefaultDevicePF");

// The message of the two printer routines.
void reportPrinterFailure(const char* what, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QLatin1String(what) % f.description % QStringLiteral(" Error number: ") % QString::number(f.number) %
                      QStringLiteral(" Line: ") % QString::number(step),
                  vbExclamation, QStringLiteral("Error"));
}

QString savedDevice() { return GetSetting(AppTitle(), kPrintingPreferences, kDefaultDevice, QString()); }

}  // namespace

void SetPrinter(QObject* printControl) {
    int step = 1;
    try {
        const QString saved = savedDevice();
        if (saved.isEmpty()) return;
        step = 2;
        if (!printControl) raiseVb(vberr::ObjectRequired);
        if (getRequired(printControl, u"Device").toString() == saved) return;
        step = 3;
        try {
            letRequired(printControl, u"Device", saved);
        } catch (...) {
            // A printer that is no longer installed: the document stays on
            // its own, as the user would print anyway.
        }
    } catch (...) {
        reportPrinterFailure("Error setting printer: ", step);
    }
}

void SelectPrinter() {
    int step = 1;
    try {
        QObject* prt = LibraryBackgroundForm()->prtObject();
        step = 2;
        const QString saved = savedDevice();
        step = 3;
        if (!callRequired(prt, u"PrintDialog", {0}).toBool()) return;
        step = 4;
        const QString chosen = getRequired(prt, u"Device").toString();
        if (chosen != saved) SaveSetting(AppTitle(), kPrintingPreferences, kDefaultDevice, chosen);
    } catch (...) {
        reportPrinterFailure("Error selecting printer: ", step);
    }
}

}  // namespace brindle::ledra
