#pragma once
// Tonewright's model of the game's music set-up, built from every mod's Tonewright.xml on
// message 0 and only read afterwards.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "frame/host_facts.h"
#include "modxml/model_arena.h"

// The host game's own 16-byte interior music record; the game's code reads the table.
struct InteriorMusicEntry {
    uint32_t HostWord0;      // 0x00 the game's; 0 in entries a mod adds
    uint32_t HostWord1;      // 0x04
    const char* Name;        // 0x08 NUL-terminated narrow name
    int32_t MusicEventIndex; // 0x0C index into the game's music event table
};
static_assert(sizeof(InteriorMusicEntry) == 16);
static_assert(offsetof(InteriorMusicEntry, HostWord1) == 0x04);
static_assert(offsetof(InteriorMusicEntry, Name) == 0x08);
static_assert(offsetof(InteriorMusicEntry, MusicEventIndex) == 0x0C);

constexpr int32_t DefaultMusicSamplingRate = 24000;

struct AudioModel {
    std::vector<InteriorMusicEntry> InteriorMusicTable;
    // Holds the pooled names and the pool's entries; first, so that it outlives the pool.
    CModelArena Arena;
    // Names of added interiors, each copied once into the arena, where it never moves.
    std::unordered_set<std::string_view, std::hash<std::string_view>, std::equal_to<std::string_view>,
        CArenaAllocator<std::string_view>>
        NamePool {0, std::hash<std::string_view>(), std::equal_to<std::string_view>(),
            CArenaAllocator<std::string_view>(Arena)};
    // Where each name first appears in the table. The reader builds it on its first look-up
    // and keeps it in step; the table changes only through the reader once reading starts.
    std::unordered_map<std::string_view, size_t> InteriorIndex;
    bool InteriorIndexBuilt = false;
    // Names the table held more than once when the index was built (the game's table may).
    std::unordered_set<std::string_view> RepeatedNames;
    // A removed entry keeps its place, under a name of the reader's own, until the reader
    // compacts the table.
    size_t RemovedInteriors = 0;
    int32_t MusicSamplingRate = DefaultMusicSamplingRate;
    bool HasForcedMusicRMSLevel = false;
    int32_t ForcedMusicRMSLevel = 0;
};

using host::StoryLevelCount;
constexpr uint32_t MissionSlotCount = 8;

// The game's two start-ambience tables, as the reader writes them.
struct StartAmbienceTables {
    int32_t* Mission; // [level][slot], row-major
    int32_t* Level;   // [level]
};

// The module's model, alive from load to unload.
AudioModel& Model();
