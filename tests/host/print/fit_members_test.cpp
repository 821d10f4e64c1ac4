// Field text fitting: the size a field's text prints in, over a form and a
// print control that measure by rule, and the printed line heights.
#include "PrintFixture.h"

#include "platform/core/Currency.h"
#include "platform/settings/PerUserSettings.h"

#include <QWidget>

namespace brindle {
namespace {

// Measures every text as exactly the capacity wide at `fitsAt` points and
// below, one twip wider above; remembers the sizes it measured at.
class FitPrintControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FontName MEMBER fontName)
    Q_PROPERTY(double FontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold MEMBER bold)
    Q_PROPERTY(bool FontItalic MEMBER italic)

public:
    // The answer depends only on the current FontSize, never on the text, so a test decides with
    // `fitsAt` alone where fitting succeeds. Returning exactly the capacity pins the boundary: a
    // text as wide as its room still fits, and one twip more does not.
    Q_INVOKABLE double TextWidth(const QString& text) {
        measured << size;
        texts << text;
        return size <= fitsAt ? capacityTwips : capacityTwips + 1;
    }
    double fontSize() const { return size; }
    void setFontSize(double v) { size = v; }

    QString fontName;
    bool bold = false, italic = false;
    // 2880 twips are 2 inches at 1440 to the inch, which matches the "2i" rule most tests pass. A
    // test with another width has to change this value too.
    double size = 0, fitsAt = 0, capacityTwips = 2880;
    QList<double> measured;
    QStringList texts;
};

// Stands in for the box that shows the chosen size. Both starting values are ones the fitting does
// not write in these tests, so finding them afterwards proves the box was left alone.
class FitSizeBox : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(int BackColor MEMBER backColor)

public:
    QString text = QStringLiteral("untouched");
    int backColor = -1;
};

// Offers the fitting what it looks up on a field's form by name: the properties and the invokable
// UserFont functions. Renaming one here breaks the lookup at run time, not at compile time.
class FitForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool NoTrimwell MEMBER noTrimwell)
    Q_PROPERTY(QObject* txtFontSize READ fontSizeBox)
    Q_PROPERTY(QObject* vsPrinter READ printControl)
    Q_PROPERTY(double FontSizeCurrent MEMBER fontSizeCurrent)

public:
    // The size travels as a Currency inside the QVariant, the same type `sizeText` unpacks from
    // the result.
    Q_INVOKABLE QVariant UserFontSize(QObject*) { return QVariant::fromValue(userSize); }
    Q_INVOKABLE bool UserFontBold(QObject*) { return true; }
    Q_INVOKABLE bool UserFontItalic(QObject*) { return false; }
    Q_INVOKABLE QString UserFontName() { return QStringLiteral("Arial"); }
    // The box and the print control are members of the form, so the pointers handed out last as
    // long as the form and must not be deleted.
    QObject* fontSizeBox() { return &box; }
    QObject* printControl() { return &vp; }

    bool noTrimwell = false;
    double fontSizeCurrent = -1;
    Currency userSize = Currency::parse(u"10");
    FitSizeBox box;
    FitPrintControl vp;
};

class FieldFitting : public test::PrintMembersTest {
protected:
    // The field is a child of `form`, which deletes it. The base SetUp runs first, before `hub` is
    // used.
    void SetUp() override {
        PrintMembersTest::SetUp();
        hub.setMyAppTitle(QStringLiteral("FieldFittingTest"));
        field = new QLineEdit(&form);
        field->setObjectName(QStringLiteral("txtBuyer"));
        field->setText(QStringLiteral("Someone Buying"));
    }
    // With `given` left empty the field's own text is fitted; `extra` is appended to whichever
    // text is used.
    QVariant fit(const QString& rule, bool& tooLong, const QString& extra = QString(), bool printTime = false,
                 const QString& given = QString()) {
        return hub.VpFontSize(field, extra, rule, tooLong, printTime, given);
    }
    static QString sizeText(const QVariant& v) { return v.value<Currency>().toNumberText(); }

    FitForm form;
    QLineEdit* field = nullptr;
};

// Each step goes to the next whole size below, so 10.5 and 10.7 both go to 10 first. At most four
// sizes are measured and none under 7: from 12 the sizes 12, 11, 10 and 9 fail and the result is
// 8, unmeasured and reported as too long.
TEST_F(FieldFitting, ATooLongTextShrinksAPointAtATimeDownToSeven) {
    struct Case {
        const char* name;
        QString user;
        double fitsAt;
        QString result;
        bool tooLong;
        QList<double> measured;
        // Follows the number of steps down, not the size: 10 to 9 and 10.5 to 10 both give
        // 0x80FFFF. A text that is still too long gives 0xFF whatever the steps.
        int colour;
        QString boxText;
        double current;  // FontSizeCurrent afterwards (-1: untouched)
    };
    const Case cases[] = {
        {"fits at once", "10", 10, "10", false, {10}, 0x80FF80, "Font size: 10", -1},
        {"fits at 9", "10", 9, "9", false, {10, 9}, 0x80FFFF, "Font size: 9", 9},
        {"fits at 8", "10", 8, "8", false, {10, 9, 8}, 0x80C0FF, "Font size: 8", 8},
        {"fits at 7", "10", 7, "7", false, {10, 9, 8, 7}, 0x80FF, "Font size: 7", 7},
        {"six is never tried", "10", 0, "7", true, {10, 9, 8, 7}, 0xFF, "Font size: 7", 7},
        {"after four attempts one below", "12", 0, "8", true, {12, 11, 10, 9}, 0xFF, "Font size: 8", 8},
        {"a half size fits as it is", "10.5", 10.5, "10.5", false, {10.5}, 0x80FF80, "Font size: 10.5", -1},
        {"a half size goes to the whole below", "10.5", 10, "10", false, {10.5, 10}, 0x80FFFF, "Font size: 10", 10},
        {"10.7 goes to 10", "10.7", 10, "10", false, {10.7, 10}, 0x80FFFF, "Font size: 10", 10},
        {"seven is the least", "7", 0, "7", true, {7}, 0xFF, "Font size: 7", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.userSize = Currency::parse(c.user);
        form.vp.fitsAt = c.fitsAt;
        form.vp.measured.clear();
        // The form is shared by all cases, so the marker is put back each time. FontSizeCurrent is
        // written only when the size was lowered; the case starting at 7 leaves it at -1 although
        // the text is too long.
        form.fontSizeCurrent = -1;
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // really writes it.
        bool tooLong = !c.tooLong;
        const QVariant size = fit(QStringLiteral("2i"), tooLong);
        EXPECT_EQ(sizeText(size), c.result);
        EXPECT_EQ(tooLong, c.tooLong);
        EXPECT_EQ(form.vp.measured, c.measured);
        EXPECT_EQ(form.box.backColor, c.colour);
        EXPECT_EQ(form.box.text, c.boxText);
        EXPECT_EQ(form.fontSizeCurrent, c.current);
        EXPECT_EQ(form.vp.fontName, "Arial");
        EXPECT_TRUE(form.vp.bold);
        EXPECT_FALSE(form.vp.italic);
    }
    EXPECT_TRUE(prompts().isEmpty());
}

// One measurement at the user's size is all that may happen here; the text is then reported as too
// long and keeps its size.
TEST_F(FieldFitting, NoShrinkingWhereTheUserOrTheTextForbidsIt) {
    struct Case {
        const char* name;
        bool trimwell, noTrimwell;
        QString text, extra;
    };
    const Case cases[] = {
        {"Trimwell off", false, false, "Someone", ""},
        {"the form's NoTrimwell", true, true, "Someone", ""},
        {"a line break in the text", true, false, "Some\r\none", ""},
        {"Enter typed", true, false, "Someone", "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.setTrimwell(c.trimwell);
        (void)hub.Trimwell();
        hub.setTrimwell(c.trimwell);
        form.noTrimwell = c.noTrimwell;
        field->setText(c.text);
        // Shrinking to 8 would succeed if it were allowed, so a result of 10 shows that it was
        // blocked and did not merely fail.
        form.vp.fitsAt = 8;
        form.vp.measured.clear();
        bool tooLong = false;
        EXPECT_EQ(sizeText(fit(QStringLiteral("2i"), tooLong, c.extra)), "10");
        EXPECT_TRUE(tooLong);
        EXPECT_EQ(form.vp.measured, QList<double>{10});
        EXPECT_EQ(form.box.backColor, 0xFF);
        EXPECT_EQ(form.box.text, "Font size: 10");
    }
}

// When nothing is measured, the text counts as fitting at the user's size, and the box is still
// updated as for a fit at the first attempt.
TEST_F(FieldFitting, RulesWithoutAWidthOrTextAreNotMeasured) {
    struct Case {
        const char* name;
        QString rule, text;
        bool measured;
    };
    const Case cases[] = {
        {"a character count", "14", "Someone", false},
        {"a blank text", "2i", "   ", false},
        // A bare "i" reads as no inches at all; it would refuse every key.
        {"a bare i", "i", "Someone", false},
        {"capitals", "2I", "Someone", true},
        {"a decimal width", "2.5i", "Someone", true},
    };
    // Lets the measured cases fit at once, so they share their expected results with the
    // unmeasured ones and differ only in `measured`.
    form.vp.fitsAt = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.text);
        form.vp.measured.clear();
        form.box.backColor = -1;
        bool tooLong = true;
        EXPECT_EQ(sizeText(fit(c.rule, tooLong)), "10");
        EXPECT_FALSE(tooLong);
        EXPECT_EQ(!form.vp.measured.isEmpty(), c.measured);
        EXPECT_EQ(form.box.backColor, 0x80FF80);
        EXPECT_EQ(form.box.text, "Font size: 10");
    }
    // The capacity is the number the rule starts with: 2.5 inches.
    form.vp.capacityTwips = 3600;
    // 2.5 inches are 3600 twips, just the width reported at 10 points. 2.4 inches are 3456, less
    // than the control reports at any size, so shrinking cannot help.
    form.vp.fitsAt = 10;
    bool tooLong = true;
    fit(QStringLiteral("2.5i"), tooLong);
    EXPECT_FALSE(tooLong);
    fit(QStringLiteral("2.4i"), tooLong);
    EXPECT_TRUE(tooLong);
}

// The text still shrinks from 10 to 9 in both calls, but neither the box nor FontSizeCurrent may
// show it.
TEST_F(FieldFitting, PrintingAndGivenTextsLeaveTheBoxAlone) {
    form.vp.fitsAt = 9;
    bool tooLong = true;
    EXPECT_EQ(sizeText(fit(QStringLiteral("2i"), tooLong, QString(), true)), "9");
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(form.box.text, "untouched");
    EXPECT_EQ(form.fontSizeCurrent, -1);

    // Cleared so that `first()` is the text of the next call: the given text replaces the field's
    // own, and the extra is still added behind it.
    form.vp.texts.clear();
    EXPECT_EQ(sizeText(fit(QStringLiteral("2i"), tooLong, QStringLiteral("x"), false, QStringLiteral("Given"))), "9");
    EXPECT_EQ(form.vp.texts.first(), "Givenx");
    EXPECT_EQ(form.box.text, "untouched");
    EXPECT_EQ(form.fontSizeCurrent, -1);

    // The older twin fits the field's own text and updates the box.
    form.vp.texts.clear();
    hub.VpFontSizeOLD(field, QStringLiteral("x"), QStringLiteral("2i"), tooLong, false);
    EXPECT_EQ(form.vp.texts.first(), "Someone Buyingx");
    EXPECT_EQ(form.box.text, "Font size: 9");
}

// A plain QWidget has none of the looked-up members. The failure comes back as an invalid QVariant
// and a single prompt, not as an exception reaching the caller.
TEST_F(FieldFitting, AFormWithoutItsMembersIsReportedWithTheStep) {
    QWidget bare;
    auto* lone = new QLineEdit(&bare);
    lone->setText(QStringLiteral("Someone"));
    bool tooLong = true;
    EXPECT_FALSE(hub.VpFontSize(lone, QString(), QStringLiteral("2i"), tooLong, false, QString()).isValid());
    EXPECT_TRUE(tooLong);
    // Asserted, not just expected, because the next checks index the list. They compare only the
    // start and end of the message, leaving its middle free.
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("UTW Error ")) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].endsWith(" Error Number:  438 line: 5")) << prompts()[0].toStdString();
}

// Sizes 6, 10.5, 19 and 20 follow the formula of 22.86 twips a point: 10.5 gives 240.03. Sizes 7,
// 12 and 18 come from the table and differ from it: 12 gives 276, where the formula would give
// 274.32. `amountOnly` drops the "twip" suffix and leaves the number as it is.
TEST_F(FieldFitting, LineHeightsComeFromTheTableOrTheFormula) {
    const std::tuple<QString, bool, QString> cases[] = {
        {"12", false, "276twip"}, {"12", true, "276"},          {"10.5", false, "240.03twip"},
        {"19", false, "434.34twip"}, {"6", false, "137.16twip"}, {"20", true, "457.2"},
        {"7", true, "160.8"},        {"18", true, "415.2"},
    };
    for (const auto& [size, amountOnly, expected] : cases)
        EXPECT_EQ(hub.VpLineHeightTwips(Currency::parse(size), amountOnly), expected) << size.toStdString();
    EXPECT_EQ(hub.VpLineHeightTwipsOLD(12), "");
}

}  // namespace
}  // namespace brindle

#include "fit_members_test.moc"
