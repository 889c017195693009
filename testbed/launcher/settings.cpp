#include "settings.h"
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace testbed {

namespace {

// A whole decimal number the setting's signed 32-bit value holds; anything beyond is refused,
// not cut to 32 bits.
bool ParseInteger(const std::string& text, int32_t& out)
{
    // from_chars takes a minus sign but no plus sign and no leading blank, so +5 is refused;
    // comparing stop with end refuses trailing text as in 5x.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// A finite decimal number; NaN and the infinities are no setting's value.
bool ParseNumber(const std::string& text, double& out)
{
    // stod would skip leading white space, so it has to be refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    size_t used = 0;
    try {
        // stod throws for text without a number and for one beyond the range of double, such as
        // 1e999; both count as a wrong form.
        out = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(out);
}

bool ParseColour(const std::string& text, uint32_t& out)
{
    if (text.size() != 10 || text.compare(0, 2, "0x") != 0)
        return false;
    // stoul would also take a sign or blanks after the prefix. With eight plain digits the result
    // is at most 0xFFFFFFFF, so the cast loses nothing.
    if (text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        return false;
    out = static_cast<uint32_t>(std::stoul(text.substr(2), nullptr, 16));
    return true;
}

// Clears the whole record first, so a short value leaves no bytes of a longer one behind it. T
// sets the number of bytes written: one for a tick box, four for an integer or colour, and eight
// for a double, which just fills the space after the offset.
template <typename T>
void Store(SettingRecord& record, T value)
{
    record.bytes.fill(0);
    std::memcpy(record.bytes.data() + SettingValueOffset, &value, sizeof value);
}

// An absent bound does not limit, and a value equal to a bound is inside: with a maximum of 10, 10
// gives no warning and 11 does.
std::string Bounds(const SettingDecl& decl, double value)
{
    if ((decl.min && value < *decl.min) || (decl.max && value > *decl.max))
        return "value " + std::to_string(value) + " of " + decl.name + " is outside its bounds; passed on as given";
    return "";
}

[[noreturn]] void WrongForm(const SettingDecl& decl, const std::string& value, const char* expected)
{
    throw std::invalid_argument(
        "setting " + decl.name + " (" + decl.type + ") cannot take the value \"" + value + "\": expected " + expected);
}

const char* const WholeNumber = "a whole number from -2147483648 to 2147483647";

std::string Apply(const SettingDecl& decl, SettingRecord& record, const std::string& value)
{
    int32_t integer = 0;
    double number = 0;
    uint32_t colour = 0;
    if (decl.type == "TickBox") {
        if (value != "0" && value != "1")
            WrongForm(decl, value, "0 or 1");
        Store<uint8_t>(record, value == "1");
        return "";
    }
    if (decl.type == "Colour") {
        if (!ParseColour(value, colour))
            WrongForm(decl, value, "0x and eight hexadecimal digits");
        Store(record, colour);
        return "";
    }
    if (decl.type == "MultipleChoice") {
        if (!ParseInteger(value, integer))
            WrongForm(decl, value, WholeNumber);
        Store(record, integer);
        if (integer < 0 || static_cast<size_t>(integer) >= decl.options.size())
            return "option " + value + " of " + decl.name + " is not one of its " + std::to_string(decl.options.size())
                + " options; passed on as given";
        return "";
    }
    if (decl.type == "Number" && decl.integer) {
        if (!ParseInteger(value, integer))
            WrongForm(decl, value, WholeNumber);
        Store(record, integer);
        return Bounds(decl, static_cast<double>(integer));
    }
    if (decl.type == "Number") {
        if (!ParseNumber(value, number))
            WrongForm(decl, value, "a finite decimal number");
        Store(record, number);
        return Bounds(decl, number);
    }
    throw std::invalid_argument("setting " + decl.name + " has the unknown kind " + decl.type);
}

} // namespace

// Cuts each character to its low byte, so only characters up to 0xFF come back unchanged through
// Wide.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += static_cast<char>(c);
    return out;
}

std::wstring Wide(const std::string& text)
{
    std::wstring out;
    // Read as unsigned char so that a byte such as 0xE9 becomes 0x00E9 and is not sign-extended.
    for (unsigned char c : text)
        out += static_cast<wchar_t>(c);
    return out;
}

void SettingStore::Declare(const std::string& module, const std::vector<SettingDecl>& settings)
{
    auto& entries = modules_[module];
    for (const SettingDecl& decl : settings) {
        Entry entry {decl, std::make_unique<SettingRecord>()};
        Apply(decl, *entry.record, decl.defaultValue);
        entries[decl.name] = std::move(entry);
    }
}

std::string SettingStore::Set(const std::string& module, const std::string& setting, const std::string& value)
{
    auto found = modules_.find(module);
    if (found == modules_.end())
        throw std::invalid_argument("no module " + module + " is loaded or declared");
    auto entry = found->second.find(setting);
    if (entry == found->second.end())
        throw std::invalid_argument("module " + module + " has no setting " + setting);
    // Writes into the existing record, so addresses handed out by Find stay good and show the new
    // value.
    return Apply(entry->second.decl, *entry->second.record, value);
}

void SettingStore::SetUndeclared(const std::string& module, const std::string& setting, const std::string& value)
{
    SettingDecl decl;
    decl.name = setting;
    int32_t integer = 0;
    uint32_t colour = 0;
    if (ParseColour(value, colour))
        decl.type = "Colour";
    else if (ParseInteger(value, integer)) {
        decl.type = "Number";
        decl.integer = true;
    } else
        decl.type = "Number";
    Entry entry {decl, std::make_unique<SettingRecord>()};
    Apply(decl, *entry.record, value);
    modules_[module][setting] = std::move(entry);
}

// Returns the start of the record, not of the value, which lies SettingValueOffset bytes further
// on. The store keeps ownership.
void* SettingStore::Find(const std::wstring& module, const std::wstring& setting)
{
    auto found = modules_.find(Narrow(module));
    if (found == modules_.end())
        return nullptr;
    auto entry = found->second.find(Narrow(setting));
    return entry == found->second.end() ? nullptr : entry->second.record->bytes.data();
}

} // namespace testbed
