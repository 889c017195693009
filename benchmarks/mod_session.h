#pragma once
// What the mod-reading benchmarks time: one module's message 0 over mod folders, TinyXML alone
// parsing the same texts, and the same files read and parsed with nothing applied.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "frame/forgekit.h"
#include "frame/host.h"
#include "launcher.h"
#include "tinyxml.h"

// Message 0 of the module with the first `count` folders as its mods; loading the module, the
// testbed's writing of the host sites and ending the session are not timed.
inline void TimeMessageZero(benchmark::State& state, const char* module, const std::vector<std::string>& folders,
                            size_t count)
{
    for (auto _ : state) {
        state.PauseTiming();
        testbed::Launcher launcher(ZORB_PLUGIN_DIR);
        launcher.Load({module});
        for (size_t mod = 0; mod < count; ++mod)
            launcher.AddMod(folders[mod]);
        launcher.WriteHostSites();
        state.ResumeTiming();
        benchmark::DoNotOptimize(launcher.SendLoad());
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

// The floor of reading through the testbed's mod file system: the same open, size, read and
// close the module makes for each file (NAME after the folder), then TinyXML's parse of the text.
inline void TimeReadAndParse(benchmark::State& state, const std::vector<std::string>& folders, const wchar_t* name,
                             size_t count)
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
