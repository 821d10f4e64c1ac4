// The word a statement window gives for a character a box refused is where
// the user can read it: on the window's own status strip, shown, inside the
// window and tall enough for its letters, at both screen sizes the windows
// are made for.
#include "ProgramTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "statement/calc/clsProrate.h"
#include "statement/fields/FieldAccess.h"
#include "statement/payees/dlgPayees.h"
#include "statement/print/frm1099.h"
#include "statement/print/frmSetup1099.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmCash.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/screens/frmProrate.h"
#include "statement/screens/frmRecording.h"
#include "statement/screens/frmStamps.h"
#include "support/EditGestures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <functional>
#include <memory>

namespace brindle::ledra {
namespace {

// Shares the set-up of StatementUse and adds the clean-up and control lookup that the strip test
// needs.
class StatusStrips : public StatementUse {
protected:
    void TearDown() override {
        // The test replaces the source of screen facts, so an empty one is put back here;
        // otherwise the last simulated size would remain set for whatever runs next in the same
        // process.
        screen::setSource({});
        StatementUse::TearDown();
    }
    // Looks a control up by name for the dialogs that are built around a field. FieldControl also
    // takes a form pointer, which callers here have no use for, so it stays local.
    static QWidget* field(const char* name) {
        QWidget* form = nullptr;
        return FieldControl(QString::fromLatin1(name), form);
    }
};

// One row of the table. It is filled by position, so the order of the members matters: a row may
// stop after make and take the defaults, but one that sets typed must also give index, even as an
// empty string.
struct StripCase {
    const char* window;
    const char* box;   // a box that takes figures only
    // A factory rather than a finished window, so that each pass builds a new one after the screen
    // size has been set.
    std::function<std::unique_ptr<QWidget>()> make;
    const char* index = "";   // the box's index in its control array
    // What is typed: a letter where figures go, or a character no file of
    // the program can hold.
    const char16_t* typed = u"x";
    // What the user does first for the box to take keys.
    std::function<void(QWidget*)> prepare = {};
};

TEST_F(StatusStrips, ARefusedLetterIsSaidOnAStripTheUserCanRead) {
    // A fatal assertion inside a helper only returns from that helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(startUntitled());
    ASSERT_NE(onLines100(), nullptr);
    // Builds the window by name and sets its properties before the loop calls Preprocess.
    // Ownership passes from the named window to the unique_ptr; an object that is not a QWidget
    // would come back as null and stop at the ASSERT_NE below.
    const auto setup = [] {
        commandwindows::NamedWindow made = commandwindows::makeWindow(QStringLiteral("frmSetup"));
        QObject* window = made.get();
        letRequired(window, u"UsingUntitledFile", false);
        letRequired(window, u"Caption", QStringLiteral("Setup Stamps/Taxes (1202-1205) for Current File Only"));
        setRequired(window, u"HudForm", MyFormSubs().pubActiveForm());
        return std::unique_ptr<QWidget>(qobject_cast<QWidget*>(made.release()));
    };
    const StripCase cases[] = {
        {"frm1099", "ztReTaxes", [] { return std::make_unique<frm1099>(); }},
        {"frmProrate", "ztBaseAmount",
         [] {
             // The index is set on the shared object before the window is constructed from it.
             Prorations()->setIndex(QStringLiteral("L106"));
             return std::make_unique<frmProrate>(*Prorations());
         }},
        {"dlgPayoff", "ztBasis",
         [this] {
             // The form is selected first, then the field on it is looked up and handed to the
             // dialog.
             select(QStringLiteral("frmHud1B"));
             return std::make_unique<dlgPayoff>(field("L504"));
         }},
        {"dlgMortgage", "ztBasis",
         [this] {
             select(QStringLiteral("frmHud1B"));
             return std::make_unique<dlgMortgage>(field("L202"));
         }},
        {"frmPrePaidInterest", "ztInterestRate", [] { return std::make_unique<frmPrePaidInterest>(); }},
        {"frmRecording", "ztNumberOfDeeds", [] { return std::make_unique<frmRecording>(); }},
        {"frmStamps", "ztDeedRate",
         [] { return std::make_unique<frmStamps>(QStringLiteral("Other tax/stamps -- Line 1204")); }},
        {"frmCash", "ztL1601Display", [] { return std::make_unique<frmCash>(); }},
        {"frmSetup", "ztDeedRate", setup, "1202"},
        {"frmSetup1099", "ztText", [] { return std::make_unique<frmSetup1099>(); }, "0", u"\u0141"},
        {"dlgPayees", "ztPayeeName",
         [this] {
             select(QStringLiteral("frmHud1P2C"));
             return std::make_unique<dlgPayees>(field("ztPayTo1101"));
         },
         "", u"\u0141", [](QWidget* w) { static_cast<dlgPayees*>(w)->cmdAddNew->click(); }},
    };
    for (const QSize screenSize : {QSize(1024, 768), QSize(1280, 1024)}) {
        // The size is captured by value because the source stays installed until TearDown, after
        // the loop variable is gone.
        screen::setSource([screenSize] {
            return screen::ScreenFacts{screenSize.width(), screenSize.height(), 96.0, 96.0};
        });
        for (const StripCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                             .arg(QLatin1String(c.window))
                             .arg(screenSize.width())
                             .arg(screenSize.height())
                             .toStdString());
            std::unique_ptr<QWidget> window;
            try {
                window = c.make();
                // A null window skips this call and is reported by the assertion after the try
                // block.
                if (window) callOptional(window.get(), u"Preprocess");
            } catch (const VbError& e) {
                // A VbError counts against this window alone and the loop moves on, whereas a
                // failed ASSERT ends the whole test.
                ADD_FAILURE() << c.window << " could not be made: " << e.what();
                continue;
            }
            ASSERT_NE(window, nullptr);
            window->show();
            QApplication::setActiveWindow(window.get());
            QApplication::processEvents();
            try {
                // This runs before the box is searched for and focused; dlgPayees needs its
                // cmdAddNew click first.
                if (c.prepare) c.prepare(window.get());
                auto* box =
                    qobject_cast<ZtTextControlBase*>(vbctl::findControl(window.get(), QString::fromLatin1(c.box), QString::fromLatin1(c.index)));
                ASSERT_NE(box, nullptr);
                box->txtTextBox()->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                // The character travels in the event's text, not in its key code, so a letter such
                // as U+0141 needs no key of its own.
                test::pressKey(box->txtTextBox(), Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(c.typed));
                QApplication::processEvents();
            } catch (const VbError& e) {
                ADD_FAILURE() << c.window << ": " << e.what();
                continue;
            }

            auto* strip = window->findChild<ElasticOne*>(QStringLiteral("elStatus"));
            if (!strip) {
                ADD_FAILURE() << "the window has no status strip";
                continue;
            }
            EXPECT_TRUE(strip->Caption().startsWith(QStringLiteral("The character \"%1\"").arg(QString::fromUtf16(c.typed))))
                << strip->Caption().toStdString();
            EXPECT_TRUE(strip->Caption().contains(QLatin1String("not entered"))) << strip->Caption().toStdString();
            // In Qt this is true only when the strip's parents are shown too, hence the show()
            // above.
            EXPECT_TRUE(strip->isVisible());
            EXPECT_GE(strip->height(), QFontMetrics(strip->font()).height()) << strip->height();
            // The strip may be nested, so its corner is translated to window coordinates before
            // comparing. For example, a strip 20 high at y 700 ends at row 719 and fails in a
            // window 710 high, whose last row is 709.
            const QRect within(strip->mapTo(window.get(), QPoint(0, 0)), strip->size());
            EXPECT_TRUE(window->rect().contains(within))
                << within.x() << "," << within.y() << " " << within.width() << "x" << within.height() << " in "
                << window->width() << "x" << window->height();
            window->close();
        }
    }
}

}  // namespace
}  // namespace brindle::ledra
