#include "bench/support/BenchSupport.h"

#include "host/data/RecordKeys.h"
#include "platform/core/Codec.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace brindle::bench {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<std::vector<double>> interleave(int rounds, const std::vector<TimedRun>& sides) {
    const std::size_t n = sides.size();
    std::vector<std::vector<double>> seconds(n);
    for (auto& s : seconds) s.reserve(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t side = (static_cast<std::size_t>(r) + k) % n;
            seconds[side].push_back(sides[side]());
            settleHeap();
        }
    }
    return seconds;
}

void settleHeap() {
    char* volatile block = static_cast<char*>(std::malloc(1 << 20));
    if (block) block[0] = 0;
    std::free(block);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    double m = values[mid];
    if (values.size() % 2 == 0) m = (m + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid))) / 2;
    return m;
}

double medianRatio(const std::vector<double>& measured, const std::vector<std::vector<double>>& baselines) {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < measured.size(); ++r) {
        double base = 0;
        for (const auto& b : baselines) base += b[r];
        if (base > 0) ratios.push_back(measured[r] / base);
    }
    return median(std::move(ratios));
}

void printGoal(const char* id, double value, double limit) {
    std::printf("goal %s: %.2f (limit %.1f) %s\n", id, value, limit, value <= limit ? "PASS" : "FAIL");
    std::fflush(stdout);
}

void printGoalNotMeasured(const char* id, const char* why, double limit) {
    std::printf("goal %s: %s (limit %.1f) FAIL\n", id, why, limit);
    std::fflush(stdout);
}

// ---- The benchmark transaction -------------------------------------------------

namespace {

QByteArray record(const QByteArray& type, const QByteArray& name, const QByteArray& index, const QByteArray& value) {
    const QByteArray sep("\xa4");
    return type + sep + name + sep + index + sep + value + sep + "\r\n";
}

}  // namespace

QByteArray makeTransaction() {
    constexpr int kFormEvery = 500;   // about 40 forms
    quint32 seed = 0x2c1b3c6d;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char* words[] = {"Lot",   "Block", "Parcel", "Seller", "Buyer", "Escrow",  "Closing", "Title",
                           "Miami", "Tampa", "Ocala",  "Naples", "Main",  "Street",  "County",  "Deed",
                           "Jos\xe9", "Pe\xf1" "a", "\x80" "1,250.00", "Fran\xe7ois", "\x93quoted\x94", "Stra\xdf" "e"};
    const int nWords = sizeof(words) / sizeof(words[0]);
    const QByteArray version = cp1252::encode(VersionLiteral());
    QByteArray out;
    out.reserve(2400000);
    out += record("filedata", "Version", "", version);
    out += record("filedata", "MoleFile", "", "False");
    out += record("filedata", "MRtf", "", "");
    int form = 0;
    for (int n = 3; n < kTransactionRecords - 1; ++n) {
        if (n % kFormEvery == 3) {
            ++form;
            out += record("formname", "Tag" + QByteArray::number(form % 7), version,
                          "frmForm" + QByteArray::number(form));
            continue;
        }
        QByteArray value;
        const unsigned kind = next() % 10;
        if (kind < 5) {
            value = QByteArray::number(next() % 1000000) + "." + QByteArray::number(10 + next() % 90);
        } else {
            const int lines = kind < 8 ? 1 : 2 + next() % 4;
            for (int l = 0; l < lines; ++l) {
                if (l) value += "\r\n";
                const int count = 4 + next() % 16;
                for (int w = 0; w < count; ++w) {
                    if (w) value += ' ';
                    value += words[next() % nWords];
                }
            }
        }
        const QByteArray index = (n % 3 == 0) ? QByteArray::number(n % 40) : QByteArray();
        out += record("frmForm" + QByteArray::number(form), "txtL" + QByteArray::number(n) + "v", index, value);
    }
    out += record("filedata", "StartUpForm", "", "frmStart");
    return out;
}

// ---- The decode-and-split floor -------------------------------------------------

namespace {

constexpr char16_t kSep = 0x00A4;   // "¤"

// Bit i set where p[i] is "¤" (in `seps`) or CR (in `crs`), for 64 units.
inline void floorMasks(const char16_t* p, quint64& seps, quint64& crs) {
#ifdef __SSE2__
    const __m128i sep = _mm_set1_epi16(static_cast<short>(kSep));
    const __m128i cr = _mm_set1_epi16('\r');
    seps = 0;
    crs = 0;
    for (int k = 0; k < 64; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 8));
        // Packing the two 16-bit results to bytes gives one bit a unit.
        const quint64 s = static_cast<quint32>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, sep), _mm_cmpeq_epi16(b, sep))));
        const quint64 c = static_cast<quint32>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, cr), _mm_cmpeq_epi16(b, cr))));
        seps |= s << k;
        crs |= c << k;
    }
#else
    seps = 0;
    crs = 0;
    for (int k = 0; k < 64; ++k) {
        seps |= quint64(p[k] == kSep) << k;
        crs |= quint64(p[k] == u'\r') << k;
    }
#endif
}

}  // namespace

bool decodeAndSplit(const QString& path, QString& text, std::vector<QStringView>& fields) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    file.close();
    text = cp1252::decode(bytes);

    const char16_t* d = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // Four fields a record; a record takes at least six units ("¤¤¤x¤" and
    // a line end), so this is enough, and the only allocation.
    fields.clear();
    fields.reserve(static_cast<std::size_t>(n / 6 + 1) * 4);

    // The record being read: the separators seen in its first line, where
    // they are, and where the current line of its value began.
    int seen = 0;
    qsizetype start = 0, s1 = 0, s2 = 0, s3 = 0, lineStart = 0;
    auto finish = [&](qsizetype valueEnd) {
        fields.emplace_back(d + start, s1 - start);
        fields.emplace_back(d + s1 + 1, s2 - s1 - 1);
        fields.emplace_back(d + s2 + 1, s3 - s2 - 1);
        fields.emplace_back(d + s3 + 1, valueEnd - s3 - 1);
    };
    // Events in text order: a separator, or a line end.
    auto onEvent = [&](qsizetype pos, bool isCr) -> bool {
        if (!isCr) {
            if (seen < 3) {
                (seen == 0 ? s1 : seen == 1 ? s2 : s3) = pos;
                if (++seen == 3) lineStart = pos + 1;
            }
            return true;
        }
        if (seen < 3) return false;   // a first line without its three separators
        const qsizetype next = pos + 1 + (pos + 1 < n && d[pos + 1] == u'\n');
        if (pos > lineStart && d[pos - 1] == kSep) {
            finish(pos - 1);
            seen = 0;
            start = next;
        } else {
            lineStart = next;
        }
        return true;
    };

    qsizetype block = 0;
    for (; block + 64 <= n; block += 64) {
        quint64 seps, crs;
        floorMasks(d + block, seps, crs);
        // Every "¤" and CR of the block, in order.
        quint64 all = seps | crs;
        while (all) {
            const int bit = __builtin_ctzll(all);
            all &= all - 1;
            if (!onEvent(block + bit, (crs >> bit) & 1)) return false;
        }
    }
    for (qsizetype pos = block; pos < n; ++pos) {
        if (d[pos] == kSep || d[pos] == u'\r') {
            if (!onEvent(pos, d[pos] == u'\r')) return false;
        }
    }
    // The last record's line end may be missing.
    if (seen == 3 && n > lineStart && d[n - 1] == kSep && start < n) {
        finish(n - 1);
        seen = 0;
    }
    return seen == 0;
}

}  // namespace brindle::bench
