// Reading and comparing version numbers, and the installed version's display form.
#include "startup/modLiveUpdate.h"
#include "startup/modMain.h"
#include "support/TestEnv.h"

using namespace brindle::startup;

namespace {

TEST(VersionNumber, ComparesDottedPartsAsWholeNumbers) {
    struct Case {
        const char* web;
        const char* installed;
        int sign;   // of web compared with installed
    };
    const Case cases[] = {
        {"8.2.0", "8.1.23", 1},
        {"8.1.3", "8.1.23", -1},   // not announced over a later version
        {"8.2", "8.1.10", 1},
        {"8.2", "8.2.0", 0},
        {"8.1.23", "8.1.23", 0},
        {"no digits at all", "8.1.23", -1},
        {"8.2.0", "", 1},           // installed version missing
        {"0.0", "", 0},
        {"<html>Version 08.02 (build 7)</html>", "8.1.99", 1},
        {"123456789012345678901.1", "123456789012345678901.0", 1},   // no overflow
        {"99999999999", "100000000000", -1},
    };
    for (const Case& c : cases) {
        const QString web = modLiveUpdate::VersionNumber(QString::fromUtf8(c.web));
        const QString installed = modLiveUpdate::VersionNumber(QString::fromUtf8(c.installed));
        const int got = modLiveUpdate::CompareVersions(web, installed);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.web << " vs " << c.installed;
    }
}

TEST(VersionNumber, TakesTheFirstDottedNumber) {
    struct Case {
        const char* text;
        const char* number;
    };
    const Case cases[] = {
        {"Version 8.1.23", "8.1.23"}, {"8.1.", "8.1"}, {"  007.010 ", "7.10"}, {"v2.5 released 2024", "2.5"},
        {"", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(modLiveUpdate::VersionNumber(QString::fromUtf8(c.text)), QString::fromUtf8(c.number)) << c.text;
}

TEST(DropTrailingZeros, DropsOnlyALastPartOfZeros) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"8.1.20", "8.1.20"}, {"8.1.0", "8.1."}, {"8.1.00", "8.1."}, {"8.0.0", "8.0."},
        {"100", "100"},       {"0", "0"},        {"000", "0"},       {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(modMain::DropTrailingZeros(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CheckDates, AreMonthDayYearWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(modMain::DateText(QDate(2024, 2, 9)), "02/09/2024");
    EXPECT_EQ(modMain::ReadCheckDate("02/09/2024"), QDate(2024, 2, 9));
    EXPECT_EQ(modMain::ReadCheckDate("2/9/2024"), QDate(2024, 2, 9));
    EXPECT_EQ(modMain::ReadCheckDate("09.02.2024"), QDate(2002, 7, 1));
    EXPECT_EQ(modMain::ReadCheckDate("13/01/2024"), QDate(2002, 7, 1));
    QLocale::setDefault(QLocale::c());
}

}  // namespace
