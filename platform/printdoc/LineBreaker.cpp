#include "platform/printdoc/LineBreaker.h"

#include <cmath>

namespace brindle::printdoc {

namespace {
// Measured widths are sums of fractional advances: allow for rounding.
constexpr double WidthSlack = 0.01;
}  // namespace

double TabStops::next(double x, double lineLeft) const {
    if (stops.empty()) return -1;
    if (stops.size() == 1) {
        const double v = stops.front();
        const double k = std::floor((x - lineLeft) / v + WidthSlack / v) + 1;
        return lineLeft + k * v;
    }
    for (double s : stops)
        if (lineLeft + s > x + WidthSlack) return lineLeft + s;
    return -1;
}

LineBreaker::LineBreaker(const QString& hardLine) {
    int i = 0;
    const int n = hardLine.size();
    while (i < n) {
        const QChar c = hardLine.at(i);
        if (c == QLatin1Char('\t')) {
            m_tokens.push_back({Kind::Tab, QStringLiteral("\t")});
            ++i;
            continue;
        }
        const bool blank = c == QLatin1Char(' ');
        int j = i + 1;
        while (j < n && hardLine.at(j) != QLatin1Char('\t') && (hardLine.at(j) == QLatin1Char(' ')) == blank) ++j;
        m_tokens.push_back({blank ? Kind::Blanks : Kind::Word, hardLine.mid(i, j - i)});
        i = j;
    }
}

BrokenLine LineBreaker::next(double x0, double left, double right, bool wrap, const Measure& measure,
                             const TabStops& tabs) {
    BrokenLine line;
    double x = x0;
    Chunk cur{x, {}, 0};
    QString pendingBlanks;
    bool hasWords = false;
    // After a line whose first word was pushed down, this line takes the word
    // whatever its start, so a caller that moves the start cannot loop.
    const bool mustTake = m_pushedDown;
    m_pushedDown = false;

    auto flush = [&] {
        if (!cur.text.isEmpty()) {
            cur.width = measure(cur.text);
            line.chunks.push_back(cur);
        }
    };

    if (m_afterWrap && m_wordOffset == 0) {
        while (m_pos < m_tokens.size() && m_tokens[m_pos].kind != Kind::Word) ++m_pos;
    }
    m_afterWrap = false;

    while (m_pos < m_tokens.size()) {
        const Token& tok = m_tokens[m_pos];
        if (tok.kind == Kind::Blanks) {
            pendingBlanks += tok.text;
            ++m_pos;
            continue;
        }
        if (tok.kind == Kind::Tab) {
            const double xb = x + measure(pendingBlanks);
            const double target = tabs.next(xb, left);
            if (target < 0) {  // no stop left: the tab is a blank
                pendingBlanks += QLatin1Char(' ');
                ++m_pos;
                continue;
            }
            if (wrap && target > right + WidthSlack && (hasWords || x > left + WidthSlack)) {
                ++m_pos;
                line.wrapped = !done();
                m_afterWrap = true;
                flush();
                line.endX = x;
                return line;
            }
            flush();
            x = target;
            cur = Chunk{x, {}, 0};
            pendingBlanks.clear();
            ++m_pos;
            continue;
        }
        const QString word = m_wordOffset ? tok.text.mid(m_wordOffset) : tok.text;
        const double wb = pendingBlanks.isEmpty() ? 0 : measure(pendingBlanks);
        const double ww = measure(word);
        if (!wrap || x + wb + ww <= right + WidthSlack) {
            cur.text += pendingBlanks;
            cur.text += word;
            x += wb + ww;
            pendingBlanks.clear();
            hasWords = true;
            ++m_pos;
            m_wordOffset = 0;
            continue;
        }
        if (hasWords || (x > left + WidthSlack && !mustTake)) {
            // The word goes down to the next line; the blanks before it drop.
            line.wrapped = true;
            m_afterWrap = true;
            m_pushedDown = !hasWords;
            flush();
            line.endX = x;
            return line;
        }
        // Wider than the whole line: cut it where it stops fitting (at least
        // one character per line, so the text always ends).
        const double avail = right - x - wb;
        int lo = 1, hi = word.size() - 1, n = 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (measure(word.left(mid)) <= avail + WidthSlack) {
                n = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        const QString part = word.left(n);
        cur.text += pendingBlanks;
        cur.text += part;
        x += wb + measure(part);
        pendingBlanks.clear();
        m_wordOffset += n;
        if (m_wordOffset >= tok.text.size()) {
            ++m_pos;
            m_wordOffset = 0;
        }
        line.wrapped = !done();
        m_afterWrap = line.wrapped;
        flush();
        line.endX = x;
        return line;
    }
    // The end of the hard line: trailing blanks still move the position.
    if (!pendingBlanks.isEmpty()) {
        cur.text += pendingBlanks;
        x += measure(pendingBlanks);
    }
    flush();
    line.endX = x;
    return line;
}

}  // namespace brindle::printdoc
