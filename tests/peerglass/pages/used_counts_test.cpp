// Arrays whose memory holds more entries than their count: the entries past the count are valid,
// stale objects, and no page shows them.
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

class UsedCounts : public TestbedTest {
protected:
    void SetUp() override
    {
        TestbedTest::SetUp();
        LoadWorld("used_counts.json");
        Load({"Peerglass"});
        StartAndBuild();
    }

    // The page `presses` T presses from the off entry.
    std::wstring Page(int presses)
    {
        for (int i = 0; i < presses; ++i)
            Press("T");
        return FrameText();
    }
};

// The third avatar, the second parked entry and the second trigger manager car are stale.
TEST_F(UsedCounts, TheCarsPageShowsNoStaleCar)
{
    EXPECT_EQ(Page(6),
        L"Debug mode: cars (6/22)\n"
        L"Gameplay manager car: null\n"
        L"Avatar 0 car: 0x1C001000 (family_sedan)\n"
        L"Avatar 1 car: 0x1C001800 (taxi_cab)\n"
        L"Traffic car 0: null\n"
        L"Traffic car 1: null\n"
        L"Traffic car 2: null\n"
        L"Traffic car 3: null\n"
        L"Traffic car 4: null\n"
        L"Parked car 0: 0x1C001800 (taxi_cab)\n"
        L"Bonus car: null\n"
        L"Trigger manager car 0 car: 0x1C001000 (family_sedan)\n");
}

TEST_F(UsedCounts, TheMissionPageShowsNoStaleStageOrCondition)
{
    EXPECT_EQ(Page(12),
        L"Debug mode: mission (12/22)\n"
        L"Forced car: no\n"
        L"Stage 0: 0x1C003400 (0x1C003500 (.?AVGoToObjective@@)) (active)\n"
        L"Stage 0 condition 0: 0x1C003600 (.?AVTimeOutCondition@@)\n");
}

// The stale entered trigger is a valid volume the player was in.
TEST_F(UsedCounts, TheTriggersPageShowsNoStaleEnteredTrigger)
{
    EXPECT_EQ(Page(18),
        L"Debug mode: triggers (18/22)\n"
        L"Triggers: 2/500\n"
        L"Player entered trigger 0: harbour_gate (sphere) at (0, 0, 0) in gate_locator "
        L"(interior entrance locator)\n");
}

// The stale third region is the one marked as being loaded.
TEST_F(UsedCounts, TheRegionsPageShowsNoStaleRegion)
{
    EXPECT_EQ(Page(4),
        L"Debug mode: regions (4/22)\n"
        L"Loaded region list count: 2/8\n"
        L"Loaded region 0: harbour_docks\n"
        L"Loaded region 1: old_town\n");
}

// The counts lie where the pages read them, the stale entries right after the counted ones.
TEST_F(UsedCounts, TheCountsAndTheStaleEntriesAreInTheHostsMemory)
{
    EXPECT_EQ(host::Read<uint32_t>(AvatarManager(), 0x14), 2u);
    const void* staleAvatar = host::Read<void*>(AvatarManager(), 0xc);
    EXPECT_EQ(host::Read<uint32_t>(staleAvatar, 0x34), 0x1C002000u);
    EXPECT_EQ(host::Read<uint32_t>(ParkedCarManager(), 0xc), 1u);
    EXPECT_EQ(host::Read<uint32_t>(host::Read<void*>(ParkedCarManager(), 0x8), 0x34 + 0x24), 0x1C002000u);
    EXPECT_EQ(host::Read<uint32_t>(TriggerManager(), 0x18f4), 1u);
    EXPECT_EQ(host::Read<uint32_t>(TriggerManager(), 0x18fc + 8), 0x1C002000u);
    EXPECT_EQ(host::Read<uint32_t>(TriggerManager(), 0x7dc), 1u);
    EXPECT_NE(host::Read<void*>(TriggerManager(), 0x7ec + 4), nullptr);
    EXPECT_EQ(host::Read<uint32_t>(WorldScene(), 0x114), 2u);
    EXPECT_NE(host::Read<void*>(host::Read<void*>(WorldScene(), 0x118), 8), nullptr);
}

} // namespace
