#pragma once
// The launcher's settings: each a record whose value lies 264 bytes in, in the form its
// manifest kind gives (index, integer, double, colour or one byte).
#include <array>
#include <map>
#include <memory>
#include <string>
#include "manifest.h"

namespace testbed {

constexpr size_t SettingValueOffset = 264;

struct SettingRecord {
    std::array<unsigned char, SettingValueOffset + 8> bytes {};
};

class SettingStore {
public:
    // Declares a module's settings with their manifest defaults.
    void Declare(const std::string& module, const std::vector<SettingDecl>& settings);
    // Sets a value given as the manifest writes it. Throws std::invalid_argument for an
    // unknown module or setting or a value of the wrong form; returns a warning text (empty
    // when none) for a number outside the setting's bounds, which is stored as given.
    std::string Set(const std::string& module, const std::string& setting, const std::string& value);
    // A setting of a hack that has no manifest here: its kind follows the value's form.
    void SetUndeclared(const std::string& module, const std::string& setting, const std::string& value);
    void* Find(const std::wstring& module, const std::wstring& setting);

private:
    struct Entry {
        SettingDecl decl;
        std::unique_ptr<SettingRecord> record;
    };
    std::map<std::string, std::map<std::string, Entry>> modules_;
};

std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);

} // namespace testbed
