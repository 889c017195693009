#pragma once
// A world file parsed into JSON, with the line of every field and array element.
#include <map>
#include <string>
#include <nlohmann/json.hpp>

namespace world {

using Json = nlohmann::json;

struct WorldSource {
    std::string file;
    Json root;
    std::map<std::string, int> lines;   // JSON pointer to its line

    // The line of the value at the pointer, or of the nearest enclosing value known.
    int LineOf(std::string pointer) const;
    [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const;
};

// Throws fk::WorldError when the text is not valid JSON or gives a field twice.
WorldSource ParseWorldSource(const std::string& text, const std::string& file);

// "/cars/0/name" as the world format writes it: cars[0].name.
std::string FieldName(const std::string& pointer);

} // namespace world
