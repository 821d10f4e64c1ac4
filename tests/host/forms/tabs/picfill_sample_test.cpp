// The sample picture-fill form against the host's picture-fill members:
// every member of the form contract reached by name, the defaults of a form
// without the optional ones, which controls print on which page, fields
// fitted while the user types, the line file made from the pictures, and the
// text tools reached from the form.
#include "PicFillFixture.h"
#include "SamplePicFill.h"
#include "host/commands/CommandWindows.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/FormSubs.h"
#include "host/menus/MenuBuilder.h"
#include "host/texttools/dlgNames.h"
#include "host/texttools/frmClauseLib.h"
#include "host/texttools/frmLotwright.h"
#include "host/windows/frmDatePicker.h"
#include "host/hub/PicFillContract.h"
#include "platform/controls/LineControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "support/GoldenFiles.h"
#include "support/TestEnv.h"

#include "controls/ztTextControl.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace brindle {
namespace {

using tabssample::frmSamplePF;
using tabssample::frmSamplePFMinimal;

// Adds one control lookup to the shared fixture, which supplies the hub, the prompts() list and
// the copies of pictures and defaults. The PicFillSample tests build their forms as locals on that
// hub, so the hub outlives every form that points to it.
class PicFillSample : public test::PicFillSampleTest {
protected:
    // A negative index turns into an empty index text, which asks for a control that is not in an
    // array. An index of 0 or more is passed as text, so ctl(&pf, "El1", 0) asks for element "0"
    // and not for the first control found.
    static QWidget* ctl(QWidget* form, const char* name, int index = -1) {
        return vbctl::findControl(form, QLatin1String(name), index < 0 ? QString() : QString::number(index));
    }
};

// ---- The form contract --------------------------------------------------------

TEST_F(PicFillSample, EveryContractMemberAnswersByNameInAnyLetterCase) {
    frmSamplePF pf(hub.get());
    QWidget* field = ctl(&pf, "txtBuyer");
    // The loop follows the contract table itself instead of a list kept here, so a member added to
    // formContract() is tested without a change to this test.
    for (const picfill::FormMember& row : picfill::formContract()) {
        for (const QString& name : {row.name.toString(), row.name.toString().toLower()}) {
            SCOPED_TRACE(name.toStdString());
            QVariant value;
            // Members that are asked with a control need an argument. They go through
            // askFormMember with txtBuyer as the field, and the other kinds are plain reads.
            if (row.kind == picfill::MemberKind::AskedWithControl)
                EXPECT_NO_THROW(value = picfill::askFormMember(&pf, name, {field}));
            else
                EXPECT_NO_THROW(value = picfill::readFormMember(&pf, name));
            EXPECT_TRUE(value.isValid());
            // A valid QVariant can still hold a null pointer, so isValid() above is not enough for
            // the kinds that answer with an object. Those must also give a real object. A new
            // object kind in MemberKind has to be added to this condition, or its null answers go
            // unnoticed.
            const bool object = row.kind == picfill::MemberKind::Control || row.kind == picfill::MemberKind::Object ||
                                row.kind == picfill::MemberKind::PrintControl ||
                                row.kind == picfill::MemberKind::PageContainers ||
                                row.kind == picfill::MemberKind::ControlSet;
            if (object) {
                EXPECT_NE(objectOf(value), nullptr);
            }
        }
    }
    // What the sample answers, and what it asks the hub for.
    EXPECT_TRUE(picfill::formFlag(&pf, u"picfillform"));
    EXPECT_EQ(picfill::readFormMember(&pf, u"UserFontName").toString(), "Arial");
    EXPECT_TRUE(picfill::askFormMember(&pf, u"UserFontBold", {field}).toBool());
    EXPECT_EQ(picfill::askFormMember(&pf, u"UserFontSize", {field}).value<Currency>(), Currency::parse(u"10"));
    EXPECT_EQ(picfill::formObject(&pf, u"vsPrinter")->objectName(), "vsPrinter");
    EXPECT_EQ(picfill::formObject(&pf, u"El1")->property("Index").toInt(), 0);
}

TEST_F(PicFillSample, TheTwinWithoutOptionalMembersGetsEveryDefault) {
    frmSamplePFMinimal twin(hub.get());
    // Counts the rows that were really checked. Without the EXPECT_GT after the loop, a contract
    // with no optional rows would let the test pass without having compared anything.
    int optional = 0;
    for (const picfill::FormMember& row : picfill::formContract()) {
        if (!row.optional) continue;
        ++optional;
        SCOPED_TRACE(row.name.toString().toStdString());
        // Shows first that the twin does not offer the member, so the values read further down can
        // only be the contract's defaults and not answers of the twin.
        EXPECT_FALSE(picfill::formOffers(&twin, row.name));
    }
    EXPECT_GT(optional, 0);
    EXPECT_FALSE(picfill::formFlag(&twin, u"GetToPrintForm"));
    EXPECT_FALSE(picfill::formFlag(&twin, u"NoTrimwell"));
    EXPECT_FALSE(picfill::formFlag(&twin, u"CustomForm"));
    EXPECT_FALSE(picfill::formFlag(&twin, u"PicFillForm"));
    EXPECT_EQ(picfill::readFormMember(&twin, u"PaperSize").toInt(), 1);
    EXPECT_EQ(picfill::readFormMember(&twin, u"Orientation").toInt(), 0);
    EXPECT_EQ(picfill::readFormMember(&twin, u"LogoSizeAdjustPercent").toString(), "60%");
    // An optional object that the form lacks is answered with null and raises no error, so a
    // reader of such a member has to test the pointer before using it.
    EXPECT_EQ(picfill::formObject(&twin, u"txtFontSize"), nullptr);
    EXPECT_EQ(picfill::formObject(&twin, u"lblFormTitleBlock"), nullptr);
    // A member the form must have, and a name outside the contract, fail.
    frmSamplePF full(hub.get());
    EXPECT_EQ(picfill::formObject(&twin, u"vsPrinter"), picfill::formObject(&twin, u"VSPRINTER"));
    // A plain QObject has none of the form members. Reading from it must raise, so reaching the
    // line after the read is itself the failure. All three names give the same error number.
    QObject bare;
    for (const char16_t* name : {u"vsPrinter", u"Overlay", u"NoSuchMember"}) {
        try {
            picfill::readFormMember(&bare, name);
            ADD_FAILURE() << QString::fromUtf16(name).toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), vberr::NoSuchMember);
        }
    }
    // The host's readers take the defaults as well: no title block, no box.
    bool tooLong = true;
    // tooLong starts as true, so the check below passes only if VpFontSize writes false itself.
    // The twin has no txtFontSize box to show the size in, and that must not lead to a prompt
    // either.
    hub->VpFontSize(ctl(&twin, "txtBuyer"), QString(), QStringLiteral("2.5i"), tooLong, false);
    EXPECT_FALSE(tooLong);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// The marks go from marks() into txtXOs when the form is deselected, and from the stored data back
// into marks() when another form is preprocessed. The sample texts contain angle brackets and an
// ampersand, so the round trip also shows that the XML escapes and restores them.
TEST_F(PicFillSample, StrikeOutMarksAreStoredThroughTxtXOsAndComeBackAtLoad) {
    copyPictures();
    const QStringList marks = {QStringLiteral("segment 1 <page 1>"), QStringLiteral("initials & date")};
    {
        // The first form lives only in this inner scope. It is destroyed before the second one is
        // made, so the marks can reach the second form only through what the hub stored.
        frmSamplePF pf(hub.get());
        pf.marks()->marks = marks;
        ASSERT_TRUE(hub->DeSelectForm(&pf, true));
        EXPECT_EQ(vbctl::text(ctl(&pf, "txtXOs")), pf.marks()->XMLfromCollection());
    }
    frmSamplePF again(hub.get());
    // Constructing the form restores nothing. The marks come back in Preprocess, so code that
    // reads them earlier sees an empty list.
    EXPECT_TRUE(again.marks()->marks.isEmpty());
    again.Preprocess();
    EXPECT_EQ(again.marks()->marks, marks);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// ---- Printability ---------------------------------------------------------------

TEST_F(PicFillSample, WhatPrintsOnWhichPageOfTheHiddenForm) {
    frmSamplePF pf(hub.get());
    ASSERT_FALSE(pf.isVisible());   // forms print while hidden
    // The user's inserted text and strike-out segment beside the templates.
    QWidget* page1 = ctl(&pf, "El1", 0);
    // Element 0 of ztInsertText and of linSegment is the template and stays off the page even with
    // a text in it, as the table shows. What the user inserts starts at element 1, so the test
    // makes that element by hand.
    QWidget* inserted = zttext::createControl(QString::fromLatin1(zttext::ztTextName), page1, QStringLiteral("ztInsertText"));
    inserted->setProperty("Index", 1);
    vbctl::setText(inserted, QStringLiteral("Initials"));
    vbctl::setText(ctl(&pf, "ztInsertText", 0), QStringLiteral("Template"));
    // The page is the parent and owns the line, so the line is deleted together with the form and
    // needs no delete here.
    auto* segment = new LineControl(page1);
    segment->setObjectName(QStringLiteral("linSegment"));
    segment->setProperty("Index", 1);
    segment->setPoints(900, 2400, 4000, 2400);

    // The fields get a text before the table runs. A row that expects false then fails to print
    // because of the rule it stands for, not because the field happened to be empty.
    const auto text = [&](const char* name, const char* value) { vbctl::setText(ctl(&pf, name), QLatin1String(value)); };
    text("txtBuyer", "Carol Buyer");
    text("txtSeller", "Sam Seller");
    text("txtXOs", "<XOs></XOs>");
    text("txtClosingDate", "06/30/2027");
    text("txtOfficeNoPrint", "office");
    text("txtOfficeUse", "office");
    text("txtWitness", "Wanda Witness");
    // DontPrint is set on a field whose Tag is then made "Print". The false expected for txtSeller
    // shows that the property wins over the Tag.
    letRequired(ctl(&pf, "txtSeller"), u"DontPrint", true);
    // The form keeps its hidden ztCheckBox off the page; allowed, it prints.
    letRequired(ctl(&pf, "zchkHiddenOption"), u"DontPrint", false);
    ctl(&pf, "txtSeller")->setProperty("Tag", QStringLiteral("Print"));

    // Rows run in order on one form, and a written value stays until another row replaces it. A
    // null value tests the control as it stands, while an empty text really empties it. Pages
    // count from 0, so txtClosingDate is refused on page 0 and prints on page 1.
    const struct {
        const char* name;
        int index;
        const char* value;   // written first unless null
        int page;
        bool printed;
    } table[] = {
        {"txtBuyer", -1, nullptr, 0, true},
        {"txtXOs", -1, nullptr, 0, false},                 // the stored marks
        {"txtSeller", -1, nullptr, 0, false},              // DontPrint, whatever its Tag
        {"chkCashSale", -1, nullptr, 0, true},             // no Text: passes the value test
        {"chkHiddenOption", -1, nullptr, 0, false},        // a hidden plain check box
        {"chkInspectionWaived", -1, nullptr, 1, true},     // on a page not in view
        {"zchkHiddenOption", -1, nullptr, 0, true},        // a hidden ztCheckBox prints
        {"zchkFinancingNoBox", -1, nullptr, 0, true},
        {"txtDepositHolder", -1, "$.00", 0, false},
        {"txtDepositHolder", -1, " $.00", 0, true},        // compared untrimmed
        {"txtDepositHolder", -1, ".00", 0, false},
        {"txtDepositHolder", -1, "", 0, false},
        {"txtPrice", -1, "$.00", 0, false},
        {"txtPrice", -1, "1,000.00", 0, true},
        {"txtOfficeNoPrint", -1, nullptr, 0, false},       // "NoPrint" in the name
        {"txtOfficeUse", -1, nullptr, 0, false},           // "noprint" in the Tag
        {"txtClosingDate", -1, nullptr, 0, false},         // page 2's field on page 1
        {"txtClosingDate", -1, nullptr, 1, true},
        {"txtBuyer", -1, nullptr, 1, false},
        {"txtWitness", -1, nullptr, 0, false},             // on a frame of the page
        {"ztInsertText", 0, nullptr, 0, false},
        {"ztInsertText", 1, nullptr, 0, true},
        {"linSegment", 0, nullptr, 0, false},
        {"linSegment", 1, nullptr, 0, true},
        {"linPageEndEL", -1, nullptr, 0, false},
        {"lblCorvaneLogoPos", -1, nullptr, 0, true},
        {"El1", 0, nullptr, 0, false},                     // the page itself is on no page
    };
    for (const auto& row : table) {
        QWidget* control = ctl(&pf, row.name, row.index);
        if (row.value) vbctl::setText(control, QLatin1String(row.value));
        // The pages are named "El1", and both spellings used here differ from that only in letter
        // case. The same answer for both shows that case does not matter in the container name.
        for (const char* container : {"EL1", "el1"}) {
            QString name = QLatin1String(container);
            // Container and page are passed by reference, so each call gets its own fresh
            // variables. A change made inside one call could otherwise reach the next check.
            qint16 page = static_cast<qint16>(row.page);
            EXPECT_EQ(hub->Printable(name, page, control), row.printed)
                << row.name << '(' << row.index << ") \"" << (row.value ? row.value : "") << "\" page " << row.page;
        }
    }
    // By name, with the container and page passed by reference.
    QString container = QStringLiteral("EL1");
    qint16 page = 0;
    const CallResult r = callByName(hub.get(), u"printable", {byRef(container), byRef(page), ctl(&pf, "txtBuyer")});
    ASSERT_TRUE(r.done());
    EXPECT_TRUE(r.value.toBool());
    // A container of another name, and no control at all.
    QString other = QStringLiteral("El2");
    // The page and the field are the ones that just printed in EL1, so only the container name can
    // cause the refusal. A null control is likewise answered with false, not with an error.
    EXPECT_FALSE(hub->Printable(other, page, ctl(&pf, "txtBuyer")));
    EXPECT_FALSE(hub->Printable(container, page, nullptr));
    EXPECT_TRUE(prompts().isEmpty());
}

// ---- Fitting while typing -----------------------------------------------------

TEST_F(PicFillSample, TypingIntoAWidthFieldStopsWhenNoSizeFitsAndShowsTheSize) {
    hub->setIsExe(false);   // developer mode shows the fitted size
    frmSamplePF pf(hub.get());
    QWidget* buyer = ctl(&pf, "txtBuyer");   // "2.5i"
    QWidget* sizeBox = ctl(&pf, "txtFontSize");
    // The keys go to the inner edit box, the part the user types into, while vbctl::text reads the
    // composite control around it. A missing inner box stops the test before any key is sent to
    // null.
    QWidget* box = buyer->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_NE(box, nullptr);
    QString typed;
    // The loop ends at the first key the field does not take, because typed then differs from the
    // field's text. The limit of 80 is only a stop: 2.5 inches are 3600 twips, which leaves 45
    // twips for each of 80 letters, far less than a W needs at 7 points.
    for (int i = 0; i < 80 && vbctl::text(buyer) == typed; ++i) {
        QTest::keyClick(box, 'W');
        typed += QLatin1Char('W');
        if (vbctl::text(buyer) == typed) {
            // Still in: the box tells the size it fits at.
            EXPECT_TRUE(vbctl::text(sizeBox).startsWith(QLatin1String("Font size: "))) << typed.size();
        }
    }
    const QString kept = vbctl::text(buyer);
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_LT(kept.size(), 80);
    // typed also holds the refused letter. If the field kept 27 letters, for example, typed has
    // 28. A larger difference would mean that the field dropped text it had already accepted.
    EXPECT_EQ(typed.size(), kept.size() + 1);   // the one refused key
    EXPECT_EQ(vbctl::text(sizeBox), QStringLiteral("Font size: 7"));
    // Colours are stored with red in the lowest byte, so 0xFF is pure red. The box turns red when
    // a key is refused.
    EXPECT_EQ(getRequired(sizeBox, u"BackColor").toInt(), 0xFF);
    int beeps = 0;
    for (const UiCall& c : test::scriptedUi().calls()) beeps += c.kind == QLatin1String("beep");
    EXPECT_EQ(beeps, 1);
    // Within the width at 7 points, never past it.
    auto* vp = picfill::formObject(&pf, u"vsPrinter");
    letRequired(vp, u"FontSize", 7);
    // TextWidth answers in twips, 1440 to the inch, so the kept text may measure at most 2.5 *
    // 1440 = 3600. The font size has to be set on the same print control first, since the width
    // depends on it.
    EXPECT_LE(callRequired(vp, u"TextWidth", {kept}).toDouble(), 2.5 * 1440);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// ---- Paragraph fields -----------------------------------------------------------

TEST_F(PicFillSample, AParagraphFieldIsLaidOutOnTheFormsOwnPrintControl) {
    frmSamplePF pf(hub.get());
    QWidget* terms = ctl(&pf, "txtTerms");   // "3P", 375 twips a line, "control" margins
    QWidget* sizeBox = ctl(&pf, "txtFontSize");
    const QString sentence = QStringLiteral("Seller pays the transfer fee and the owner's title policy. ");
    // The three lengths reach the three outcomes. One sentence fits at size 10, six fit only at a
    // smaller size, and forty do not fit even then. In the last case the size still does not drop
    // below 7, and only tooLong tells that the text does not fit.
    const struct {
        int sentences;
        bool shrunk;
        bool tooLong;
    } table[] = {{1, false, false}, {6, true, false}, {40, true, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.sentences);
        vbctl::setText(terms, sentence.repeated(row.sentences));
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the check.
        bool tooLong = !row.tooLong;
        const Currency size = hub->VpFontSize(terms, QString(), QStringLiteral("3p"), tooLong, false).value<Currency>();
        EXPECT_EQ(tooLong, row.tooLong);
        EXPECT_EQ(size < Currency::parse(u"10"), row.shrunk);
        EXPECT_GE(size, Currency::parse(u"7"));
        // The sizes lie between 7 and 10, so a caption that begins with "Font size: 1" can only
        // come from a size of 10. A shrunk size begins with 7, 8 or 9.
        EXPECT_EQ(vbctl::text(sizeBox).startsWith(QLatin1String("Font size: 1")), !row.shrunk);
        // Measuring leaves the field's text as it was.
        EXPECT_EQ(vbctl::text(terms), sentence.repeated(row.sentences));
    }
    // A given text is measured in place of the field's, the box left alone.
    vbctl::setText(terms, sentence);
    // This text serves as a marker. If measuring the given text wrote a size into the box, the
    // marker would be gone at the end.
    vbctl::setText(sizeBox, QStringLiteral("as before"));
    bool tooLong = false;
    const Currency given =
        hub->VpFontSize(terms, QString(), QStringLiteral("3p"), tooLong, false, sentence.repeated(40)).value<Currency>();
    EXPECT_TRUE(tooLong);
    EXPECT_LT(given, Currency::parse(u"10"));
    EXPECT_EQ(vbctl::text(sizeBox), QStringLiteral("as before"));
    EXPECT_EQ(vbctl::text(terms), sentence);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

// ---- The line file -------------------------------------------------------------

TEST_F(PicFillSample, TheShippedLineFileIsTheOneGenXOLinesMakesFromThePictures) {
    copyPictures();
    hub->setIsExe(false);
    frmSamplePF pf(hub.get());
    // GenLNSfile works on the hub's active form, so the form has to be set first. The pointer is
    // cleared at the end of the test because the form is a local and the hub outlives it.
    hub->setPubActiveForm(&pf);
    hub->GenLNSfile();
    ASSERT_EQ(prompts(), QStringList{QStringLiteral("LNS Completed  3")});
    // The new file is read from the fixture's own folder, so a normal run leaves the shipped file
    // in the source tree untouched. Both files are compared as raw bytes, which makes line endings
    // count too.
    const QByteArray made = files::readAll(dir.filePath(QStringLiteral("frmSamplePF.lns")));
    EXPECT_FALSE(made.isEmpty());
    // BRINDLE_UPDATE_GOLDEN=1 ships what the pictures make now.
    if (test::updatingGoldens()) files::writeAllAtomic(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.lns"), made);
    EXPECT_EQ(made, files::readAll(QStringLiteral(SAMPLE_FORMS_DIR "/frmSamplePF.lns")));
    hub->setPubActiveForm(nullptr);
}


// ---- The text tools --------------------------------------------------------------
// As the user reaches them: the Names, Calendar and Legal buttons, the
// deposit in figures and words, and Tools > Clause Library into the
// paragraph field.

class SampleTextTools : public PicFillSample {
protected:
    void SetUp() override {
        PicFillSample::SetUp();
        copyPictures();
        copyDefaults();
        // SettlementEdition is a global shared by the whole test program. Its value is kept here
        // and put back in TearDown, so the tests that follow see it unchanged.
        settlement = SettlementEdition;
        SettlementEdition = false;
        pf = std::make_unique<frmSamplePF>(hub.get());
        // The pictures and defaults are copied before this call, because the form loads its
        // content here. The change flags are cleared only afterwards, so a later true comes from
        // the text tool under test.
        pf->Preprocess();
        hub->setPubActiveForm(pf.get());
        // Shown and activated, as a chosen form is.
        pf->setProperty("FormActivated", true);
        pf->setProperty("Formchanged", false);
        hub->setFileChanged(false);
    }
    // The modal handler is removed first because it holds a pointer to this fixture. The hub lets
    // go of the form before the form is destroyed, so it never keeps a pointer to a dead one.
    void TearDown() override {
        commandwindows::setModalShower({});
        hub->setPubActiveForm(nullptr);
        pf.reset();
        SettlementEdition = settlement;
    }
    QString text(const char* name) const { return vbctl::valueText(ctl(pf.get(), name)); }
    // The cast is unchecked, so the name must belong to an existing QPushButton. A modal window
    // opened by the click is handled by the scripted function before click() returns, so results
    // can be checked on the next line.
    void click(const char* button) { static_cast<QPushButton*>(ctl(pf.get(), button))->click(); }
    // Scripts the next modal windows as T.
    template <class T>
    void script(const std::function<void(T&)>& run) {
        shown = 0;
        // run is copied into the handler, so the caller's lambda may be a temporary. The ASSERT
        // leaves only this handler, not the test, and shown is raised before it, so a window of
        // the wrong type is still counted.
        commandwindows::setModalShower([this, run](QObject* window) {
            ++shown;
            auto* w = qobject_cast<T*>(window);
            ASSERT_NE(w, nullptr) << window->objectName().toStdString();
            run(*w);
        });
    }

    std::unique_ptr<frmSamplePF> pf;
    bool settlement = false;
    int shown = 0;
};

TEST_F(SampleTextTools, NamesButtonFillsTheThreeBoxes) {
    script<dlgNames>([](dlgNames& d) {
        EXPECT_EQ(d.windowTitle(), "Enter Names of Buyers");
        d.person1Box()->setText("Ann Lee");
        d.person2Box()->setText("Bob Lee");
        d.okClicked();
    });
    click("cmdNamesBuyers");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text("txtCOMBuyer1"), "Ann Lee");
    EXPECT_EQ(text("txtCOMBuyer2"), "Bob Lee");
    // Both names were typed, so the third box joins them with "and" and adds the couple's wording,
    // while the first two boxes keep the single names.
    EXPECT_EQ(text("txtCOMBuyerName"), "Ann Lee and Bob Lee, husband and wife");
    EXPECT_TRUE(pf->property("Formchanged").toBool());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(SampleTextTools, CalendarButtonWritesTheDate) {
    QWidget* calendar = ctl(pf.get(), "cmdCalendar");
    script<frmDatePicker>([](frmDatePicker& p) { p.pickDate(QDate(2025, 6, 5)); });
    click("cmdCalendar");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text("txtContractDate"), "June 5, 2025");
    // A picture-fill form keeps its calendar button.
    EXPECT_FALSE(calendar->isHidden());
    EXPECT_TRUE(pf->property("Formchanged").toBool());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(SampleTextTools, LegalButtonBuildsTheDescription) {
    script<frmLotwright>([](frmLotwright& b) {
        b.box("txtLot")->setText("7 and 8");
        b.box("txtSubdivision")->setText("Pine Ridge");
        b.box("txtPB")->setText("9");
        b.box("txtPage")->setText("3");
        b.box("txtCounty")->setText("Lee");
        QVariantList cancel{false};
        // Setting the text from code does not stand for leaving the field, so the county's
        // Validate event is raised by hand with its Cancel argument as false. The builder is then
        // accepted as the user would do it.
        b.FieldEvent(QStringLiteral("txtCounty_Validate"), QVariant(), cancel);
        b.okClicked();
    });
    click("cmdLegal");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text("txtCOMLegal"), "Lots 7 and 8, of Pine Ridge, according to the Plat thereof recorded in Plat Book "
                                   "9, Page 3, of the Public Records of Lee County, Florida.");
    EXPECT_EQ(text("txtCOMCounty"), "Lee");
    EXPECT_TRUE(text("txtLotwright").contains("Pine Ridge"));
    EXPECT_TRUE(hub->FileChanged());
    EXPECT_TRUE(pf->property("Formchanged").toBool());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(SampleTextTools, TheDepositReadsInWords) {
    QWidget* dollars = ctl(pf.get(), "txtDepositDollars");
    // The handlers are called in the order the user would cause them: focus, the new amount, then
    // validation. The entry 1995.5 is read as 1995 dollars and 50 cents, and the field itself is
    // rewritten as 1,995.50.
    pf->txtDepositDollars_GotFocus();
    vbctl::setText(dollars, QStringLiteral("1995.5"));
    dollars->setFocus();
    bool cancel = false;
    pf->txtDepositDollars_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(text("txtDepositWords"), "One thousand, nine hundred ninety five dollars and 50 cents");
    EXPECT_EQ(text("txtDepositDollars"), "1,995.50");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

TEST_F(SampleTextTools, ClauseLibraryInsertsAtTheCaretOfTheParagraphField) {
    QWidget* stipulations = ctl(pf.get(), "txtStipulations");
    vbctl::setText(stipulations, QStringLiteral("Existing terms."));
    pf->show();
    stipulations->setFocus();
    // "terms" selected: the clause goes in before it, and it stays.
    entry::setSelStart(stipulations, 9);
    entry::setSelLength(stipulations, 5);
    // The Tools menu's run-time item, as the menus are built when the form
    // is chosen.
    QuillonMod::ManageMenus(*hub, pf.get());
    MenuModel* menus = pf->menus();
    MenuEntry* item = nullptr;
    for (int i = menus->LBound(QStringLiteral("mnuToolsSubMenu")); i <= menus->UBound(QStringLiteral("mnuToolsSubMenu"));
         ++i) {
        // A control array can have gaps between its bounds, so each element is tested for null
        // before its caption is read. The item is found by caption because its index is only
        // settled when the menus are built.
        MenuEntry* e = menus->element(QStringLiteral("mnuToolsSubMenu"), i);
        if (e && e->Caption() == u"Clause Library") item = e;
    }
    ASSERT_NE(item, nullptr);
    script<frmClauseLib>([](frmClauseLib& lib) {
        EXPECT_TRUE(lib.insertButton()->isEnabled());
        lib.selectedClausesBox()->setPlainText("CLAUSE ");
        lib.cmdPasteClick();
    });
    item->action()->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(text("txtStipulations"), "Existing CLAUSE terms.");
    // The selection started at 9, since "Existing " has nine characters. The clause "CLAUSE " adds
    // seven, so the caret ends at 16, right behind the inserted text and before "terms.".
    EXPECT_EQ(entry::selStart(stipulations), 16);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(u'|').toStdString();
}

}  // namespace
}  // namespace brindle
