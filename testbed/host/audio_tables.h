#pragma once
// The game's music and ambience tables in the host image: the interior music table and its
// count, the music event table, the two start-ambience tables, the music sampling-rate
// variable, and the code operands that refer to the interior table. The launcher writes them
// for the running edition when a session starts; tests and the world file give the contents.
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "forgekit/testbed.h"

namespace testbed {

// One 16-byte record of the game's interior music table.
struct GameInterior {
    uint32_t hostWord0 = 0;
    uint32_t hostWord1 = 0;
    std::string name;
    int32_t musicEvent = 0;
};

constexpr size_t GameInteriorCapacity = 5;    // the records that fit before the count
constexpr size_t MusicEventCapacity = 38;     // the entries that fit before the ambience tables
constexpr size_t StoryLevels = 7;
constexpr size_t MissionSlots = 8;

struct GameAudio {
    std::vector<GameInterior> interiors;       // at most GameInteriorCapacity
    std::vector<std::string> musicEvents;      // names by event index, at most MusicEventCapacity
    std::array<int32_t, StoryLevels> levelStartAmbience{};
    std::array<std::array<int32_t, MissionSlots>, StoryLevels> missionStartAmbience{};
    int32_t musicSamplingRate = 24000;
};

// The game's own contents.
GameAudio DefaultGameAudio();
// What the next session's tables hold; the launcher resets it to the game's own when made.
GameAudio& Audio();
// Writes Audio() at the edition's addresses. Throws std::invalid_argument when a table holds
// more than fits.
void WriteAudioTables(fk::Edition edition);

struct AudioTableAddresses {
    uint32_t interiorTable;
    uint32_t interiorCount;
    uint32_t musicEventTable;
    uint32_t missionStartAmbience;
    uint32_t levelStartAmbience;
    uint32_t musicSamplingRate;
};
AudioTableAddresses AudioAddresses(fk::Edition edition);

// The game code's operands that hold the interior table's addresses and the sampling rate,
// at the sites Tonewright patches (T1-T9, S2), with the values the game's code holds there.
struct CodeOperand {
    uint32_t site;
    uint32_t value;
};
std::vector<CodeOperand> AudioCodeOperands(fk::Edition edition);

} // namespace testbed
