// The keyboard sweep's look at each box's declared kind, on a window of its
// own: every box a user can type into that declares no kind is named once,
// by its window and box; a declared box, the inner edit box of a declared
// control, and a box no user can type into are not. What the sweep types
// into a box follows the box's kind.
#include "controls/ztText.h"
#include "platform/controls/BoxKind.h"
#include "support/KeyboardSweep.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace brindle {
namespace {

using vbctl::BoxKind;

class SweepBoxKinds : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window.setObjectName(QStringLiteral("frmKinds"));
        new QVBoxLayout(&window);
    }
    template <typename Box>
    Box* add(const char* name) {
        auto* box = new Box(&window);
        box->setObjectName(QLatin1String(name));
        window.layout()->addWidget(box);
        return box;
    }
    // The window with one box of each sort a user types into, declared or
    // not, and boxes no user can type into; swept by keys.
    QStringList undeclaredAfterSweep(bool kindsRequired) {
        vbctl::declareBoxKind(add<QLineEdit>("txtName"), BoxKind::Text);
        add<QLineEdit>("txtPrice");
        add<QLineEdit>("txtShown")->setReadOnly(true);
        add<QLineEdit>("txtOff")->setEnabled(false);
        add<QLineEdit>("txtHidden")->setVisible(false);
        add<QComboBox>("cboPlace")->setEditable(true);
        add<QComboBox>("cboPick")->addItems({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
        add<QSpinBox>("spnCopies");
        vbctl::declareCount(add<QSpinBox>("spnMonths"), 1, 12);
        add<QPlainTextEdit>("txtNotes");
        add<QTextEdit>("rtfShown")->setReadOnly(true);
        vbctl::declareBoxKind(add<ztText>("ztPrice"), BoxKind::Amount);
        add<ztText>("ztTerms");
        window.resize(400, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();

        test::SweepFindings findings;
        findings.kindsRequired = kindsRequired;
        test::KeyboardSweep sweep(findings, [] { return false; });
        sweep.typeIntoBoxes(&window, QStringLiteral("Kinds window"), false);
        const QStringList faults = test::newFaults(findings);
        QStringList undeclared;
        for (const QString& f : faults)
            if (f.startsWith(QLatin1String("no declared kind: "))) undeclared << f;
        return undeclared;
    }

    QWidget window;
};

TEST_F(SweepBoxKinds, NamesOnceEachBoxAUserCanTypeIntoThatDeclaresNoKind) {
    const QString step = QStringLiteral(" (met at Kinds window)");
    EXPECT_EQ(undeclaredAfterSweep(true),
              (QStringList{"no declared kind: frmKinds: cboPlace (QComboBox)" + step,
                           "no declared kind: frmKinds: spnCopies (QSpinBox)" + step,
                           "no declared kind: frmKinds: txtNotes (QPlainTextEdit)" + step,
                           "no declared kind: frmKinds: txtPrice (QLineEdit)" + step,
                           "no declared kind: frmKinds: ztTerms (ztText)" + step}));
}

TEST_F(SweepBoxKinds, LooksAtNoKindUnlessTheSweepAsksForThem) {
    EXPECT_EQ(undeclaredAfterSweep(false), QStringList());
}

// A box that declares its kind is typed into by it, whatever else the box
// looks like: a ztText of the figure style declared as text takes a letter
// first, a plain box declared as a figure a digit first.
TEST_F(SweepBoxKinds, TypesIntoABoxByItsDeclaredKind) {
    struct Case {
        BoxKind kind;
        bool figureStyle;
        const char* first;
    };
    const Case cases[] = {
        {BoxKind::Text, true, "k"},          {BoxKind::Amount, false, "5"}, {BoxKind::SignedAmount, false, "5"},
        {BoxKind::Count, false, "5"},        {BoxKind::Percentage, false, "5"}, {BoxKind::Rate, false, "5"},
        {BoxKind::Date, false, "5"},         {BoxKind::Days, false, "5"},
    };
    for (const Case& c : cases) {
        auto* box = add<ztText>("ztBox");
        box->setBoxStyle(c.figureStyle ? 2 : 0);
        vbctl::declareBoxKind(box, c.kind);
        EXPECT_EQ(test::KeyboardSweep::candidates(box).value(0), QLatin1String(c.first)) << vbctl::boxKindName(c.kind).toStdString();
        delete box;
    }
    // Undeclared, the box's look decides, as before kinds were declared.
    auto* figure = add<ztText>("ztFigure");
    figure->setBoxStyle(2);
    EXPECT_EQ(test::KeyboardSweep::candidates(figure).value(0), QLatin1String("5"));
}

}  // namespace
}  // namespace brindle
