/*
 * Turns a world file's text into a JSON value plus a tree of line numbers, so that a later
 * complaint about a value can name its line. The parser pulls characters through TrackingIterator,
 * which notes the last one read; LineHandler turns that position into a line and grows the value
 * and the line tree side by side. The first failure stops the parse, and ParseWorldSource throws
 * it as a fk::WorldError. LineOf later walks the line tree by a value's pointer, whose parts are
 * escaped so that a slash in a field name does not split it.
 */
#include "world_source.h"
#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>
#include "forgekit/world.h"

namespace world {

namespace {

// Reads the text for the parser and remembers the last character it read, so the handler
// knows where in the file each event happened.
class TrackingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, const char** last) : at_(at), last_(last) { }
    reference operator*() const
    {
        *last_ = at_;
        return *at_;
    }
    TrackingIterator& operator++()
    {
        ++at_;
        return *this;
    }
    TrackingIterator operator++(int)
    {
        TrackingIterator before = *this;
        ++at_;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const TrackingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    // Shared by all copies of the iterator, so the parser may copy it freely and the handler still
    // sees the latest read.
    const char** last_;
};

std::string Escape(const std::string& key)
{
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescape(const std::string& part)
{
    // A single pass keeps the escapes apart: "~01" gives "~" from its first two characters and
    // then a plain "1", so the result is "~1" and not "/".
    std::string key;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '~' && i + 1 < part.size()) {
            key += part[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            key += part[i];
        }
    }
    return key;
}

bool IsIndex(const std::string& part)
{
    return !part.empty() && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Builds the JSON value and records the line of each field and element, refusing files
// nested too deeply or holding too many objects.
class LineHandler : public nlohmann::json_sax<Json> {
public:
    LineHandler(WorldSource& source, const std::string& text, const char** last)
            : source_(source), text_(text), last_(last)
    {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                lineStarts_.push_back(i + 1);
    }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(value); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override
    {
        // Nested objects count too, arrays do not: the 4096th object passes and the 4097th is
        // refused.
        if (++objects_ > MostWorldObjects)
            return Fail("a world file holds at most " + std::to_string(MostWorldObjects) + " objects");
        return Open(Json::object());
    }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        // The key is stored before the duplicate check so that Fail's pointer names this field.
        // The check works because Place has put the earlier field's value in the container by now.
        Level& top = stack_.back();
        top.key = name;
        if (top.container->contains(name))
            return Fail("the field is given twice");
        source_.lineNodes[top.node].fields[name] = {Line(), 0};
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        std::string reason = error.what();
        const size_t column = reason.find("column ");
        const size_t colon = reason.find(": ", column == std::string::npos ? 0 : column);
        if (colon != std::string::npos)
            reason = reason.substr(colon + 2);
        return Fail("not valid JSON: " + reason);
    }

    bool failed = false;
    int failedLine = 0;
    std::string failedPointer;
    std::string failedReason;

private:
    struct Level {
        // Stays valid while the level is open, since its parent gets no new member or element
        // until Close pops this one.
        Json* container;
        uint32_t node;
        std::string key;
        // The element being read or expected next. It moves on only once that element is complete,
        // so a pointer made inside a nested container still names the right one.
        size_t index = 0;
    };

    int Line() const
    {
        const size_t offset = *last_ ? static_cast<size_t>(*last_ - text_.data()) : 0;
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin())
            + 1;
    }

    std::string ValuePointer() const
    {
        std::string pointer;
        for (const Level& level : stack_)
            pointer += "/" + (level.container->is_array() ? std::to_string(level.index) : Escape(level.key));
        return pointer;
    }

    // Puts the value into the container being read; its line entry, none at the top level.
    std::pair<Json*, LineEntry*> Place(Json value)
    {
        if (stack_.empty()) {
            source_.root = std::move(value);
            return {&source_.root, nullptr};
        }
        Level& top = stack_.back();
        LineNode& lines = source_.lineNodes[top.node];
        if (top.container->is_array()) {
            lines.elements.push_back({Line(), 0});
            top.container->push_back(std::move(value));
            return {&top.container->back(), &lines.elements.back()};
        }
        Json& member = (*top.container)[top.key];
        member = std::move(value);
        return {&member, &lines.fields.find(top.key)->second};
    }

    void Advance()
    {
        if (!stack_.empty() && stack_.back().container->is_array())
            ++stack_.back().index;
    }

    bool Add(Json value)
    {
        Place(std::move(value));
        Advance();
        return true;
    }

    bool Open(Json container)
    {
        if (stack_.size() >= MostWorldNesting)
            return Fail("objects and arrays are nested more than " + std::to_string(MostWorldNesting) + " deep");
        const bool array = container.is_array();
        const auto [placed, entry] = Place(std::move(container));
        // The new node's index is the count before it is appended. The entry pointer survives the
        // append because a deque keeps references to its elements when it grows at the end. The
        // top-level container takes node 0, so no nested one can have it and 0 is free to mean
        // none.
        const auto node = static_cast<uint32_t>(source_.lineNodes.size());
        source_.lineNodes.emplace_back().array = array;
        if (entry)
            entry->node = node;
        stack_.push_back({placed, node, "", 0});
        return true;
    }

    bool Close()
    {
        stack_.pop_back();
        Advance();
        return true;
    }

    bool Fail(const std::string& reason)
    {
        failed = true;
        failedLine = Line();
        failedPointer = ValuePointer();
        failedReason = reason;
        return false;
    }

    WorldSource& source_;
    const std::string& text_;
    const char** last_;
    std::vector<size_t> lineStarts_;
    std::vector<Level> stack_;
    size_t objects_ = 0;
};

} // namespace

std::string FieldName(const std::string& pointer)
{
    std::string name;
    size_t start = 1;
    while (start <= pointer.size() && !pointer.empty()) {
        const size_t end = std::min(pointer.find('/', start), pointer.size());
        std::string part = pointer.substr(start, end - start);
        if (IsIndex(part))
            name += "[" + part + "]";
        else
            name += (name.empty() ? "" : ".") + Unescape(part);
        start = end + 1;
    }
    return name.empty() ? "(top level)" : name;
}

int WorldSource::LineOf(std::string pointer) const
{
    int line = 1;
    const LineNode* node = lineNodes.empty() ? nullptr : &lineNodes[0];
    size_t start = 1;
    while (node && start <= pointer.size() && !pointer.empty()) {
        const size_t end = std::min(pointer.find('/', start), pointer.size());
        const std::string part = pointer.substr(start, end - start);
        start = end + 1;
        const LineEntry* entry = nullptr;
        // Fewer than ten digits keeps the number below 1,000,000,000, so stoul cannot overflow.
        if (node->array && IsIndex(part) && part.size() < 10 && std::stoul(part) < node->elements.size())
            entry = &node->elements[std::stoul(part)];
        if (!node->array) {
            const auto found = node->fields.find(Unescape(part));
            entry = found == node->fields.end() ? nullptr : &found->second;
        }
        if (!entry)
            break;
        line = entry->line;
        // A plain value has node 0, which ends the walk here instead of leading back to the top
        // level.
        node = entry->node ? &lineNodes[entry->node] : nullptr;
    }
    return line;
}

void WorldSource::Fail(const std::string& pointer, const std::string& reason) const
{
    throw fk::WorldError(file, LineOf(pointer), FieldName(pointer), reason);
}

WorldSource ParseWorldSource(const std::string& text, const std::string& file)
{
    if (text.size() > MostWorldFileBytes)
        throw fk::WorldError(
            file, 0, "", "a world file holds at most " + std::to_string(MostWorldFileBytes) + " bytes");
    WorldSource source;
    source.file = file;
    const char* last = nullptr;
    LineHandler handler(source, text, &last);
    const TrackingIterator first(text.data(), &last);
    const TrackingIterator end(text.data() + text.size(), &last);
    const bool parsed = Json::sax_parse(first, end, &handler);
    if (handler.failed)
        throw fk::WorldError(file, handler.failedLine, FieldName(handler.failedPointer), handler.failedReason);
    if (!parsed)
        throw fk::WorldError(file, 1, FieldName(""), "not valid JSON");
    // The parser also accepts a bare number, string or array, so the kind is tested here. Past
    // this point lineNodes[0] is the root object's node.
    if (!source.root.is_object())
        throw fk::WorldError(file, 1, FieldName(""), "a world file holds one JSON object");
    return source;
}

} // namespace world
