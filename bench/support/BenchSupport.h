#pragma once
// What the benchmarks share: interleaved timing, medians, the goal line,
// the benchmark transaction and the decode-and-split floor that reading it
// is measured against.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <chrono>
#include <functional>
#include <vector>

namespace brindle::bench {

// Seconds between two points of the steady clock.
double secondsSince(std::chrono::steady_clock::time_point start);

// One side of a comparison: runs once and answers the seconds it timed
// (setting up and clearing away stay outside the time).
using TimedRun = std::function<double()>;

// Runs every side once per round, `rounds` times; the side that goes first
// turns each round, so a neighbour's burst or a warm cache favours none of
// them. After each run the heap is settled (settleHeap). Answers the
// seconds of every run, per side.
std::vector<std::vector<double>> interleave(int rounds, const std::vector<TimedRun>& sides);

// The C library merges the small blocks a run freed at the next large
// allocation; made here, outside any timing, that work is charged to no
// side of a comparison.
void settleHeap();

double median(std::vector<double> values);

// The median over the rounds of measured / (the sum of the baselines of the
// same round).
double medianRatio(const std::vector<double>& measured, const std::vector<std::vector<double>>& baselines);

// "goal <id>: <value> (limit <limit>) PASS|FAIL", flushed at once.
void printGoal(const char* id, double value, double limit);
// "goal <id>: <why> (limit <limit>) FAIL".
void printGoalNotMeasured(const char* id, const char* why, double limit);

// The benchmark transaction: the version and "filedata" records, form
// header records of about 40 forms, short, long and multi-line values with
// Windows-1252 high bytes, control indexes, and the start-form record last.
inline constexpr int kTransactionRecords = 20000;
QByteArray makeTransaction();

// The least work any reader of a record file must do: read the file,
// decode it from Windows-1252 into one UTF-16 text and find where every
// record and field begins and ends, with no allocation per field. `fields`
// holds four views a record (type, name, index, value; a value that spans
// lines spans them in the view, line ends as in the file). Answers false
// when the text is not a record file.
bool decodeAndSplit(const QString& path, QString& text, std::vector<QStringView>& fields);

}  // namespace brindle::bench
