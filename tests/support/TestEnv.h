#pragma once
// What every test can reach: the scripted UI responder, the private home
// folder of this test process, the fixtures and the build's program folder.
#include "platform/ui/ScriptedUiServices.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Shows QStrings as text in failure messages (found by argument lookup,
// so it lives beside QString in the global namespace).
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace brindle::test {

ScriptedUiServices& scriptedUi();
QString testHome();
QString fixturesDir();
// The build's output folder (the program folder, with system/ beside the binaries).
QString buildOutDir();

// A fixture that starts each test with an empty record of UI calls.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
};

}  // namespace brindle::test
