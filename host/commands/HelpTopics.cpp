#include "host/commands/HelpTopics.h"

#include <QDir>
#include <QWidget>

namespace brindle::helptopics {

namespace {

constexpr Topic kTopics[] = {
    // The program's windows.
    {"frmMain", "main-window.html"},
    {"frmOptions2", "preferences.html"},
    {"frmAbout", "about.html"},
    {"frmPaths", "about.html"},
    {"frmContact", "contact.html"},
    {"frmTip", "tips.html"},
    {"frmDisplayReleaseInfo", "tips.html"},
    {"dlgFontSize", "font-size.html"},
    {"dlgUpdate", "update.html"},
    {"frmFinder", "find.html"},
    {"frmBackColor", "field-colour.html"},
    {"frmNewLoanPercent", "financing-percentage.html"},
    {"frmDatePicker", "date-picker.html"},
    // Contract forms and their tools.
    {"frmFarBarAddendum", "addendum.html"},
    {"frmOle", "word-processor-addendum.html"},
    {"frmClauseLib", "clause-library.html"},
    {"frmClauseAdd", "clause-library.html"},
    {"frmLotwright", "legal-description.html"},
    {"dlgNames", "names.html"},
    {"frmPrintFarBar", "print-farbar5.html"},
    {"frmPrintFarBarFar", "print-farbar6.html"},
    {"frmPrintFarRes", "print-farres.html"},
    {"frmPrintPicFill", "print-preview.html"},
    {"frmMarkup", "markup.html"},
    {"frmInitials", "markup.html"},
    {"frmSelectPrintPF", "print-selection.html"},
    {"dlgHistory", "print-selection.html"},
    // The settlement statement's forms.
    {"frmHud1", "hud-general.html"},
    {"frmHud1B", "hud-reductions.html"},
    {"frmHud1P2", "hud-commission-loan.html"},
    {"frmHud1P2C", "hud-advances.html"},
    {"frmHud1P2B", "hud-title-recording.html"},
    {"frmHud1P2D", "hud-other.html"},
    // Its worksheets.
    {"frmProrate", "worksheet-proration.html"},
    {"frmPrePaidInterest", "worksheet-prepaid-interest.html"},
    {"frmRecording", "worksheet-recording.html"},
    {"frmStamps", "worksheet-stamps.html"},
    {"dlgPayoff", "worksheet-payoff.html"},
    {"dlgMortgage", "worksheet-instrument.html"},
    {"frmCash", "worksheet-cash.html"},
    {"frmDisbursements", "disbursements.html"},
    {"dlgPayees", "payees.html"},
    {"frmQB", "quickbooks.html"},
    {"frmRollback", "quickbooks.html"},
    // Its dialogs.
    {"dlgOptions", "hud-options.html"},
    {"frmPrintDisplay", "statement-print.html"},
    {"frm1099", "form-1099.html"},
    {"frmSetup1099", "form-1099.html"},
    {"frmSetup", "setup.html"},
    {"dlgChooseCurrentFileOrUntitledChanges", "setup.html"},
};

}  // namespace

std::span<const Topic> topics() { return kTopics; }

QString helpFolder(const QString& progDir) { return QDir(progDir).filePath(QStringLiteral("help")); }

QString pageOf(const QString& windowName) {
    if (windowName.isEmpty()) return {};
    for (const Topic& t : kTopics)
        if (windowName.compare(QLatin1String(t.window), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t.page);
    if (windowName.startsWith(QLatin1String("frm"), Qt::CaseInsensitive) &&
        windowName.endsWith(QLatin1String("PF"), Qt::CaseSensitive))
        return QStringLiteral("picture-fill.html");
    return {};
}

QString pageAround(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const QString page = pageOf(w->objectName()); !page.isEmpty()) return page;
    return {};
}

}  // namespace brindle::helptopics
