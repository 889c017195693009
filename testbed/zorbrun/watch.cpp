#include "watch.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>
#include "check_mods.h"
#include "forgekit/printable.h"

namespace zorbrun {

namespace {

// Files are polled rather than watched through the system's notifications, so that the loop
// is the same on every target and sees a file an editor replaces by renaming another onto it.
// A look every 50 ms over a mod's few files costs little and keeps the wait for a run short.
constexpr auto PollInterval = std::chrono::milliseconds(50);

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int)
{
    interrupted = 1;
}

// What tells a file's versions apart: its time of last writing and its size.
struct FileStamp {
    std::filesystem::file_time_type written;
    uintmax_t size;
    bool operator==(const FileStamp& other) const { return written == other.written && size == other.size; }
};

using Snapshot = std::map<std::string, FileStamp>;

void AddFile(Snapshot& snapshot, const std::string& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        snapshot[path] = {written, size};
}

// Every regular file under the mod folders, named as the report names a mod's files (the
// root, "/", the path within it), and the world file.
Snapshot Look(const std::vector<std::string>& roots, const std::string& world)
{
    Snapshot snapshot;
    for (const std::string& root : roots) {
        const size_t rootLength = std::filesystem::path(root).generic_string().size();
        std::error_code error;
        const auto options = std::filesystem::directory_options::skip_permission_denied;
        for (auto entry = std::filesystem::recursive_directory_iterator(root, options, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            if (entry->is_regular_file(error))
                AddFile(snapshot, root + entry->path().generic_string().substr(rootLength));
    }
    if (!world.empty())
        AddFile(snapshot, world);
    return snapshot;
}

// The files written, added or removed between two looks, in name order.
std::vector<std::string> Changed(const Snapshot& before, const Snapshot& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : after)
        if (const auto found = before.find(path); found == before.end() || !(found->second == stamp))
            changed.push_back(path);
    for (const auto& entry : before)
        if (!after.count(entry.first))
            changed.push_back(entry.first);
    std::sort(changed.begin(), changed.end());
    return changed;
}

void RunReported(const std::function<void()>& session)
{
    try {
        session();
    } catch (const std::exception& error) {
        std::cerr << "zorbrun: " << fk::Printable(error.what()) << "\n";
    }
    std::cout << std::flush;
}

} // namespace

int Watch(const Options& options, const std::function<void()>& session)
{
    if (options.mods.empty() && options.world.empty())
        throw UsageError("--watch: nothing to watch (no --mods DIR and no --world FILE)");
    interrupted = 0;
    std::signal(SIGINT, &Interrupt);
    const std::vector<std::string> roots = ModRootPaths(options.mods);
    Snapshot seen = Look(roots, options.world);
    std::cerr << "zorbrun: watching " << seen.size() << (seen.size() == 1 ? " file" : " files")
              << (options.world.empty() ? "" : " (the world file too)") << "; Ctrl-C ends\n";
    RunReported(session);
    while (!interrupted) {
        std::this_thread::sleep_for(PollInterval);
        Snapshot now = Look(roots, options.world);
        const std::vector<std::string> changed = Changed(seen, now);
        seen = std::move(now);
        if (changed.empty() || interrupted)
            continue;
        for (const std::string& path : changed)
            std::cerr << "zorbrun: changed: " << fk::Printable(path) << "\n";
        RunReported(session);
        RunReported([&] { PrintCheckLines(options.mods, options.edition, options.pluginDirs, changed); });
    }
    return 0;
}

} // namespace zorbrun
