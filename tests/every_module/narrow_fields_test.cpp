// A tick box is one byte of its setting's value: the modules read that byte alone. The launcher
// gives no promise about the value's other bytes, so here they hold junk; a tick box read wider
// would see it as ticked.
#include <cstring>
#include "forgekit/game.h"
#include "frame/host.h"
#include "launcher/settings.h"
#include "support/testbed_fixture.h"
#include "support/tonewright_fixture.h"

namespace {

// The setting cleared, and the seven bytes after its tick box filled with junk.
void ClearWithJunkBeside(testbed::Launcher& launcher, const std::string& module, const std::string& setting)
{
    ASSERT_EQ(launcher.Set(module, setting, "0"), "");
    auto* record = static_cast<unsigned char*>(launcher.GetSetting(testbed::Wide(module), testbed::Wide(setting)));
    ASSERT_NE(record, nullptr);
    std::memset(record + testbed::SettingValueOffset + 1, 0xA5, 7);
}

class NarrowFieldsTest : public TestbedTest {
protected:
    // Every page of the built-in list, in list order, but the last: the memory page, whose
    // working set is the process's own unless the world gives one.
    std::vector<std::wstring> EveryPage()
    {
        std::vector<std::wstring> pages;
        for (int page = 0; page < 22; ++page) {
            Press("T");
            pages.push_back(FrameText());
        }
        pages.pop_back();
        return pages;
    }
};

TEST_F(NarrowFieldsTest, PeerglassLeavesOutAPageWhoseTickBoxIsClear)
{
    Load({"Peerglass"});
    ClearWithJunkBeside(launcher(), "Peerglass", "IncludeModeMiscellaneous");
    StartAndBuild();
    Press("T");
    const std::wstring text = FrameText();
    EXPECT_EQ(text.substr(0, text.find(L'\n') + 1), L"Debug mode: position (1/21)\n");
}

TEST_F(NarrowFieldsTest, PeerglassLeavesOutEveryBuiltInPageWhenTheirTickBoxIsClear)
{
    Load({"Peerglass"});
    ClearWithJunkBeside(launcher(), "Peerglass", "IncludeBuiltIn");
    StartAndBuild();
    Press("T");
    EXPECT_EQ(FrameText(), L"");
}

TEST_F(NarrowFieldsTest, BriskgateStartsWhenJustMenusIsClear)
{
    ASSERT_TRUE(fk::HostImageMapped());
    fk::LoadWorldText(R"({"gameplayManager": {"level": 7}})", "front end");
    launcher().DeclareHack("Quarrystep");
    Load({"Briskgate"});
    ClearWithJunkBeside(launcher(), "Quarrystep", "JustMenus");
    EXPECT_EQ(launcher().Start().at(0), 1);
}

// Junk in the unknown bytes after each of the sample world's one-byte host fields that hold 0
// (and after each action's byte item): every page reads as it did before.
TEST_F(NarrowFieldsTest, PagesReadTheHostsByteFieldsAloneWhateverFollowsThem)
{
    fk::LoadWorld(ZORB_EXAMPLES_DIR "/world.json");
    Load({"Peerglass"});
    StartAndBuild();
    const std::vector<std::wstring> before = EveryPage();
    const uint32_t cursor = host::Read<uint32_t>(host::Ptr(fk::Managers().input), 0x1c2c);
    const std::pair<uint32_t, uint32_t> unknown[] = {
        {0x1C000100 + 0x33d, 3},              // the player, after Sprinting
        {cursor + 0x1e, 2},                   // the cursor, after Enabled
        {fk::Managers().gameplay + 0x4e1, 3}, // the gameplay manager, after BonusActive
        {0x1C00C300 + 0x21, 3},               // the loop animation action, after its loop byte
        {0x1C00C400 + 0x2d, 3},               // the jump action, after its flags
        {0x1C00C580 + 0x49, 3},               // the button action, after its button
    };
    for (const auto& [address, length] : unknown)
        std::memset(host::Ptr(address), 0xA5, length);
    Press("T"); // to the off entry before the first page
    EXPECT_EQ(EveryPage(), before);
}

// A world whose story mission does not force a car and whose player stands on none, with junk
// after those two bytes: every page reads as it did before.
TEST_F(NarrowFieldsTest, PagesReadAClearByteAsClearWhateverFollowsIt)
{
    fk::LoadWorldText(R"({"player": {"address": "0x1C000100", "standingOnCar": false},
                          "gameplayManager": {"level": 1, "storyMission": 0,
                                              "missions": [{"address": "0x1C003000", "name": "m1", "forcedCar": 0}]}})",
        "clear bytes");
    Load({"Peerglass"});
    StartAndBuild();
    const std::vector<std::wstring> before = EveryPage();
    std::memset(host::Ptr(0x1C000100 + 0x9b), 0xA5, 3); // the player, after StandingOnCar
    std::memset(host::Ptr(0x1C003000 + 0xcd), 0xA5, 3); // the mission, after ForcedCar
    Press("T");
    EXPECT_EQ(EveryPage(), before);
}

class NarrowFieldsTonewrightTest : public TonewrightTest { };

TEST_F(NarrowFieldsTonewrightTest, TonewrightForcesTheLevelWhenForceLevelRMSIsClear)
{
    AddMod("mod", R"(<R ForcedMusicRMSLevel="3"/>)");
    launcher().DeclareHack("Quarrystep");
    Load({"Tonewright"});
    ClearWithJunkBeside(launcher(), "Quarrystep", "ForceLevelRMS");
    launcher().Start();
    const auto* f1 = static_cast<const uint8_t*>(host::Ptr(0x4c1c70));
    EXPECT_EQ(std::vector<uint8_t>(f1, f1 + 3), (std::vector<uint8_t> {0xC2, 0x00, 0x00}));
}

} // namespace
