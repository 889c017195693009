// Reader for a module's META.INI manifest: sections of key=value lines,
// ';' comments, CRLF (or LF) line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testbed {

struct ManifestEntry {
    std::string key;
    std::string value;
};

struct ManifestSection {
    std::string name;
    std::vector<ManifestEntry> entries; // in file order, repeated keys kept

    // First value of the key, or nullptr when the section lacks it.
    const std::string* Find(std::string_view key) const;
    // Every value of the key, in file order.
    std::vector<std::string> All(std::string_view key) const;
};

// One [Setting] section. Absent text keys are empty.
struct SettingDecl {
    std::string page, group, name, title, type; // type: MultipleChoice, Number, Colour, TickBox
    std::vector<std::string> options;
    std::string defaultValue;
    std::optional<double> min, max;
    bool integer = false;
};

struct Manifest {
    std::vector<ManifestSection> sections;

    // Throws std::runtime_error("line N: ...") for a line that is neither a
    // section header, a key=value entry, a comment nor empty.
    static Manifest Parse(std::string_view text);

    // First section with that name, or nullptr.
    const ManifestSection* Section(std::string_view name) const;
    // [Miscellaneous] InternalName; throws std::runtime_error when absent.
    std::string InternalName() const;
    // [Miscellaneous] RequiredHack values in file order.
    std::vector<std::string> RequiredHacks() const;
    // Every [Setting] section in file order; throws std::runtime_error when a
    // Min or Max is not a number.
    std::vector<SettingDecl> Settings() const;
};

} // namespace testbed
