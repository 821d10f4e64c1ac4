// The firm details page of the contracts edition's preferences taken away
// while a box is still being typed in (its window deleted, not hidden
// first): what was typed is stored, and the box that loses the focus as it
// goes reaches nothing of the page.
#include "host/shell/FirmDetailsPage.h"
#include "platform/settings/PerUserSettings.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace brindle {
namespace {

class FirmDetailsPageGoing : public test::UiTest {};

TEST_F(FirmDetailsPageGoing, TheBoxBeingTypedInIsStoredWhenThePageGoes) {
    const QString title = QStringLiteral("Firm Page Going");
    auto* page = new FirmDetailsPage(title);
    page->show();
    QApplication::setActiveWindow(page);
    QLineEdit* name = page->box(QStringLiteral("txtFirmName"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(name, QStringLiteral("Harbor Realty"));
    delete page;
    EXPECT_EQ(PerUserSettings::instance().GetSetting(title, QStringLiteral("Data"), QStringLiteral("FirmName"), QString()),
              QStringLiteral("Harbor Realty"));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle
