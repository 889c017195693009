// zorbrun --watch: the time from a saved mod file to the new picture, for the sample mods and
// world. A watcher runs as a child; each iteration saves Laneward.xml with another tolerance (a
// new file renamed onto it, as editors save) and waits until the run's --check-mods lines of it
// have come, which follow the session and its picture.
#include <benchmark/benchmark.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CWatcher {
public:
    explicit CWatcher(const std::vector<std::string>& arguments)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], 1);
            std::freopen("/dev/null", "w", stderr);
            close(ends[0]);
            std::vector<char*> argv {const_cast<char*>(ZORBRUN)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(ZORBRUN, argv.data());
            _exit(127);
        }
        close(ends[1]);
        out_ = ends[0];
    }
    ~CWatcher()
    {
        kill(pid_, SIGINT);
        waitpid(pid_, nullptr, 0);
        close(out_);
    }
    CWatcher(const CWatcher&) = delete;
    CWatcher& operator=(const CWatcher&) = delete;

    // Reads until TEXT has come COUNT times in all; false when the output ends first or nothing
    // comes for ten seconds.
    bool WaitFor(const std::string& text, size_t count)
    {
        char buffer[4096];
        pollfd wait {out_, POLLIN, 0};
        while (Count(text) < count) {
            if (poll(&wait, 1, 10000) != 1)
                return false;
            const ssize_t got = read(out_, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            seen_.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

private:
    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (size_t at = seen_.find(text); at != std::string::npos; at = seen_.find(text, at + 1))
            ++count;
        return count;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string seen_;
};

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
        CWatcher watcher({"--load", "Peerglass,Tonewright,Laneward", "--world", ZORB_EXAMPLES_DIR "/world.json",
            "--mods", (scratch / "mods/harbour-nights").string(), "--mods", (scratch / "mods/quiet-lanes").string(),
            "--mods", (scratch / "mods/trip-meter").string(), "--keys", "T", "--text", "--png",
            (scratch / "page.png").string(), "--watch"});
        if (!watcher.WaitFor("\n", 1))
            state.SkipWithError("the watcher printed nothing");
        size_t saves = 0;
        for (auto _ : state) {
            const std::string text = ++saves % 2 ? original : original + "\n";
            std::ofstream(scratch / "saved.xml") << text;
            fs::rename(scratch / "saved.xml", lanes);
            if (!watcher.WaitFor(marker, saves)) {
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
