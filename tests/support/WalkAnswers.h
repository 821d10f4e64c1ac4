#pragma once
// A seeded walk's answer to a message box: one of the box's own buttons,
// drawn from the walk, and noted on the step as "<title>": <button>.
#include "platform/ui/ScriptedUiServices.h"
#include "support/SeededWalk.h"

namespace brindle::test {

inline QString answerName(int answer) {
    switch (answer) {
        case vbOK: return QStringLiteral("OK");
        case vbCancel: return QStringLiteral("Cancel");
        case vbYes: return QStringLiteral("Yes");
        case vbNo: return QStringLiteral("No");
        default: return QString::number(answer);
    }
}

inline int randomAnswer(SeededWalk& w, const UiCall& call) {
    const QList<int> answers = msgBoxAnswers(call.style);
    const int answer = answers.isEmpty() ? vbOK : answers.at(w.below(static_cast<int>(answers.size())));
    w.note(QStringLiteral("\"%1\": %2").arg(call.title, answerName(answer)));
    return answer;
}

}  // namespace brindle::test
