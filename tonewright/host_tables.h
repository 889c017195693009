#pragma once
// The host game's music tables, per edition: English, Demo, International, Best Seller Series.
#include "frame/host.h"

namespace tables {

constexpr host::EditionRow GameInteriorTable {0x64ebc0, 0x64ebb0, 0x64ebb0, 0x64ebc0};
constexpr host::EditionRow GameInteriorCount {0x64ec10, 0x64ec00, 0x64ec00, 0x64ec10};
constexpr host::EditionRow MusicEventTable {0x64ec18, 0x64ec08, 0x64ec08, 0x64ec18};
constexpr host::EditionRow MissionStartAmbience {0x64ede8, 0x64edd8, 0x64edd8, 0x64ede8};
constexpr host::EditionRow LevelStartAmbience {0x64eec8, 0x64eeb8, 0x64eeb8, 0x64eec8};

// The music event table's 12-byte entries end where the start-ambience tables begin.
constexpr uint32_t MusicEventEntrySize = 12;
constexpr uint32_t MusicEventCapacity = (MissionStartAmbience.English - MusicEventTable.English) / MusicEventEntrySize;

} // namespace tables
