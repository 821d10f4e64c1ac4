#pragma once
// The console report of a benchmark that keeps the median real time of
// each benchmark it runs, for the goal lines printed after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace brindle::bench {

class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: bench/run reads the goal lines from a pipe.
    GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> medians;
};

}  // namespace brindle::bench
