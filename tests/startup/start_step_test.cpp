// The start step: when the periodic check is due, the command line handed
// back, and when the file association is registered again.
#include "StartUpFixture.h"

#include "startup/modMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace brindle;
using namespace brindle::test;

namespace {

// Runs the whole start step, SubMainStart, against prepared settings and looks at its three
// results: whether the update dialog came up, which command line is handed back, and whether the
// file association was registered. start() builds a new start-up object for each run and keeps the
// command line in commandLineBack, so tests arrange the settings and the clock first, call
// start(), then compare. The steps depend on each other in one direction: a failure in the update
// check skips the association, but the command line is still delivered.
class StartStepTest : public StartUpTest {
protected:
    // Runs SubMainStart with a program file that exists.
    bool start(const QString& commandLine = {}, const QString& version = QStringLiteral("2.90.11"),
               const QString& extension = {}) {
        auto s = makeStartUp();
        s->setAssociationExtension(extension);
        s->setIcoName(QStringLiteral("ZT32_16.ico"));
        bool end = false;
        s->SubMainStart(programPath, commandLine, programFolder, end, version);
        commandLineBack = s->MyCommandLine();
        return end;
    }
    // The base class prepares the settings first. The program file stays empty because it only has
    // to exist; its folder also serves as the library folder passed to SubMainStart and as the
    // place where the icon is expected.
    void SetUp() override {
        StartUpTest::SetUp();
        programFolder = home.path() + QStringLiteral("/opt/Brindle");
        QDir().mkpath(programFolder);
        programPath = programFolder + QStringLiteral("/CorvaneBrindle");
        QFile f(programPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir home;
    QString programFolder;
    QString programPath;
    QString commandLineBack;
};

TEST_F(StartStepTest, UpdateCheckIsDueAfterOneIntervalFromMidnight) {
    struct Case {
        const char* what;
        const char* firstTime;   // nullptr: not stored
        const char* lastDate;
        const char* frequency;
        QDateTime now;
        bool due;
    };
    // The time defaults to midnight, the boundary these cases are about.
    auto at = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi, s)); };
    // The check is due once the clock has passed the stored date plus one interval, counted from
    // midnight; the boundary itself is not yet due. A month is clamped to the length of the next
    // one: 01/31/2023 gives 02/28/2023 00:00:00, so 00:00:00 that day is too early and 00:00:01 is
    // due. In the leap year 2024 the same start gives 02/29. A week from 03/01/2024 gives 03/08.
    const Case cases[] = {
        {"first start records, never checks", nullptr, "01/01/2000", "ww", at(2024, 3, 15, 10), false},
        {"first start stored as 1", "1", "01/01/2000", "ww", at(2024, 3, 15, 10), false},
        {"monthly from Jan 31: not at Feb 28 midnight", "0", "01/31/2023", "m", at(2023, 2, 28), false},
        {"monthly from Jan 31: one second later", "0", "01/31/2023", "m", at(2023, 2, 28, 0, 0, 1), true},
        {"leap year: not on Feb 28", "0", "01/31/2024", "m", at(2024, 2, 28, 23, 59, 59), false},
        {"leap year: not at Feb 29 midnight", "0", "01/31/2024", "m", at(2024, 2, 29), false},
        {"leap year: after Feb 29 midnight", "0", "01/31/2024", "m", at(2024, 2, 29, 0, 0, 1), true},
        {"weekly: not at day 7 midnight", "0", "03/01/2024", "ww", at(2024, 3, 8), false},
        {"weekly: after day 7 midnight", "0", "03/01/2024", "ww", at(2024, 3, 8, 0, 0, 1), true},
        {"never", "0", "01/01/2000", "n", at(2024, 3, 15), false},
        {"missing frequency is monthly: not yet", "0", "01/31/2023", nullptr, at(2023, 2, 28), false},
        {"missing frequency is monthly: due", "0", "01/31/2023", nullptr, at(2023, 3, 1), true},
        {"unreadable date is 07/01/2002: not yet", "0", "someday", "ww", at(2002, 7, 8), false},
        {"unreadable date is 07/01/2002: due", "0", "someday", "ww", at(2002, 7, 8, 0, 0, 1), true},
        {"missing date is 07/01/2002", "0", nullptr, "ww", at(2002, 7, 8, 0, 0, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first-start flag and the update settings live in different sections. Both have to
        // go, or a row with nullptr would find the value stored by the row before it.
        for (const char* section : {"Options", "Update Options"}) {
            try {
                PerUserSettings::instance().DeleteSection(app, QLatin1String(section));
            } catch (const VbError&) {
            }
        }
        if (c.firstTime) put("Options", "FirstTime", QLatin1String(c.firstTime));
        if (c.lastDate) setUpdateOption("DateLastCheckedForUpdate", QLatin1String(c.lastDate));
        if (c.frequency) setUpdateOption("CheckForUpdateFrequency", QLatin1String(c.frequency));
        // The expected dates and the due times are computed from this value, so it must be set
        // before start().
        now = c.now;
        dialogShown = 0;
        start();
        // The periodic check asks first (the mode is "FALSE"); closing the
        // dialog ends it without fetching.
        EXPECT_EQ(dialogShown, c.due ? 1 : 0);
        // A missing flag counts as a first start just like "1"; only "0" marks a later one. A
        // first start replaces the stored date with today's. On later starts the date stays as it
        // was, even when the dialog appeared, because closing it means that no check took place.
        const bool firstStart = !c.firstTime || QLatin1String(c.firstTime) != QLatin1String("0");
        EXPECT_EQ(updateOption("DateLastCheckedForUpdate"),
                  firstStart ? c.now.date().toString("MM/dd/yyyy") : (c.lastDate ? QLatin1String(c.lastDate) : QLatin1String("<missing>")));
        EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    }
}

TEST_F(StartStepTest, CommandLineBecomesTheFileToOpenAndTheLibraryFolder) {
    const QString ann = home.path() + QStringLiteral("/ann");
    QDir().mkpath(ann);
    const QString file = ann + QStringLiteral("/a b.hud");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The rows with a relative name depend on the current folder: "a b.hud" must come back as the
    // full path below it.
    ASSERT_TRUE(QDir::setCurrent(ann));
    struct Case {
        QString raw;
        QString filePart;
    };
    // Quotes are removed wherever they stand, not only at the ends: "missing ""x.hud becomes
    // missing x.hud. As no such file exists in the current folder, that name is handed back as it
    // is, without being turned into a full path.
    const Case cases[] = {
        {QLatin1Char('"') + file + QLatin1Char('"'), file},                       // quotes removed, file exists
        {file, file},
        {QStringLiteral("\"a b.hud\""), file},                                     // relative to the current folder
        {QStringLiteral("./../ann/a b.hud"), file},
        {QLatin1Char('"') + ann + QStringLiteral("/missing.hud\""), ann + QStringLiteral("/missing.hud")},   // stays quote-free
        {QStringLiteral("\"missing \"\"x.hud"), QStringLiteral("missing x.hud")},
        {QString(), QString()},                                                     // no file: the untitled one opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        start(c.raw);
        // The separator and the library folder follow even when the file part is empty, so whoever
        // splits the text can count on finding both.
        EXPECT_EQ(commandLineBack, c.filePart + kSep + libraryFolder());
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StartStepTest, AFailingStepIsReportedYetTheFileIsStillHandedBack) {
    const QString file = home.path() + QStringLiteral("/x.hud");
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        const char* firstTime;
        const char* frequency;
        const char* text;
    };
    // Two ways to fail inside the check. "W" is no valid interval and raises error 5, although the
    // dialog merely shows it as its last option; "abc" is not a number and raises error 13. In the
    // text, "Line" names the step and "Error Number" the error, as the second row shows with 3 and
    // 13.
    const Case cases[] = {
        {"0", "W", "Unable to check for update. Please try again.Invalid procedure call or argument Line: 5 Error Number: 5 Line: 5"},
        {"abc", "m", "Unable to check for update. Please try again.Type mismatch Line: 3 Error Number: 13 Line: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Boxes and association calls pile up over the rounds, and the checks below count those of
        // one start.
        scriptedUi().clear();
        assoc.calls.clear();
        put("Options", "FirstTime", QLatin1String(c.firstTime));
        setUpdateOption("CheckForUpdateFrequency", QLatin1String(c.frequency));
        // Long past, so a missing dialog below is due to the failure and not to a check that was
        // not yet due.
        setUpdateOption("DateLastCheckedForUpdate", "01/01/2000");
        // A new version would register the association: the failure stops that.
        start(QLatin1Char('"') + file + QLatin1Char('"'), QStringLiteral("9.9.9"), QStringLiteral("HUD"));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        const UiCall box = scriptedUi().boxes().first();
        EXPECT_EQ(box.prompt, QLatin1String(c.text));
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.style, vbOKOnly | vbExclamation);
        EXPECT_EQ(commandLineBack, file + kSep + libraryFolder());
        EXPECT_TRUE(assoc.calls.isEmpty());
        EXPECT_EQ(dialogShown, 0);
    }
}

TEST_F(StartStepTest, AssociationIsRegisteredAgainOnlyForANewPathOrVersion) {
    // A start that counts as the first does not check for updates, so no dialog gets in the way of
    // the association.
    put("Options", "FirstTime", "1");
    // Runs when an association call arrives and keeps the two stored values as they are at that
    // moment. This is how the test can tell that they were written before the first delete, not
    // just by the end.
    assoc.observe = [this] { return updateOption("StoredExePathName") + "|" + updateOption("StartupVersion"); };
    struct Case {
        const char* what;
        QString extension;
        QString storedPath;     // "" = not stored
        QString storedVersion;
        bool registers;
    };
    // File names on this platform differ by letter case, so the stored upper-case path must count
    // as another program and lead to a new registration.
    QString upper = programPath;
    upper.replace("CorvaneBrindle", "CORVANEBRINDLE");
    const Case cases[] = {
        {"same path and version", "HUD", programPath, "2.90.11", false},
        {"new version", "HUD", programPath, "2.90.10", true},
        {"never registered", "HUD", "", "", true},
        {"path differing only in letter case is another program", "HUD", upper, "2.90.11", true},
        {"no extension: never touched", "  ", "/old/path", "1.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        assoc.calls.clear();
        try {
            PerUserSettings::instance().DeleteSection(app, "Update Options");
        } catch (const VbError&) {
        }
        if (!c.storedPath.isEmpty()) {
            setUpdateOption("StoredExePathName", c.storedPath);
            setUpdateOption("StartupVersion", c.storedVersion);
        }
        start({}, QStringLiteral("2.90.11"), c.extension);
        // Without a registration the stored path and version must stay untouched as well. In the
        // row with a blank extension both differ from the running program, yet "/old/path" and
        // "1.0" remain.
        if (!c.registers) {
            EXPECT_TRUE(assoc.calls.isEmpty());
            EXPECT_EQ(updateOption("StoredExePathName"), c.storedPath.isEmpty() ? QStringLiteral("<missing>") : c.storedPath);
            EXPECT_EQ(updateOption("StartupVersion"), c.storedPath.isEmpty() ? QStringLiteral("<missing>") : c.storedVersion);
            continue;
        }
        // Both values written first, then lower- and upper-case deletes, then the new record.
        const QString written = programPath + "|2.90.11";
        // Stops the test here if the number differs, because the lines below index into the list.
        ASSERT_EQ(assoc.calls.size(), 3);
        EXPECT_EQ(assoc.calls[0].kind, "delete");
        EXPECT_EQ(assoc.calls[0].extension, "hud");
        EXPECT_EQ(assoc.calls[0].observed, written);
        EXPECT_EQ(assoc.calls[1].kind, "delete");
        EXPECT_EQ(assoc.calls[1].extension, "HUD");
        EXPECT_EQ(assoc.calls[2].kind, "create");
        const FileAssociationRecord& r = assoc.calls[2].record;
        EXPECT_EQ(r.ExtensionKey, ".hud");
        EXPECT_EQ(r.ClassKey, "hud");
        EXPECT_EQ(r.Verbs, QStringList{"Open"});
        // The program path and the %1 placeholder are quoted separately, so that spaces in either
        // do not split the command.
        EXPECT_EQ(r.Commands, QStringList{QLatin1Char('"') + programPath + "\" \"%1\""});
        EXPECT_EQ(r.Description, "CorvaneBrindle");
        EXPECT_EQ(r.ContentType, "text/plain");
        EXPECT_EQ(r.IconPath, programFolder + "/ZT32_16.ico");
        EXPECT_EQ(assoc.calls[2].applicationName, app);
    }
}

TEST(AssociationRecord, IsBuiltFromTheSettingsWithTheProgramQuoted) {
    // Inside the quotes a dollar sign, a quote and a backslash each get a backslash in front,
    // while spaces stay as they are. Thus Co$t "x" becomes Co\$t \"x\", and the single backslash
    // in the program name is doubled. The extension is lower-cased for both keys.
    const FileAssociationRecord r = startup::modMain::BuildAssociationRecord(
        "QNTR", "Contracts", "snow.ico", "/opt/My Apps/system", "/opt/My Apps", "/opt/My Apps/Co$t \"x\"/Corvane\\Brindle");
    EXPECT_EQ(r.ExtensionKey, ".qntr");
    EXPECT_EQ(r.ClassKey, "qntr");
    EXPECT_EQ(r.Commands, QStringList{"\"/opt/My Apps/Co\\$t \\\"x\\\"/Corvane\\\\Brindle\" \"%1\""});
    EXPECT_EQ(r.IconPath, "/opt/My Apps/system/snow.ico");
    EXPECT_EQ(r.IconIndex, 0);
    // With an empty fourth argument the icon is looked for in the folder given as the fifth.
    EXPECT_EQ(startup::modMain::BuildAssociationRecord("HUD", "", "ZT32_16.ico", "", "/opt/b", "/opt/b/p").IconPath,
              "/opt/b/ZT32_16.ico");
}

}  // namespace
