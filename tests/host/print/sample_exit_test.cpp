// File > Exit from every sample form's window.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// File > Exit as a user ends the program from a sample form: the
// picture-fill samples from their own windows' menus, the contract from the
// main window's, which serves it. The program ends once, after the save
// question where something was typed and Yes saved it; the window and the
// menu whose item was clicked outlive the click and go only once control is
// back in the event loop.
struct SampleExitCase {
    const char* caption;
    const char* form;
    bool ownMenus;
    bool typed;
};

class SampleFormsExit : public SamplePrintFromTheMenus, public ::testing::WithParamInterface<SampleExitCase> {
protected:
    // Types into the form's first open box that takes words (not a date,
    // days, rate or amount box), as a user would.
    static void typeIntoFirstField(QWidget* form, const QString& text) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(form) || !box->isEnabled() || box->isReadOnly()) continue;
            if (entry::entryKindOfBox(box)) continue;
            box->setFocus();
            QTest::keyClicks(box, text);
            return;
        }
        ADD_FAILURE() << "no open text box on " << form->objectName().toStdString();
    }
};

TEST_P(SampleFormsExit, FileExitEndsTheProgramOnceAndItsWindowGoesAfterTheClick) {
    const SampleExitCase& c = GetParam();
    offerThePictureFillSamples();
    QTemporaryDir deals;
    const QString file = deals.filePath(QStringLiteral("Harbor.") + TransactionExtensionUC);
    hub->setOpenFile(file);
    int ends = 0;
    setEndProgramHandler([&ends] { ++ends; });
    formswitch::showMainWindowAlone(*hub);
    entryCaptioned(QLatin1String(c.caption))->action()->trigger();
    QPointer<QWidget> form = hub->pubActiveForm();
    ASSERT_TRUE(form && form->objectName() == QLatin1String(c.form));
    if (c.typed) {
        typeIntoFirstField(form, QStringLiteral("Pelican Cove"));
        test::scriptedUi().queueMsgBox(vbYes);
    }

    const QPointer<QMenu> menu = clickMenuItem(c.ownMenus ? form.data() : main.data(), QStringLiteral("mnuFileExit"));

    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(form && menu) << "deleted while its menu's click ran";
    const QStringList boxes = boxesShown();
    if (c.typed) {
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes[0].contains(QLatin1String("Save changes to ") + file)) << boxes[0].toStdString();
        EXPECT_TRUE(files::readAll(file).contains("Pelican Cove"));
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    setEndProgramHandler({});
}

INSTANTIATE_TEST_SUITE_P(
    EverySampleWindow, SampleFormsExit,
    ::testing::Values(SampleExitCase{"Sample Picture-Fill Form", "frmSamplePF", true, false},
                      SampleExitCase{"Sample Picture-Fill Form", "frmSamplePF", true, true},
                      SampleExitCase{"Sample Note", "frmSampleNotePF", true, false},
                      SampleExitCase{"Sample Seller's Disclosure", "frmSampleDisclosurePF", true, true},
                      SampleExitCase{"Sample Contract", "frmSampleContract", false, true}),
    [](const ::testing::TestParamInfo<SampleExitCase>& info) {
        return std::string(info.param.form) + (info.param.typed ? "Typed" : "Untouched");
    });

}  // namespace
}  // namespace brindle
