#include "manifest.h"

#include <charconv>
#include <stdexcept>

namespace testbed {
namespace {

[[noreturn]] void Fail(std::size_t lineNumber, std::string_view what)
{
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + std::string(what));
}

// Next line of the text without its line end; advances past the LF.
std::string_view TakeLine(std::string_view& rest)
{
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

void ParseLine(std::string_view line, std::size_t lineNumber, Manifest& manifest)
{
    if (line.empty() || line.front() == ';')
        return;
    if (line.front() == '[') {
        if (line.size() < 3 || line.back() != ']')
            Fail(lineNumber, "malformed section header");
        manifest.sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        Fail(lineNumber, "expected key=value");
    if (equals == 0)
        Fail(lineNumber, "empty key");
    if (manifest.sections.empty())
        Fail(lineNumber, "entry before the first section");
    manifest.sections.back().entries.push_back(
        {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
}

std::string ValueOr(const ManifestSection& section, std::string_view key)
{
    const std::string* value = section.Find(key);
    return value ? *value : std::string();
}

std::optional<double> NumberOf(const ManifestSection& section, std::string_view key)
{
    const std::string* value = section.Find(key);
    if (!value)
        return std::nullopt;
    double number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    if (error != std::errc() || stop != end) {
        throw std::runtime_error(
            "setting " + ValueOr(section, "Name") + ": " + std::string(key) + " is not a number: " + *value);
    }
    return number;
}

SettingDecl DeclOf(const ManifestSection& section)
{
    SettingDecl decl;
    decl.page = ValueOr(section, "Page");
    decl.group = ValueOr(section, "Group");
    decl.name = ValueOr(section, "Name");
    decl.title = ValueOr(section, "Title");
    decl.type = ValueOr(section, "Type");
    decl.options = section.All("Option");
    decl.defaultValue = ValueOr(section, "Default");
    decl.min = NumberOf(section, "Min");
    decl.max = NumberOf(section, "Max");
    decl.integer = ValueOr(section, "Integer") == "1";
    return decl;
}

} // namespace

const std::string* ManifestSection::Find(std::string_view key) const
{
    for (const ManifestEntry& entry : entries) {
        if (entry.key == key)
            return &entry.value;
    }
    return nullptr;
}

std::vector<std::string> ManifestSection::All(std::string_view key) const
{
    std::vector<std::string> values;
    for (const ManifestEntry& entry : entries) {
        if (entry.key == key)
            values.push_back(entry.value);
    }
    return values;
}

Manifest Manifest::Parse(std::string_view text)
{
    Manifest manifest;
    std::size_t lineNumber = 0;
    while (!text.empty())
        ParseLine(TakeLine(text), ++lineNumber, manifest);
    return manifest;
}

const ManifestSection* Manifest::Section(std::string_view name) const
{
    for (const ManifestSection& section : sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

std::string Manifest::InternalName() const
{
    const ManifestSection* misc = Section("Miscellaneous");
    const std::string* name = misc ? misc->Find("InternalName") : nullptr;
    if (!name)
        throw std::runtime_error("manifest has no [Miscellaneous] InternalName");
    return *name;
}

std::vector<std::string> Manifest::RequiredHacks() const
{
    const ManifestSection* misc = Section("Miscellaneous");
    return misc ? misc->All("RequiredHack") : std::vector<std::string>();
}

std::vector<SettingDecl> Manifest::Settings() const
{
    std::vector<SettingDecl> settings;
    for (const ManifestSection& section : sections) {
        if (section.name == "Setting")
            settings.push_back(DeclOf(section));
    }
    return settings;
}

} // namespace testbed
