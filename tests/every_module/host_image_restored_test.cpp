// A whole session leaves the host image as it found it: every module loaded, a mod that makes
// every kind of patch, each edition, with and without the pages (message 29), with and without
// a patch object that cannot be allocated. Only Tonewright's start-ambience tables, which it
// writes for good, may differ afterwards.
#include <cstring>
#include <set>
#include <tuple>
#include "support/built_modules.h"
#include "host/quick_start_sites.h"
#include "host/traffic_sites.h"
#include "support/tonewright_fixture.h"

namespace {

using SessionCase = std::tuple<fk::Edition, bool, bool>; // edition, pages built, an allocation fails

// Returns a copy, so a snapshot taken before the session stays unchanged while the modules write
// to the live image. Index i in it stands for the address HostImageBase + i.
std::vector<uint8_t> HostImage()
{
    std::vector<uint8_t> bytes(fk::HostImageEnd - fk::HostImageBase);
    std::memcpy(bytes.data(), host::Ptr(fk::HostImageBase), bytes.size());
    return bytes;
}

class HostImageRestored : public TonewrightTest, public testing::WithParamInterface<SessionCase> { };

TEST_P(HostImageRestored, OnlyTheStartAmbienceTablesDifferAfterShutdown)
{
    const auto [edition, pages, failing] = GetParam();
    fk::SetEdition(edition);
    AddMod("every-kind", R"(<R ForcedMusicRMSLevel="5" MusicSamplingRate="48000">
        <Level Index="1" StartAmbienceEventIndex="2"><Mission Index="3" StartAmbienceEventIndex="4"/></Level>
        <Interior Name="Arcade" MusicEventIndex="1"/></R>)");
    // The reset comes first and the sites and tables are written over it. The snapshot follows
    // them, so they count as part of the image to be restored.
    fk::ResetHostImage();
    testbed::WriteQuickStartSites(edition);
    testbed::WriteTrafficSites(edition);
    testbed::WriteAudioTables(edition);
    testbed::WriteTrafficSites(edition);
    const std::vector<uint8_t> before = HostImage();

    std::vector<std::string> modules;
    for (const BuiltModule& module : BuiltModules())
        modules.push_back(module.name);
    Load(modules);
    int patchObjects = 0;
    // The && stops at any other size, so only requests of 24 bytes are counted and the fifth of
    // those is refused. The filter holds patchObjects by reference and is taken off right after
    // Start.
    if (failing)
        fk::SetAllocationFilter([&](uint32_t size) { return size == 24 && ++patchObjects == 5; });
    launcher().Start();
    fk::SetAllocationFilter(nullptr);
    // Gathered before Shutdown, which empties the patch list. The set drops repeats, so its size
    // is the number of different kinds.
    std::set<fk::PatchKind> kinds;
    for (const fk::PatchRecord& patch : fk::Patches())
        kinds.insert(patch.kind);
    EXPECT_EQ(kinds.size(), 4u) << "the session makes every kind of patch";
    if (pages) {
        launcher().BuildPages();
        launcher().Frame();
    }
    launcher().Shutdown();

    std::vector<uint8_t> after = HostImage();
    const testbed::AudioTableAddresses tables = Addresses();
    const std::pair<uint32_t, size_t> kept[]
        = {{tables.levelStartAmbience, sizeof(LevelTable)}, {tables.missionStartAmbience, sizeof(MissionTable)}};
    // This check must come before the copy below, which makes the tables equal again and would
    // hide a session in which the mod's values were never written.
    const size_t level = tables.levelStartAmbience - fk::HostImageBase;
    EXPECT_NE(std::memcmp(after.data() + level, before.data() + level, sizeof(LevelTable)), 0) << "the mod was read";
    for (const auto& [address, size] : kept)
        std::memcpy(after.data() + (address - fk::HostImageBase), before.data() + (address - fk::HostImageBase), size);
    // Comparing byte by byte lets the failure give the first changed address. The int conversions
    // print the bytes as numbers, not characters.
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            FAIL() << "the byte at 0x" << std::hex << fk::HostImageBase + i << " changed from 0x" << int {before[i]}
                   << " to 0x" << int {after[i]};
}

std::string SessionName(const testing::TestParamInfo<SessionCase>& info)
{
    // Indexed by the edition's numeric value, so the order must match the enum: 1 gives English, 3
    // gives Demo.
    const char* const editions[] = {"", "English", "International", "Demo", "BestSeller"};
    const auto [edition, pages, failing] = info.param;
    // For example, Demo with both flags true becomes DemoWithPagesAndAFailedAllocation. Each
    // combination needs its own name, as GoogleTest rejects duplicates.
    return std::string(editions[static_cast<int>(edition)]) + (pages ? "WithPages" : "WithoutPages")
        + (failing ? "AndAFailedAllocation" : "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, HostImageRestored,
    testing::Combine(testing::ValuesIn(AllEditions), testing::Bool(), testing::Bool()), SessionName);

} // namespace
