#include "platform/core/Codec.h"

#include "platform/core/VbError.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindle::cp1252 {
namespace {

// Bytes 0x80..0x9F. Everything else is the same number in Unicode
// (0x00..0x7F is ASCII, 0xA0..0xFF is Latin-1). The five bytes the code page
// leaves undefined keep their own number so they survive a read and a write.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

struct Reverse {
    char16_t ch;
    unsigned char byte;
};

// kHigh inverted and sorted by character, for a binary search on encode.
constexpr std::array<Reverse, 32> makeReverse() {
    std::array<Reverse, 32> r{};
    for (std::size_t i = 0; i < kHigh.size(); ++i) r[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(r.begin(), r.end(), [](const Reverse& a, const Reverse& b) { return a.ch < b.ch; });
    return r;
}
constexpr std::array<Reverse, 32> kReverse = makeReverse();

}  // namespace

QChar toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(kHigh[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

QString decode(const char* bytes, qsizetype size) {
    if (size <= 0) return QString::fromLatin1(bytes, 0);
    QString out(size, Qt::Uninitialized);
    decodeTo(reinterpret_cast<char16_t*>(out.data()), bytes, size);
    return out;
}

void decodeTo(char16_t* d, const char* bytes, qsizetype size) {
    if (size <= 0) return;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes);
    // One pass: every byte widened, and the bytes of 0x80..0x9F (which most
    // texts lack) mended from the table.
    auto mend = [&](qsizetype i) { d[i] = kHigh[u[i] - 0x80]; };
#ifdef __SSE2__
    if (size >= 16) {
        const __m128i zero = _mm_setzero_si128();
        // As signed bytes, 0x80..0x9F are the ones below 0xA0 (-96).
        const __m128i limit = _mm_set1_epi8(-96);
        auto sixteen = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(v, zero));
            for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, limit))); mask;
                 mask &= mask - 1)
                mend(i + __builtin_ctz(mask));
        };
        qsizetype i = 0;
        for (; i + 16 <= size; i += 16) sixteen(i);
        // The last bytes again, as the last sixteen: the same results.
        if (i < size) sixteen(size - 16);
        return;
    }
    if (size >= 8) {
        // Names and short values: the first eight bytes and the last eight.
        const __m128i zero = _mm_setzero_si128();
        const __m128i limit = _mm_set1_epi8(-96);
        auto eight = [&](qsizetype i) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, zero));
            for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, limit))) & 0xFF; mask;
                 mask &= mask - 1)
                mend(i + __builtin_ctz(mask));
        };
        eight(0);
        eight(size - 8);
        return;
    }
#endif
    for (qsizetype i = 0; i < size; ++i) {
        d[i] = u[i];
        if (u[i] >= 0x80 && u[i] <= 0x9F) mend(i);
    }
}

int toByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    auto it = std::lower_bound(kReverse.begin(), kReverse.end(), u,
                               [](const Reverse& r, char16_t v) { return r.ch < v; });
    if (it != kReverse.end() && it->ch == u) return it->byte;
    return -1;
}

QByteArray encode(const QString& text, int* unmappable) {
    QByteArray out;
    out.reserve(text.size());
    int missing = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const int b = toByte(c);
        if (b >= 0) {
            out.append(static_cast<char>(b));
            continue;
        }
        // One character outside the code page is one '?', even when it takes
        // two UTF-16 units.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
        out.append('?');
        ++missing;
    }
    if (unmappable) *unmappable = missing;
    return out;
}

QString firstForeign(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80 || toByte(c) >= 0) continue;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) return text.mid(i, 2);
        return QString(c);
    }
    return {};
}

void raiseForeign(const QString& what, const QString& file, const QString& character) {
    raiseVb(vberr::InvalidProcedureCall,
            QStringLiteral("%1 cannot be saved in %2: it holds \"%3\", a character the file cannot store.")
                .arg(what, file, character));
}

QByteArray encodeForFile(const QString& text, const QString& file) {
    int missing = 0;
    QByteArray bytes = encode(text, &missing);
    if (missing > 0) raiseForeign(QStringLiteral("The text"), file, firstForeign(text));
    return bytes;
}

}  // namespace brindle::cp1252
