// Tonewright's message 0 (every mod's Tonewright.xml read, applied and the patches installed)
// for 1 to 1,000 generated mods, measured in the same run against two baselines: TinyXML alone
// parsing the same files' texts from memory, and the same files read through the testbed's mod
// file system and parsed, with nothing applied. Message 0 is split into Tonewright's share and
// the testbed's (its mod file system and its allocator's bookkeeping); Tonewright's share is
// compared with the bare parse, the whole with both baselines.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>
#include "forgekit/world.h"
#include "frame/forgekit.h"
#include "frame/host.h"
#include "launcher/launcher.h"
#include "mod_session.h"
#include "tinyxml.h"

namespace {

namespace fs = std::filesystem;

const int ModCounts[] = {1, 10, 100, 200, 1000};

// About 850 bytes: the root's two settings, two levels with missions, a changed game interior,
// two interiors of the mod's own and the removal of one the mod before added (the first mod
// removes a game interior): a quarter of the interior lines remove, an empty MusicEventIndex
// as mod authors write it.
std::string ModText(int mod)
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<Tonewright MusicSamplingRate=\"" << 22050 + mod << "\" ForcedMusicRMSLevel=\"" << mod % 90 << "\">\n";
    for (int level = 0; level < 2; ++level) {
        text << "  <Level Index=\"" << (mod + level) % 7 << "\" StartAmbienceEventIndex=\"" << 30 + mod % 40 << "\">\n";
        for (int slot = 0; slot < 3; ++slot)
            text << "    <Mission Index=\"" << slot << "\" StartAmbienceEventIndex=\"" << 40 + slot << "\"/>\n";
        text << "  </Level>\n";
    }
    text << "  <Interior Name=\"ServiceStation\" MusicEventIndex=\"" << mod % 20 << "\"/>\n"
         << "  <Interior Name=\"Lighthouse" << mod << "\" MusicEventIndex=\"12\"/>\n"
         << "  <Interior Name=\"Boathouse" << mod << "\" MusicEventIndex=\"13\"/>\n"
         << "  <Interior Name=\"" << (mod ? "Boathouse" + std::to_string(mod - 1) : "Museum")
         << "\" MusicEventIndex=\"\"/>\n"
         << "  <!-- generated mod " << mod << ": a comment of the kind mod authors leave in their files,"
         << " long enough to bring the file to the size of a real one -->\n"
         << "</Tonewright>\n";
    return text.str();
}

// The generated mods in a folder of their own, removed at exit.
class GeneratedMods {
public:
    GeneratedMods() : root_(fs::temp_directory_path() / ("zorb_mod_reading_" + std::to_string(::getpid())))
    {
        for (int mod = 0; mod < ModCounts[std::size(ModCounts) - 1]; ++mod) {
            const fs::path folder = root_ / ("mod" + std::to_string(mod));
            fs::create_directories(folder);
            texts_.push_back(ModText(mod));
            std::ofstream(folder / "Tonewright.xml", std::ios::binary) << texts_.back();
            folders_.push_back(folder.generic_string());
        }
    }
    ~GeneratedMods() { fs::remove_all(root_); }

    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    fs::path root_;
    std::vector<std::string> folders_;
    std::vector<std::string> texts_;
};

GeneratedMods* mods = nullptr;

void MessageZero(benchmark::State& state)
{
    TimeMessageZero(state, "Tonewright", mods->Folders(), static_cast<size_t>(state.range(0)));
}

void BareParse(benchmark::State& state)
{
    TimeBareParse(state, mods->Texts(), static_cast<size_t>(state.range(0)));
}

void ReadAndParse(benchmark::State& state)
{
    TimeReadAndParse(state, mods->Folders(), L"/Tonewright.xml", static_cast<size_t>(state.range(0)));
}

// Prints, after the runs, each count's message 0 as a ratio to the bare parse.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!CountsForRatio(run))
                continue;
            const std::string name = run.run_name.function_name;
            times_[name][std::stoi(run.run_name.args)] = run.GetAdjustedRealTime();
            if (run.counters.count("testbed share"))
                testbedShares_[std::stoi(run.run_name.args)] = run.counters.at("testbed share");
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        for (const auto& [count, read] : times_["MessageZero"]) {
            const double module = read * (1 - testbedShares_[count]);
            out << "Tonewright message 0 at " << count << " mods: " << read / count * 1000.0 << " us per mod, "
                << module / count * 1000.0 << " us of it Tonewright's";
            if (times_["BareParse"].count(count))
                out << "; Tonewright's share " << module / times_["BareParse"][count] << " times BareParse";
            for (const char* baseline : {"BareParse", "ReadAndParse"})
                if (times_[baseline].count(count))
                    out << ", the whole " << read / times_[baseline][count] << " times " << baseline;
            out << "\n";
        }
        const auto& whole = times_["MessageZero"];
        if (whole.count(200) && whole.count(1000))
            out << "Tonewright message 0 per mod at 1000 mods: " << whole.at(1000) / 1000 / (whole.at(200) / 200)
                << " times at 200 mods\n";
    }

private:
    std::map<std::string, std::map<int, double>> times_;
    std::map<int, double> testbedShares_;
};

} // namespace

int main(int argc, char** argv)
{
    // "--count-message-zero=COUNT": only the counted runs of message 0 with COUNT mods.
    const size_t counted = TakeCountArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(ZORB_SAMPLE_WORLD);
    GeneratedMods generated;
    mods = &generated;
    if (counted) {
        CountMessageZero("Tonewright", generated.Folders(), generated.Texts(), counted, 3);
        return 0;
    }
    for (const int count : ModCounts) {
        benchmark::RegisterBenchmark("MessageZero", MessageZero)
            ->Arg(count)
            ->Iterations(MessageZeroRuns(static_cast<size_t>(count)))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BareParse", BareParse)->Arg(count)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("ReadAndParse", ReadAndParse)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
