// zorbrun --watch: the time from a saved mod file to the new picture, for the sample mods and
// world. A watcher runs as a child; each iteration saves Laneward.xml with another tolerance (a
// new file renamed onto it, as editors save) and waits until the run's --check-mods lines of it
// have come, which follow the session and its picture.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "tests/support/zorbrun_child.h"

namespace {

namespace fs = std::filesystem;

// How long a save may take to give its run before the benchmark counts the watcher as stopped.
constexpr int TenSeconds = 10000;

std::string Read(const fs::path& file)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

void SaveToPicture(benchmark::State& state)
{
    const fs::path scratch = fs::temp_directory_path() / ("watch_benchmark_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(ZORB_EXAMPLES_DIR "/mods", scratch / "mods", fs::copy_options::recursive);
    const fs::path lanes = scratch / "mods/quiet-lanes/Laneward.xml";
    const std::string original = Read(lanes);
    const std::string marker = "/Laneward.xml:7:";
    {
        CZorbrunChild watcher(
            {"--load", "Peerglass,Tonewright,Laneward", "--world", ZORB_EXAMPLES_DIR "/world.json", "--mods",
                (scratch / "mods/harbour-nights").string(), "--mods", (scratch / "mods/quiet-lanes").string(), "--mods",
                (scratch / "mods/trip-meter").string(), "--keys", "T", "--text", "--png",
                (scratch / "page.png").string(), "--watch"},
            "/dev/null");
        if (!watcher.WaitFor("\n", 1, TenSeconds))
            state.SkipWithError("the watcher printed nothing");
        size_t saves = 0;
        for (auto _ : state) {
            const std::string text = ++saves % 2 ? original : original + "\n";
            std::ofstream(scratch / "saved.xml") << text;
            fs::rename(scratch / "saved.xml", lanes);
            if (!watcher.WaitFor(marker, saves, TenSeconds)) {
                state.SkipWithError("no run after a save");
                break;
            }
        }
    }
    fs::remove_all(scratch);
}

} // namespace

BENCHMARK(SaveToPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

BENCHMARK_MAIN();
