#pragma once
// The UI services of tests: every call is recorded; answers come from a
// script queued beforehand; a box without a scripted answer gets its default
// button (the one vbDefaultButtonN names, else the first). Nothing is shown.
#include "platform/ui/UiServices.h"

#include <QList>
#include <deque>
#include <functional>

namespace brindle {

struct UiCall {
    QString kind;      // "msgBox", "inputBox", "openFile", "saveFile", "color", "print", "pageSetup", "openDesktop", "startProgram", "beep"
    QString prompt;    // message text / document / program
    QString title;
    int style = 0;
    QStringList arguments;
    FileDialogRequest fileRequest;
    PrintDialogRequest printRequest;
    PageSetupRequest pageSetupRequest;
    int answer = 0;    // what a box answered
};

class ScriptedUiServices : public UiServices {
public:
    // Answers, consumed in order by their kind of call.
    void queueMsgBox(int answer);
    void queueInputBox(std::optional<QString> answer);
    void queueOpenFile(FileDialogAnswer answer);
    void queueSaveFile(FileDialogAnswer answer);
    void queueColor(std::optional<QColor> answer);
    void queuePrint(PrintDialogAnswer answer);
    void queuePageSetup(PageSetupAnswer answer);
    // What openWithDesktop and startProgram report (default true).
    void setShellResult(bool ok) { m_shellResult = ok; }
    // openWithDesktop goes on to the desktop's opener, as in the program
    // (tests put an opener of their own on PATH); its boxes come here.
    void setUseDesktop(bool use) { m_useDesktop = use; }
    // Answers a message box that has no queued answer (its call as it will
    // be recorded); without one, such a box gets its default button. Kept
    // by clear(); an empty function removes it.
    void setMsgBoxResponder(std::function<int(const UiCall&)> responder) { m_responder = std::move(responder); }

    const QList<UiCall>& calls() const { return m_calls; }
    // Only the message boxes, in order.
    QList<UiCall> boxes() const;
    void clear();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    FileDialogAnswer openFileDialog(const FileDialogRequest& request) override;
    FileDialogAnswer saveFileDialog(const FileDialogRequest& request) override;
    std::optional<QColor> colorDialog(const QColor& initial, const QString& title) override;
    PrintDialogAnswer printDialog(const PrintDialogRequest& request) override;
    PageSetupAnswer pageSetupDialog(const PageSetupRequest& request) override;
    bool openWithDesktop(const QString& documentOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void beep() override;

private:
    QList<UiCall> m_calls;
    std::deque<int> m_msg;
    std::deque<std::optional<QString>> m_input;
    std::deque<FileDialogAnswer> m_open, m_save;
    std::deque<std::optional<QColor>> m_color;
    std::deque<PrintDialogAnswer> m_print;
    std::deque<PageSetupAnswer> m_pageSetup;
    bool m_shellResult = true;
    bool m_useDesktop = false;
    std::function<int(const UiCall&)> m_responder;
};

// The default answer of a box of this style.
int defaultMsgBoxAnswer(int style);
// Every answer a box of this style can give, its buttons in order.
QList<int> msgBoxAnswers(int style);

}  // namespace brindle
