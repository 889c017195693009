/*
 * Keeps one copy of each text and hands out references to it and its facts. A look-up tries the
 * eight recent entries, then the map, and stamps what it finds with the current frame number.
 * Ending a frame may erase entries, so references must not be held past that point unless the text
 * was used in that frame.
 */
#include "kept_texts.h"
#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>

namespace {

// Beyond this many kept texts, those the last frame did not use are forgotten.
constexpr size_t KeptLimit = 1024;

struct Hash {
    using is_transparent = void;
    // Being transparent, like the equality, it lets the map be searched by view without building a
    // string.
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view> {}(text); }
};

using Texts = std::unordered_map<std::wstring, TextFacts, Hash, std::equal_to<>>;

struct Store {
    Texts texts;
    // A page measures and draws the same few texts in turn: they are found here without hashing.
    std::array<Texts::value_type*, 8> recent {};
    size_t nextRecent = 0;
    unsigned frame = 1;
};

Store& S()
{
    static auto* store = new Store;
    return *store;
}

Texts::value_type* Recent(const Store& s, std::wstring_view text)
{
    for (Texts::value_type* kept : s.recent)
        if (kept && kept->first.size() == text.size() && kept->first == text)
            return kept;
    return nullptr;
}

Texts::value_type* Find(Store& s, std::wstring_view text)
{
    if (Texts::value_type* kept = Recent(s, text))
        return kept;
    auto found = s.texts.find(text);
    if (found == s.texts.end())
        found = s.texts.emplace(std::wstring(text), TextFacts {}).first;
    // Overwrites the oldest of the eight places in turn. The pointer stays good when the map
    // grows, since rehashing does not move its elements.
    s.recent[s.nextRecent++ % s.recent.size()] = &*found;
    return &*found;
}

} // namespace

KeptText KeepText(std::wstring_view text)
{
    Store& s = S();
    Texts::value_type* kept = Find(s, text);
    kept->second.lastUsed = s.frame;
    return {kept->first, kept->second};
}

const std::wstring& NoText()
{
    static const auto* none = new std::wstring;
    return *none;
}

void EndTextFrame()
{
    Store& s = S();
    const unsigned ended = s.frame++;
    if (s.texts.size() <= KeptLimit)
        return;
    // At 1025 texts, those not stamped with the ended frame go; if all were used, all stay.
    std::erase_if(s.texts, [ended](const Texts::value_type& kept) { return kept.second.lastUsed != ended; });
    // The erased entries may still be pointed at from here.
    s.recent.fill(nullptr);
}
