// The statement library's start-up and its screen helpers.
#include "StatementTestSupport.h"

#include "controls/ztTextControl.h"
#include "host/fields/QuillonMod.h"
#include "host/data/Records.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/shell/LibraryStart.h"
#include "statement/shell/clsScreens.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace brindle::ledra {
namespace {

using test::scriptedUi;

const QStringList kSixForms = {"frmHud1", "frmHud1P2", "frmHud1P2C", "frmHud1P2D", "frmHud1P2B", "frmHud1B"};

// Every test here starts with the statement files installed in the hub's program folder and a
// screen 1280 pixels wide, so the resolution warning stays away unless a test narrows the screen
// itself.
class LibraryStart : public test::StatementTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use its hub. If the files cannot be
        // installed, the fatal assertion ends the set-up and the test body does not run.
        StatementTest::SetUp();
        ASSERT_TRUE(test::installStatementFiles(hub->ProgDir()));
        screenWidth(1280);
    }
    // The forms whose header records the transaction data holds, in order.
    QStringList headers() const {
        QStringList out;
        // peek gives null for an entry that holds something other than a DataItem, so such entries
        // are passed over. The result keeps the collection's own order and any duplicates, which
        // lets a test see a header written twice.
        for (const Collection::Entry& e : *hub->DataCol())
            if (const auto* d = e.item.peek<DataItem>(); d && d->DataType == QLatin1String("formname")) out << d->DataValue;
        return out;
    }
    QStringList formsUsed() const {
        QStringList out;
        for (const Collection::Entry& e : *hub->MyValueFormsUsed()) out << e.item.text();
        return out;
    }
};

TEST_F(LibraryStart, TheFirstRunPreparesTheTransactionOnce) {
    // One form is entered before start-up runs. It must then stay first in the list of used forms
    // and appear once, with the other five added behind it.
    QuillonMod::AddUnique(*hub->MyValueFormsUsed(), QStringLiteral("frmHud1P2"));
    InitializeLibrary();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The header records come in the order of the form names, which differs from the order of the
    // used forms checked next. The two lists are filled independently of where the seeded form
    // stands.
    EXPECT_EQ(headers(), QStringList({"frmHud1", "frmHud1B", "frmHud1P2", "frmHud1P2B", "frmHud1P2C", "frmHud1P2D"}));
    EXPECT_EQ(formsUsed(), QStringList({"frmHud1P2", "frmHud1", "frmHud1P2C", "frmHud1P2D", "frmHud1P2B", "frmHud1B"}));
    // This flag marks the transaction as prepared. While it is set, a further start-up leaves the
    // records alone; clearing it makes the next start-up prepare again.
    EXPECT_TRUE(hub->DoNotInitializeFormApp());
    EXPECT_FALSE(hub->OkToUnload());
    EXPECT_EQ(GetSetting(hub->MyAppTitle(), QStringLiteral("Hud App Info"), QStringLiteral("Version")),
              QStringLiteral(BRINDLE_VERSION_TEXT));
    // The registry is the shipped file's.
    ASSERT_TRUE(Module1().FieldRegistry);
    EXPECT_EQ(FormOfField(QStringLiteral("L201")), "frmHud1B");
    // A QPointer turns null when its widget is destroyed, so the later comparison also shows that
    // the background form was neither closed nor replaced.
    QPointer<QWidget> background = Module1().backgroundForm;
    ASSERT_TRUE(background);
    // These shared copies keep the old objects alive. A newly made object therefore cannot get the
    // same address, and comparing the pointers reliably tells old from new.
    const auto registry = Module1().FieldRegistry;
    const auto screens = Module1().Screens;
    ASSERT_TRUE(screens);
    EXPECT_EQ(screens->PickedFormName(7), "frmHud1P2C");

    // A second selection within the transaction changes nothing.
    const int records = hub->DataCol()->Count();
    InitializeLibrary();
    // A repeated preparation would show here as extra header records, even if the list of used
    // forms stayed at six.
    EXPECT_EQ(hub->DataCol()->Count(), records);
    EXPECT_EQ(formsUsed().size(), 6);
    EXPECT_EQ(Module1().backgroundForm, background);
    EXPECT_EQ(Module1().FieldRegistry, registry);
    // The map of pictures is made anew at every start-up.
    EXPECT_NE(Module1().Screens, screens);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(LibraryStart, ANewTransactionResetsTheStatementState) {
    InitializeLibrary();
    // Each piece of state gets a value other than its reset one, so the checks below can tell a
    // reset from a value never touched. Plain QObjects will do because only their presence is
    // tested.
    Module1().Hud1AMode = true;
    Module1().HudTotals = std::make_shared<QObject>();
    Module1().Prorations = std::make_shared<QObject>();
    Module1().StampFields = std::make_shared<Collection>();
    const auto registry = Module1().FieldRegistry;
    hub->setDoNotInitializeFormApp(false);  // as New and Open leave it

    InitializeLibrary();
    EXPECT_FALSE(Module1().Hud1AMode);
    EXPECT_FALSE(Module1().HudTotals);
    EXPECT_FALSE(Module1().Prorations);
    EXPECT_FALSE(Module1().StampFields);
    EXPECT_TRUE(hub->DoNotInitializeFormApp());
    EXPECT_EQ(Module1().FieldRegistry, registry);  // read once per run
    EXPECT_EQ(formsUsed().size(), 6);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(LibraryStart, ANarrowScreenIsWarnedOfOnce) {
    // 799 is one pixel below the required width. Start-up runs twice, and only one box may result.
    screenWidth(799);
    InitializeLibrary();
    InitializeLibrary();
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "Your screen resolution should be set to a minimum of 800x600 for this progrom to display "
                               "correctly.");
    EXPECT_EQ(boxes[0].title, "Incorrect Screen Resolution");
    // The mask keeps the two bits that make up vbExclamation (0x30), so the check does not depend
    // on which buttons the box has.
    EXPECT_EQ(boxes[0].style & 0x30, vbExclamation);
    // The width is kept in pixels as measured, not as a width class, which would give 800 for this
    // screen.
    EXPECT_EQ(Module1().ScreenWidth, 799);

    // The saved preferences go first, so nothing stored by the runs above can account for the
    // silence at 800 pixels.
    PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), QStringLiteral("HudPreferences"));
    scriptedUi().clear();
    screenWidth(800);
    InitializeLibrary();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(LibraryStart, TheDeveloperRebuildRegistersTheLoadedForms) {
    InitializeLibrary();
    // The first start-up did the ordinary preparation. This flag asks the next one for the
    // rebuild, and clearing the call list leaves only the calls the rebuild makes.
    Module1().LoadZtNameOn = true;
    hub->calls.clear();
    InitializeLibrary();
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
    // The order is part of the check: the main form, frmHud1, is let go last, after the five
    // others.
    EXPECT_EQ(hub->calls, QStringList({"DeSelectForm frmHud1P2", "DeSelectForm frmHud1P2B", "DeSelectForm frmHud1P2C",
                                       "DeSelectForm frmHud1P2D", "DeSelectForm frmHud1B", "DeSelectForm frmHud1"}));
    EXPECT_EQ(Module1().FieldRegistry->Count(), fieldname::all().size());
    // The rebuild turns its own request off. Left on, it would make the next start-up rebuild the
    // registry again.
    EXPECT_FALSE(Module1().LoadZtNameOn);
    EXPECT_FALSE(Module1().PreloadingForms);
    EXPECT_FALSE(hub->OkToUnload());
}

TEST_F(LibraryStart, AFailingPreloadIsReportedAndPutsTheFlagsBack) {
    InitializeLibrary();
    Module1().LoadZtNameOn = true;
    // The hub now fails when a form is deselected, which is in the middle of the preload, while
    // the flags checked below are in use.
    hub->failDeSelect = true;
    InitializeLibrary();
    const QList<UiCall> boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Error");
    // Only the start and the end of the message are compared, so the description of the error
    // between them may vary.
    EXPECT_TRUE(boxes[0].prompt.startsWith("An error occurred preparing the statement forms [InitializeLibrary]."));
    EXPECT_TRUE(boxes[0].prompt.endsWith("Error Number: 75"));
    // A failed preload must leave the same flag values as a successful one; otherwise later
    // start-ups would act as if the preload were still running.
    EXPECT_FALSE(hub->OkToUnload());
    EXPECT_FALSE(Module1().PreloadingForms);
    EXPECT_FALSE(Module1().LoadZtNameOn);
}

TEST(LibraryScreen, WidthClassesAndBoxCapacities) {
    struct Case {
        int pixels;
        qint16 widthClass;
    };
    // The widths lie on both sides of each step: 1023 still counts as 800 and 1024 begins the next
    // class, as 1279 and 1280 do for the last. 799 is below the lowest class and is still put in
    // it.
    for (const Case c : {Case{799, 800}, Case{800, 800}, Case{1023, 800}, Case{1024, 1024}, Case{1279, 1024},
                         Case{1280, 1280}}) {
        screen::setSource([c] { return screen::ScreenFacts{c.pixels, 600, 96.0, 96.0}; });
        EXPECT_EQ(ScreenWidthPixels(), c.pixels);
        EXPECT_EQ(ScreenWidthClass(), c.widthClass) << c.pixels;
    }
    // The screen source is shared by the whole program, so it is cleared here; otherwise later
    // tests would go on seeing the last case's 1280 pixels.
    screen::setSource({});

    QWidget form;
    auto make = [&](const char* name) {
        QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextName), &form, QString::fromLatin1(name));
        // All boxes start from a capacity that neither mode assigns, so a box that was left alone
        // can be recognised by its 3.5i.
        letRequired(box, u"MaxLength", QStringLiteral("3.5i"));
        return box;
    };
    QWidget* ld = make("ztLD");
    QWidget* payTo = make("ZTPAYTO");
    QWidget* other = make("ztText");
    // The second pass works on what the first one wrote, so the capacities must be set outright:
    // ztLD goes from 1.375i to 1.2i, not to some share of its current value.
    for (bool hud1a : {false, true}) {
        Module1().Hud1AMode = hud1a;
        for (QWidget* box : {ld, payTo, other}) SetBoxCapacityForMode(box);
        EXPECT_EQ(getRequired(ld, u"MaxLength").toString(), hud1a ? "1.2i" : "1.375i");
        EXPECT_EQ(getRequired(payTo, u"MaxLength").toString(), hud1a ? "2.25i" : "2.625i");
        EXPECT_EQ(getRequired(other, u"MaxLength").toString(), "3.5i");
    }
    Module1().Hud1AMode = false;
}

TEST(LibraryScreen, ColourFormControls) {
    // The low byte is red, then green, then blue: 0x02C0E0FF has red FF, green E0 and blue C0. The
    // leading 02 marks a palette colour and is part of the value compared.
    const qint32 paleOrange = 0x02C0E0FF, paletteWhite = 0x02FFFFFF;
    QWidget form;
    form.setObjectName(QStringLiteral("frmColours"));
    // The parents given here matter, since some controls take the colour of their container: the
    // label sits in the frame, the check box directly in elForm.
    auto* elForm = new ElasticOne(&form);
    elForm->setObjectName(QStringLiteral("elForm"));
    auto* elStatus = new ElasticOne(&form);
    elStatus->setObjectName(QStringLiteral("elStatus"));
    elStatus->setAlign(2);
    auto* pic = new ElasticOne(elForm);
    pic->setObjectName(QStringLiteral("picOptions"));
    auto* text = new QLineEdit(pic);
    text->setObjectName(QStringLiteral("txtFrontUp"));
    auto* frame = new QGroupBox(pic);
    frame->setObjectName(QStringLiteral("fraLoan"));
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lblLoan"));
    auto* check = new QCheckBox(elForm);
    check->setObjectName(QStringLiteral("chkRefi"));
    QWidget* ld = zttext::createControl(QString::fromLatin1(zttext::ztTextName), pic, QStringLiteral("ztLD"));
    // It has the same name as the box above but is of another control type, so only the type can
    // explain why its capacity stays.
    QWidget* rightLd = zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), pic, QStringLiteral("ztLD"));
    letRequired(rightLd, u"MaxLength", QStringLiteral("3.5i"));
    // A colour found nowhere else in the test shows whether this panel was skipped or painted
    // over.
    fieldstate::set(pic, QStringLiteral("BackColor"), 0x00ABCDEF);

    ColourFormControls(&form);
    auto colour = [](QWidget* w) { return fieldstate::color(w, QStringLiteral("BackColor")); };
    EXPECT_EQ(colour(elForm), paleOrange);
    EXPECT_NE(colour(elStatus), paleOrange);  // docked
    EXPECT_EQ(colour(pic), 0x00ABCDEF);       // no "EL" in its name
    EXPECT_EQ(colour(text), paletteWhite);
    EXPECT_EQ(colour(frame), paleOrange);
    EXPECT_EQ(colour(label), paleOrange);  // its frame's
    EXPECT_EQ(colour(check), paleOrange);  // elForm's
    EXPECT_EQ(getRequired(ld, u"MaxLength").toString(), "1.375i");
    EXPECT_EQ(getRequired(rightLd, u"MaxLength").toString(), "3.5i");  // capacities for ztText only
    EXPECT_NO_THROW(ColourFormControls(nullptr));
}

}  // namespace
}  // namespace brindle::ledra
