#pragma once
// A closing entered the user's way: the box of a field reached by its tab,
// CALCULATE on a box with the worksheet it opens answered, the statement
// printed to a PDF, and the answers the closings share (Identify
// Instrument, the stamp rates, the owner's policy charged to the seller).
#include "ProgramTestSupport.h"
#include "WorksheetTestSupport.h"
#include "WorksheetTyping.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/Folders.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "statement/calc/RecordingCharges.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/Module1.h"
#include "statement/print/frmPrintDisplay.h"
#include "statement/screens/dlgMortgage.h"
#include "statement/screens/dlgPayoff.h"
#include "statement/screens/frmPrePaidInterest.h"
#include "statement/screens/frmRecording.h"
#include "statement/screens/frmStamps.h"
#include "statement/shell/StatementMenus.h"
#include "statement/shell/dlgOptions.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <algorithm>
#include <functional>

namespace brindle::ledra {

class ClosingUse : public StatementUse {
protected:
    // The untitled statement as the program starts it, the default Hud
    // options, on the tab of lines 100 and 400, no box shown yet.
    void startOnLines100() {
        dropSettings(QStringLiteral("Hud Options"));
        startUntitled();
        ASSERT_NE(onLines100(), nullptr);
        test::scriptedUi().clear();
    }
    // The box of a field on its form, its tab picked on the strip.
    ZtTextControlBase* goTo(const QString& field) {
        const std::shared_ptr<clsField> record = FieldRecord(field);
        const auto owner = std::find(kStatementFormNames.begin(), kStatementFormNames.end(), record->Form);
        EXPECT_NE(owner, kStatementFormNames.end());
        if (owner == kStatementFormNames.end()) return nullptr;
        QWidget* ownerForm = statementForm(static_cast<StatementFormId>(owner - kStatementFormNames.begin()));
        auto* box = qobject_cast<ZtTextControlBase*>(vbctl::findControl(ownerForm, record->ControlName, record->Index));
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        const int picture = box->parentWidget()->property("Index").toInt();
        StatementForm* form = clickTab(picture + 1);
        EXPECT_EQ(form->objectName(), FormOfField(field));
        return box;
    }
    // The settlement date typed on the general tab, reached by Ctrl+Tab
    // from the last tab.
    void typeSettlementDate(const char* date) { typeGeneralDate("medSettleDate", date); }
    // A date typed into a date box of the general tab, reached that way.
    void typeGeneralDate(const char* name, const char* date) {
        clickTab(11);
        qint16 key = vbkeys::vbKeyTab;
        qint16 ctrl = vbkeys::CtrlMask;
        active()->Form_KeyDown(key, ctrl);
        ASSERT_EQ(active()->objectName(), "frmHud1");
        ASSERT_EQ(active()->CurrentPic(), 0);
        auto* box = active()->findChild<MaskEdBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        focus(box);
        QTest::keyClicks(box->editBox(), QString::fromLatin1(date));
        QTest::keyClick(box->editBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->Text(), date);
    }
    // "Use Form Hud-1A (Refinance)" ticked on the general tab.
    void toHud1A() {
        clickTab(1);
        auto* refi = active()->findChild<QCheckBox*>(QStringLiteral("chkRefi"));
        ASSERT_NE(refi, nullptr);
        QTest::mouseClick(refi, Qt::LeftButton, {}, QPoint(8, refi->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(Module1().Hud1AMode) << test::shownBoxes();
    }
    // To the tab of the field's box, then the keys typed over its text and
    // the box left with Tab; the text the box keeps.
    QString typeInto(const QString& field, const char* typed) {
        ZtTextControlBase* box = goTo(field);
        EXPECT_NE(box, nullptr);
        if (!box) return {};
        EXPECT_FALSE(box->Locked());
        focus(box);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        QTest::keyClicks(box->txtTextBox(), QString::fromLatin1(typed));
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
        return box->Text();
    }
    // CALCULATE on the box of a field, the worksheet it opens answered by
    // `answer`.
    void calculate(const QString& field, const std::function<void(QObject*)>& answer) {
        ZtTextControlBase* box = goTo(field);
        ASSERT_NE(box, nullptr);
        focus(box);
        QStringList shown;
        commandwindows::setModalShower([&](QObject* window) {
            shown << window->objectName();
            answer(window);
        });
        trigger(active()->menus()->find(QStringLiteral("mnuCalculate")));
        commandwindows::setModalShower({});
        EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char(' ')).toStdString();
        // The focus comes back to the box it never left: no new entry.
    }
    // Typed into a worksheet's box and left.
    static void enter(CalculationWorksheet* worksheet, QWidget* box, const char* typed) {
        EXPECT_FALSE(test::enterBox(*worksheet, box, QString::fromLatin1(typed)));
    }
    // Identify Instrument: the line's own amount is the basis.
    static void identify(QObject* window) {
        auto* instrument = qobject_cast<dlgMortgage*>(window);
        ASSERT_NE(instrument, nullptr);
        if (!instrument->OKButton->isEnabled()) instrument->optBasis[0]->click();
        instrument->OKButton->click();
    }
    // The stamps worksheet with its rates per unit for deeds (none when
    // `deedRate` is empty) and for mortgages.
    static void stampRates(QObject* window, const char* deedRate, const char* deedUnit, const char* mortgageRate,
                           const char* mortgageUnit) {
        auto* stamps = qobject_cast<frmStamps*>(window);
        ASSERT_NE(stamps, nullptr);
        stamps->cmdCostInfo[0]->click();
        using K = StampsWorksheet;
        if (*deedRate) {
            enter(stamps, stamps->rate[K::Deeds], deedRate);
            enter(stamps, stamps->unit[K::Deeds], deedUnit);
        }
        enter(stamps, stamps->rate[K::Mortgages], mortgageRate);
        enter(stamps, stamps->unit[K::Mortgages], mortgageUnit);
        stamps->OKButton->click();
    }
    // The recording worksheet: one document of each kind at 10.00 for the
    // first page and 8.50 for each next, deed and mortgage charged to the
    // buyer, the releases to the seller.
    static void recordingFees(QObject* window, const std::array<const char*, RecordingCharges::kColumns>& pages) {
        auto* recording = qobject_cast<frmRecording*>(window);
        ASSERT_NE(recording, nullptr);
        recording->cmdCostInfo[0]->click();
        using RC = RecordingCharges;
        for (int k = 0; k < RC::kColumns; ++k) {
            enter(recording, recording->documents[k], "1");
            enter(recording, recording->pages[k], pages[static_cast<size_t>(k)]);
            enter(recording, recording->firstPage[k], "10");
            enter(recording, recording->additionalPage[k], "8.5");
            recording->optChargeTo[2 * k + (k == RC::Releases ? 1 : 0)]->click();
        }
        recording->OKButton->click();
    }
    // The payoff worksheet: balance, its as-of date, per diem and mailing
    // days.
    static void payoffOf(QObject* window, const char* basis, const char* asOf, const char* perDiem,
                         const char* mailDays) {
        auto* payoff = qobject_cast<dlgPayoff*>(window);
        ASSERT_NE(payoff, nullptr);
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztBasis, QString::fromLatin1(basis)));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->medAsOfDate, QString::fromLatin1(asOf)));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztPerDiem, QString::fromLatin1(perDiem)));
        EXPECT_FALSE(test::typeInto(*payoff, payoff->ztMailDays, QString::fromLatin1(mailDays)));
        payoff->OKButton->click();
    }
    // Line 901: "901: Enter dates (auto)", then the loan's rate in the
    // per-diem worksheet opened by CALCULATE on the daily interest.
    void prepaidInterestAt(const char* rate) {
        ASSERT_NE(goTo(QStringLiteral("Advance Interest Days Display")), nullptr);
        auto* dates = active()->findChild<QPushButton*>(QStringLiteral("cmdPrepaidInterestDates"));
        ASSERT_NE(dates, nullptr);
        QTest::mouseClick(dates, Qt::LeftButton);
        QApplication::processEvents();
        calculate(QStringLiteral("Daily Interest"), [rate](QObject* window) {
            auto* perDiem = qobject_cast<frmPrePaidInterest*>(window);
            ASSERT_NE(perDiem, nullptr);
            enter(perDiem, perDiem->ztInterestRate, rate);
            perDiem->OKButton->click();
        });
    }
    // Saved as `name`.hud into `folder` from the tool bar, then File > Print
    // and "Send PDF to Desktop" from the print window, the desktop being
    // `folder`; the PDF's path ("" when none was written).
    QString printToPdf(const QString& name, const QString& folder) {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".hud");
        test::scriptedUi().queueSaveFile({true, path, 1});
        active()->toolbar()->button(QStringLiteral("Save"))->action()->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(QFile::exists(path)) << test::shownBoxes();
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, folder);
        test::ModalRecorder shower([](QObject* w) {
            auto* window = qobject_cast<frmPrintDisplay*>(w);
            if (!window) return;
            window->show();
            QApplication::processEvents();
            window->menus()->find(QStringLiteral("mnuPdf"))->action()->trigger();
            window->close();
        });
        RunMenuCommand(active(), active()->menus()->find(QStringLiteral("mnuFilePrint")));
        modSystemFolders::ClearSpecialFolderOverrides();
        EXPECT_EQ(shower.shown.value(0), QStringLiteral("frmPrintDisplay"));
        EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
        const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        return QFile::exists(pdf) ? pdf : QString();
    }
    // Tools > Hud Options: the owner's policy goes to the seller.
    void chargeOwnersPolicyToSeller() {
        commandwindows::setModalShower([](QObject* window) {
            if (auto* options = qobject_cast<dlgOptions*>(window)) {
                options->optOP[1]->setChecked(true);
                options->OKButton->click();
            }
        });
        trigger(active()->menus()->find(QString::fromLatin1(kHudOptionsMenu)));
        commandwindows::setModalShower({});
    }
};

}  // namespace brindle::ledra
