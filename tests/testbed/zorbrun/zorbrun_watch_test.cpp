// zorbrun --watch: a file changed while it watches gives a second run with the new text, the
// changed file's --check-mods lines, and Ctrl-C ends it with status 0.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/mod_folder.h"
#include "support/testbed_fixture.h"
#ifndef _WIN32
#include "support/zorbrun_child.h"
#endif
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

// How long the test waits for a line before it counts the watcher as stopped.
constexpr int HalfAMinute = 30000;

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
    CZorbrunChild watching({"--load", "Laneward", "--world", ZORB_EXAMPLES_DIR "/world.json", "--mods", mod,
                               "--traffic", "0,quay_street,harbour_cross", "--png", picture, "--watch"},
        errFile);
    const std::string traffic = "Index 0 (level 1), road \"quay_street\", intersection \"harbour_cross\": ground "
                                "snapping on, U-turn tolerance ";
    EXPECT_EQ(watching.Line(HalfAMinute), traffic + "0.3\n");
    // The first run's picture goes before the file changes; the second run writes it again.
    ASSERT_TRUE(WaitForFile(picture));
    std::filesystem::remove(picture);
    // Written whole beside the mod and moved into place, as editors save.
    const std::string saved = ScratchPath("watch_saved.xml");
    std::ofstream(saved) << LanewardWith("0,4");
    std::filesystem::rename(saved, mod + "/Laneward.xml");
    EXPECT_EQ(watching.Line(HalfAMinute), traffic + "0\n");
    EXPECT_EQ(
        watching.Line(HalfAMinute), mod + "/Laneward.xml:2: Behaviour Value=\"0,4\": everywhere: U-turn tolerance 0\n");
    EXPECT_EQ(watching.Line(HalfAMinute),
        mod
            + "/Laneward.xml:2: Behaviour Value=\"0,4\": warning: `0,4` is read as 0: the text "
              "after the number, `,4`, is ignored; a decimal point is `.`\n");
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(watching.Interrupt(), 0);
    EXPECT_EQ(watching.Line(HalfAMinute), "");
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
