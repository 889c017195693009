// Every module of the build, run alone by the launcher through a whole session: it loads,
// starts, draws, stops and unloads, and leaves nothing behind.
#include <string>
#include <vector>
#include "support/built_modules.h"
#include "frame/platform.h"
#include "support/testbed_fixture.h"

namespace {

class ModuleLifecycleTest : public TestbedTest, public ::testing::WithParamInterface<BuiltModule> { };

TEST_P(ModuleLifecycleTest, LoadsStartsAndUnloadsLeavingNothingBehind)
{
    const std::string name = GetParam().name;
    const std::string file = name + ".zorb";
    Load({name});
    const testbed::ManifestSection* misc = launcher().Modules().at(0).manifest.Section("Miscellaneous");
    ASSERT_NE(misc, nullptr);
    const std::vector<int> results = launcher().Start();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0] & 1, 1);

    fk::ReporterState* reporter = fk::FindReporter(file);
    ASSERT_NE(reporter, nullptr);
    ASSERT_NE(reporter->object, nullptr);
    EXPECT_EQ(reporter->product, "Corvenna Mod Launcher");
    EXPECT_EQ(std::string(reporter->object->DisplayName), *misc->Find("Title"));
    EXPECT_EQ(reporter->object->Launcher, &launcher());

    launcher().BuildPages();
    launcher().Frame();
    launcher().Stop();
    launcher().Shutdown();
    EXPECT_TRUE(reporter->destroyed);
    EXPECT_EQ(fk::LiveBlocksOf(file), 0u);
    EXPECT_TRUE(fk::Patches().empty());
    const std::wstring wide(file.begin(), file.end());
    EXPECT_EQ(platform::Loaded(wide.c_str()), nullptr);
}

// A load and unload gives back what the process has only so much of: on win32 a module that
// kept one TLS index a load would use up the process's 1088 in 272 sessions.
TEST(ModuleLifecycle, ThreeHundredSessionsInOneProcessLoadAndUnloadEveryModule)
{
    std::vector<std::string> names;
    for (const BuiltModule& module : BuiltModules())
        names.push_back(module.name);
    for (int session = 0; session < 300; ++session) {
        testbed::Launcher launcher(ZORB_PLUGIN_DIR);
        ASSERT_NO_THROW(launcher.Load(names)) << "session " << session;
        launcher.Start();
        launcher.BuildPages();
        launcher.Key(84);
        launcher.Frame();
        launcher.Shutdown();
        ASSERT_EQ(fk::LiveBlocks(), 0u) << "session " << session;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Built, ModuleLifecycleTest, ::testing::ValuesIn(BuiltModules()), [](const auto& info) { return info.param.name; });

} // namespace
