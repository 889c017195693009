#pragma once
// What the mod-reading benchmarks time: one module's message 0 over mod folders, and TinyXML
// alone parsing the same texts.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "launcher.h"
#include "tinyxml.h"

// Message 0 of the module with the first `count` folders as its mods; loading the module and
// ending the session are not timed.
inline void TimeMessageZero(benchmark::State& state, const char* module, const std::vector<std::string>& folders,
                            size_t count)
{
    for (auto _ : state) {
        state.PauseTiming();
        testbed::Launcher launcher(ZORB_PLUGIN_DIR);
        launcher.Load({module});
        for (size_t mod = 0; mod < count; ++mod)
            launcher.AddMod(folders[mod]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(launcher.Start());
        state.PauseTiming();
        launcher.Shutdown();
        state.ResumeTiming();
    }
}

inline void TimeBareParse(benchmark::State& state, const std::vector<std::string>& texts, size_t count)
{
    for (auto _ : state)
        for (size_t mod = 0; mod < count; ++mod) {
            TiXmlDocument document;
            document.Parse(texts[mod].c_str());
            benchmark::DoNotOptimize(document.FirstChildElement());
        }
}
