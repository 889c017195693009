#pragma once
// A world file parsed into JSON, with the line of every field and array element.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace world {

using Json = nlohmann::json;

// What a world file may hold: beyond these it is refused before anything is built. They keep
// reading it linear in time and memory, and its host objects within the world's memory.
constexpr size_t MostWorldFileBytes = 1024 * 1024;
constexpr size_t MostWorldNesting = 32;   // objects and arrays inside one another
constexpr size_t MostWorldObjects = 4096; // JSON objects in the whole file

// Where a field or element starts, and the container it holds, if any.
struct LineEntry {
    int line = 1;
    uint32_t node = 0; // index into WorldSource::lineNodes; 0 (the top level) for none
};

// The lines of one object's fields or one array's elements, keyed by name once per field.
struct LineNode {
    bool array = false;
    std::map<std::string, LineEntry, std::less<>> fields;
    std::vector<LineEntry> elements;
};

struct WorldSource {
    std::string file;
    Json root;
    std::deque<LineNode> lineNodes; // [0] is the top-level object

    // The line of the value at the pointer, or of the nearest enclosing value known.
    int LineOf(std::string pointer) const;
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const;
};

// Throws fk::WorldError when the text is not valid JSON or gives a field twice.
WorldSource ParseWorldSource(const std::string& text, const std::string& file);

// "/cars/0/name" as the world format writes it: cars[0].name.
std::string FieldName(const std::string& pointer);

} // namespace world
