// The hub's print preferences: read from the settings once per run, held
// from then on, and a stored value that does not convert told only once.
#include "PrintFixture.h"

#include "platform/settings/PerUserSettings.h"

namespace brindle {
namespace {

// Each test works through its own hub and one settings section, "Options" under the test's title.
// The hub reads a preference at its first get, so a test must store its values before that get.
class PrintPreferences : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        // The title names the settings section, so it is set before anything is saved or deleted
        // under it.
        hub.setMyAppTitle(QStringLiteral("PrintPreferencesTest"));
        // Removing a section that is not there is an error of its own.
        SaveSetting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("Unused"), QString());
        // Clears values left under this title, so a test that stores nothing sees the defaults.
        PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), QStringLiteral("Options"));
    }
    void store(const char* key, const QString& value) {
        SaveSetting(hub.MyAppTitle(), QStringLiteral("Options"), QString::fromLatin1(key), value);
    }
};

TEST_F(PrintPreferences, WithoutSettingsEachHasItsDefault) {
    EXPECT_TRUE(hub.Trimwell());
    EXPECT_EQ(hub.XOStyle(), 0);
    EXPECT_EQ(hub.XOPenWidth(), 50);
    EXPECT_EQ(hub.UserFontName(), "Arial");
    // The bold and italic answers are True with a control and with a null one alike.
    QObject control;
    EXPECT_TRUE(hub.UserFontBold(&control));
    EXPECT_TRUE(hub.UserFontItalic(nullptr));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(PrintPreferences, TheSettingIsReadOnceAndALetChangesOnlyTheHeldValue) {
    store("Trimwell", "False");
    store("XOStyle", "0");
    store("XOPenWidth", "30");
    store("UserFontName", "Times New Roman");
    // Set before anything read them: the first get still reads the setting.
    hub.setTrimwell(true);
    hub.setXOStyle(1);
    hub.setXOPenWidth(70);
    hub.setUserFontName(QStringLiteral("Courier New"));
    // The stored values win over the lets above: the pen width is 30, not the 70 just set.
    EXPECT_FALSE(hub.Trimwell());
    EXPECT_EQ(hub.XOStyle(), 0);
    EXPECT_EQ(hub.XOPenWidth(), 30);
    EXPECT_EQ(hub.UserFontName(), "Times New Roman");

    // Once read, a let is what the next get answers, and no setting changes.
    hub.setXOStyle(1);
    hub.setXOPenWidth(70);
    // Stored behind the hub's back: the get below must answer the held 70, neither the old 30 nor
    // this 40.
    store("XOPenWidth", "40");
    EXPECT_EQ(hub.XOStyle(), 1);
    EXPECT_EQ(hub.XOPenWidth(), 70);
    EXPECT_EQ(GetSetting(hub.MyAppTitle(), "Options", "XOStyle"), "0");
}

TEST_F(PrintPreferences, AStoredValueThatDoesNotConvertIsToldOnceAndTheDefaultHeld) {
    struct Case {
        const char* key;
        QString stored;
        QString message;
    };
    // "abc" is no number and gives error 13, while 40000 is a number too large for the pen width
    // and gives error 6.
    const Case cases[] = {
        {"XOPenWidth", "abc", "XOPW Error: Type mismatch Error Number:  13 line: 2"},
        {"XOPenWidth", "40000", "XOPW Error: Overflow Error Number:  6 line: 2"},
        {"XOStyle", "x", "XO Style Error: Type mismatch Error Number:  13 line: 2"},
        {"Trimwell", "perhaps", "Trimwell error: 13 Type mismatch Line: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.toStdString());
        test::scriptedUi().clear();
        // A new object for each case, since one that has read a preference would not read it
        // again. It takes the hub's title to share its section.
        FormSubs fresh;
        fresh.setMyAppTitle(hub.MyAppTitle());
        store(c.key, c.stored);
        const QString key = QString::fromLatin1(c.key);
        // The first get fails to convert and shows the box; the next two must answer the held
        // default silently.
        for (int i = 0; i < 3; ++i) {
            if (key == "XOPenWidth") {
                EXPECT_EQ(fresh.XOPenWidth(), 50);
            }
            if (key == "XOStyle") {
                EXPECT_EQ(fresh.XOStyle(), 0);
            }
            if (key == "Trimwell") {
                EXPECT_TRUE(fresh.Trimwell());
            }
        }
        // The whole list is compared, so a second box would fail the case.
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(titles(), QStringList{"Error"});
        store(c.key, QString());
        PerUserSettings::instance().DeleteSection(hub.MyAppTitle(), QStringLiteral("Options"));
    }
}

TEST_F(PrintPreferences, ThePreferencesAnswerByName) {
    store("UserFontName", "Georgia");
    // Names are matched without regard to case.
    EXPECT_EQ(getRequired(&hub, u"userfontname").toString(), "Georgia");
    EXPECT_EQ(getRequired(&hub, u"XOPENWIDTH").toInt(), 50);
    EXPECT_EQ(getRequired(&hub, u"XOStyle").toInt(), 0);
    // The get above has already read XOStyle, so this let is what the next get answers.
    letRequired(&hub, u"XOStyle", 1);
    EXPECT_EQ(getRequired(&hub, u"XOStyle").toInt(), 1);
    EXPECT_TRUE(callRequired(&hub, u"UserFontBold", {QVariant::fromValue<QObject*>(&hub)}).toBool());
}

}  // namespace
}  // namespace brindle
