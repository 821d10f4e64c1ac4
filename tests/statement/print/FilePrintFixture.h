#pragma once
// File > Print of a statement form, through the library's command and its
// print window, with the desktop (where the window's PDF goes) a folder of
// the test's own.
#include "host/hub/Folders.h"
#include "shell/TemplateTestSupport.h"
#include "statement/entry/LibraryWindows.h"

#include <QTemporaryDir>

namespace brindle::test {

class StatementFilePrint : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ASSERT_TRUE(desk.isValid());
        modSystemFolders::OverrideSpecialFolder(csidl::Desktop, desk.path());
        ledra::RegisterLibraryWindows();
        ledra::EnsureHudTotals();
        scriptedUi().clear();
    }
    void TearDown() override {
        modSystemFolders::ClearSpecialFolderOverrides();
        TemplateTest::TearDown();
    }
    QTemporaryDir desk;
};

}  // namespace brindle::test
