#pragma once
// Memory for the world's host objects at fixed addresses, so an object shows the same
// pointer on every run. Objects placed by the world file lie in the lower half; objects the
// world places itself follow one another in the upper half.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace world {

constexpr uint32_t ArenaBase = 0x1C000000;
constexpr uint32_t PlacedEnd = 0x1C800000; // end of the addresses a world file may give
constexpr uint32_t ArenaEnd = 0x1D000000;

// The upper half is used up; the world file's limits keep a world well below that.
struct ArenaFull : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Arena {
public:
    // Zeroed memory at the next free address of the upper half, 16-byte aligned; throws
    // ArenaFull when there is none left.
    void* Allocate(uint32_t size);
    // Zeroed memory at the given address; empty text when it is free, else why not.
    std::string Reserve(uint32_t address, uint32_t size);
    void* At(uint32_t address) const;
    // Zeroes what was handed out and starts again.
    void Clear();

private:
    bool Map();
    bool mapped_ = false;
    uint32_t next_ = PlacedEnd;
    struct Range {
        uint32_t start, end;
    };
    Range placed_[4096];
    int placedCount_ = 0;
};

Arena& TheArena();

} // namespace world
