#pragma once
// Runs modules in the testbed the way the launcher does, for one test at a time.
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "forgekit/render.h"
#include "forgekit/testbed.h"
#include "forgekit/world.h"
#include "launcher/launcher.h"

class TestbedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testbed::Launcher& Load(const std::vector<std::string>& modules);
    testbed::Launcher& launcher() { return *launcher_; }
    // Starts the session: messages 0 and 2, then 25.
    void StartAndBuild();
    // The page's text in one frame, as the page wrote it.
    std::wstring FrameText();
    void Press(const char* keys);
    // Loads a world file of tests/worlds.
    void LoadWorld(const std::string& name);
    // The draw calls of one frame.
    const std::vector<fk::DrawCall>& FrameCalls();

private:
    std::unique_ptr<testbed::Launcher> launcher_;
};

// A path in this test process's own scratch folder of the temporary folder, which is made on
// first use and removed with everything in it when the test program ends.
std::string ScratchPath(const std::string& name);

// Runs zorbrun with the arguments; returns its exit status and fills its output.
int RunZorbrun(const std::string& arguments, std::string* out, std::string* err = nullptr);

struct ZorbrunResult {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs zorbrun once for each of the argument lists, several runs at a time (under wine each
// start costs a good part of a second); the results in the lists' order.
std::vector<ZorbrunResult> RunZorbrunEach(const std::vector<std::string>& runs);

// Each run ends with status 2, prints nothing and writes one line to standard error, that
// begins "zorbrun: ".
void ExpectUsageErrors(const std::vector<std::string>& runs);

// The game's four editions, for the tests run in each, and such a test's name for its edition.
inline constexpr fk::Edition AllEditions[]
    = {fk::Edition::English, fk::Edition::Demo, fk::Edition::International, fk::Edition::BestSeller};
std::string EditionName(const testing::TestParamInfo<fk::Edition>& info);
