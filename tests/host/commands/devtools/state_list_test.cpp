/*
 * Saves the controls of a builder dialog as text into one box of a form and restores them from it,
 * checking both directions through the hub. Save turns each expected control into a record in the
 * box; restore reads those records and sets the controls they name. The tests compare the exact
 * text, the state of the dialog afterwards, the clicks that the restore set off and the message
 * boxes shown.
 */
#include "DevToolsFixtures.h"

#include <QPushButton>
#include <QRadioButton>

using namespace brindle;
using namespace brindle::test;

namespace {

// Y ends each of a record's three fields (name, index, value) and OE ends the record. A control
// without an index leaves the second field empty, so its name is followed by two Y in a row.
const QString Y = QString(QChar(0x00A5));
const QString OE = QString(QChar(0x0152));

// The builder's own controls: a box, an option array of three, a check box,
// a command button that counts its clicks, and a label.
class BuilderDialog : public QWidget {
public:
    BuilderDialog() {
        setObjectName("frmLotwright");
        txtA = new QLineEdit(this);
        txtA->setObjectName("txtA");
        for (int i = 0; i < 3; ++i) {
            opt[i] = new QRadioButton(this);
            // The three buttons share one object name, so only the Index property tells them
            // apart; save writes it as the second field.
            opt[i]->setObjectName("optKind");
            opt[i]->setProperty("Index", i);
            QObject::connect(opt[i], &QRadioButton::toggled, [this, i](bool on) {
                // Choosing one button also turns another off, and toggled fires for both. Logging
                // only the one turned on gives one entry per choice.
                if (on) clicks << QString("optKind(%1)").arg(i);
            });
        }
        opt[0]->setChecked(true);
        // Setting the default above has already logged optKind(0). Without this clear, the tests
        // could not tell a restore that clicks from one that does not.
        clicks.clear();
        chkCorner = new QCheckBox(this);
        chkCorner->setObjectName("chkCorner");
        cmdGo = new QPushButton(this);
        cmdGo->setObjectName("cmdGo");
        QObject::connect(cmdGo, &QPushButton::clicked, [this] { clicks << "cmdGo"; });
    }
    QLineEdit* txtA;
    QRadioButton* opt[3];
    QCheckBox* chkCorner;
    QPushButton* cmdGo;
    QStringList clicks;
};

class StateListTest : public DevToolsTest {
protected:
    DataForm form{"frmDealPF"};
    // Must stay below form, since members are initialised in order and this one adds its box to
    // it.
    QLineEdit* stateBox = form.addText("txtLotwright");
};

TEST_F(StateListTest, SavedEntriesComeBackInAFreshDialog) {
    BuilderDialog first;
    first.txtA->setText("12");
    first.opt[2]->setChecked(true);
    first.chkCorner->setChecked(true);
    hub.SaveControlsToPubActiveForm(&first, &form);
    // Option buttons are written as True or False and a ticked check box as 1. The command button
    // gets no record.
    EXPECT_EQ(stateBox->text(), "txtA" + Y + Y + "12" + Y + OE +                                   //
                                    "optKind" + Y + "0" + Y + "False" + Y + OE +                  //
                                    "optKind" + Y + "1" + Y + "False" + Y + OE +                  //
                                    "optKind" + Y + "2" + Y + "True" + Y + OE +                   //
                                    "chkCorner" + Y + Y + "1" + Y + OE);

    BuilderDialog second;
    hub.GetControlsFromPubActiveForm(&second, &form);
    EXPECT_EQ(second.txtA->text(), "12");
    EXPECT_TRUE(second.opt[2]->isChecked());
    EXPECT_FALSE(second.opt[0]->isChecked());
    EXPECT_TRUE(second.chkCorner->isChecked());
    // The new dialog starts on option 0, so only the True record for option 2 changes the choice;
    // the False records and the other controls log nothing.
    EXPECT_EQ(second.clicks, QStringList{"optKind(2)"});
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StateListTest, RestoreTakesOnlyWhatSaveWrites) {
    BuilderDialog dialog;
    dialog.txtA->setText("keep");
    stateBox->setText("txtGone" + Y + Y + "x" + Y + OE +          // no such control
                      "cmdGo" + Y + Y + "True" + Y + OE +         // a command button is never restored
                      "cmdGo" + Y + Y + "1" + Y + OE +            //
                      "chkCorner" + Y + Y + "-1" + Y + OE +       // not a value save writes
                      "optKind" + Y + "1" + Y + "1" + Y + OE +    //
                      "optKind" + Y + "7" + Y + "True" + Y + OE + // no such element
                      "txtA" + Y + Y + "7" + Y + OE +             //
                      "txtA" + Y + Y + "9");                      // no record end: ignored
    hub.GetControlsFromPubActiveForm(&dialog, &form);
    // The records before this one are passed over without stopping the restore, and the unfinished
    // one after it does not replace 7 with 9.
    EXPECT_EQ(dialog.txtA->text(), "7");
    EXPECT_FALSE(dialog.chkCorner->isChecked());
    // Option 1 was given as 1, a check box's spelling, so the choice stays on option 0.
    EXPECT_TRUE(dialog.opt[0]->isChecked());
    EXPECT_TRUE(dialog.clicks.isEmpty());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StateListTest, MarkersAreTakenOutOfSavedValues) {
    BuilderDialog dialog;
    dialog.txtA->setText("Lot " + Y + "5" + OE + " Block 2");
    hub.SaveControlsToPubActiveForm(&dialog, &form);
    // The markers are dropped with nothing put in their place; left in, they would split the value
    // into extra fields and records. The records of the other controls follow, hence startsWith.
    EXPECT_TRUE(stateBox->text().startsWith("txtA" + Y + Y + "Lot 5 Block 2" + Y + OE));
}

TEST_F(StateListTest, AnEmptyStateBoxLeavesTheDesignedDefaults) {
    BuilderDialog dialog;
    dialog.txtA->setText("default");
    hub.GetControlsFromPubActiveForm(&dialog, &form);
    EXPECT_EQ(dialog.txtA->text(), "default");
    EXPECT_TRUE(dialog.opt[0]->isChecked());
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(StateListTest, AFormWithoutTheStateBoxIsReported) {
    PlainForm bare("frmOther");
    BuilderDialog dialog;
    dialog.txtA->setText("default");
    hub.SaveControlsToPubActiveForm(&dialog, &bare);
    hub.GetControlsFromPubActiveForm(&dialog, &bare);
    const auto boxes = scriptedUi().boxes();
    // One box for each call, in call order: save first, then restore. The assert guards the
    // indexing below.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Error SCTPA, Line 2\r\n\r\n")) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.endsWith(" Error Number:  438"));
    EXPECT_TRUE(boxes[1].prompt.startsWith("Error GCFPA, Line 1\r\n\r\n"));
    for (const auto& b : boxes) {
        EXPECT_EQ(b.title, "Error");
        EXPECT_EQ(b.style, vbCritical);
    }
    EXPECT_EQ(dialog.txtA->text(), "default");
}

}  // namespace
