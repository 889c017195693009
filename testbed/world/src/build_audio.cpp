// The game's audio: the music and ambience tables the launcher writes into the host image, and
// the sound manager with its music holder, ambience player and loaded composition.
#include <algorithm>
#include <cstring>
#include "builder.h"
#include "frame/host.h"
#include "host_layouts.h"

namespace world {

namespace {

// Used by GameOwnAudio alone; a "musicSamplingRate" in the world file replaces it in BuildAudio.
constexpr int32_t GameSamplingRate = 24000;

// The game's own tables, for a world that gives none.
fk::GameAudio GameOwnAudio()
{
    fk::GameAudio audio;
    audio.musicEvents = {"amb_suburbs", "amb_downtown", "amb_seaside", "amb_forest", "amb_industrial", "amb_night",
        "amb_rain", "int_service_station", "int_town_hall", "int_library", "int_museum", "int_observatory"};
    // The last number of each interior is a position in musicEvents above, counted from 0:
    // ServiceStation has 7, which is "int_service_station", and Observatory has 11, the last
    // entry. Inserting or moving an event therefore means renumbering these.
    audio.interiors = {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9},
        {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}};
    // Each level gets its own number, both at level start and in the whole of its mission row:
    // level 1 has 1 in levelStartAmbience and 1 in every slot of missionStartAmbience[1].
    for (size_t level = 0; level < fk::AmbienceLevels; ++level) {
        audio.levelStartAmbience[level] = static_cast<int32_t>(level);
        audio.missionStartAmbience[level].fill(static_cast<int32_t>(level));
    }
    audio.musicSamplingRate = GameSamplingRate;
    return audio;
}

// The name is assigned only when the key is there, so an interior without "name" keeps the default
// of GameInterior, while the other fields fall back to 0.
fk::GameInterior BuildInterior(Fields& fields)
{
    fk::GameInterior interior;
    // The count of two and the fallback of two zeros belong to the reads of words[0] and words[1]
    // below.
    const std::vector<uint32_t> words = fields.Words("hostWords", 2, {0, 0});
    interior.hostWord0 = words[0];
    interior.hostWord1 = words[1];
    if (fields.Has("name"))
        interior.name = fields.Text("name", "");
    interior.musicEvent = fields.Signed("musicEvent", 0);
    fields.Finish();
    return interior;
}

// A table that holds more than fits is refused at the first entry that does not fit.
void ReadInteriors(Fields& fields, fk::GameAudio& audio)
{
    if (!fields.Has("interiors"))
        return;
    std::vector<Fields> interiors = fields.Objects("interiors", "interior");
    if (interiors.size() > fk::GameInteriorCapacity)
        interiors[fk::GameInteriorCapacity].FailHere(
            "the game's interior music table holds at most " + std::to_string(fk::GameInteriorCapacity) + " interiors");
    // A list in the file replaces the game's own interiors instead of adding to them, so an empty
    // list leaves no interiors at all.
    audio.interiors.clear();
    for (Fields& interior : interiors)
        audio.interiors.push_back(BuildInterior(interior));
}

// The names come as pairs of pointer and text, not as Fields, so the source is passed in to report
// the first event over the capacity at its own place in the file.
void ReadMusicEvents(Fields& fields, const WorldSource& source, fk::GameAudio& audio)
{
    if (!fields.Has("musicEvents"))
        return;
    const auto events = fields.Texts("musicEvents");
    if (events.size() > fk::MusicEventCapacity)
        source.Fail(events[fk::MusicEventCapacity].first,
            "the game's music event table holds at most " + std::to_string(fk::MusicEventCapacity) + " events");
    audio.musicEvents.clear();
    for (const auto& [pointer, name] : events)
        audio.musicEvents.push_back(name);
}

// The values already in the tables are handed over as the fallback, so a table the file leaves out
// is copied back unchanged. This needs GameOwnAudio to have filled them first.
void ReadStartAmbience(Fields& fields, fk::GameAudio& audio)
{
    auto& levels = audio.levelStartAmbience;
    const std::vector<int32_t> levelTable
        = fields.WholeNumbers("levelStartAmbience", levels.size(), std::vector<int32_t>(levels.begin(), levels.end()));
    std::copy(levelTable.begin(), levelTable.end(), levels.begin());
    // The rows are fixed arrays, but the reader takes and returns nested vectors, hence the copy
    // out and back.
    auto& missions = audio.missionStartAmbience;
    std::vector<std::vector<int32_t>> missionTable;
    for (const auto& row : missions)
        missionTable.emplace_back(row.begin(), row.end());
    missionTable = fields.WholeNumberRows("missionStartAmbience", fk::AmbienceLevels, fk::AmbienceSlots, missionTable);
    for (size_t level = 0; level < fk::AmbienceLevels; ++level)
        std::copy(missionTable[level].begin(), missionTable[level].end(), missions[level].begin());
}

} // namespace

// Every table the file leaves out is the game's own.
void Builder::BuildAudio(std::optional<Fields> given)
{
    // A reference, so the tables are filled in place in state_. The game's own tables go in before
    // the check for a missing object, which gives a world without audio settings a complete set.
    fk::GameAudio& audio = state_.Audio;
    audio = GameOwnAudio();
    if (!given)
        return;
    ReadInteriors(*given, audio);
    ReadMusicEvents(*given, source_, audio);
    ReadStartAmbience(*given, audio);
    audio.musicSamplingRate = given->Signed("musicSamplingRate", audio.musicSamplingRate);
    given->Finish();
}

// Without the object in the file no sound manager is made and state_.SoundManager is left alone.
// Once there is a manager it gets a music holder in any case, built from empty fields if need be;
// the two players are attached only when the file gives them.
void Builder::BuildSoundManager(std::optional<Fields> given)
{
    if (!given)
        return;
    auto* manager = Make<HostSoundManager>(*given, "SoundManager");
    std::optional<Fields> givenHolder = given->Object("musicHolder", "music holder");
    Fields holderFields = givenHolder ? *givenHolder : EmptyFields("music holder");
    auto* holder = Make<HostMusicHolder>(holderFields, "MusicHolder");
    if (std::optional<Fields> player = holderFields.Object("musicPlayer", "music player"))
        holder->MusicPlayer = BuildMusicPlayer(*player, "MusicPlayer");
    if (std::optional<Fields> player = holderFields.Object("ambiencePlayer", "ambience player"))
        holder->AmbiencePlayer = BuildMusicPlayer(*player, "AmbiencePlayer");
    holderFields.Finish();
    manager->MusicHolder = holder;
    given->Finish();
    state_.SoundManager = manager;
}

} // namespace world
