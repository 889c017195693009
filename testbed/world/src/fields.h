#pragma once
// Reading one object of a world file: typed fields with defaults, nested objects, and the
// refusal of every field the object's kind does not have.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "frame/forgekit.h"
#include "world_source.h"

namespace world {

class Fields {
public:
    // The value at the pointer must be an object; kind names it in messages.
    Fields(const WorldSource& source, std::string pointer, std::string kind);

    bool Has(const char* name) const;
    // Whether the field is given as null; it counts as read.
    bool IsNull(const char* name);
    float Number(const char* name, float fallback);
    int32_t Signed(const char* name, int32_t fallback);
    // A 32-bit word: 0 to 4294967295, or a negative number stored as its two's complement.
    uint32_t Word(const char* name, uint32_t fallback);
    bool Flag(const char* name, bool fallback);
    // A host byte: true (1), false (0) or a whole number 0 to 255.
    uint8_t Byte(const char* name, uint8_t fallback);
    // A host flag the game keeps in a whole word: true (1), false (0) or any word.
    uint32_t FlagWord(const char* name, uint32_t fallback);
    std::string Text(const char* name, const std::string& fallback);
    // A text; none when the field is absent or null.
    std::optional<std::string> NullableText(const char* name);
    // A raw 64-bit name key such as "0x00000000DEADBEEF"; none when the field is absent.
    std::optional<NameKey> RawKey(const char* name);
    Vector3 Vector(const char* name, Vector3 fallback);
    std::vector<float> Numbers(const char* name, size_t count, std::vector<float> fallback);
    std::vector<int32_t> WholeNumbers(const char* name, size_t count, std::vector<int32_t> fallback);
    std::vector<uint32_t> Words(const char* name, size_t count, std::vector<uint32_t> fallback);
    // A table of whole numbers given row by row; a row that is not right is named with its index.
    std::vector<std::vector<int32_t>> WholeNumberRows(
        const char* name, size_t rows, size_t columns, std::vector<std::vector<int32_t>> fallback);
    Matrix4 Rows(const char* name);
    // An address as "0x..." text or as a number; none when the field is absent.
    std::optional<uint32_t> Address(const char* name);
    std::optional<Fields> Object(const char* name, const std::string& kind);
    std::vector<Fields> Objects(const char* name, const std::string& kind);
    // The same, where null stands for an empty table entry.
    std::vector<std::optional<Fields>> NullableObjects(const char* name, const std::string& kind);
    // An array of texts, each with its own pointer for messages.
    std::vector<std::pair<std::string, std::string>> Texts(const char* name);
    // The same, where null stands for no text.
    std::vector<std::pair<std::string, std::optional<std::string>>> NullableTexts(const char* name);

    // Refuses the first field that was not read.
    void Finish() const;
    [[noreturn]] void Fail(const char* name, const std::string& reason) const;
    [[noreturn]] void FailHere(const std::string& reason) const;
    std::string PointerOf(const char* name) const;
    const std::string& Kind() const { return kind_; }

private:
    const Json* Find(const char* name);

    const WorldSource* source_;
    std::string pointer_;
    std::string kind_;
    const Json* value_;
    std::set<std::string> read_;
};

} // namespace world
