/*
 * Turns the fields of one JSON object into typed values and refuses input of the wrong shape,
 * naming its place by JSON pointer. The typed readers look a field up through Find, which also
 * notes the name as read, then check type and range before converting. An absent field gives the
 * caller's fallback or an empty result, except in Rows, which demands the field. Nested objects
 * become further Fields with their own pointer and their own record of names read. Finish must
 * come last, because it refuses whatever field no reader has asked for by then.
 */
#include "fields.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace world {

namespace {

std::string WithArticle(const std::string& kind)
{
    // The empty test must come first, as kind[0] is then a real letter. Only lower-case vowels
    // count, and by spelling, not sound.
    const bool vowel = !kind.empty() && std::string("aeiou").find(kind[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + kind;
}

// A whole number that fits a signed 32-bit value; huge unsigned numbers are not read as negative.
bool IsSigned32(const Json& n)
{
    // Unsigned values are compared as uint64_t first: 18446744073709551615 read as int64_t would
    // become -1 and pass the signed test below.
    if (n.is_number_unsigned())
        return n.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return n.is_number_integer() && n.get<int64_t>() >= std::numeric_limits<int32_t>::min()
        && n.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// A number a 32-bit float holds without becoming infinite.
bool FitsFloat(const Json& n)
{
    if (!n.is_number())
        return false;
    // Measured as a double before any narrowing: 1e39 is finite here but would turn infinite as a
    // float.
    const auto value = n.get<double>();
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

const char* const BeyondFloat = "the number is beyond what a 32-bit float holds (3.4e38)";

} // namespace

// The value is looked up through the member pointer_, not the parameter, which has been moved from
// by then. This relies on pointer_ being declared before value_ in the class. Only addresses into
// the source are kept, so the source and its parsed tree must outlive this object and stay
// unchanged.
Fields::Fields(const WorldSource& source, std::string pointer, std::string kind)
        : source_(&source), pointer_(std::move(pointer)), kind_(std::move(kind)),
          value_(&source.root.at(Json::json_pointer(pointer_)))
{
    if (!value_->is_object())
        source_->Fail(pointer_, WithArticle(kind_) + " is a JSON object");
}

// Escapes the name as JSON pointers require, since the result is also parsed again when Object and
// the array readers build a child. Going character by character keeps the two escapes from mixing:
// "a/b~c" becomes "a~1b~0c", and a literal "~1" becomes "~01" rather than a slash.
std::string Fields::PointerOf(const char* name) const
{
    std::string escaped;
    for (const char* c = name; *c; ++c)
        escaped += *c == '~' ? std::string("~0") : *c == '/' ? std::string("~1") : std::string(1, *c);
    return pointer_ + "/" + escaped;
}

// Does not note the name as read, so a field that is only tested here is still refused by Finish.
bool Fields::Has(const char* name) const
{
    return value_->contains(name);
}

bool Fields::IsNull(const char* name)
{
    const Json* value = Find(name);
    return value && value->is_null();
}

// Null means the field is absent; a field given as JSON null yields a valid pointer to a null
// value. The name is noted even when nothing is found, which does no harm because Finish walks
// only the fields present.
const Json* Fields::Find(const char* name)
{
    read_.insert(name);
    const auto found = value_->find(name);
    return found == value_->end() ? nullptr : &*found;
}

// Never returns. The readers depend on that: after a failed check they go straight on to use the
// value, with no else branch.
void Fields::Fail(const char* name, const std::string& reason) const
{
    source_->Fail(PointerOf(name), reason);
}

void Fields::FailHere(const std::string& reason) const
{
    source_->Fail(pointer_, reason);
}

float Fields::Number(const char* name, float fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_number())
        Fail(name, "expected a number");
    if (!FitsFloat(*value))
        Fail(name, BeyondFloat);
    return value->get<float>();
}

// A fraction such as 1.5 or 2.0 is refused, because JSON numbers written with a decimal point are
// held as floating point.
int32_t Fields::Signed(const char* name, int32_t fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_number_integer())
        Fail(name, "expected a whole number");
    const auto number = value->get<int64_t>();
    // The int64_t above may have wrapped for a huge unsigned number, so the unsigned value is
    // tested on its own: 18446744073709551615 would otherwise arrive as -1 and pass the next
    // check.
    if (value->is_number_unsigned()
        && value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        Fail(name, "expected a signed 32-bit number");
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        Fail(name, "expected a signed 32-bit number");
    return static_cast<int32_t>(number);
}

uint32_t Fields::Word(const char* name, uint32_t fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_number_integer())
        Fail(name, "expected a whole number");
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > std::numeric_limits<uint32_t>::max())
            Fail(name, "expected a 32-bit number");
        return static_cast<uint32_t>(number);
    }
    // Parsed numbers that are not negative are held as unsigned and were dealt with above, so this
    // path serves negative ones. The cast wraps modulo 2^32: -1 becomes 4294967295 and -2147483648
    // becomes 0x80000000.
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min())
        Fail(name, "expected a 32-bit number");
    return static_cast<uint32_t>(number);
}

bool Fields::Flag(const char* name, bool fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Fail(name, "expected true or false");
    return value->get<bool>();
}

uint8_t Fields::Byte(const char* name, uint8_t fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    // The unsigned test alone turns away negatives, fractions, texts and null; 255 passes and 256
    // fails.
    if (!value->is_number_unsigned() || value->get<uint64_t>() > 255)
        Fail(name, "expected true, false or a byte from 0 to 255");
    return static_cast<uint8_t>(value->get<uint64_t>());
}

uint32_t Fields::FlagWord(const char* name, uint32_t fallback)
{
    const Json* value = Find(name);
    if (value && value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    // Tested before handing over to Word so that the message mentions true and false too. Word
    // then handles the fallback and the range.
    if (value && !value->is_number_integer())
        Fail(name, "expected true, false or a 32-bit word");
    return Word(name, fallback);
}

std::optional<std::string> Fields::NullableText(const char* name)
{
    const Json* value = Find(name);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        Fail(name, "expected a text or null");
    return value->get<std::string>();
}

std::optional<NameKey> Fields::RawKey(const char* name)
{
    const Json* value = Find(name);
    if (!value)
        return std::nullopt;
    const std::string key = value->is_string() ? value->get<std::string>() : "";
    // Two characters of prefix and 1 to 16 digits, so at most 18 in all. A value that is not a
    // text became "" and fails here, as does an upper-case "0X". After this check stoull can
    // neither fail nor overflow.
    const bool hex = key.size() > 2 && key.size() <= 18 && key.compare(0, 2, "0x") == 0
        && key.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    if (!hex)
        Fail(name, "expected a 64-bit key such as \"0x00000000DEADBEEF\"");
    const uint64_t number = std::stoull(key.substr(2), nullptr, 16);
    // The low half goes first: "0x0000000100000002" gives {2, 1}.
    return NameKey {static_cast<uint32_t>(number), static_cast<uint32_t>(number >> 32)};
}

std::string Fields::Text(const char* name, const std::string& fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_string())
        Fail(name, "expected a text");
    return value->get<std::string>();
}

// The fallback is returned as it stands, without comparing its length with count; a given array
// must match count exactly.
std::vector<float> Fields::Numbers(const char* name, size_t count, std::vector<float> fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (!value->is_array() || value->size() != count)
        Fail(name, expected);
    std::vector<float> numbers;
    for (const Json& element : *value) {
        if (!element.is_number())
            Fail(name, expected);
        if (!FitsFloat(element))
            Fail(name, BeyondFloat);
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

std::vector<int32_t> Fields::WholeNumbers(const char* name, size_t count, std::vector<int32_t> fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    const std::string expected = "expected an array of " + std::to_string(count) + " whole numbers";
    if (!value->is_array() || value->size() != count)
        Fail(name, expected);
    std::vector<int32_t> numbers;
    for (const Json& element : *value) {
        if (!IsSigned32(element))
            Fail(name, expected);
        numbers.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
    return numbers;
}

std::vector<uint32_t> Fields::Words(const char* name, size_t count, std::vector<uint32_t> fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    const std::string expected = "expected an array of " + std::to_string(count) + " words";
    if (!value->is_array() || value->size() != count)
        Fail(name, expected);
    std::vector<uint32_t> words;
    for (const Json& element : *value) {
        // Accepts the same range as Word, -2147483648 to 4294967295, choosing the comparison by
        // how the number is held so that a huge unsigned one cannot wrap.
        const bool word = element.is_number_unsigned()
            ? element.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
            : element.is_number_integer() && element.get<int64_t>() >= std::numeric_limits<int32_t>::min();
        if (!word)
            Fail(name, expected);
        // Anything accepted above fits an int64_t, so one conversion serves both signs; the cast
        // then turns -1 into 4294967295.
        words.push_back(static_cast<uint32_t>(element.get<int64_t>()));
    }
    return words;
}

std::vector<std::vector<int32_t>> Fields::WholeNumberRows(
    const char* name, size_t rows, size_t columns, std::vector<std::vector<int32_t>> fallback)
{
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_array() || value->size() != rows)
        Fail(name, "expected " + std::to_string(rows) + " rows of " + std::to_string(columns) + " whole numbers");
    std::vector<std::vector<int32_t>> table;
    for (size_t row = 0; row < rows; ++row) {
        const Json& numbers = (*value)[row];
        // The whole row is checked before any number is converted, and the array test guards the
        // rest. A bad third row is reported at the field's pointer followed by "/2".
        const bool fits = numbers.is_array() && numbers.size() == columns
            && std::all_of(numbers.begin(), numbers.end(), IsSigned32);
        if (!fits)
            source_->Fail(PointerOf(name) + "/" + std::to_string(row),
                "expected a row of " + std::to_string(columns) + " whole numbers");
        std::vector<int32_t> line;
        for (const Json& n : numbers)
            line.push_back(static_cast<int32_t>(n.get<int64_t>()));
        table.push_back(line);
    }
    return table;
}

// There is no fallback: an absent field fails like a malformed one. Rows and columns keep their
// JSON order, so the third number of the first row lands in m.m[0][2].
Matrix4 Fields::Rows(const char* name)
{
    const Json* value = Find(name);
    const char* expected = "expected four rows of four numbers";
    if (!value || !value->is_array() || value->size() != 4)
        Fail(name, expected);
    Matrix4 m {};
    for (int row = 0; row < 4; ++row) {
        const Json& numbers = (*value)[row];
        if (!numbers.is_array() || numbers.size() != 4)
            Fail(name, expected);
        for (int col = 0; col < 4; ++col) {
            if (!numbers[col].is_number())
                Fail(name, expected);
            if (!FitsFloat(numbers[col]))
                Fail(name, BeyondFloat);
            m.m[row][col] = numbers[col].get<float>();
        }
    }
    return m;
}

std::optional<uint32_t> Fields::Address(const char* name)
{
    const Json* value = Find(name);
    if (!value)
        return std::nullopt;
    // A plain number is taken as it is; a negative or too large one falls through, leaves the text
    // empty and fails below.
    if (value->is_number_unsigned() && value->get<uint64_t>() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(value->get<uint64_t>());
    const std::string text = value->is_string() ? value->get<std::string>() : "";
    // At most 8 digits after the prefix, so the value fits 32 bits: "0x1C000100" is 10 characters.
    const bool hex = text.size() > 2 && text.size() <= 10 && text.compare(0, 2, "0x") == 0
        && text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    if (!hex)
        Fail(name, "expected an address such as \"0x1C000100\"");
    return static_cast<uint32_t>(std::stoul(text.substr(2), nullptr, 16));
}

Vector3 Fields::Vector(const char* name, Vector3 fallback)
{
    // Numbers returns either exactly three values or the three passed as fallback, so the indexing
    // below stays in range.
    const std::vector<float> v = Numbers(name, 3, {fallback.x, fallback.y, fallback.z});
    return {v[0], v[1], v[2]};
}

// Only an absent field gives none. A field given as null is found, and the constructor refuses it
// for not being an object.
std::optional<Fields> Fields::Object(const char* name, const std::string& kind)
{
    if (!Find(name))
        return std::nullopt;
    // The child records its reads separately, so Finish on the parent does not look inside it; the
    // child needs its own call.
    return Fields(*source_, PointerOf(name), kind);
}

std::vector<Fields> Fields::Objects(const char* name, const std::string& kind)
{
    const Json* value = Find(name);
    if (!value)
        return {};
    if (!value->is_array())
        Fail(name, "expected an array of " + kind + " objects");
    std::vector<Fields> objects;
    // Elements that are not objects, null included, are refused by the constructor under their own
    // index.
    for (size_t i = 0; i < value->size(); ++i)
        objects.emplace_back(*source_, PointerOf(name) + "/" + std::to_string(i), kind);
    return objects;
}

std::vector<std::optional<Fields>> Fields::NullableObjects(const char* name, const std::string& kind)
{
    const Json* value = Find(name);
    if (!value)
        return {};
    if (!value->is_array())
        Fail(name, "expected an array of " + kind + " objects or nulls");
    std::vector<std::optional<Fields>> objects;
    for (size_t i = 0; i < value->size(); ++i) {
        // A null still takes a place, so indexes match the file: an object, a null and an object
        // give three entries with the middle one empty.
        if ((*value)[i].is_null())
            objects.emplace_back();
        else
            objects.emplace_back(Fields(*source_, PointerOf(name) + "/" + std::to_string(i), kind));
    }
    return objects;
}

std::vector<std::pair<std::string, std::string>> Fields::Texts(const char* name)
{
    const Json* value = Find(name);
    if (!value)
        return {};
    if (!value->is_array())
        Fail(name, "expected an array of texts");
    std::vector<std::pair<std::string, std::string>> texts;
    for (size_t i = 0; i < value->size(); ++i) {
        // The pointer travels with the text so that a caller can later report this very element,
        // such as "/cars/0/tags/2".
        const std::string pointer = PointerOf(name) + "/" + std::to_string(i);
        if (!(*value)[i].is_string())
            source_->Fail(pointer, "expected a text");
        texts.emplace_back(pointer, (*value)[i].get<std::string>());
    }
    return texts;
}

std::vector<std::pair<std::string, std::optional<std::string>>> Fields::NullableTexts(const char* name)
{
    const Json* value = Find(name);
    if (!value)
        return {};
    if (!value->is_array())
        Fail(name, "expected an array of texts or nulls");
    std::vector<std::pair<std::string, std::optional<std::string>>> texts;
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string pointer = PointerOf(name) + "/" + std::to_string(i);
        const Json& element = (*value)[i];
        if (!element.is_string() && !element.is_null())
            source_->Fail(pointer, "expected a text or null");
        // The pointer is kept for a null too, so entries stay in step with the array.
        texts.emplace_back(pointer, element.is_null() ? std::nullopt : std::optional(element.get<std::string>()));
    }
    return texts;
}

// Covers only this object's direct fields. Calling it before the last reader has run would refuse
// a valid field.
void Fields::Finish() const
{
    for (const auto& [name, value] : value_->items())
        if (!read_.count(name))
            Fail(name.c_str(), "unknown field of " + WithArticle(kind_));
}

} // namespace world
