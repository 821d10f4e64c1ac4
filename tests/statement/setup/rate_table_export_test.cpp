// The developer's page of the standard stamp-tax rates.
#include "StatementTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/GoldenFiles.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/RateTableExport.h"
#include "statement/setup/clsTaxRates.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace brindle {
namespace {

using ledra::clsTaxRates;

std::shared_ptr<clsTaxRates> rate(const char* state, const char* line, const char* deedRate,
                                  const char* mortgageRate = "", const char* description = "") {
    auto r = std::make_shared<clsTaxRates>();
    r->setState(QString::fromLatin1(state));
    r->setLineNumber(QString::fromLatin1(line));
    r->setDeedRate(QString::fromLatin1(deedRate));
    r->setDeedUnit(QStringLiteral("100.00"));
    r->setMortgageRate(QString::fromLatin1(mortgageRate));
    r->setDeedTier1Level(QStringLiteral("1,000,000.00"));
    r->setDeedTier2Rate(QStringLiteral("1.00"));
    r->setMortgageMaximum(QStringLiteral("2,450.00"));
    r->setLineDescription(QString::fromLatin1(description));
    return r;
}

class RateTableExport : public test::StatementTest {
protected:
    QString pagePath() const { return hub->ProgDir() + QStringLiteral("/taxes.html"); }
};

TEST_F(RateTableExport, TwoStatesGiveTheGoldenPage) {
    // Georgia first seen, so listed first; its second 1203 is passed over;
    // Alabama has no 1203 to 1205; "<b>" stays as stored.
    const std::vector<std::shared_ptr<clsTaxRates>> records = {
        rate("Georgia", "1203", ".10", ".30"),  rate("Alabama", "1202", ".50"),
        rate("Georgia", "1203", ".99", ".99"),  rate("Georgia", "1204", "", ".002", "<b>"),
        rate("Georgia", "1205", "", "", "City"), rate("georgia", "1202", ".77")};
    const QByteArray bytes = ledra::RateTablePageBytes(ledra::RateTablePage(records));
    const QString goldenPath = test::fixturesDir() + QStringLiteral("/statement/setup/taxes.html");
    if (test::updatingGoldens()) files::writeAllAtomic(goldenPath, bytes);
    QFile golden(goldenPath);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    if (bytes != golden.readAll()) {
        files::writeAllAtomic(test::testOutputDir() + QStringLiteral("/taxes.html"), bytes);
        ADD_FAILURE() << "the page differs from the golden; the actual page is in test-output/";
    }
}

TEST_F(RateTableExport, TheWebCommandWritesTheShippedRatesIntoTheProgramFolder) {
    QFile::copy(test::shippedSystemDir() + QStringLiteral("/hudstamptaxes.Sys"),
                hub->ProgDir() + QStringLiteral("/HUDSTAMPTAXES.SYS"));
    ledra::StampRateSets sets;
    ASSERT_TRUE(ledra::ExportRateTable(sets)) << test::shownBoxes();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
    const QByteArray bytes = readProgFile(QStringLiteral("taxes.html"));
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xff\xfe<\0h\0t\0m\0l\0>\0", 14)));
    EXPECT_TRUE(bytes.endsWith(QByteArray("<\0/\0b\0o\0d\0y\0>\0\r\0\n\0", 18)));
    const QString page = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    EXPECT_TRUE(page.contains("<a href='#Florida'>Florida</a>\r\n<br>\r\n<a href='#Florida (Miami-Dade, "
                              "single-family residence)'>"));
    EXPECT_EQ(page.count("<table border='1' class='sofT'>"), 3);
    EXPECT_EQ(sets.States().size(), 3);
}

TEST_F(RateTableExport, NoRatesOrAnUnwritablePageIsSaidAndLeavesNoFile) {
    ledra::StampRateSets sets;
    EXPECT_FALSE(ledra::ExportRateTable(sets));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_EQ(test::scriptedUi().boxes()[0].prompt, "There are no standard stamp-tax rates to export.");
    EXPECT_FALSE(QFile::exists(pagePath()));

    test::scriptedUi().clear();
    QFile::copy(test::shippedSystemDir() + QStringLiteral("/hudstamptaxes.Sys"),
                hub->ProgDir() + QStringLiteral("/hudstamptaxes.Sys"));
    ASSERT_TRUE(QDir().mkpath(pagePath()));   // a folder in the page's place holds under any user
    EXPECT_FALSE(ledra::ExportRateTable(sets));
    ASSERT_EQ(test::scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(test::scriptedUi().boxes()[0].prompt.startsWith(pagePath() + " could not be written: "));
}

}  // namespace
}  // namespace brindle
