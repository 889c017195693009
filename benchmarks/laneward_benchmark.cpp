// Laneward's costs, each printed as a ratio to a baseline measured in the same run:
// - the two look-ups with 1,000 roads and 1,000 intersections in every level, read from
//   generated files, against a bare hash-map look-up of the same names;
// - one whole pass through patched site A (the testbed's host code, the jump, the handler and
//   a ground query over one area) against a direct call of SnapToGround, and the pass less the
//   testbed's own routine through the unpatched site (Laneward's share) against the same direct
//   call, each the median of ten runs;
// - message 0 with 200 mods of about 10 KB of Laneward.xml each against TinyXML alone parsing
//   the same 200 texts, and against the same files read through the testbed's mod file system
//   and parsed with nothing applied (the module's own cost beyond the floor).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>
#include <unistd.h>
#include "laneward/behaviour_model.h"
#include "forgekit/world.h"
#include "frame/host.h"
#include "launcher/launcher.h"
#include "mod_session.h"
#include "laneward/road_reader.h"
#include "tinyxml.h"
#include "laneward/traffic_handlers.h"
#include "host/traffic_sites.h"

namespace {

namespace fs = std::filesystem;

constexpr int NamesPerLevel = 1000;
constexpr int ModCount = 200;
constexpr int RoadsPerSmallMod = 35;
// The sample world's pickup on quay_street, over ground.
constexpr uint32_t SampleLocomotion = 0x1C003800;
constexpr uint32_t SampleLane = 0x1C003500;
constexpr uint32_t DirectionFlag = 0x400;

std::string RoadName(int level, int road)
{
    return road == 0 && level == 0 ? "quay_street" : "road_" + std::to_string(level) + "_" + std::to_string(road);
}

std::string IntersectionName(int level, int intersection)
{
    return "cross_" + std::to_string(level) + "_" + std::to_string(intersection);
}

// One level's roads and intersections, every one with its own value.
std::string LevelFile(int level)
{
    std::ostringstream text;
    text << "<Laneward>\n  <Level Index=\"" << level << "\">\n"
         << "    <Behaviour Name=\"UTurnTolerance\" Value=\"0.2\"/>\n";
    for (int i = 0; i < NamesPerLevel; ++i)
        text << "    <Road Name=\"" << RoadName(level, i)
             << "\"><Behaviour Name=\"DisableTrafficGroundSnapping\" Value=\"" << (i % 2 ? "true" : "false")
             << "\"/></Road>\n";
    for (int i = 0; i < NamesPerLevel; ++i)
        text << "    <Intersection Name=\"" << IntersectionName(level, i)
             << "\"><Behaviour Name=\"UTurnTolerance\" Value=\"0." << i % 10 << "\"/></Intersection>\n";
    text << "  </Level>\n</Laneward>\n";
    return text.str();
}

// About 10 KB: a global behaviour, then roads and intersections spread over the levels.
std::string SmallModFile(int mod)
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\"?>\n<!-- generated mod " << mod << " -->\n<Laneward>\n"
         << "  <Behaviour Name=\"UTurnTolerance\" Value=\"0.1\"/>\n";
    for (int level = 0; level < 7; ++level) {
        text << "  <Level Index=\"" << level << "\">\n";
        for (int i = 0; i < RoadsPerSmallMod / 7 * 2; ++i)
            text << "    <Road Name=\"mod" << mod << "_road_" << i
                 << "\"><Behaviour Name=\"DisableTrafficGroundSnapping\""
                 << " Value=\"yes\"/></Road>\n"
                 << "    <Intersection Name=\"mod" << mod << "_cross_" << i << "\"><Behaviour Name=\"UTurnTolerance\""
                 << " Value=\"0.25\"/></Intersection>\n";
        text << "  </Level>\n";
    }
    text << "</Laneward>\n";
    return text.str();
}

// Mod folders of generated files, removed at exit.
class GeneratedMods {
public:
    GeneratedMods() : root_(fs::temp_directory_path() / ("zorb_laneward_" + std::to_string(::getpid())))
    {
        for (int level = 0; level < 7; ++level)
            levelFolders_.push_back(Write("level" + std::to_string(level), LevelFile(level)));
        for (int mod = 0; mod < ModCount; ++mod) {
            smallTexts_.push_back(SmallModFile(mod));
            smallFolders_.push_back(Write("mod" + std::to_string(mod), smallTexts_.back()));
        }
    }
    ~GeneratedMods() { fs::remove_all(root_); }

    std::vector<std::string> levelFolders_, smallFolders_, smallTexts_;

private:
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        std::ofstream(folder / "Laneward.xml", std::ios::binary) << text;
        return folder.generic_string();
    }

    fs::path root_;
};

GeneratedMods* mods = nullptr;

// The module's model code, built into this program, with the level files read into it.
BehaviourModel* model = nullptr;

void ReadLevelFiles()
{
    model = new BehaviourModel;
    for (int level = 0; level < 7; ++level) {
        TiXmlDocument document;
        document.Parse(LevelFile(level).c_str());
        ApplyRoadDocument(document, *model);
    }
}

std::vector<std::string> LookedUpRoads()
{
    std::vector<std::string> names;
    for (int i = 0; i < NamesPerLevel; i += 7)
        names.push_back(RoadName(3, i));
    return names;
}

std::vector<NameKey> LookedUpIntersections()
{
    std::vector<NameKey> keys;
    for (int i = 0; i < NamesPerLevel; i += 7) {
        NameKey key {};
        MakeNameKey(&key, IntersectionName(3, i).c_str());
        keys.push_back(key);
    }
    return keys;
}

void GroundSnappingLookUp(benchmark::State& state)
{
    const std::vector<std::string> names = LookedUpRoads();
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResolveGroundSnapping(*model, 3, names[at].c_str()));
        at = at + 1 == names.size() ? 0 : at + 1;
    }
}

void UTurnToleranceLookUp(benchmark::State& state)
{
    const std::vector<NameKey> keys = LookedUpIntersections();
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResolveUTurnTolerance(*model, 3, keys[at]));
        at = at + 1 == keys.size() ? 0 : at + 1;
    }
}

// The floor of a look-up: a hash map of the same names, found without any chain to walk.
void BareHashLookUp(benchmark::State& state)
{
    std::unordered_map<std::string_view, bool> map;
    std::vector<std::string> all;
    all.reserve(NamesPerLevel);
    for (int i = 0; i < NamesPerLevel; ++i)
        all.push_back(RoadName(3, i));
    for (const std::string& name : all)
        map.emplace(name, true);
    const std::vector<std::string> names = LookedUpRoads();
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(std::string_view(names[at].c_str())));
        at = at + 1 == names.size() ? 0 : at + 1;
    }
}

// Laneward loaded with the level files and started, with the siblings it requires. The pass
// and its direct baseline both run while it stands, so that the direct call names the road
// through the same loaded Waylore as the handler and both do the same work; without Waylore
// the direct call would look for it on every call and snap as if the road had no name. One
// session serves the program's whole run, since the direct call keeps the Waylore function
// it found; the message-0 benchmarks, which start launchers of their own, run before it.
testbed::Launcher* traffic = nullptr;

void StartTrafficSession()
{
    if (traffic)
        return;
    traffic = new testbed::Launcher(ZORB_PLUGIN_DIR);
    traffic->Load({"Laneward"});
    for (const std::string& folder : mods->levelFolders_)
        traffic->AddMod(folder);
    traffic->Start();
}

void EndTrafficSession()
{
    if (!traffic)
        return;
    traffic->Shutdown();
    delete traffic;
    traffic = nullptr;
}

// Site A's routine made ready: the sample locomotion in ESI and the flags the game's code has.
void (*SiteARoutine())()
{
    testbed::RegisterSnapshot& prepared = testbed::TrafficRecordOf(testbed::TrafficSite::SnapA).Prepared;
    prepared.Esi = SampleLocomotion;
    // The game's code here calls its own snapping, so its calling convention leaves the direction
    // flag clear. The tests enter with it set, to see the entry clear it; a change of the flag
    // costs tens of nanoseconds on some processors, and each pass would pay four of them.
    prepared.Eflags &= ~DirectionFlag;
    return reinterpret_cast<void (*)()>(host::Ptr(testbed::TrafficRoutine(testbed::TrafficSite::SnapA)));
}

// The testbed's part of a pass: the same routine through site A with no patch there (the
// game's own snapping stands in as a store and a jump), its register loads and its two
// snapshots; it runs before Laneward is started, on the sites as the launcher writes them.
void UnpatchedSiteA(benchmark::State& state)
{
    if (traffic) {
        state.SkipWithError("Laneward is started, so site A is patched");
        return;
    }
    testbed::WriteTrafficSites(fk::GetEdition());
    testbed::TrafficRecord& record = testbed::TrafficRecordOf(testbed::TrafficSite::SnapA);
    auto run = SiteARoutine();
    record.OriginalRan = 0;
    for (auto _ : state)
        run();
    if (!record.OriginalRan)
        state.SkipWithError("the game's own snapping did not run");
}

// The game's code through patched site A.
void PatchedSiteA(benchmark::State& state)
{
    StartTrafficSession();
    auto run = SiteARoutine();
    for (auto _ : state)
        run();
}

// The same work called directly: the model built into this program, the sample lane.
void DirectSnapToGround(benchmark::State& state)
{
    StartTrafficSession();
    Vector3 position {112.0f, 3.0f, 46.0f};
    for (auto _ : state) {
        SnapToGround(host::Ptr(SampleLane), &position, 0.0f);
        benchmark::DoNotOptimize(position);
    }
}

void MessageZero(benchmark::State& state)
{
    TimeMessageZero(state, "Laneward", mods->smallFolders_, ModCount);
}

void BareParse(benchmark::State& state)
{
    TimeBareParse(state, mods->smallTexts_, ModCount);
}

void ReadAndParse(benchmark::State& state)
{
    TimeReadAndParse(state, mods->smallFolders_, L"/Laneward.xml", ModCount);
}

// Prints, after the runs, each measurement as a ratio to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!CountsForRatio(run))
                continue;
            const std::string name = run.run_name.function_name;
            times_[name] = run.GetAdjustedRealTime();
            if (name == "PatchedSiteA" && times_.count("UnpatchedSiteA"))
                times_["PatchedSiteA (Laneward's share)"] = times_[name] - times_["UnpatchedSiteA"];
            if (run.counters.count("testbed share"))
                times_[name + " (Laneward's share)"] = times_[name] * (1 - run.counters.at("testbed share"));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const std::pair<const char*, const char*> ratios[] = {{"GroundSnappingLookUp", "BareHashLookUp"},
            {"UTurnToleranceLookUp", "BareHashLookUp"}, {"PatchedSiteA", "DirectSnapToGround"},
            {"PatchedSiteA (Laneward's share)", "DirectSnapToGround"}, {"MessageZero", "BareParse"},
            {"MessageZero", "ReadAndParse"}, {"MessageZero (Laneward's share)", "BareParse"}};
        for (const auto& [measured, baseline] : ratios)
            if (times_.count(measured) && times_.count(baseline))
                out << measured << ": " << times_[measured] << " " << unit_[measured] << ", "
                    << times_[measured] / times_[baseline] << " times " << baseline << "\n";
    }
    std::map<std::string, std::string> unit_;

private:
    std::map<std::string, double> times_;
};

} // namespace

BehaviourModel& Model()
{
    return *model;
}

int main(int argc, char** argv)
{
    // "--count-message-zero=COUNT": only the counted runs of message 0 with the small mods.
    const size_t counted = TakeCountArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    fk::LoadWorld(ZORB_SAMPLE_WORLD);
    GeneratedMods generated;
    mods = &generated;
    if (counted) {
        CountMessageZero(
            "Laneward", generated.smallFolders_, generated.smallTexts_, std::min<size_t>(counted, ModCount), 3);
        return 0;
    }
    ReadLevelFiles();
    RatioReporter reporter;
    for (const char* name : {"GroundSnappingLookUp", "UTurnToleranceLookUp", "BareHashLookUp", "UnpatchedSiteA",
             "PatchedSiteA", "PatchedSiteA (Laneward's share)", "DirectSnapToGround"})
        reporter.unit_[name] = "ns";
    reporter.unit_["MessageZero"] = "ms";
    reporter.unit_["MessageZero (Laneward's share)"] = "ms";
    benchmark::RegisterBenchmark("GroundSnappingLookUp", GroundSnappingLookUp);
    benchmark::RegisterBenchmark("UTurnToleranceLookUp", UTurnToleranceLookUp);
    benchmark::RegisterBenchmark("BareHashLookUp", BareHashLookUp);
    benchmark::RegisterBenchmark("MessageZero", MessageZero)
        ->Iterations(MessageZeroRuns(ModCount))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BareParse", BareParse)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReadAndParse", ReadAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();
    // The pass and its baseline are each the median of ten runs: on a shared machine one run of
    // either can be slowed by half.
    benchmark::RegisterBenchmark("UnpatchedSiteA", UnpatchedSiteA)->Repetitions(10)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("PatchedSiteA", PatchedSiteA)->Repetitions(10)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DirectSnapToGround", DirectSnapToGround)->Repetitions(10)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    EndTrafficSession();
    benchmark::Shutdown();
    return 0;
}
