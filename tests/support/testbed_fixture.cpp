#include "testbed_fixture.h"
#include "frame/platform.h"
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
    fk::ClearStore();  // the launcher puts the game's own fonts back
    launcher_ = std::make_unique<testbed::Launcher>(ZORB_PLUGIN_DIR);
}

void TestbedTest::TearDown()
{
    launcher_.reset();
    // What a drawing message broke of the host's rules fails the test that drew it.
    EXPECT_EQ(fk::DrawErrors(), std::vector<std::string>{});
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
    fk::ClearDrawCalls();
    launcher_->Frame();
    return fk::DrawCalls();
}

void TestbedTest::Press(const char* keys)
{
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
        std::error_code error;
        std::filesystem::remove_all(ScratchFolder(), error);
    }
};

testing::Environment* const scratchCleanUp = testing::AddGlobalTestEnvironment(new ScratchCleanUp);

} // namespace

std::string ScratchPath(const std::string& name)
{
    std::filesystem::create_directories(ScratchFolder());
    return (ScratchFolder() / name).string();
}

int RunZorbrun(const std::string& arguments, std::string* out, std::string* err)
{
    const std::string errFile = ScratchPath("zorbrun_stderr.txt");
    const std::string command = std::string(ZORBRUN) + " " + arguments + " 2>" + errFile;
    FILE* pipe = platform::OpenCommand(command);
    std::string output;
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int status = pclose(pipe);
    if (out)
        *out = output;
    if (err) {
        std::ifstream file(errFile);
        std::stringstream text;
        text << file.rdbuf();
        *err = text.str();
    }
    return platform::CommandStatus(status);
}
