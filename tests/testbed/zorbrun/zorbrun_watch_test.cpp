// zorbrun --watch: a file changed while it watches gives a second run with the new text, the
// changed file's --check-mods lines, and Ctrl-C ends it with status 0.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/mod_folder.h"
#include "support/testbed_fixture.h"
#ifndef _WIN32
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

// zorbrun --watch as a child whose output the test reads line by line.
class CWatching {
public:
    explicit CWatching(const std::vector<std::string>& arguments, const std::string& errFile)
    {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], 1);
            std::freopen(errFile.c_str(), "w", stderr);
            close(pipeEnds[0]);
            std::vector<char*> argv {const_cast<char*>(ZORBRUN)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(ZORBRUN, argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~CWatching()
    {
        close(out_);
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CWatching(const CWatching&) = delete;
    CWatching& operator=(const CWatching&) = delete;

    // The next line of its output; empty at its end, or when none comes within half a minute,
    // so that a watcher that does not run again fails the test instead of hanging it.
    std::string Line()
    {
        std::string line;
        char c = 0;
        pollfd wait {out_, POLLIN, 0};
        while (poll(&wait, 1, 30000) == 1 && read(out_, &c, 1) == 1) {
            line += c;
            if (c == '\n')
                return line;
        }
        return line;
    }

    // Ctrl-C; the exit status.
    int Interrupt()
    {
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

const char* const Tolerance = "<Laneward>\n  <Behaviour Name=\"UTurnTolerance\" Value=\"%s\"/>\n</Laneward>\n";

std::string LanewardWith(const char* value)
{
    char text[256];
    std::snprintf(text, sizeof text, Tolerance, value);
    return text;
}

// The picture a run writes after its traffic line; false when none comes within half a minute.
bool WaitForFile(const std::string& path)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0)
            return true;
        usleep(10000);
    }
    return false;
}

TEST(ZorbrunWatch, AFileChangedWhileWatchingGivesASecondRunWithTheNewTextAndPicture)
{
    const std::string mod = WriteModFolder(ScratchPath("watch"), "lanes", "Laneward.xml", LanewardWith("0.3")).string();
    const std::string errFile = ScratchPath("watch_stderr.txt");
    const std::string picture = ScratchPath("watch.png");
    CWatching watching({"--load", "Laneward", "--world", ZORB_EXAMPLES_DIR "/world.json", "--mods", mod, "--traffic",
                           "0,quay_street,harbour_cross", "--png", picture, "--watch"},
        errFile);
    const std::string traffic = "Index 0 (level 1), road \"quay_street\", intersection \"harbour_cross\": ground "
                                "snapping on, U-turn tolerance ";
    EXPECT_EQ(watching.Line(), traffic + "0.3\n");
    // The first run's picture goes before the file changes; the second run writes it again.
    ASSERT_TRUE(WaitForFile(picture));
    std::filesystem::remove(picture);
    // Written whole beside the mod and moved into place, as editors save.
    const std::string saved = ScratchPath("watch_saved.xml");
    std::ofstream(saved) << LanewardWith("0,4");
    std::filesystem::rename(saved, mod + "/Laneward.xml");
    EXPECT_EQ(watching.Line(), traffic + "0\n");
    EXPECT_EQ(watching.Line(), mod + "/Laneward.xml:2: Behaviour Value=\"0,4\": everywhere: U-turn tolerance 0\n");
    EXPECT_EQ(watching.Line(),
        mod
            + "/Laneward.xml:2: Behaviour Value=\"0,4\": warning: `0,4` is read as 0: the text "
              "after the number, `,4`, is ignored; a decimal point is `.`\n");
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(watching.Interrupt(), 0);
    EXPECT_EQ(watching.Line(), "");
    std::ifstream err(errFile);
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
        "zorbrun: watching 2 files (the world file too); Ctrl-C ends\nzorbrun: changed: " + mod + "/Laneward.xml\n");
}

#endif

TEST(ZorbrunWatch, WatchingNothingOrWithCheckModsIsAUsageError)
{
    ExpectUsageErrors(
        {"--load Laneward --watch", "--check-mods --mods " ZORB_EXAMPLES_DIR "/mods/quiet-lanes --watch"});
}

} // namespace
