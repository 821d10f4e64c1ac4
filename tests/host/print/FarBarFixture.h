#pragma once
// The contracts edition's FAR/BAR print windows on a hub of their own:
// FAR/BAR-6, FAR/BAR-5 and the prior FAR window, over page files that each
// print a marker of their name ("PAGE-MYFRONT"), printed on a recording
// printer.
#include "PrintFixture.h"

#include "host/data/BackgroundText.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/hub/Edition.h"
#include "host/print/frmPrintFarBar.h"
#include "host/print/frmPrintFarBarFar.h"
#include "host/print/frmPrintFarRes.h"
#include "platform/controls/VbControls.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/settings/PerUserSettings.h"
#include "support/OutputSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace brindle {

class FarBarWindows : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        // The windows belong to the contracts edition.
        SettlementEdition = false;
        Publics::EditionExtensions();
        const QDir pages(QStringLiteral(SAMPLE_PAGES_DIR));
        const QStringList names = pages.entryList(QDir::Files);
        ASSERT_EQ(names.size(), 102);
        for (const QString& name : names) {
            const QString base = QFileInfo(name).completeBaseName().toUpper();
            files::writeAllAtomic(path(name), bgtext::encodeRecord(bgtext::scrambleExact(
                                                  QStringLiteral("Page marker: PAGE-") + base, bgtext::pageTextKey())));
        }
        for (const char* defaults : {"frmPrintFarBarFar.unt", "frmPrintFarBar.unt", "frmPrintFarRes.unt"})
            QFile::copy(test::buildOutDir() + QStringLiteral("/system/") + QLatin1String(defaults),
                        path(QLatin1String(defaults)));
        // Each test its own settings.
        hub.setMyAppTitle(QStringLiteral("FarBar ") +
                          QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fb6 = std::make_unique<frmPrintFarBarFar>(hub);
        fb5 = std::make_unique<frmPrintFarBar>(hub);
        farRes = std::make_unique<frmPrintFarRes>(hub);
        // Printed from a form inside the main window, as the contract forms
        // are: the windows offer every page.
        mainWindowForm.setObjectName(QStringLiteral("frmContractStandIn"));
        mainWindowForm.setProperty("MDIChild", true);
        hub.setPubActiveForm(&mainWindowForm);
    }
    void TearDown() override {
        hub.setPubActiveForm(nullptr);
        farRes.reset();
        fb5.reset();
        fb6.reset();
        SettlementEdition = true;
        Publics::EditionExtensions();
        PrintMembersTest::TearDown();
    }
    static QCheckBox* boxOn(QWidget* window, const char* name) {
        return qobject_cast<QCheckBox*>(vbctl::findControl(window, QString::fromLatin1(name)));
    }
    static void tick(QWidget* window, std::initializer_list<const char*> names, Qt::CheckState state = Qt::Checked) {
        for (const char* n : names) boxOn(window, n)->setCheckState(state);
    }
    static bool enabled(QWidget* window, const char* name) {
        return !vbctl::findControl(window, QString::fromLatin1(name))->testAttribute(Qt::WA_ForceDisabled);
    }
    QString setting(const char* section, const char* key) const {
        return PerUserSettings::instance().GetSetting(hub.MyAppTitle(), QLatin1String(section), QLatin1String(key),
                                                      "<none>");
    }
    void save(const char* section, const char* key, const QString& value) {
        PerUserSettings::instance().SaveSetting(hub.MyAppTitle(), QLatin1String(section), QLatin1String(key), value);
    }
    // The page marker of each sheet printed, with its paper size
    // ("MYADD3F/5"); "-" for a sheet without a marker.
    static QStringList sheets(const printdoc::DocumentData& doc) {
        static const QRegularExpression marker(QStringLiteral("PAGE-([A-Z0-9]+)"));
        QStringList out;
        for (const printdoc::Page& page : doc.pages) {
            QString text;
            for (const auto& item : page.items)
                if (const auto* r = std::get_if<printdoc::TextRun>(&item)) text += r->text + u' ';
            const auto m = marker.match(text);
            out << (m.hasMatch() ? m.captured(1) : QStringLiteral("-")) + u'/' + QString::number(page.paperSize);
        }
        return out;
    }
    // A value of the riders' form as the transaction keeps it, with the
    // form's header: the transaction uses the form.
    void store(const QString& form, const QString& field, const QString& value) {
        if (!hub.FormInDataCol(form)) {
            auto header = std::make_shared<DataItem>();
            header->DataType = QStringLiteral("formname");
            header->DataName = QStringLiteral("Sample");
            header->DataIndex = brindle::VersionLiteral();
            header->DataValue = form;
            hub.DataCol()->Add(header, EntryKey(*header));
        }
        auto item = std::make_shared<DataItem>();
        item->DataType = form;
        item->DataName = field;
        item->DataValue = value;
        hub.DataCol()->Add(item, EntryKey(*item));
    }
    QStringList boxTexts() const {
        QStringList out;
        for (const UiCall& c : test::scriptedUi().boxes()) out << c.title + ": " + c.prompt;
        return out;
    }

    test::FakePrinters printers;
    QWidget mainWindowForm;
    std::unique_ptr<frmPrintFarBarFar> fb6;
    std::unique_ptr<frmPrintFarBar> fb5;
    std::unique_ptr<frmPrintFarRes> farRes;
};

}  // namespace brindle
