/*
 * Decides whether the published version is newer than the installed one. CheckWebVersion has
 * ReadUrlText fetch the version file through the hidden window's transfer object, cuts a number
 * out of the text with VersionNumber and ranks it against the installed number with
 * CompareVersions. The fetched text and number stay in the shared library state, where the caller
 * finds them for its own message. The installed version must be in that state beforehand, since
 * nothing here computes it. Errors caught here end in a message box and an empty or False result.
 */
#include "startup/modLiveUpdate.h"

#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "startup/LibraryState.h"
#include "startup/frmBootStrap.h"
#include "startup/modMain.h"

#include <QGuiApplication>
#include <exception>

namespace brindle::startup::modLiveUpdate {
namespace {

const QString kConnectionTitle = QStringLiteral("Error Connecting to Web Site");
const QString kConnectionText = QStringLiteral(
    "Unable to check file on web site. Verify your internet connection and try again after connecting. "
    "If that does not help, try to check manually using your browser.");

void connectionBox(const QString& description) {
    // The description is a sentence of its own.
    MsgBox(kConnectionText + (description.isEmpty() ? QString() : QLatin1Char(' ') + description),
           vbOKOnly | vbInformation, kConnectionTitle);
}

// The wait pointer for as long as it lives (or until restored).
class WaitCursor {
public:
    // Without a GUI application there is no pointer to change; m_on then stays false and restore()
    // leaves the cursor stack alone.
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_on = true;
        }
    }
    ~WaitCursor() { restore(); }
    // Qt stacks override cursors, so clearing m_on keeps the destructor from popping a second one
    // after an early restore().
    void restore() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};

// A version part without its leading zeros ("" becomes "0").
QString withoutLeadingZeros(const QString& part) {
    // The loop stops before the last character, so "000" gives "0" and "007" gives "7".
    int i = 0;
    while (i < part.size() - 1 && part[i] == QLatin1Char('0')) ++i;
    return part.isEmpty() ? QStringLiteral("0") : part.mid(i);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString VersionNumber(const QString& text) {
    int start = 0;
    while (start < text.size() && !isDigit(text[start])) ++start;
    if (start == text.size()) return QStringLiteral("0");
    QStringList parts;
    QString part;
    int i = start;
    // A dot counts only with a digit right behind it: "v8.01." gives "8.1", and "8..1" ends at
    // "8".
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            part += c;
        } else if (c == QLatin1Char('.') && i + 1 < text.size() && isDigit(text[i + 1])) {
            parts << withoutLeadingZeros(part);
            part.clear();
        } else {
            break;
        }
    }
    parts << withoutLeadingZeros(part);
    return parts.join(QLatin1Char('.'));
}

int CompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString x = withoutLeadingZeros(i < pa.size() ? pa[i] : QString());
        const QString y = withoutLeadingZeros(i < pb.size() ? pb[i] : QString());
        // Whole numbers of any length: the longer is larger, else by digits.
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        // With equal length and no leading zeros, text order is numeric order; "10" against "9"
        // was already settled by length.
        const int c = x.compare(y);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

QString ReadUrlText(InternetTransfer& transfer, const QString& address) {
    try {
        // The transfer waits in an event loop, so a second call can arrive during the first; it
        // gets "" and starts no request.
        if (transfer.StillExecuting()) return {};
        const QString text = QString::fromUtf8(transfer.OpenURL(address, fetchTimeoutMs()));
        if (text.trimmed().isEmpty()) {
            connectionBox(QString());
            return {};
        }
        return text;
    } catch (const VbError& e) {
        connectionBox(e.description());
    } catch (const std::exception& e) {
        connectionBox(QString::fromLocal8Bit(e.what()));
    }
    return {};
}

bool CheckWebVersion(const QString& mode) {
    LibraryState& st = libraryState();
    WaitCursor cursor;
    QString description;
    try {
        const StartUpProperties& p = st.SettingsCopy;
        st.WebText = ReadUrlText(*bootStrap().Inet1, p.CurrentVersionFileUrlPath + p.CurrentVersionFileName);
        // Restored here rather than by the destructor, so that the result box below does not
        // appear under the wait pointer.
        cursor.restore();
        if (st.WebText.isEmpty()) return false;
        st.WebVersionNumber = VersionNumber(st.WebText);
        // Saved before the comparison, so either outcome counts as a check. A failed fetch has
        // returned above and leaves the old date, which keeps a periodic check due.
        SaveSetting(st.SettingsCopy.AppTitle, QStringLiteral("Update Options"), QStringLiteral("DateLastCheckedForUpdate"),
                    modMain::DateText(Now().date()));
        if (CompareVersions(st.WebVersionNumber, st.InstalledVersionNumber) > 0) return true;
        MsgBox(modMain::UpToDateText(mode.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0, st.InstalledVersionText),
               vbOKOnly | vbInformation, st.SettingsCopy.AppTitle + QStringLiteral(" Update Results"));
        return false;
    } catch (const VbError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    }
    // The exception may have come before or after the restore above; a second call does nothing.
    cursor.restore();
    MsgBox(QStringLiteral("Error Checking for Update. Please try again. If the problem persists, please reinstall this program.") +
               (description.isEmpty() ? QString() : QLatin1Char(' ') + description),
           vbOKOnly | vbExclamation, QStringLiteral("Error"));
    return false;
}

}  // namespace brindle::startup::modLiveUpdate
