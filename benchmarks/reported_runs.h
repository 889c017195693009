#pragma once
// Which of the runs Google Benchmark reports a ratio is made of.
#include <benchmark/benchmark.h>

// Each run, or of repeated runs only their median. The first runs that only find an iteration
// count are never reported, so they count for nothing.
inline bool CountsForRatio(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration || run.aggregate_name == "median";
}
