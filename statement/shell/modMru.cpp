/*
 * Keeps the list of recent files in the settings and mirrors it in the active form's menu.
 * AddRecentFile() ties the steps together: it fills the menu, asks IsRecentFile(), shifts the
 * stored list with InsertRecentFile() and fills the menu again. The order matters because
 * IsRecentFile() reads the tags of the menu entries and not the settings. OpenRecentFile() stands
 * apart and hands an existing file to the host.
 */
#include "statement/shell/modMru.h"

#include "host/hub/HostContract.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/menu/MenuModel.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/shell/StatementMenus.h"

#include <QWidget>

namespace brindle::ledra {
namespace {

const QString kMruSection = QStringLiteral("mruList");
// Bounds the shift in InsertRecentFile() and the search in IsRecentFile(). LoadRecentFilesMenu()
// is bounded by the menu entries that exist instead.
constexpr int kMruLength = 5;

QString mruKey(int n) { return QStringLiteral("RecentFile") + QString::number(n); }

// The recent-file entries of the active form's menu; VbError 91 without an
// active form, 438 for a form without them.
MenuModel& activeMenus() {
    MenuModel* menus = MenuModel::of(MruActiveForm());
    if (!menus) raiseVb(vberr::ObjectNotSet);
    if (!menus->isArray(QString::fromLatin1(kRecentFileMenu))) raiseVb(vberr::NoSuchMember);
    return *menus;
}

// A menu caption shows "&" as a mnemonic mark: a path shows its own "&"s
// doubled.
QString captionOf(const QString& path) {
    // Works on a copy, as replace() changes the string in place: "A&B.dat" becomes "A&&B.dat".
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

QString mruAppTitle() { return host().MyAppTitle(); }

QWidget* MruActiveForm() { return host().pubActiveForm(); }

void LoadRecentFilesMenu() {
    // Tells the message below how far the work got: 1 is the test of the first key, 2 the reading
    // of the list, 3 the filling of the menu.
    int step = 1;
    try {
        const QString app = mruAppTitle();
        // Tested before the menu is touched, so an empty list raises no error even when no form is
        // active.
        if (GetSetting(app, kMruSection, mruKey(1)).isEmpty()) return;

        step = 2;
        QStringList paths;
        for (const QString& key : PerUserSettings::instance().GetAllKeys(app, kMruSection))
            paths << GetSetting(app, kMruSection, key);

        step = 3;
        MenuModel& menus = activeMenus();
        const QString name = QString::fromLatin1(kRecentFileMenu);
        for (int n = 0; n < paths.size(); ++n) {
            // A value beyond the fifth has no entry to fill.
            MenuEntry* separator = menus.element(name, 0);
            // Entry 0 is the separator, so the path at index 0 goes to entry 1.
            MenuEntry* entry = menus.element(name, n + 1);
            if (!separator || !entry) continue;
            separator->setVisible(true);
            // The tag takes the path as it is, without doubled "&"s, because IsRecentFile()
            // compares against it.
            entry->setTag(paths.at(n));
            entry->setCaption(captionOf(paths.at(n)));
            entry->setVisible(true);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("Unable to create MRU list. While this error will not affect the functionality of "
                                     "this program, please contact Corvane Technical Support.") +
                          QLatin1Char(' ') + f.description + QStringLiteral(" Error Number: ") +
                          QString::number(f.number) +
                          QStringLiteral(" Line ") + QString::number(step),
                      vbExclamation, QStringLiteral("Error"));
    }
}

void AddRecentFile(const QString& path) {
    // Brings the tags up to date before IsRecentFile() reads them.
    LoadRecentFilesMenu();
    if (IsRecentFile(path)) return;
    InsertRecentFile(path);
    LoadRecentFilesMenu();
}

void InsertRecentFile(const QString& path) {
    const QString app = mruAppTitle();
    // Runs from the bottom up so that no path is overwritten before it has been copied. With A and
    // B stored, B goes to place 3, then A to place 2. Empty places are skipped and write nothing.
    for (int n = kMruLength - 1; n >= 1; --n) {
        const QString moved = GetSetting(app, kMruSection, mruKey(n));
        if (!moved.isEmpty()) SaveSetting(app, kMruSection, mruKey(n + 1), moved);
    }
    // Comes last, when the former first path already has its copy in place 2.
    SaveSetting(app, kMruSection, mruKey(1), path);
}

bool IsRecentFile(const QString& path) {
    try {
        MenuModel& menus = activeMenus();
        const QString wanted = path.trimmed();
        for (int n = 1; n <= kMruLength; ++n) {
            const MenuEntry* entry = menus.element(QString::fromLatin1(kRecentFileMenu), n);
            // The test for an empty path keeps a blank one from matching an entry whose tag is
            // blank.
            if (entry && entry->Tag().trimmed() == wanted && !wanted.isEmpty()) return true;
        }
    } catch (...) {
        // Unknown counts as not listed: the file is added again.
    }
    return false;
}

void OpenRecentFile(const QString& path) {
    if (files::isFile(path)) {
        // The host gets a string of its own, so the caller's path stays as it was whatever the
        // call does with it.
        QString file = path;
        host().ClickMenuMRU(file);
        return;
    }
    ledra::MsgBox(QStringLiteral("The file: \"") + path + QStringLiteral("\" was not found."), vbExclamation,
                  QStringLiteral("File Not Found"));
}

}  // namespace brindle::ledra
