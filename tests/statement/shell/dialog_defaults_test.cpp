// The worksheet dialogs' cost defaults kept per user and their state kept
// with the statement, on a small dialog of the recording worksheet's kind.
#include "StatementTestSupport.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "platform/controls/VbControls.h"
#include "platform/settings/PerUserSettings.h"
#include "statement/screens/StatementForms.h"
#include "statement/shell/DialogDefaults.h"
#include "statement/shell/FieldAccess.h"
#include "statement/shell/FieldNames.h"
#include "statement/shell/FieldRegistry.h"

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
    QString setting(const QString& section, const QString& key) {
        return GetSetting(hub->MyAppTitle(), section, key, QStringLiteral("<none>"));
    }
};

TEST_F(DialogDefaults, TheStateListRoundTripsThroughTheStatement) {
    CostDialog first(QStringLiteral("frmRecording"));
    first.rate->setText(QStringLiteral("0.70"));
    first.cost->setText(QStringLiteral("10.00"));
    first.options[1]->setChecked(true);   // optChargeTo(2)
    first.note->setText(QStringLiteral("by hand"));
    SaveControlsToField(&first, QString::fromLatin1(fieldname::RecordingWorksheet));

    CostDialog second(QStringLiteral("frmRecording"));
    EXPECT_TRUE(RestoreControlsFromField(&second, QString::fromLatin1(fieldname::RecordingWorksheet),
                                         QStringLiteral("optChargeTo"), QStringLiteral("2")));
    EXPECT_EQ(second.rate->Text(), QStringLiteral("0.70"));
    EXPECT_EQ(second.cost->text(), QStringLiteral("10.00"));
    EXPECT_EQ(second.note->text(), QStringLiteral("by hand"));
    EXPECT_TRUE(second.options[1]->isChecked());
    EXPECT_FALSE(second.options[2]->isChecked());
    EXPECT_TRUE(RestoreControlsFromField(&second, QString::fromLatin1(fieldname::RecordingWorksheet),
                                         QStringLiteral("ztDeedRate"), QString()));
    EXPECT_FALSE(RestoreControlsFromField(&second, QString::fromLatin1(fieldname::RecordingWorksheet),
                                          QStringLiteral("ztDeedRate"), QStringLiteral("0")));
    EXPECT_FALSE(RestoreControlsFromField(&second, QString::fromLatin1(fieldname::RecordingWorksheet), QString(),
                                          QString()));

    // A list of one record: option button 2 of optChargeTo set.
    bool written = false;
    SetFieldValue(QString::fromLatin1(fieldname::RecordingWorksheet),
                  QStringLiteral("optChargeTo\u00A52\u00A5True\u00A5\u0152"), written);
    CostDialog fourth(QStringLiteral("frmRecording"));
    EXPECT_TRUE(RestoreControlsFromField(&fourth, QString::fromLatin1(fieldname::RecordingWorksheet),
                                         QStringLiteral("optChargeTo"), QStringLiteral("2")));
    EXPECT_TRUE(fourth.options[1]->isChecked());
    EXPECT_FALSE(RestoreControlsFromField(&fourth, QString::fromLatin1(fieldname::RecordingWorksheet),
                                          QStringLiteral("optChargeTo"), QStringLiteral("3")));

    // A field that holds nothing restores nothing.
    CostDialog third(QStringLiteral("frmStamps_Defaults_City/county tax/stamps -- Line 1202"));
    SetFieldValue(QString::fromLatin1(fieldname::Line1202), QString(), written);
    EXPECT_FALSE(RestoreControlsFromField(&third, QString::fromLatin1(fieldname::Line1202),
                                          QStringLiteral("optChargeTo"), QStringLiteral("2")));
    EXPECT_EQ(third.rate->Text(), QString());
}

TEST_F(DialogDefaults, DefaultsFillOnlyEmptyBoxesAndSurviveASlashInTheSection) {
    const QString section = QStringLiteral("frmStamps_Defaults_City/county tax/stamps -- Line 1202");
    CostDialog keep(section);
    keep.rate->setText(QStringLiteral("0.35"));
    keep.cost->setText(QStringLiteral("5.00"));
    keep.options[3]->setChecked(true);
    keep.note->setText(QStringLiteral("not kept"));
    SetLockableControls(true, &keep, keep.buttons[0], keep.buttons[1]);
    EXPECT_EQ(setting(section, QStringLiteral("ztDeedRate")), QStringLiteral("0.35"));
    EXPECT_EQ(setting(section, QStringLiteral("optChargeTo4")), QStringLiteral("True"));
    EXPECT_EQ(setting(section, QStringLiteral("optChargeTo1")), QStringLiteral("False"));
    EXPECT_EQ(setting(section, QStringLiteral("txtNote")), QStringLiteral("<none>"));
    EXPECT_TRUE(keep.rate->Locked());
    EXPECT_FALSE(keep.rate->isEnabled());
    EXPECT_EQ(keep.rate->BackColor(), qint32(0x80000004u));
    EXPECT_TRUE(keep.buttons[0]->isEnabled());
    EXPECT_FALSE(keep.buttons[1]->isEnabled());

    CostDialog next(section);
    next.cost->setText(QStringLiteral("7.00"));   // the statement's own value stays
    LoadLockableDefaults(&next);
    EXPECT_EQ(next.rate->Text(), QStringLiteral("0.35"));
    EXPECT_EQ(next.cost->text(), QStringLiteral("7.00"));
    // Option buttons are never filled from the defaults.
    EXPECT_FALSE(next.options[3]->isChecked());
}

TEST_F(DialogDefaults, AHud1ANeitherSavesNorEnablesTheChargeToOptions) {
    Module1().Hud1AMode = true;
    const QString section = QStringLiteral("frmRecording");
    CostDialog dialog(section);
    dialog.rate->setText(QStringLiteral("0.70"));
    dialog.options[0]->setChecked(true);
    SetLockableControls(true, &dialog, dialog.buttons[0], dialog.buttons[1]);
    EXPECT_EQ(setting(section, QStringLiteral("ztDeedRate")), QStringLiteral("0.70"));
    EXPECT_EQ(setting(section, QStringLiteral("optChargeTo1")), QStringLiteral("<none>"));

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
