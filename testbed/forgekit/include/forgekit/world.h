#pragma once
// The testbed's game world: the host objects Forgekit's accessors answer with, built from a
// JSON world file (docs/world-format.md), and the game's audio tables. Without a world file the
// world is empty: no player character, no gameplay, no sound manager, only the objects the game
// always has, and the game's own audio tables.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "forgekit/printable.h"
#include "frame/forgekit.h"

namespace fk {

// A world file that cannot be used, with the file, the line and the field it is about; a
// file that cannot be read at all, or is refused as a whole, has line 0. The message shows
// control characters escaped.
class WorldError : public std::runtime_error {
public:
    WorldError(const std::string& file, int line, const std::string& field, const std::string& reason)
            : std::runtime_error(Printable(line > 0
                    ? "world file " + file + ", line " + std::to_string(line) + ", field \"" + field + "\": " + reason
                    : "world file " + file + ": " + reason)),
              file(file), line(line), field(field), reason(reason)
    {
    }
    std::string file;
    int line;
    std::string field;
    std::string reason;
};

// The game's music and ambience tables as the world gives them (its "audio" object); the
// launcher writes them into the host image, at the running edition's addresses, when a
// session starts.
constexpr size_t GameInteriorCapacity = 5; // the records that fit before the count
constexpr size_t MusicEventCapacity = 38;  // the entries that fit before the ambience tables
constexpr size_t AmbienceLevels = 7;
constexpr size_t AmbienceSlots = 8;

// One 16-byte record of the game's interior music table.
struct GameInterior {
    uint32_t hostWord0 = 0;
    uint32_t hostWord1 = 0;
    std::optional<std::string> name; // none: a null name
    int32_t musicEvent = 0;
};

struct GameAudio {
    std::vector<GameInterior> interiors;  // at most GameInteriorCapacity
    std::vector<std::string> musicEvents; // names by event index, at most MusicEventCapacity
    std::array<int32_t, AmbienceLevels> levelStartAmbience {};
    std::array<std::array<int32_t, AmbienceSlots>, AmbienceLevels> missionStartAmbience {};
    int32_t musicSamplingRate = 24000;
};

FK_API const GameAudio& WorldAudio();

// Replaces the world; throws WorldError and leaves the empty world when the file is refused.
FK_API void LoadWorld(const std::string& path);
FK_API void LoadWorldText(const std::string& text, const std::string& name);
FK_API void ClearWorld();

} // namespace fk
