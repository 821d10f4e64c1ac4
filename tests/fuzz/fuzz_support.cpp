// Message boxes of the fuzzed code are counted, never shown: the fuzz build
// carries no GUI stack.
#include "fuzz_support.h"

namespace brindle {

namespace {
// Answers each request at once, so fuzzed code never waits for a user: a message box returns vbOK,
// while the input box and colour dialog return no value.
class CountingUi final : public UiServices {
public:
    int boxes = 0;
    int msgBox(const QString&, int, const QString&) override {
        ++boxes;
        return vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    FileDialogAnswer openFileDialog(const FileDialogRequest&) override { return {}; }
    FileDialogAnswer saveFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> colorDialog(const QColor&, const QString&) override { return std::nullopt; }
    PrintDialogAnswer printDialog(const PrintDialogRequest&) override { return {}; }
    bool openWithDesktop(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void beep() override {}
};
// One instance serves the whole process and its count is never reset, so boxes add up across
// inputs.
CountingUi g_ui;
}  // namespace

UiServices& ui() { return g_ui; }

}  // namespace brindle

int fuzzBoxCount() { return brindle::g_ui.boxes; }
