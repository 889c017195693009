#pragma once
// What the mod-reading benchmarks time: one module's message 0 over mod folders, TinyXML alone
// parsing the same texts, and the same files read and parsed with nothing applied.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "forgekit/testbed.h"
#include "forgekit/testbed_time.h"
#include "frame/forgekit.h"
#include "frame/host.h"
#include "launcher/launcher.h"
#include "reported_runs.h"
#include "tinyxml.h"

// A session of the module with the first `count` folders as its mods, its host sites written,
// waiting for message 0.
struct PreparedSession {
    PreparedSession(const char* module, const std::vector<std::string>& folders, size_t count)
            : launcher(ZORB_PLUGIN_DIR)
    {
        launcher.Load({module});
        for (size_t mod = 0; mod < count; ++mod)
            launcher.AddMod(folders[mod]);
        launcher.WriteHostSites();
    }
    ~PreparedSession() { launcher.Shutdown(); }
    testbed::Launcher launcher;
};

// Each session of message 0 loads the module afresh, and a process takes only so many loads
// (about a thousand under wine): a count's runs, timed and counted, stay near 600 in all.
inline int MessageZeroRuns(size_t count)
{
    return static_cast<int>(std::max<size_t>(10, 400 / count));
}

// The testbed's part of message 0 (its mod file system and its allocator's bookkeeping), as a
// fraction of the whole, from sessions of their own with the testbed's time counted.
inline double TestbedFractionOfMessageZero(const char* module, const std::vector<std::string>& folders, size_t count)
{
    uint64_t total = 0;
    uint64_t testbed = 0;
    for (size_t run = 0; run < 1 + 200 / count; ++run) {
        PreparedSession session(module, folders, count);
        fk::CountTestbedTime(true);
        const uint64_t testbedBefore = fk::TestbedTicks();
        const uint64_t start = fk::Ticks();
        benchmark::DoNotOptimize(session.launcher.SendLoad());
        total += fk::Ticks() - start;
        testbed += fk::TestbedTicks() - testbedBefore;
        fk::CountTestbedTime(false);
    }
    return static_cast<double>(testbed) / static_cast<double>(total);
}

// The blocks the module allocates in message 0, a mod, from a session of their own.
inline double BlocksAModInMessageZero(const char* module, const std::vector<std::string>& folders, size_t count)
{
    PreparedSession session(module, folders, count);
    const uint64_t before = fk::AllocatedBlocks();
    benchmark::DoNotOptimize(session.launcher.SendLoad());
    return static_cast<double>(fk::AllocatedBlocks() - before) / static_cast<double>(count);
}

// Message 0 of the module with the first `count` folders as its mods; loading the module, the
// testbed's writing of the host sites and ending the session are not timed. The counter
// "testbed share" is the testbed's fraction of it, "blocks a mod" the module's allocations.
inline void TimeMessageZero(
    benchmark::State& state, const char* module, const std::vector<std::string>& folders, size_t count)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PreparedSession>(module, folders, count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(session->launcher.SendLoad());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["testbed share"] = TestbedFractionOfMessageZero(module, folders, count);
    state.counters["blocks a mod"] = BlocksAModInMessageZero(module, folders, count);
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

// The floor of reading through the testbed's mod file system: the same open, size, read and
// close the module makes for each file (NAME after the folder), then TinyXML's parse of the text.
inline void TimeReadAndParse(
    benchmark::State& state, const std::vector<std::string>& folders, const wchar_t* name, size_t count)
{
    testbed::Launcher launcher(ZORB_PLUGIN_DIR);
    for (size_t mod = 0; mod < count; ++mod)
        launcher.AddMod(folders[mod]);
    for (auto _ : state)
        for (size_t mod = 0; mod < count; ++mod) {
            const std::string& folder = folders[mod];
            const std::wstring path = std::wstring(folder.begin(), folder.end()) + name;
            void* file = OpenModFile(ModFileSystem, path.c_str(), 1, 0, 0, 0, 1, 1);
            uint32_t length = 0;
            ModFileSize(file, &length);
            std::vector<char> text(length + 1);
            host::CallSlot<uint32_t>(file, ModFileReadSlot, static_cast<void*>(text.data()), 1u, length);
            CloseModFile(file);
            TiXmlDocument document;
            document.Parse(text.data());
            benchmark::DoNotOptimize(document.FirstChildElement());
        }
}

// What scripts/bench counts the instructions of under callgrind, each in a function of its own
// that callgrind collects alone: message 0 of RUNS sessions (made and ended outside it), and
// TinyXML parsing the same texts RUNS times.
[[gnu::noinline]] inline void CountedMessageZero(PreparedSession& session)
{
    benchmark::DoNotOptimize(session.launcher.SendLoad());
}

[[gnu::noinline]] inline void CountedBareParse(const std::vector<std::string>& texts, size_t count, int runs)
{
    for (int run = 0; run < runs; ++run)
        for (size_t mod = 0; mod < count; ++mod) {
            TiXmlDocument document;
            document.Parse(texts[mod].c_str());
            benchmark::DoNotOptimize(document.FirstChildElement());
        }
}

inline void CountMessageZero(const char* module, const std::vector<std::string>& folders,
    const std::vector<std::string>& texts, size_t count, int runs)
{
    for (int run = 0; run < runs; ++run) {
        PreparedSession session(module, folders, count);
        CountedMessageZero(session);
    }
    CountedBareParse(texts, count, runs);
}

// The count of "--count-message-zero=COUNT", taken out of the arguments; 0 without one.
inline size_t TakeCountArgument(int& argc, char** argv)
{
    const std::string option = "--count-message-zero=";
    size_t count = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0)
            count = std::stoul(argument.substr(option.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return count;
}
