#include "host/markup/Rewrite.h"

namespace brindle::markup {

QString underlineRuns(const QString& text, bool* fieldEndError) {
    const qsizetype n = text.size();
    QString out;
    qsizetype copied = 0;   // text before this is in `out`
    qsizetype scan = 0;
    // The next command ahead of the scan and the next underscore, kept while
    // they still lie ahead, so that no part of the text is searched twice.
    qsizetype caret = -1, third = -1, underscore = -1;
    bool commandKnown = false, underscoreKnown = false;
    bool warned = false;
    while (scan < n) {
        if (!commandKnown || (caret >= 0 && caret < scan)) {
            caret = text.indexOf(u'^', scan);
            third = -1;
            if (caret >= 0) {
                const qsizetype second = text.indexOf(u'^', caret + 1);
                if (second >= 0) third = text.indexOf(u'^', second + 1);
            }
            commandKnown = true;
        }
        if (caret >= 0 && third < 0 && !warned) {
            warned = true;
            if (fieldEndError) *fieldEndError = true;
        }
        if (!underscoreKnown || (underscore >= 0 && underscore < scan)) {
            underscore = text.indexOf(u'_', scan);
            underscoreKnown = true;
        }
        if (underscore < 0) break;
        if (caret >= 0 && underscore > caret) {
            // The underscore may belong to the command: skip the command. A
            // command without its third caret leaves the rest as it is.
            if (third < 0) break;
            scan = third + 1;
            continue;
        }
        qsizetype end = underscore;
        while (end < n && text.at(end) == u'_') ++end;
        if (out.isEmpty()) out.reserve(n + 64);
        out += QStringView(text).mid(copied, underscore - copied);
        out += u"^undl^";
        out += QStringView(text).mid(underscore, end - underscore);
        out += u'^';
        copied = end;
        scan = end;
    }
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString stripCommands(const QString& text) {
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    qsizetype at = 0;
    for (;;) {
        const qsizetype caret = text.indexOf(u'^', at);
        if (caret < 0) break;
        out += QStringView(text).mid(at, caret - at);
        at = caret + 1;
        for (int more = 0; more < 2; ++more) {
            const qsizetype next = text.indexOf(u'^', at);
            if (next < 0) break;
            at = next + 1;
        }
    }
    out += QStringView(text).mid(at);
    return out;
}

}  // namespace brindle::markup
