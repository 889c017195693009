#include "testbed_fixture.h"
#include "test_platform.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

void TestbedTest::SetUp()
{
    fk::SetEdition(fk::Edition::English);
    fk::ClearDrawCalls();
    fk::ResetRenderer();
    fk::ClearWorld();
    fk::ClearStore(); // the launcher puts the game's own fonts back
    launcher_ = std::make_unique<testbed::Launcher>(ZORB_PLUGIN_DIR);
}

void TestbedTest::TearDown()
{
    launcher_.reset();
    // What a drawing message broke of the host's rules fails the test that drew it.
    EXPECT_EQ(fk::DrawErrors(), std::vector<std::string> {});
    fk::SetAllocationFilter(nullptr);
    fk::ClearWorld();
}

testbed::Launcher& TestbedTest::Load(const std::vector<std::string>& modules)
{
    launcher_->Load(modules);
    return *launcher_;
}

void TestbedTest::StartAndBuild()
{
    launcher_->Start();
    launcher_->BuildPages();
}

std::wstring TestbedTest::FrameText()
{
    fk::ClearDrawCalls();
    launcher_->Frame();
    return fk::OverlayPageText(fk::DrawCalls());
}

void TestbedTest::LoadWorld(const std::string& name)
{
    fk::LoadWorld(std::string(ZORB_WORLD_DIR) + "/" + name);
}

const std::vector<fk::DrawCall>& TestbedTest::FrameCalls()
{
    // The result is a reference: a later FrameCalls or FrameText clears the list, so copy it to
    // compare two frames.
    fk::ClearDrawCalls();
    launcher_->Frame();
    return fk::DrawCalls();
}

void TestbedTest::Press(const char* keys)
{
    // Keys go out in string order, and letters other than T and R are skipped: "TxR" sends 84,
    // then 82.
    for (const char* key = keys; *key; ++key) {
        if (*key == 'T')
            launcher_->Key(84);
        if (*key == 'R')
            launcher_->Key(82);
    }
}

namespace {

std::filesystem::path ScratchFolder()
{
    return std::filesystem::path(testing::TempDir()) / ("zorb_tests_" + std::to_string(getpid()));
}

class ScratchCleanUp : public testing::Environment {
public:
    void TearDown() override
    {
        // With an error code, a failed removal does not throw out of the test program's end.
        std::error_code error;
        std::filesystem::remove_all(ScratchFolder(), error);
    }
};

// Registered during static initialisation, before the tests run; googletest owns and deletes the
// object.
testing::Environment* const scratchCleanUp = testing::AddGlobalTestEnvironment(new ScratchCleanUp);

} // namespace

std::string ScratchPath(const std::string& name)
{
    std::filesystem::create_directories(ScratchFolder());
    return (ScratchFolder() / name).string();
}

namespace {

// One zorbrun run under way: its output pipe and the file its standard error goes to.
struct ZorbrunProcess {
    FILE* pipe;
    std::string errFile;
};

// Each run's standard error goes to a file of its own name: under wine a file just removed may
// still be held for a moment, and the debugger that a crashed run starts inherits the file and
// holds it open after the run has ended, so a later run that reused the name could not open it.
ZorbrunProcess StartZorbrun(const std::string& arguments)
{
    static int serial = 0;
    const std::string errFile = ScratchPath("zorbrun_stderr_" + std::to_string(++serial) + ".txt");
    return {platform::OpenCommand(std::string(ZORBRUN) + " " + arguments + " 2>" + errFile), errFile};
}

ZorbrunResult FinishZorbrun(const ZorbrunProcess& process)
{
    ZorbrunResult result;
    std::array<char, 4096> buffer;
    size_t read = 0;
    // Drained before pclose, which would otherwise wait for a child blocked on a full pipe.
    while ((read = fread(buffer.data(), 1, buffer.size(), process.pipe)) > 0)
        result.out.append(buffer.data(), read);
    // Waits for the child to end, so its error file is complete when read.
    result.status = platform::CommandStatus(pclose(process.pipe));
    std::stringstream text;
    text << std::ifstream(process.errFile).rdbuf();
    result.err = text.str();
    std::remove(process.errFile.c_str());
    return result;
}

} // namespace

int RunZorbrun(const std::string& arguments, std::string* out, std::string* err)
{
    const ZorbrunResult result = FinishZorbrun(StartZorbrun(arguments));
    if (out)
        *out = result.out;
    if (err)
        *err = result.err;
    return result.status;
}

// A few at a time: the machine runs other tests beside them.
std::vector<ZorbrunResult> RunZorbrunEach(const std::vector<std::string>& runs)
{
    constexpr size_t AtOnce = 6;
    std::vector<ZorbrunResult> results;
    for (size_t first = 0; first < runs.size(); first += AtOnce) {
        std::vector<ZorbrunProcess> started;
        for (size_t run = first; run < std::min(runs.size(), first + AtOnce); ++run)
            started.push_back(StartZorbrun(runs[run]));
        // Read one after the other: a run whose pipe is full waits for its turn.
        for (const ZorbrunProcess& process : started)
            results.push_back(FinishZorbrun(process));
    }
    return results;
}

void ExpectUsageErrors(const std::vector<std::string>& runs)
{
    const std::vector<ZorbrunResult> results = RunZorbrunEach(runs);
    for (size_t i = 0; i < runs.size(); ++i) {
        const ZorbrunResult& result = results[i];
        EXPECT_EQ(result.status, 2) << runs[i];
        EXPECT_EQ(result.out, "") << runs[i];
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(result.err.rfind("zorbrun: ", 0), 0u) << runs[i] << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << runs[i] << ": " << result.err;
    }
}

std::string EditionName(const testing::TestParamInfo<fk::Edition>& info)
{
    switch (info.param) {
    case fk::Edition::English: return "English";
    case fk::Edition::Demo: return "Demo";
    case fk::Edition::International: return "International";
    case fk::Edition::BestSeller: return "BestSeller";
    }
    return "";
}
