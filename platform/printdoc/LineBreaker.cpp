#include "platform/printdoc/LineBreaker.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>

namespace brindle::printdoc {

namespace {
// Measured widths are sums of fractional advances: allow for rounding.
constexpr double WidthSlack = 0.01;
// Words up to this length are measured whole; a longer one is measured a
// prefix at a time (fittingPrefix), so that a word of tens of thousands of
// characters costs what fits on the line, not its whole length, each line.
constexpr int WholeWordLength = 64;

struct Fit {
    int characters = 0;   // the longest prefix that fits (at least 0)
    double width = 0;     // its width
};

// The longest prefix of `word` no wider than `room`. Only prefixes up to
// twice the length that fits are measured: lengths 1, 2, 4, ... until one
// does not fit, then halving between the last two.
Fit fittingPrefix(QStringView word, double room, const LineBreaker::Measure& measure) {
    const int n = static_cast<int>(word.size());
    Fit fit;
    int tooLong = n + 1;
    for (int len = 1;; len *= 2) {
        const int m = std::min(len, n);
        const double w = measure(word.left(m).toString());
        if (w > room + WidthSlack) {
            tooLong = m;
            break;
        }
        fit = {m, w};
        if (m == n) return fit;
    }
    int lo = fit.characters + 1, hi = tooLong - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const double w = measure(word.left(mid).toString());
        if (w <= room + WidthSlack) {
            fit = {mid, w};
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fit;
}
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
        const QStringView word = QStringView(tok.text).mid(m_wordOffset);
        const double wb = pendingBlanks.isEmpty() ? 0 : measure(pendingBlanks);
        // Whether the word fits, measuring no more of it than the room holds.
        double ww = 0;
        bool fits = true;
        std::optional<Fit> prefix;   // the longest prefix that fits, when known
        if (!wrap || word.size() <= WholeWordLength) {
            ww = measure(word.toString());
            fits = !wrap || x + wb + ww <= right + WidthSlack;
        } else {
            prefix = fittingPrefix(word, right - x - wb, measure);
            fits = prefix->characters == word.size();
            ww = prefix->width;
        }
        if (fits) {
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
        Fit cut = prefix ? *prefix : fittingPrefix(word.left(word.size() - 1), right - x - wb, measure);
        if (cut.characters < 1) cut = {1, measure(word.left(1).toString())};
        const int n = cut.characters;
        cur.text += pendingBlanks;
        cur.text += word.left(n);
        x += wb + cut.width;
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
