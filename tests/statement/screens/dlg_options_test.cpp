// The statement options dialog: what it shows, what OK and Cancel store,
// and the Tools command that opens it.
#include "statement/shell/dlgOptions.h"

#include "StatementTestSupport.h"
#include "host/commands/CommandWindows.h"
#include "platform/resizer/ElasticOne.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace brindle::ledra {
namespace {

class StatementOptionsDialog : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        hub->setMyAppTitle(QStringLiteral("Brindle Options Dialog Tests"));
        dropSettings(QStringLiteral("Hud Options"));
    }
    void TearDown() override {
        commandwindows::setModalShower({});
        StatementTest::TearDown();
    }
    void save(const char* key, const char* value) { saveSetting(QStringLiteral("Hud Options"), key, value); }
    QString setting(const char* key) { return settingOf(QStringLiteral("Hud Options"), key); }
};

TEST_F(StatementOptionsDialog, NothingStoredShowsTheBuyerTwiceAndOkStoresIt) {
    dlgOptions dialog;
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(dialog.optOP[0]->text(), " Borrower/Buyer");
    EXPECT_EQ(dialog.optMP[0]->text(), "Borrower/Buyer");
    EXPECT_EQ(dialog.ownersFrame->Caption(), "Charge Owner's Title Insurance To");
    EXPECT_TRUE(dialog.optOP[0]->isChecked());
    EXPECT_TRUE(dialog.optMP[0]->isChecked());
    EXPECT_TRUE(dialog.ownersFrame->isEnabled());
    EXPECT_FALSE(dialog.chkFileLocking->isChecked());
    dialog.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setting("ChargeOPto"), "Buyer");
    EXPECT_EQ(setting("ChargeMPto"), "Buyer");
    EXPECT_FALSE(hub->IgnoreFileLocks());
}

TEST_F(StatementOptionsDialog, AStoredLowerCaseBuyerShowsTheSeller) {
    save("ChargeOPto", "buyer");
    dlgOptions dialog;
    EXPECT_TRUE(dialog.optOP[1]->isChecked());
    EXPECT_TRUE(dialog.optMP[0]->isChecked());
    dialog.optMP[1]->setChecked(true);
    dialog.OKButton->click();
    EXPECT_EQ(setting("ChargeOPto"), "Seller");
    EXPECT_EQ(setting("ChargeMPto"), "Seller");
}

TEST_F(StatementOptionsDialog, OkInAHud1AKeepsAStoredSeller) {
    save("ChargeOPto", "Seller");
    save("ChargeMPto", "Seller");
    Module1().Hud1AMode = true;
    dlgOptions dialog;
    EXPECT_TRUE(dialog.optOP[0]->isChecked());
    EXPECT_TRUE(dialog.optMP[0]->isChecked());
    EXPECT_FALSE(dialog.ownersFrame->isEnabled());
    EXPECT_FALSE(dialog.lendersFrame->isEnabled());
    dialog.OKButton->click();
    EXPECT_EQ(setting("ChargeOPto"), "Seller");
    EXPECT_EQ(setting("ChargeMPto"), "Seller");
}

TEST_F(StatementOptionsDialog, FileLockingChangesOnlyWithOk) {
    {
        dlgOptions dialog;
        dialog.chkFileLocking->setChecked(true);
        EXPECT_FALSE(hub->IgnoreFileLocks());
        dialog.CancelButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(hub->IgnoreFileLocks());
    {
        dlgOptions dialog;
        dialog.chkFileLocking->setChecked(true);
        dialog.reject();  // the close box
    }
    EXPECT_FALSE(hub->IgnoreFileLocks());
    {
        dlgOptions dialog;
        dialog.chkFileLocking->setChecked(true);
        dialog.OKButton->click();
    }
    EXPECT_TRUE(hub->IgnoreFileLocks());
    {
        // Reopened for a title option: the box shows the switch, and OK keeps it.
        dlgOptions dialog;
        EXPECT_TRUE(dialog.chkFileLocking->isChecked());
        dialog.optOP[1]->setChecked(true);
        dialog.OKButton->click();
    }
    EXPECT_TRUE(hub->IgnoreFileLocks());
    {
        dlgOptions dialog;
        dialog.chkFileLocking->setChecked(false);
        dialog.OKButton->click();
    }
    EXPECT_FALSE(hub->IgnoreFileLocks());
}

// A form whose box refuses every value.
class OptionsRefusingForm : public QWidget {
    Q_OBJECT
public:
    OptionsRefusingForm() {
        setObjectName(QStringLiteral("frmRefusing"));
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAmount"));
    }
    Q_INVOKABLE void txtAmount_Validate(bool& Cancel) { Cancel = true; }
    QLineEdit* box = nullptr;
};

TEST_F(StatementOptionsDialog, TheToolsCommandValidatesFirstThenShowsTheDialog) {
    QStringList shown;
    commandwindows::setModalShower([&](QObject* window) {
        shown << window->objectName();
        auto* dialog = qobject_cast<dlgOptions*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->optOP[1]->setChecked(true);
        dialog->OKButton->click();
    });
    OptionsRefusingForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.box->setFocus();
    QApplication::processEvents();
    ShowHudOptions(&form);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(setting("ChargeOPto"), "<none>");

    delete form.box;
    ShowHudOptions(&form);
    EXPECT_EQ(shown, QStringList({"dlgOptions"}));
    EXPECT_EQ(setting("ChargeOPto"), "Seller");
    EXPECT_EQ(setting("ChargeMPto"), "Buyer");
}

}  // namespace
}  // namespace brindle::ledra

#include "dlg_options_test.moc"
