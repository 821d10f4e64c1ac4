#include "platform/ui/ScriptedUiServices.h"

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/QtUiServices.h"

namespace brindle {

int defaultMsgBoxAnswer(int style) { return msgBoxAnswer(msgBoxDefaultButton(style), style); }

QList<int> msgBoxAnswers(int style) {
    QList<int> out;
    for (QMessageBox::StandardButton b : msgBoxButtons(style)) out << msgBoxAnswer(b, style);
    return out;
}

void ScriptedUiServices::queueMsgBox(int answer) { m_msg.push_back(answer); }
void ScriptedUiServices::queueInputBox(std::optional<QString> answer) { m_input.push_back(std::move(answer)); }
void ScriptedUiServices::queueOpenFile(FileDialogAnswer answer) { m_open.push_back(std::move(answer)); }
void ScriptedUiServices::queueSaveFile(FileDialogAnswer answer) { m_save.push_back(std::move(answer)); }
void ScriptedUiServices::queueColor(std::optional<QColor> answer) { m_color.push_back(std::move(answer)); }
void ScriptedUiServices::queuePrint(PrintDialogAnswer answer) { m_print.push_back(std::move(answer)); }
void ScriptedUiServices::queuePageSetup(PageSetupAnswer answer) { m_pageSetup.push_back(std::move(answer)); }

QList<UiCall> ScriptedUiServices::boxes() const {
    QList<UiCall> out;
    for (const UiCall& c : m_calls)
        if (c.kind == QLatin1String("msgBox")) out << c;
    return out;
}

void ScriptedUiServices::clear() {
    m_calls.clear();
    m_msg.clear();
    m_input.clear();
    m_open.clear();
    m_save.clear();
    m_color.clear();
    m_print.clear();
    m_pageSetup.clear();
    m_shellResult = true;
    m_useDesktop = false;
}

namespace {
// Takes the next scripted answer into `out`; false when none is queued.
template <typename T>
bool takeFront(std::deque<T>& queue, T& out) {
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

FileDialogAnswer notChosen(const FileDialogRequest& request) {
    FileDialogAnswer answer;
    answer.filterIndex = request.filterIndex;
    return answer;
}
}  // namespace

int ScriptedUiServices::msgBox(const QString& prompt, int style, const QString& title) {
    UiCall call;
    call.kind = QStringLiteral("msgBox");
    call.prompt = prompt;
    call.title = title.isEmpty() ? applicationTitle() : title;
    call.style = style;
    if (!takeFront(m_msg, call.answer)) call.answer = m_responder ? m_responder(call) : defaultMsgBoxAnswer(style);
    m_calls << call;
    return call.answer;
}

std::optional<QString> ScriptedUiServices::inputBox(const QString& prompt, const QString& title,
                                                    const QString& defaultText) {
    UiCall call;
    call.kind = QStringLiteral("inputBox");
    call.prompt = prompt;
    call.title = title.isEmpty() ? applicationTitle() : title;
    call.arguments << defaultText;
    std::optional<QString> answer;
    if (!takeFront(m_input, answer)) answer = defaultText;
    call.answer = answer ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

FileDialogAnswer ScriptedUiServices::openFileDialog(const FileDialogRequest& request) {
    UiCall call;
    call.kind = QStringLiteral("openFile");
    call.title = request.title;
    call.fileRequest = request;
    FileDialogAnswer answer;
    if (!takeFront(m_open, answer)) answer = notChosen(request);
    call.answer = answer.accepted ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

FileDialogAnswer ScriptedUiServices::saveFileDialog(const FileDialogRequest& request) {
    UiCall call;
    call.kind = QStringLiteral("saveFile");
    call.title = request.title;
    call.fileRequest = request;
    FileDialogAnswer answer;
    if (!takeFront(m_save, answer)) answer = notChosen(request);
    call.answer = answer.accepted ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

std::optional<QColor> ScriptedUiServices::colorDialog(const QColor& initial, const QString& title) {
    UiCall call;
    call.kind = QStringLiteral("color");
    call.title = title;
    call.arguments << initial.name();
    std::optional<QColor> answer;
    takeFront(m_color, answer);
    call.answer = answer ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

PrintDialogAnswer ScriptedUiServices::printDialog(const PrintDialogRequest& request) {
    UiCall call;
    call.kind = QStringLiteral("print");
    call.title = request.title;
    call.printRequest = request;
    PrintDialogAnswer answer;
    if (!takeFront(m_print, answer)) {
        answer.printerName = request.printerName;
        answer.copies = request.copies;
        answer.fromPage = request.fromPage;
        answer.toPage = request.toPage;
    }
    call.answer = answer.accepted ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

PageSetupAnswer ScriptedUiServices::pageSetupDialog(const PageSetupRequest& request) {
    UiCall call;
    call.kind = QStringLiteral("pageSetup");
    call.title = request.title;
    call.pageSetupRequest = request;
    PageSetupAnswer answer;
    if (!takeFront(m_pageSetup, answer)) {
        answer.paperSize = request.paperSize;
        answer.orientation = request.orientation;
    }
    call.answer = answer.accepted ? vbOK : vbCancel;
    m_calls << call;
    return answer;
}

bool ScriptedUiServices::openWithDesktop(const QString& documentOrAddress) {
    UiCall call;
    call.kind = QStringLiteral("openDesktop");
    call.prompt = documentOrAddress;
    if (m_useDesktop) {
        m_calls << call;
        const qsizetype at = m_calls.size() - 1;
        const bool started = desktop::open(documentOrAddress);
        m_calls[at].answer = started ? 1 : 0;
        return started;
    }
    call.answer = m_shellResult ? 1 : 0;
    m_calls << call;
    return m_shellResult;
}

bool ScriptedUiServices::startProgram(const QString& program, const QStringList& arguments) {
    UiCall call;
    call.kind = QStringLiteral("startProgram");
    call.prompt = program;
    call.arguments = arguments;
    call.answer = m_shellResult ? 1 : 0;
    m_calls << call;
    return m_shellResult;
}

void ScriptedUiServices::beep() {
    UiCall call;
    call.kind = QStringLiteral("beep");
    m_calls << call;
}

}  // namespace brindle
