// A session in which one allocation fails, whichever it is: every module loads, starts, reads its
// mod files, draws and unloads, and leaves no block behind and the host image as it found it
// (but for the start-ambience tables Tonewright writes for good). Each edition fails each
// allocation of its session in turn.
#include <cstring>
#include "support/built_modules.h"
#include "host/quick_start_sites.h"
#include "host/traffic_sites.h"
#include "support/tonewright_fixture.h"

namespace {

const char* const TonewrightXml = R"(<R ForcedMusicRMSLevel="5" MusicSamplingRate="48000">
    <Level Index="1" StartAmbienceEventIndex="2"><Mission Index="3" StartAmbienceEventIndex="4"/></Level>
    <Interior Name="Arcade" MusicEventIndex="1"/><Interior Name="TownHall" MusicEventIndex="2"/></R>)";
const char* const LanewardXml = R"(<Laneward>
    <Behaviour Name="DisableTrafficGroundSnapping" Value="true"/><Behaviour Name="UTurnTolerance" Value="0.1"/>
    <Level Index="0"><Behaviour Name="UTurnTolerance" Value="0.2"/>
      <Road Name="quay_street"><Behaviour Name="DisableTrafficGroundSnapping" Value="false"/></Road>
      <Intersection Name="harbour_cross"><Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection></Level>
  </Laneward>)";

std::vector<uint8_t> HostImage()
{
    std::vector<uint8_t> bytes(fk::HostImageEnd - fk::HostImageBase);
    std::memcpy(bytes.data(), host::Ptr(fk::HostImageBase), bytes.size());
    return bytes;
}

class FailedAllocation : public TonewrightTest, public testing::WithParamInterface<fk::Edition> {
protected:
    void SetUp() override
    {
        TonewrightTest::SetUp();
        fk::SetEdition(GetParam());
        mod_ = AddMod("every-kind", TonewrightXml);
        WriteModFolder(mod_, "", "Laneward.xml", LanewardXml);
        WriteModFolder(
            mod_, "", "page.lua", "AddDebugMode('trip meter of the harbour', function() return 'Legs: 3' end)\n");
        for (const BuiltModule& module : BuiltModules())
            modules_.push_back(module.name);
    }

    // The host image as the game has it before the modules run.
    static std::vector<uint8_t> FreshHostImage()
    {
        const fk::Edition edition = fk::GetEdition();
        fk::ResetHostImage();
        testbed::WriteQuickStartSites(edition);
        testbed::WriteTrafficSites(edition);
        testbed::WriteAudioTables(edition);
        return HostImage();
    }

    // A whole session: load, start, the page list, every page drawn, stop, unload.
    void Session()
    {
        testbed::Launcher session(ZORB_PLUGIN_DIR);
        session.AddMod(mod_);
        session.Load(modules_);
        session.Start();
        session.BuildPages();
        for (int page = 0; page < 24; ++page) {
            session.Key(84);
            session.Frame();
        }
        session.Stop();
        session.Shutdown();
    }

    // The image after a session, with the tables Tonewright writes for good taken from before.
    std::vector<uint8_t> WithoutStartAmbience(std::vector<uint8_t> after, const std::vector<uint8_t>& before) const
    {
        const testbed::AudioTableAddresses tables = Addresses();
        const std::pair<uint32_t, size_t> kept[]
            = {{tables.levelStartAmbience, sizeof(LevelTable)}, {tables.missionStartAmbience, sizeof(MissionTable)}};
        for (const auto& [address, size] : kept)
            std::memcpy(
                after.data() + (address - fk::HostImageBase), before.data() + (address - fk::HostImageBase), size);
        return after;
    }

    std::string mod_;
    std::vector<std::string> modules_;
};

TEST_P(FailedAllocation, AtEveryStepOfASessionLeavesNoBlockAndTheHostImageAsItWas)
{
    uint32_t allocations = 0;
    fk::SetAllocationFilter([&](uint32_t) { return ++allocations, false; });
    FreshHostImage();
    Session();
    ASSERT_GT(allocations, 100u) << "the session allocates";
    const uint32_t total = allocations;
    for (uint32_t failing = 1; failing <= total; ++failing) {
        const std::vector<uint8_t> before = FreshHostImage();
        allocations = 0;
        fk::SetAllocationFilter([&](uint32_t) { return ++allocations == failing; });
        Session();
        fk::SetAllocationFilter(nullptr);
        ASSERT_EQ(fk::LiveBlocks(), 0u) << "allocation " << failing << " of " << total << " failed";
        const std::vector<uint8_t> after = WithoutStartAmbience(HostImage(), before);
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(after[i], before[i]) << "allocation " << failing << " of " << total << " failed: the byte at 0x"
                                           << std::hex << fk::HostImageBase + i << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, FailedAllocation, testing::ValuesIn(AllEditions), EditionName);

} // namespace
