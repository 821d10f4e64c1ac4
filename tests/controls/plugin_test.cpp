// A form library places both controls by their registered names; the host
// sees them by type name and members, and the library's handlers get the
// events with writable arguments.
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/dispatch/PluginRegistry.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace brindle::test {
namespace {

QString pluginFile() {
    return QDir::cleanPath(buildOutDir() + QStringLiteral("/../tests/plugins/libZtTextTestForms.so"));
}

TEST(ZtTextPluginTest, LibraryFormCarriesBothControlsAndHandlesTheirEvents) {
    ASSERT_TRUE(QFile::exists(pluginFile())) << pluginFile().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(pluginFile(), QDir(folder.path()).filePath(QStringLiteral("libZtTextTestForms.so"))));
    PluginRegistry registry(folder.path());
    std::shared_ptr<QObject> entry = registry.createObject(QStringLiteral("ZtTextTestForms.clsAForm"));
    ASSERT_TRUE(entry);
    auto* form = qobject_cast<QWidget*>(objectOf(getRequired(entry.get(), QStringLiteral("frmAmountsObject"))));
    ASSERT_TRUE(form);

    QWidget* name = vbctl::findControl(form, QStringLiteral("txtName"));
    QWidget* amount = vbctl::findControl(form, QStringLiteral("txtAmount"));
    EXPECT_EQ(vbctl::controlTypeName(name), QStringLiteral("ztText"));
    EXPECT_EQ(vbctl::controlTypeName(amount), QStringLiteral("ztTextRight"));
    EXPECT_EQ(getRequired(amount, QStringLiteral("multiline")).toBool(), true);
    EXPECT_EQ(getRequired(amount, QStringLiteral("PrintMarginLeft")).toInt(), -1);

    // The library's KeyPress handler keeps digits and the point only.
    auto* box = amount->findChild<QWidget*>(QStringLiteral("txtTextBox"));
    ASSERT_TRUE(box);
    QTest::keyClicks(box, QStringLiteral("1a2.5$"));
    EXPECT_EQ(vbctl::valueText(amount), QStringLiteral("12.5"));
    EXPECT_EQ(getRequired(form, QStringLiteral("ChangeCount")).toInt(), 4);
    // A code write reaches the library's Change handler once.
    vbctl::setValueText(name, QStringLiteral("Buyer"));
    EXPECT_EQ(getRequired(form, QStringLiteral("ChangeCount")).toInt(), 5);
    entry.reset();
}

}  // namespace
}  // namespace brindle::test
