// Tonewright's overlay page in Peerglass's list: the level's start ambience with the ambience
// player's event names, the interior table with the music events' names, and zorbrun.
#include <cstring>
#include <optional>
#include <string>
#include "forgekit/world.h"
#include "tonewright_fixture.h"

namespace {

// The gameplay manager as the page reads it: the level index 0x3BC bytes in.
// The game's gameplay manager at a level index, or none.
void PlayLevel(std::optional<uint32_t> level)
{
    // Returning here also keeps *level from being read when it is empty, which would be undefined.
    if (!level) {
        fk::ClearWorld();
        return;
    }
    // The index is zero-based, while the page prints it plus one. It is written unsigned, so a
    // level of -1 arrives in the world as 4294967295.
    fk::LoadWorldText(R"({"gameplayManager": {"level": )" + std::to_string(*level) + "}}", "gameplay");
}

// A sound manager whose music holder has an ambience player with a loaded composition. The
// composition's data block holds the event array at bit 512; the header (bit 128) is read from
// a second block, the one used for the first step, whose word at bit 128 + 192 is the events'
// reference. Event records are 64 bits long; their first word refers to the name.
class AmbienceWorld {
public:
    static constexpr uint32_t HeaderBits = 128;
    // Places inside the composition are counted in bits, so they are divided by 8 before they
    // index a block: bit 512 is byte 64 of data_.
    static constexpr uint32_t EventsBits = 512;
    static constexpr uint32_t RecordBits = 64;
    // Counted in bytes, unlike the constants above. The records start at byte 72 and take 8 bytes
    // each, so 23 of them fit before the names begin.
    static constexpr uint32_t NamesByte = 256;

    // Null names are null references.
    explicit AmbienceWorld(const std::vector<const char*>& events)
    {
        // (128 + 192) / 8 puts the events' reference at byte 40 of the first-step block. It holds
        // 512, the bit at which the array starts in the other block, data_.
        PutWord(firstStep_, (HeaderBits + 192) / 8, EventsBits);
        // The array begins with two words, the number of events at byte 64 and the length of a
        // record in bits at byte 68.
        PutWord(data_, EventsBits / 8, static_cast<uint32_t>(events.size()));
        PutWord(data_, EventsBits / 8 + 4, RecordBits);
        uint32_t nameAt = NamesByte;
        for (size_t i = 0; i < events.size(); ++i) {
            // The 64 skips those two words. Record 2, for example, is at (512 + 64 + 128) / 8 =
            // byte 88.
            const uint32_t record = (EventsBits + 64 + static_cast<uint32_t>(i) * RecordBits) / 8;
            if (!events[i]) {
                // All ones is the null reference. nameAt stays where it is, so the next name
                // follows directly on the last one written, and strcpy never sees the null
                // pointer.
                PutWord(data_, record, 0xFFFFFFFF);
                continue;
            }
            // The reference is in bits as well. For the fixture's events the names lie at bytes
            // 256, 266 and 278, so the words are 2048, 2128 and 2224.
            PutWord(data_, record, nameAt * 8);
            std::strcpy(reinterpret_cast<char*>(data_.data() + nameAt), events[i]);
            nameAt += static_cast<uint32_t>(std::strlen(events[i])) + 1;
        }
        // The player reaches the first-step block through one more pointer, this member. Its own
        // address goes into player_, so an AmbienceWorld must stay where it was built: a copy
        // would still point into the original.
        firstStepWord_ = host::Address(firstStep_.data());
        PutWord(player_, 0x8d4, host::Address(data_.data()));
        PutWord(player_, 0x8d4 + 0x28, host::Address(&firstStepWord_));
        PutWord(player_, 0x8d4 + 0x2c, HeaderBits);
        // The page's way to the names starts at the sound manager: its word at 0x28 leads to the
        // holder, the holder's at 0x5c to the player, and the player's at 0x8d4 to the
        // composition's data.
        PutWord(holder_, 0x5c, host::Address(player_.data()));
        PutWord(soundManager_, 0x28, host::Address(holder_.data()));
    }

    // The blocks belong to this object, so it has to outlive each use of the pointer.
    void* SoundManager() { return soundManager_.data(); }
    // Cuts the chain at the holder: the sound manager and the holder are still there, but the
    // player is null.
    void RemovePlayer() { PutWord(holder_, 0x5c, 0); }
    // Cuts the chain one step later: the player is still there, but its composition's data is
    // null. The page then prints "(null)" after each ambience index instead of leaving the name
    // out.
    void UnloadComposition() { PutWord(player_, 0x8d4, 0); }

private:
    static void PutWord(std::vector<uint8_t>& block, uint32_t at, uint32_t value) { std::memcpy(block.data() + at, &value, 4); }

    std::vector<uint8_t> data_ = std::vector<uint8_t>(1024);
    std::vector<uint8_t> firstStep_ = std::vector<uint8_t>(64);
    uint32_t firstStepWord_ = 0;
    std::vector<uint8_t> player_ = std::vector<uint8_t>(0x900);
    std::vector<uint8_t> holder_ = std::vector<uint8_t>(0x60);
    std::vector<uint8_t> soundManager_ = std::vector<uint8_t>(0x30);
};

class TonewrightPageTest : public TonewrightTest {
protected:
    void SetUp() override
    {
        TonewrightTest::SetUp();
        // Twelve names, indexes 0 to 11. The interiors' events 7 to 11 get names that do not match
        // the interiors, such as int_docks for ServiceStation, so a name looked up by anything but
        // the index would show.
        testbed::Audio().musicEvents = {"silence", "int_service_station", "int_town_hall", "int_library",
                                        "int_museum", "int_observatory", "int_arcade", "int_docks",
                                        "int_lighthouse", "int_school", "int_chapel", "int_station"};
    }

    // The session ends with message 29, which destroys the pages, whoever made them.
    void TearDown() override
    {
        launcher().Stop();
        TonewrightTest::TearDown();
    }

    // Peerglass and Tonewright started, pages built, and R pressed: the last page shows.
    std::wstring LastPage()
    {
        // Mods, level, sound manager and edition have to be set before this call, since the text
        // is taken before it returns.
        Start({"Peerglass", "Tonewright"});
        launcher().BuildPages();
        Press("R");
        return FrameText();
    }

    // Index 2 is inside the array but has no name, and index 4 is the first one past its end. The
    // page has to print null for both.
    AmbienceWorld ambience{{"amb_quiet", "amb_harbour", nullptr, "amb_storm"}};
};

// The five interiors when no mod touches them, with the names that SetUp gives to events 7 to 11.
const std::wstring GameInteriorLines = L"Interior music ServiceStation: 7 (int_docks)\n"
                                       L"Interior music TownHall: 8 (int_lighthouse)\n"
                                       L"Interior music Library: 9 (int_school)\n"
                                       L"Interior music Museum: 10 (int_chapel)\n"
                                       L"Interior music Observatory: 11 (int_station)\n";

TEST_F(TonewrightPageTest, LevelOneShowsEightMissionSlotsWithTheirAmbienceNames)
{
    // Missions 5 and 6 are left out so that the game's own values show. The empty index takes
    // Museum out, 38 and 20 lie past the twelve names, and the interiors that the game does not
    // have are added after its own in the mod's order.
    AddMod("mod", R"(<R><Level Index="0" StartAmbienceEventIndex="1"><Mission Index="0" StartAmbienceEventIndex="3"/>)"
                  R"(<Mission Index="1" StartAmbienceEventIndex="2"/><Mission Index="2" StartAmbienceEventIndex="4"/>)"
                  R"(<Mission Index="3" StartAmbienceEventIndex="-1"/><Mission Index="4" StartAmbienceEventIndex="0"/>)"
                  R"(<Mission Index="7" StartAmbienceEventIndex="1"/></Level>)"
                  R"(<Interior Name="Museum" MusicEventIndex=""/><Interior Name="Library" MusicEventIndex="38"/>)"
                  R"(<Interior Name="Arcade" MusicEventIndex="6"/><Interior Name="Void" MusicEventIndex="-2"/>)"
                  R"(<Interior Name="Beyond" MusicEventIndex="20"/></R>)");
    PlayLevel(0);
    fk::SetSoundManager(ambience.SoundManager());
    // Level 1 prints its slot numbers as they are, 0 to 7. Slots 5 and 6 keep the values 205 and
    // 206, and the negative indexes -1 and -2 appear as unsigned numbers, 4294967295 and
    // 4294967294.
    EXPECT_EQ(LastPage(),
              L"Debug mode: Tonewright (23/23)\n"
              L"Level 1 start ambience event index: 1 (amb_harbour)\n"
              L"Level 1 mission 0 start ambience event index: 3 (amb_storm)\n"
              L"Level 1 mission 1 start ambience event index: 2 (null)\n"
              L"Level 1 mission 2 start ambience event index: 4 (null)\n"
              L"Level 1 mission 3 start ambience event index: 4294967295 (null)\n"
              L"Level 1 mission 4 start ambience event index: 0 (amb_quiet)\n"
              L"Level 1 mission 5 start ambience event index: 205 (null)\n"
              L"Level 1 mission 6 start ambience event index: 206 (null)\n"
              L"Level 1 mission 7 start ambience event index: 1 (amb_harbour)\n"
              L"Interior music ServiceStation: 7 (int_docks)\n"
              L"Interior music TownHall: 8 (int_lighthouse)\n"
              L"Interior music Library: 38 (null)\n"
              L"Interior music Observatory: 11 (int_station)\n"
              L"Interior music Arcade: 6 (int_arcade)\n"
              L"Interior music Void: 4294967294 (null)\n"
              L"Interior music Beyond: 20 (null)\n");
}

TEST_F(TonewrightPageTest, LevelTwoShowsSlotsZeroToSixAsMissionsOneToSeven)
{
    // Slot 7 is set as well, to a value that must not appear: from level 2 on display only slots 0
    // to 6 are expected.
    AddMod("mod", R"(<R><Level Index="1" StartAmbienceEventIndex="3"><Mission Index="0" StartAmbienceEventIndex="1"/>)"
                  R"(<Mission Index="7" StartAmbienceEventIndex="1"/></Level></R>)");
    PlayLevel(1);
    // The untouched slots follow 200 + 8 * level index + slot: mission 2 is slot 1 of level index
    // 1, so 209. With no sound manager set, the ambience lines end after the number, without even
    // "(null)".
    EXPECT_EQ(LastPage(),
              L"Debug mode: Tonewright (23/23)\n"
              L"Level 2 start ambience event index: 3\n"
              L"Level 2 mission 1 start ambience event index: 1\n"
              L"Level 2 mission 2 start ambience event index: 209\n"
              L"Level 2 mission 3 start ambience event index: 210\n"
              L"Level 2 mission 4 start ambience event index: 211\n"
              L"Level 2 mission 5 start ambience event index: 212\n"
              L"Level 2 mission 6 start ambience event index: 213\n"
              L"Level 2 mission 7 start ambience event index: 214\n" +
                  GameInteriorLines);
}

TEST_F(TonewrightPageTest, LevelSevenWithAPlayerButNoComposition)
{
    PlayLevel(6);
    fk::SetSoundManager(ambience.SoundManager());
    ambience.UnloadComposition();
    const std::wstring page = LastPage();
    // Only the part before the first interior line is compared. Slot 0 of level index 6 is 200 +
    // 48 = 248, printed as mission 1.
    EXPECT_EQ(page.substr(0, page.find(L"Interior")),
              L"Debug mode: Tonewright (23/23)\n"
              L"Level 7 start ambience event index: 106 (null)\n"
              L"Level 7 mission 1 start ambience event index: 248 (null)\n"
              L"Level 7 mission 2 start ambience event index: 249 (null)\n"
              L"Level 7 mission 3 start ambience event index: 250 (null)\n"
              L"Level 7 mission 4 start ambience event index: 251 (null)\n"
              L"Level 7 mission 5 start ambience event index: 252 (null)\n"
              L"Level 7 mission 6 start ambience event index: 253 (null)\n"
              L"Level 7 mission 7 start ambience event index: 254 (null)\n");
}

struct NoLevelCase {
    // Also the suffix of the test's name, so it has to be unique and made of letters and digits.
    const char* what;
    bool manager;
    // Not used when manager is false.
    int32_t level;
};

// Lets GoogleTest print a case by its name instead of its bytes. It is found through the namespace
// of its argument, so it has to stay in the same one as NoLevelCase.
void PrintTo(const NoLevelCase& c, std::ostream* out)
{
    *out << c.what;
}

// WithParamInterface rather than TestWithParam, because the fixture already brings in
// testing::Test and a second copy of that base would be ambiguous.
class TonewrightNoLevel : public TonewrightPageTest, public testing::WithParamInterface<NoLevelCase> {};

TEST_P(TonewrightNoLevel, ShowsOnlyTheInteriors)
{
    PlayLevel(GetParam().manager ? std::optional<uint32_t>(static_cast<uint32_t>(GetParam().level)) : std::nullopt);
    // The ambience names are available here, so it is the level alone that keeps the level lines
    // away.
    fk::SetSoundManager(ambience.SoundManager());
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n" + GameInteriorLines);
}

// Index 6 is still shown as level 7, so 7 is the first index past the end; -1 becomes the largest
// unsigned value.
INSTANTIATE_TEST_SUITE_P(Cases, TonewrightNoLevel, testing::Values(
    NoLevelCase{"NoGameplayManager", false, 0}, NoLevelCase{"LevelIndexSeven", true, 7},
    NoLevelCase{"NegativeLevelIndex", true, -1}),
    [](const testing::TestParamInfo<NoLevelCase>& info) { return info.param.what; });

TEST_F(TonewrightPageTest, EmptyTableAndNoLevelLeaveTheHeaderAlone)
{
    testbed::Audio().interiors.clear();
    fk::SetSoundManager(ambience.SoundManager());
    ambience.RemovePlayer();
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n");
}

TEST_F(TonewrightPageTest, TheDemoEditionsMusicEventTable)
{
    // Set before the hacks start; the names expected are the same as without this call.
    fk::SetEdition(fk::Edition::Demo);
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n" + GameInteriorLines);
}

TEST_F(TonewrightPageTest, EveryMessage47RegistersANewPage)
{
    const size_t before = fk::LiveBlocksOf("Tonewright.zorb");
    Start({"Peerglass", "Tonewright"});
    launcher().BuildPages();
    // BuildPages has already led to one page. This second message has to add another, not replace
    // the first.
    launcher().Send(47, nullptr);
    Press("R");
    // 31 characters are the whole header line with its line break. The second R steps back to 23
    // of 24, which shows that both pages are in the list.
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (24/24)\n");
    Press("R");
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (23/24)\n");
    launcher().Stop();
    EXPECT_GT(fk::LiveBlocksOf("Tonewright.zorb"), before);   // the model stays until unload
    launcher().Shutdown();
    // Counted before the hacks were loaded, so after Shutdown neither the pages nor the model may
    // be left.
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), before);
}

TEST_F(TonewrightPageTest, APageThatCannotBeAllocatedIsNotRegistered)
{
    Start({"Peerglass", "Tonewright"});
    launcher().BuildPages();
    // The filter is in place only for the second message 47. The page from BuildPages exists by
    // then and stays the 23rd of 23; a second one would have made it 24.
    fk::SetAllocationFilter([](uint32_t size) { return size == 8; });
    launcher().Send(47, nullptr);
    fk::SetAllocationFilter(nullptr);
    Press("R");
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (23/23)\n");
}

TEST_F(TonewrightPageTest, WithoutPeerglassMessage47RegistersNothing)
{
    const size_t before = fk::LiveBlocksOf("Tonewright.zorb");
    Start({"Tonewright"});
    // The message still has to be answered with 1 when there is no list to register a page in.
    EXPECT_EQ(launcher().SendTo("Tonewright", 47, nullptr), 1);
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), before);
}

TEST_F(TonewrightPageTest, PeerglassWithoutOtherHacksNeverAsks)
{
    // Load and Start are separate calls here so that the setting is in place before Peerglass
    // starts.
    Load({"Peerglass", "Tonewright"});
    launcher().Set("Peerglass", "IncludeHacks", "0");
    launcher().Start();
    launcher().BuildPages();
    Press("R");
    // Peerglass's own pages number 22 and end with memory, which is why Tonewright is the 23rd
    // elsewhere.
    EXPECT_EQ(FrameText(), L"Debug mode: memory (22/22)\n");
}

} // namespace
