// zorbrun's command line: what it prints and how it refuses bad input.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include "support/testbed_fixture.h"

namespace {

std::string FirstLine(const std::string& text)
{
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

TEST(Zorbrun, PrintsTheCurrentPageAfterTheKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"T", "Debug mode: miscellaneous (1/22)\n"},
        {"R", "Debug mode: memory (22/22)\n"},
        {"\"T R\"", ""},
        {"\"T T\"", "Debug mode: position (2/22)\n"},
    };
    std::vector<std::string> runs;
    for (const auto& [keys, expected] : cases)
        runs.push_back(std::string("--load Peerglass --keys ") + keys + " --text");
    const std::vector<ZorbrunResult> results = RunZorbrunEach(runs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(results[i].status, 0) << cases[i].first;
        EXPECT_EQ(FirstLine(results[i].out), cases[i].second) << cases[i].first;
    }
}

TEST(Zorbrun, SettingsChangeWhatTheModulesSee)
{
    std::string out;
    EXPECT_EQ(RunZorbrun("--load Peerglass --set Peerglass.IncludeModeMiscellaneous=0 --keys T --text", &out), 0);
    EXPECT_EQ(FirstLine(out), "Debug mode: position (1/21)\n");
}

TEST(Zorbrun, BadInputIsRefusedWithStatusTwo)
{
    const std::vector<std::string> cases = {
        "--bogus",
        "--load Nowhere",
        "--load Peerglass --set Nobody.Level=1",
        "--load Peerglass --set Peerglass.NoSuch=1",
        "--load Peerglass --set Peerglass.IncludeBuiltIn=maybe",
        "--load Peerglass --set Peerglass.BackgroundColour=0xFFF",
        "--load Peerglass --set Peerglass",
        "--edition japanese",
        "--keys X",
        "--load",
        "--plugins /nonexistent",
        "--load Briskgate --set Briskgate.Level=4294967298",
        "--load Briskgate --set Briskgate.Mission=-2147483649",
        "--load Peerglass --set Peerglass.BackgroundStyle=4294967296",
        "--load Peerglass --set Peerglass.BackgroundAlpha=nan",
        "--load Peerglass --set Peerglass.BackgroundAlpha=inf",
        "--load Peerglass --set Peerglass.BackgroundAlpha=-infinity",
        "--load Peerglass --set Peerglass.BackgroundAlpha=1e999",
        "--backdrop 336699",
        "--backdrop 0x33669",
        "--backdrop 0x336699,",
        "--backdrop 0x336699,0x996633,0x000000",
        "--backdrop 0xGG6699",
    };
    ExpectUsageErrors(cases);
}

// The message names the value as given, its control characters escaped.
TEST(Zorbrun, AValueASettingCannotHoldIsNamedInTheMessage)
{
    std::string err;
    EXPECT_EQ(RunZorbrun("--load Briskgate --set Briskgate.Level=4294967298", nullptr, &err), 2);
    EXPECT_EQ(err,
        "zorbrun: setting Level (Number) cannot take the value \"4294967298\": expected a whole number from "
        "-2147483648 to 2147483647\n");
    EXPECT_EQ(RunZorbrun("--edition 'a\tb'", nullptr, &err), 2);
    EXPECT_EQ(err, "zorbrun: unknown edition \"a\\x09b\" (english, demo, international or bestseller)\n");
}

// A mod folder that cannot be looked at is a usage error like a missing one.
TEST(Zorbrun, AModFolderInASymbolicLinkLoopIsRefusedWithStatusTwo)
{
    const std::filesystem::path loop = ScratchPath("loop");
    std::error_code error;
    std::filesystem::create_directory_symlink(loop, loop, error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --mods " + (loop / "mod").string(), &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: no mod folder " + (loop / "mod").string() + "\n");
}

// The first 20,000 bytes of Peerglass's module file, as a file of its own.
void WriteCutShortPeerglass(const std::string& file)
{
    std::string bytes(20000, '\0');
    std::ifstream(ZORB_PLUGIN_DIR "/Peerglass.zorb", std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(file, std::ios::binary) << bytes;
}

// A module file cut short (its first 20,000 bytes) is refused with a message that names the
// file, where loading it as it is would kill the process (linux) or name it as "%1" (win32).
TEST(Zorbrun, AModuleFileCutShortFailsWithStatusOneNamingTheFile)
{
    const std::string folder = ScratchPath("cut");
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/Peerglass.zorb";
    WriteCutShortPeerglass(file);
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--plugins " + folder + " --load Peerglass --text", &out, &err), 1);
    EXPECT_EQ(out, "");
    const std::string start = "zorbrun: cannot load module Peerglass from " + file + ": ";
    ASSERT_EQ(err.substr(0, start.size()), start);
    EXPECT_EQ(err.substr(start.size(), 58), "the file is cut short: it ends at byte 20000, before the e");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

#if defined(_WIN32)
// A module built for another machine (x86-64) passes the launcher's own look at the file and
// is refused by LoadLibrary: the message gives Windows' text for error 193 as the system words
// it, with the file in place of %1.
TEST(Zorbrun, AModuleForAnotherMachineFailsInTheSystemsWordsNamingTheFile)
{
    const std::string folder = ScratchPath("machine");
    std::filesystem::create_directories(folder);
    std::stringstream content;
    content << std::ifstream(ZORB_PLUGIN_DIR "/Peerglass.zorb", std::ios::binary).rdbuf();
    std::string bytes = content.str();
    uint32_t headers = 0;
    std::memcpy(&headers, bytes.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof headers);
    const uint16_t machine = IMAGE_FILE_MACHINE_AMD64;
    std::memcpy(bytes.data() + headers + offsetof(IMAGE_NT_HEADERS32, FileHeader.Machine), &machine, sizeof machine);
    const std::string file = folder + "/Peerglass.zorb";
    std::ofstream(file, std::ios::binary) << bytes;
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--plugins " + folder + " --load Peerglass --text", &out, &err), 1);
    EXPECT_EQ(out, "");
    const std::string start = "zorbrun: cannot load module Peerglass from " + file + ": ";
    ASSERT_EQ(err.substr(0, start.size()), start);
    const std::string reason = err.substr(start.size());
    EXPECT_EQ(reason.substr(0, 11), "error 193: ");
    EXPECT_NE(reason.find(file), std::string::npos) << reason;
    EXPECT_EQ(reason.find('%'), std::string::npos) << reason;
}
#endif

TEST(Zorbrun, OutOfBoundsNumbersArePassedOnWithAWarning)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --set Peerglass.BackgroundAlpha=3 --keys T --text", &out, &err), 0);
    EXPECT_EQ(FirstLine(out), "Debug mode: miscellaneous (1/22)\n");
    EXPECT_EQ(err, "zorbrun: warning: value 3.000000 of BackgroundAlpha is outside its bounds; passed on as given\n");
}

// The usage text whole: each option's line as its declaration gives it, the texts in one column.
TEST(Zorbrun, HelpPrintsTheUsageText)
{
    std::string help;
    ASSERT_EQ(RunZorbrun("--help", &help), 0);
    EXPECT_EQ(help,
        "usage: zorbrun [options]\n"
        "Runs the modules in the testbed: start-up, the page list, the keys, frames, shut-down.\n"
        "  --plugins DIR                      a folder of built modules (repeatable: searched in order)\n"
        "  --load NAME,NAME                   the modules to load (default: every built one)\n"
        "  --edition E                        english, demo, international or bestseller\n"
        "  --set Module.Setting=Value         a launcher setting (repeatable)\n"
        "  --hack NAME                        a hack that counts as loaded (repeatable)\n"
        "  --mods DIR                         an active mod folder, in mod order (repeatable)\n"
        "  --unsafe-script-libraries          give the mods' Lua scripts files, the shell and native code\n"
        "  --world FILE                       the game world, a JSON world file\n"
        "  --keys \"T R\"                       key presses before the next frame (repeatable: one a frame)\n"
        "  --order \"0 2 37 25 frames 29\"      the session's messages in this order; 37 runs the scripts\n"
        "  --references                       print the references held in each Lua registry after every "
        "step\n"
        "  --frames N                         the number of frames drawn (default 1)\n"
        "  --size WxH                         the display size in pixels\n"
        "  --levels N                         the level count Tallyman reports\n"
        "  --text                             print the current page's text after the last frame\n"
        "  --png FILE                         write the last frame as a PNG picture\n"
        "  --backdrop 0xRRGGBB[,0xRRGGBB]     the picture's backdrop: a colour or a gradient from top to "
        "bottom\n"
        "  --patches                          print every patch after start-up\n"
        "  --traffic LEVEL,ROAD,INTERSECTION  print what Laneward's traffic code does there (repeatable)\n"
        "  --check-mods                       report what each mod's Tonewright.xml and Laneward.xml did, "
        "line by line,\n"
        "                                     and compile its scripts (with --mods, and --world or --edition; "
        "no session runs)\n"
        "  --watch                            run again after each change of a mod file or the world file; "
        "Ctrl-C ends\n"
        "  --help, -h                         print this text\n"
        "Exit status: 0 done, 1 failed (--check-mods: some element did nothing), 2 usage error.\n");
}

// A plug-in folder without any of the shipped modules is refused, naming each of them.
TEST(Zorbrun, APluginFolderWithoutTheShippedModulesIsRefusedNamingThem)
{
    const std::string empty = ScratchPath("no_modules");
    std::filesystem::create_directories(empty);
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--plugins " + empty + " --text", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: no module of Peerglass, Tonewright, Laneward or Briskgate in " + empty + "\n");
}

// --help and -h print the same usage text and run nothing; every option the documentation's
// table lists has its line.
TEST(Zorbrun, HelpListsExactlyTheDocumentedOptionsAndExitsWithZero)
{
    std::string help, shortHelp, err;
    ASSERT_EQ(RunZorbrun("--help", &help, &err), 0) << err;
    ASSERT_EQ(RunZorbrun("-h --bogus-after-help", &shortHelp), 2);
    ASSERT_EQ(RunZorbrun("--load Peerglass -h --keys T --text", &shortHelp), 0);
    EXPECT_EQ(shortHelp, help);
    EXPECT_EQ(FirstLine(help), "usage: zorbrun [options]\n");
    // The options the docs' table names in its first column, and those --help starts a line with.
    const std::regex name("(^|[ `,])(-[a-z-]+)");
    std::set<std::string> documented, listed;
    std::ifstream docs(ZORB_DOCS_DIR "/zorbrun.md");
    for (std::string line; std::getline(docs, line);) {
        if (line.rfind("| `-", 0) != 0)
            continue;
        const std::string column = line.substr(2, line.find(" | ", 2) - 2);
        for (std::sregex_iterator it(column.begin(), column.end(), name), end; it != end; ++it)
            documented.insert((*it)[2]);
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0)
            continue;
        const std::string head = line.substr(2, line.find("  ", 2) - 2);
        for (std::sregex_iterator it(head.begin(), head.end(), name), end; it != end; ++it)
            listed.insert((*it)[2]);
    }
    EXPECT_FALSE(documented.empty());
    EXPECT_EQ(listed, documented);
}

} // namespace

namespace {

// A module whose manifest requires a hack that is neither loaded nor named with --hack stops
// zorbrun with status 1, naming both; loaded with it, or with it named, the session runs.
TEST(Zorbrun, AModuleWhoseRequiredHackIsNotLoadedFailsWithStatusOneNamingBoth)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load HeaderPageProbe --text", &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
        "zorbrun: module HeaderPageProbe requires Peerglass, which is not loaded: load it too (--load), "
        "or name it with --hack\n");
    EXPECT_EQ(RunZorbrun("--load HeaderPageProbe --hack Peerglass --text", &out, &err), 0) << err;
    EXPECT_EQ(RunZorbrun("--load HeaderPageProbe,Peerglass --keys R --text", &out, &err), 0) << err;
    EXPECT_EQ(out, "Debug mode: header only (23/23)\n");
}

// --plugins is repeatable: a page author's folder beside the build's, each module taken from
// the first folder that holds it.
TEST(Zorbrun, PluginFoldersAreSearchedInOrder)
{
    const std::string author = ScratchPath("author");
    std::filesystem::create_directories(author);
    std::filesystem::copy_file(ZORB_PLUGIN_DIR "/HeaderPageProbe.zorb", author + "/HeaderPageProbe.zorb",
        std::filesystem::copy_options::overwrite_existing);
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--plugins " + author
                      + " --plugins " ZORB_PLUGIN_DIR " --load Peerglass,HeaderPageProbe --keys R --text",
                  &out, &err),
        0)
        << err;
    EXPECT_EQ(out, "Debug mode: header only (23/23)\n");

    // A Peerglass in the first folder is the one loaded: a file of it cut short fails there.
    const std::string cut = author + "/Peerglass.zorb";
    WriteCutShortPeerglass(cut);
    EXPECT_EQ(
        RunZorbrun("--plugins " + author + " --plugins " ZORB_PLUGIN_DIR " --load Peerglass --text", &out, &err), 1);
    const std::string start = "zorbrun: cannot load module Peerglass from " + cut + ": ";
    EXPECT_EQ(err.substr(0, start.size()), start);
    EXPECT_EQ(RunZorbrun("--plugins " + author + " --load Tonewright --text", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: no module Tonewright in " + author + "\n");
}

} // namespace
