#pragma once
// Word wrap of one hard line (text without line breaks) into lines between a
// left and a right edge. The breaker only decides what goes on each line and
// where; the document places the lines, moves down and starts pages, so a
// line can begin on another page or column than the one before it.
#include <QString>
#include <functional>
#include <vector>

namespace brindle::printdoc {

// Tab stops measured from a line's left edge. One stop repeats; with several,
// a tab beyond the last one acts as a blank.
struct TabStops {
    std::vector<double> stops{720};
    // The next stop right of x, or a negative value when there is none.
    double next(double x, double lineLeft) const;
};

// A run of text placed at an absolute x; tabs split a line into chunks.
struct Chunk {
    double x = 0;
    QString text;
    double width = 0;
};

struct BrokenLine {
    std::vector<Chunk> chunks;
    double endX = 0;       // where the line's text ends (the next print position)
    bool wrapped = false;  // the line ended because the next word did not fit
};

class LineBreaker {
public:
    using Measure = std::function<double(const QString&)>;

    explicit LineBreaker(const QString& hardLine);

    bool done() const { return m_pos >= m_tokens.size(); }

    // The next line, starting at x0 between the edges [left, right]. A word
    // that does not fit the rest of a line moves to the next one, even the
    // first word of a line begun right of `left`; a word wider than a whole
    // line is cut. Blanks at a wrap are dropped. Without `wrap` everything
    // left goes on this line.
    BrokenLine next(double x0, double left, double right, bool wrap, const Measure& measure, const TabStops& tabs);

private:
    enum class Kind { Word, Blanks, Tab };
    struct Token {
        Kind kind;
        QString text;
    };
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_wordOffset = 0;     // characters of the current word already placed
    bool m_afterWrap = false; // drop leading blanks of the next line
    bool m_pushedDown = false;
};

}  // namespace brindle::printdoc
