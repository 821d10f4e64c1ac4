// The worksheets' cost defaults kept per user and their state kept with
// the statement (their values), and how a small dialog of the recording
// worksheet's kind shows its lockable controls.
#include "StatementTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "platform/controls/VbControls.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/calc/WorksheetValues.h"
#include "statement/fields/DialogDefaults.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/screens/StatementForms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::test {

// A worksheet dialog: a rate box and a cost box that are lockable, the four
// charge-to options, a note that is not, and the Edit and Save buttons.
class CostDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString HudFormDefaultsString READ HudFormDefaultsString)

public:
    explicit CostDialog(const QString& section) : m_section(section) {
        setObjectName(QStringLiteral("frmRecording"));
        rate = qobject_cast<ZtTextControlBase*>(
            zttext::createControl(QString::fromLatin1(zttext::ztTextRightName), this, QStringLiteral("ztDeedRate")));
        rate->setProperty("Tag", QStringLiteral("lockable"));
        cost = new QLineEdit(this);
        cost->setObjectName(QStringLiteral("txtCost"));
        cost->setProperty("Tag", QStringLiteral("lockable"));
        for (int i = 1; i <= 4; ++i) {
            auto* o = new QRadioButton(this);
            o->setObjectName(QStringLiteral("optChargeTo"));
            o->setProperty("Index", i);
            o->setProperty("Tag", QStringLiteral("lockable"));
            options << o;
        }
        note = new QLineEdit(this);
        note->setObjectName(QStringLiteral("txtNote"));
        for (int i = 0; i < 2; ++i) {
            auto* b = new QPushButton(this);
            b->setObjectName(QStringLiteral("cmdCostInfo"));
            b->setProperty("Index", i);
            buttons << b;
        }
    }
    QString HudFormDefaultsString() const { return m_section; }

    ZtTextControlBase* rate;
    QLineEdit* cost;
    QLineEdit* note;
    QList<QRadioButton*> options;
    QList<QPushButton*> buttons;

private:
    QString m_section;
};

}  // namespace brindle::test

namespace brindle::ledra {
namespace {

using test::CostDialog;

class DialogDefaults : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        Module1().FieldRegistry = std::make_shared<Collection>();
        RegisterNewStatementForms(*Module1().FieldRegistry);
        for (const char* section : {"frmRecording", "frmStamps_Defaults_City/county tax/stamps -- Line 1202"}) {
            try {
                PerUserSettings::instance().DeleteSection(hub->MyAppTitle(), QString::fromLatin1(section));
            } catch (const VbError&) {
                // Nothing saved yet.
            }
        }
    }
    void TearDown() override {
        Module1().Hud1AMode = false;
        StatementTest::TearDown();
    }
    QString setting(const QString& section, const QString& key) {
        return GetSetting(hub->MyAppTitle(), section, key, QStringLiteral("<none>"));
    }
    // The values of the dialog's kind: the rate and the cost lockable, the
    // four charge-to options lockable, the note not.
    static WorksheetValues costValues() {
        QList<WorksheetValues::Control> controls{{QStringLiteral("ztDeedRate"), {}, true, false},
                                                 {QStringLiteral("txtCost"), {}, true, false}};
        for (int i = 1; i <= 4; ++i) controls.append({QStringLiteral("optChargeTo"), QString::number(i), true, true});
        controls.append({QStringLiteral("txtNote"), {}, false, false});
        return WorksheetValues(controls);
    }
};

TEST_F(DialogDefaults, TheStateListRoundTripsThroughTheStatement) {
    WorksheetValues first = costValues();
    first.set(QStringLiteral("ztDeedRate"), QStringLiteral("0.70"));
    first.set(QStringLiteral("txtCost"), QStringLiteral("10.00"));
    first.setOption(QStringLiteral("optChargeTo2"), true);
    first.set(QStringLiteral("txtNote"), QStringLiteral("by hand"));
    bool written = false;
    SetFieldValue(QString::fromLatin1(fieldname::RecordingWorksheet), first.stateText(), written);
    EXPECT_EQ(FieldValue(QString::fromLatin1(fieldname::RecordingWorksheet)),
              QStringLiteral("ztDeedRate\u00A5\u00A50.70\u00A5\u0152txtCost\u00A5\u00A510.00\u00A5\u0152"
                             "optChargeTo\u00A51\u00A5False\u00A5\u0152optChargeTo\u00A52\u00A5True\u00A5\u0152"
                             "optChargeTo\u00A53\u00A5False\u00A5\u0152optChargeTo\u00A54\u00A5False\u00A5\u0152"
                             "txtNote\u00A5\u00A5by hand\u00A5\u0152"));

    WorksheetValues second = costValues();
    second.restore(FieldValue(QString::fromLatin1(fieldname::RecordingWorksheet)));
    EXPECT_EQ(second.stateText(), first.stateText());

    // A list of one record: option button 2 of optChargeTo set.
    WorksheetValues fourth = costValues();
    fourth.restore(QStringLiteral("optChargeTo\u00A52\u00A5True\u00A5\u0152"));
    EXPECT_TRUE(fourth.option(QStringLiteral("optChargeTo2")));
    EXPECT_FALSE(fourth.option(QStringLiteral("optChargeTo3")));

    // A field that holds nothing restores nothing.
    WorksheetValues third = costValues();
    third.restore(QString());
    EXPECT_EQ(third.value(QStringLiteral("ztDeedRate")), QString());
}

TEST_F(DialogDefaults, DefaultsFillOnlyEmptyBoxesAndSurviveASlashInTheSection) {
    const QString section = QStringLiteral("frmStamps_Defaults_City/county tax/stamps -- Line 1202");
    WorksheetValues keep = costValues();
    keep.set(QStringLiteral("ztDeedRate"), QStringLiteral("0.35"));
    keep.set(QStringLiteral("txtCost"), QStringLiteral("5.00"));
    keep.setOption(QStringLiteral("optChargeTo4"), true);
    keep.set(QStringLiteral("txtNote"), QStringLiteral("not kept"));
    keep.saveLockableDefaults(section, true);
    EXPECT_EQ(setting(section, QStringLiteral("ztDeedRate")), QStringLiteral("0.35"));
    EXPECT_EQ(setting(section, QStringLiteral("optChargeTo4")), QStringLiteral("True"));
    EXPECT_EQ(setting(section, QStringLiteral("optChargeTo1")), QStringLiteral("False"));
    EXPECT_EQ(setting(section, QStringLiteral("txtNote")), QStringLiteral("<none>"));

    WorksheetValues next = costValues();
    next.set(QStringLiteral("txtCost"), QStringLiteral("7.00"));  // the statement's own value stays
    next.fillLockableDefaults(section);
    EXPECT_EQ(next.value(QStringLiteral("ztDeedRate")), QStringLiteral("0.35"));
    EXPECT_EQ(next.value(QStringLiteral("txtCost")), QStringLiteral("7.00"));
    // Option buttons are never filled from the defaults.
    EXPECT_FALSE(next.option(QStringLiteral("optChargeTo4")));

    // A HUD-1A keeps no charge-to option.
    WorksheetValues hud1A = costValues();
    hud1A.set(QStringLiteral("ztDeedRate"), QStringLiteral("0.70"));
    hud1A.setOption(QStringLiteral("optChargeTo1"), true);
    hud1A.saveLockableDefaults(QStringLiteral("frmRecording"), false);
    EXPECT_EQ(setting(QStringLiteral("frmRecording"), QStringLiteral("ztDeedRate")), QStringLiteral("0.70"));
    EXPECT_EQ(setting(QStringLiteral("frmRecording"), QStringLiteral("optChargeTo1")), QStringLiteral("<none>"));
}

TEST_F(DialogDefaults, LockingShowsTheControlsAndAHud1ANeverEnablesTheChargeToOptions) {
    CostDialog dialog(QStringLiteral("frmRecording"));
    dialog.rate->setText(QStringLiteral("0.70"));
    SetLockableControls(true, &dialog, dialog.buttons[0], dialog.buttons[1]);
    EXPECT_TRUE(dialog.rate->Locked());
    EXPECT_FALSE(dialog.rate->isEnabled());
    EXPECT_EQ(dialog.rate->BackColor(), qint32(0x80000004u));
    EXPECT_TRUE(dialog.buttons[0]->isEnabled());
    EXPECT_FALSE(dialog.buttons[1]->isEnabled());
    // Locking saves nothing: the worksheet's values do.
    EXPECT_EQ(setting(QStringLiteral("frmRecording"), QStringLiteral("ztDeedRate")), QStringLiteral("<none>"));

    Module1().Hud1AMode = true;
    SetLockableControls(false, &dialog, dialog.buttons[0], dialog.buttons[1]);
    EXPECT_FALSE(dialog.rate->Locked());
    EXPECT_TRUE(dialog.rate->isEnabled());
    EXPECT_EQ(dialog.rate->BackColor(), hub->MyWhite());
    for (QRadioButton* o : dialog.options) EXPECT_FALSE(o->isEnabled());
    EXPECT_FALSE(dialog.buttons[0]->isEnabled());
    EXPECT_TRUE(dialog.buttons[1]->isEnabled());

    Module1().Hud1AMode = false;
    SetLockableControls(false, &dialog, dialog.buttons[0], dialog.buttons[1]);
    for (QRadioButton* o : dialog.options) EXPECT_TRUE(o->isEnabled());
}

}  // namespace
}  // namespace brindle::ledra

#include "dialog_defaults_test.moc"
