#pragma once
// The game's music and ambience tables in the host image: the interior music table and its
// count, the music event table, the two start-ambience tables, the music sampling-rate
// variable, and the code operands that refer to the interior table. The launcher writes them
// for the running edition when a session starts; the world file gives the contents.
#include <cstdint>
#include <vector>
#include "forgekit/testbed.h"

namespace testbed {

// Writes the world's audio tables (fk::WorldAudio) at the edition's addresses.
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
