#pragma once
// The testbed's game world: the host objects Forgekit's accessors answer with, built from a
// JSON world file (docs/world-format.md). Without a world file the world is empty: no player
// character, no gameplay, and only the objects the game always has.
#include <stdexcept>
#include <string>
#include "frame/forgekit.h"

namespace fk {

// A world file that cannot be used, with the file, the line and the field it is about; a
// file that cannot be read at all has line 0.
class WorldError : public std::runtime_error {
public:
    WorldError(const std::string& file, int line, const std::string& field, const std::string& reason)
        : std::runtime_error(line > 0 ? "world file " + file + ", line " + std::to_string(line) + ", field \"" +
                                            field + "\": " + reason
                                      : "world file " + file + ": " + reason),
          file(file), line(line), field(field), reason(reason)
    {
    }
    std::string file;
    int line;
    std::string field;
    std::string reason;
};

// Replaces the world; throws WorldError and leaves the empty world when the file is refused.
FK_API void LoadWorld(const std::string& path);
FK_API void LoadWorldText(const std::string& text, const std::string& name);
FK_API void ClearWorld();

} // namespace fk
