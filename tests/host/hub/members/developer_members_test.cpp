// Developer mode and the hub's control listings, with the hub built in
// either mode as the program's start builds it.
#include "controls/ztTextControl.h"
#include "host/hub/FormSubs.h"
#include "host/data/Records.h"
#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <memory>

namespace brindle::test {
namespace {

class DeveloperMembersTest : public UiTest {
protected:
    // The hub as the start leaves it: developer mode is fixed before any
    // window exists.
    static std::unique_ptr<FormSubs> hubIn(bool developerMode) {
        auto hub = std::make_unique<FormSubs>();
        hub->setIsExe(!developerMode);
        return hub;
    }

    static void addInventoryForm(FormSubs& hub, const QString& name) {
        auto form = std::make_shared<FormData>();
        form->Name = name;
        // Keys are case-blind; the position keeps "formset" and "FormSet" apart.
        hub.AllForms()->Add(form, name + QString::number(hub.AllForms()->Count()));
    }

    static QStringList items(const QComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }
};

TEST_F(DeveloperMembersTest, IsExeAndInkhavenFollowTheModeOfTheRun) {
    for (bool developer : {false, true}) {
        auto hub = hubIn(developer);
        hub->setInkhavenOn(true);
        EXPECT_EQ(callRequired(hub.get(), u"isexe").toBool(), !developer);
        // The picture-fill switch exists only together with developer mode.
        EXPECT_EQ(hub->InkhavenOn(), developer);
        EXPECT_EQ(getRequired(hub.get(), u"InkhavenOn").toBool(), developer);
    }
}

TEST_F(DeveloperMembersTest, ComboInformsListsInventoryFormsButFormSetInDeveloperMode) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "user");
        auto hub = hubIn(developer);
        for (const char* name : {"frmHud1", "formset", "FormSet", "frmFarBar"}) addInventoryForm(*hub, QString::fromLatin1(name));
        QComboBox box;
        box.addItem(QStringLiteral("kept"));
        ASSERT_TRUE(callByName(hub.get(), u"ComboInforms", {CallArg(static_cast<QObject*>(&box))}).done());
        hub->ComboInforms(&box);   // appends again: the box is never cleared
        QStringList expected = {QStringLiteral("kept")};
        if (developer)
            for (int i = 0; i < 2; ++i)
                expected << QStringLiteral("frmHud1") << QStringLiteral("formset") << QStringLiteral("frmFarBar");
        EXPECT_EQ(items(box), expected);
    }
    // A box that cannot take items fails back to the caller.
    auto hub = hubIn(true);
    addInventoryForm(*hub, QStringLiteral("frmHud1"));
    QObject notABox;
    EXPECT_EQ(callByName(hub.get(), u"ComboInforms", {CallArg(&notABox)}).number, 438);
}

TEST_F(DeveloperMembersTest, TestForIAnswersInABoxWhetherTheFormIsInTheTransaction) {
    auto hub = hubIn(true);
    EXPECT_EQ(callRequired(hub.get(), u"TestForI", {CallArg(QStringLiteral("frmHud1"))}), QVariant(false));
    auto header = std::make_shared<DataItem>();
    header->DataType = QStringLiteral("formname");
    header->DataValue = QStringLiteral("frmHud1");
    hub->DataCol()->Add(header, QStringLiteral("formnamefrmHud1"));
    EXPECT_EQ(hub->TestForI(QStringLiteral("frmHud1")), QVariant(true));
    // Names compare exactly.
    EXPECT_EQ(hub->TestForI(QStringLiteral("FRMHUD1")), QVariant(false));
    QStringList shown;
    for (const UiCall& box : scriptedUi().boxes()) {
        shown << box.prompt;
        EXPECT_EQ(box.style, int(vbOKOnly));
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("False")}));
}

TEST_F(DeveloperMembersTest, DisplayControlNamesFillsTextBoxesAndZtControlsOnly) {
    auto hub = hubIn(true);
    QWidget form;
    form.setObjectName(QStringLiteral("frmTest"));
    zttext::createControl(QStringLiteral("ztTextControl.ztText"), &form, QStringLiteral("txtBuyer"));
    zttext::createControl(QStringLiteral("ztTextControl.ztTextRight"), &form, QStringLiteral("txtL101"));
    auto* plain = new QLineEdit(&form);
    plain->setObjectName(QStringLiteral("txtNote"));
    auto* rich = new QTextEdit(&form);
    rich->setObjectName(QStringLiteral("rtfForm"));
    rich->setPlainText(QStringLiteral("page text"));
    auto* check = new QCheckBox(QStringLiteral("caption"), &form);
    check->setObjectName(QStringLiteral("chkFlag"));

    ASSERT_TRUE(callByName(hub.get(), u"DisplayControlNames", {CallArg(static_cast<QObject*>(&form))}).done());
    for (const char* name : {"txtBuyer", "txtL101", "txtNote"})
        EXPECT_EQ(getRequired(form.findChild<QWidget*>(QString::fromLatin1(name)), u"Text").toString(),
                  QString::fromLatin1(name));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("page text"));
    EXPECT_EQ(check->text(), QStringLiteral("caption"));
}

TEST_F(DeveloperMembersTest, IndexNoOfArrayElementsAndLoneControls) {
    auto hub = hubIn(true);
    QWidget form;
    auto* first = new QLineEdit(&form);
    first->setObjectName(QStringLiteral("txtLine"));
    first->setProperty("Index", 0);
    QWidget* lone = zttext::createControl(QStringLiteral("ztTextControl.ztText"), &form, QStringLiteral("txtLone"));
    EXPECT_EQ(callRequired(hub.get(), u"IndexNo", {CallArg(static_cast<QObject*>(first))}).toString(), QStringLiteral("0"));
    EXPECT_EQ(hub->IndexNo(lone), QString());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(DeveloperMembersTest, ListControlsReportsOnlyItsFailureAndConvertPrintFilesDoesNothing) {
    auto hub = hubIn(true);
    ASSERT_TRUE(callByName(hub.get(), u"ListControls").done());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes().at(0).prompt, QStringLiteral("error  91"));
    EXPECT_EQ(scriptedUi().boxes().at(0).style, int(vbOKOnly));

    QWidget form;
    zttext::createControl(QStringLiteral("ztTextControl.ztText"), &form, QStringLiteral("txtBuyer"));
    hub->setPubActiveForm(&form);
    hub->ListControls();
    EXPECT_TRUE(callByName(hub.get(), u"ConvertPrintFiles").done());
    EXPECT_EQ(scriptedUi().boxes().size(), 1);
}

}  // namespace
}  // namespace brindle::test
