// The game's audio: the music and ambience tables the launcher writes into the host image, and
// the sound manager with its music holder, ambience player and loaded composition.
#include <algorithm>
#include <cstring>
#include "builder.h"
#include "frame/host.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr int32_t GameSamplingRate = 24000;

// Where a composition's data is laid out: the header at a bit offset of its own in the first
// step's data, the event array further into the data block, the names after its records.
constexpr uint32_t HeaderBits = 128;
constexpr uint32_t EventsReferenceBits = 192;   // in the header
constexpr uint32_t EventsBits = 256;
constexpr uint32_t FirstRecordBits = 64;        // after the count and the record size
constexpr uint32_t NullReference = 0xFFFFFFFF;
constexpr uint32_t DefaultRecordBits = 64;
constexpr uint32_t LeastRecordBits = 32;
constexpr uint32_t MostRecordBits = 1024;

// The game's own tables, for a world that gives none.
fk::GameAudio GameOwnAudio()
{
    fk::GameAudio audio;
    audio.musicEvents = {"amb_suburbs",         "amb_downtown",  "amb_seaside",  "amb_forest",
                         "amb_industrial",      "amb_night",     "amb_rain",     "int_service_station",
                         "int_town_hall",       "int_library",   "int_museum",   "int_observatory"};
    audio.interiors = {{0x11, 0x100, "ServiceStation", 7},
                       {0x12, 0x200, "TownHall", 8},
                       {0x13, 0x300, "Library", 9},
                       {0x14, 0x400, "Museum", 10},
                       {0x15, 0x500, "Observatory", 11}};
    for (size_t level = 0; level < fk::AmbienceLevels; ++level) {
        audio.levelStartAmbience[level] = static_cast<int32_t>(level);
        audio.missionStartAmbience[level].fill(static_cast<int32_t>(level));
    }
    audio.musicSamplingRate = GameSamplingRate;
    return audio;
}

fk::GameInterior BuildInterior(Fields& fields)
{
    fk::GameInterior interior;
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
        interiors[fk::GameInteriorCapacity].FailHere("the game's interior music table holds at most " +
                                                     std::to_string(fk::GameInteriorCapacity) + " interiors");
    audio.interiors.clear();
    for (Fields& interior : interiors)
        audio.interiors.push_back(BuildInterior(interior));
}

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

void ReadStartAmbience(Fields& fields, fk::GameAudio& audio)
{
    auto& levels = audio.levelStartAmbience;
    const std::vector<int32_t> levelTable =
        fields.WholeNumbers("levelStartAmbience", levels.size(), std::vector<int32_t>(levels.begin(), levels.end()));
    std::copy(levelTable.begin(), levelTable.end(), levels.begin());
    auto& missions = audio.missionStartAmbience;
    std::vector<std::vector<int32_t>> missionTable;
    for (const auto& row : missions)
        missionTable.emplace_back(row.begin(), row.end());
    missionTable = fields.WholeNumberRows("missionStartAmbience", fk::AmbienceLevels, fk::AmbienceSlots, missionTable);
    for (size_t level = 0; level < fk::AmbienceLevels; ++level)
        std::copy(missionTable[level].begin(), missionTable[level].end(), missions[level].begin());
}

void PutWord(uint8_t* block, uint32_t at, uint32_t value)
{
    std::memcpy(block + at, &value, sizeof value);
}

} // namespace

// Every table the file leaves out is the game's own.
void Builder::BuildAudio(std::optional<Fields> given)
{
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

void Builder::BuildSoundManager(std::optional<Fields> given)
{
    if (!given)
        return;
    auto* manager = Make<HostSoundManager>(*given, "SoundManager");
    std::optional<Fields> givenHolder = given->Object("musicHolder", "music holder");
    Fields holderFields = givenHolder ? *givenHolder : EmptyFields("music holder");
    auto* holder = Make<HostMusicHolder>(holderFields, "MusicHolder");
    if (std::optional<Fields> player = holderFields.Object("ambiencePlayer", "ambience player"))
        holder->AmbiencePlayer = BuildAmbiencePlayer(*player);
    holderFields.Finish();
    manager->MusicHolder = holder;
    given->Finish();
    state_.SoundManager = manager;
}

// Without a composition the player's composition record is all zero.
void* Builder::BuildAmbiencePlayer(Fields& fields)
{
    auto* player = Make<HostAmbiencePlayer>(fields, "AmbiencePlayer");
    if (std::optional<Fields> composition = fields.Object("composition", "composition"))
        BuildComposition(*composition, player->Composition);
    fields.Finish();
    return player;
}

void Builder::BuildComposition(Fields& fields, HostAmbienceComposition& composition)
{
    const uint32_t recordBits = fields.Word("recordBits", DefaultRecordBits);
    if (recordBits < LeastRecordBits || recordBits > MostRecordBits || recordBits % 8 != 0)
        fields.Fail("recordBits", "an event record is whole bytes, 32 to 1024 bits");
    const auto events = fields.NullableTexts("events");
    fields.Finish();
    const auto count = static_cast<uint32_t>(events.size());
    const uint32_t firstRecord = (EventsBits + FirstRecordBits) / 8;
    uint32_t namesSize = 0;
    for (const auto& [pointer, name] : events)
        namesSize += name ? static_cast<uint32_t>(name->size()) + 1 : 0;
    uint32_t nameAt = firstRecord + count * (recordBits / 8);
    auto* data = static_cast<uint8_t*>(arena_.Allocate(nameAt + namesSize));
    PutWord(data, EventsBits / 8, count);
    PutWord(data, EventsBits / 8 + 4, recordBits);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = firstRecord + i * (recordBits / 8);
        const std::optional<std::string>& name = events[i].second;
        if (!name) {
            PutWord(data, record, NullReference);
            continue;
        }
        PutWord(data, record, nameAt * 8);
        std::memcpy(data + nameAt, name->c_str(), name->size() + 1);
        nameAt += static_cast<uint32_t>(name->size()) + 1;
    }
    auto* firstStep = static_cast<uint8_t*>(arena_.Allocate((HeaderBits + EventsReferenceBits) / 8 + 4));
    PutWord(firstStep, (HeaderBits + EventsReferenceBits) / 8, EventsBits);
    auto* firstStepWord = static_cast<uint32_t*>(arena_.Allocate(4));
    *firstStepWord = host::Address(firstStep);
    composition.Data = host::Address(data);
    composition.FirstStepData = host::Address(firstStepWord);
    composition.Header = HeaderBits;
}

} // namespace world
