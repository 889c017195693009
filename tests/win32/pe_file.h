#pragma once
// A reader of the parts of a 32-bit PE file the module tests compare with their tables: the
// exports, the imports (direct and delay-loaded) and the resources.
#include <cstdint>
#include <string>
#include <vector>

namespace pe {

struct Export {
    uint32_t ordinal = 0;
    std::string name;     // empty for an export by ordinal alone
    uint32_t address = 0; // relative to the image base
};

// One imported function: by ordinal (name empty) or by name.
struct ImportedFunction {
    uint32_t ordinal = 0;
    std::string name;
};

struct Import {
    std::string file;
    bool delayed = false;
    std::vector<ImportedFunction> functions;
};

// A resource type or name: a number, or a text when `text` is not empty.
struct ResourceKey {
    uint32_t id = 0;
    std::string text;
    bool operator==(const ResourceKey&) const = default;
};

struct Resource {
    ResourceKey type;
    ResourceKey name;
    uint32_t language = 0;
    std::string data;
};

class File {
public:
    // Throws std::runtime_error for a file that is not a 32-bit PE image.
    static File Read(const std::string& path);

    std::vector<Export> Exports() const;
    std::vector<Import> Imports() const;
    std::vector<Resource> Resources() const;

private:
    struct Section {
        uint32_t address, size, fileOffset, fileSize;
    };
    struct Directory {
        uint32_t address = 0, size = 0;
    };

    uint32_t U32(uint32_t offset) const;
    uint16_t U16(uint32_t offset) const;
    uint32_t Offset(uint32_t address) const;  // file offset of an image address
    std::string Text(uint32_t address) const; // zero-terminated narrow text at an address
    std::vector<ImportedFunction> Functions(uint32_t table) const;
    ResourceKey Key(uint32_t field, uint32_t base) const;
    void Walk(uint32_t directory, uint32_t base, int depth, Resource& path, std::vector<Resource>& out) const;

    std::string bytes_;
    uint32_t imageBase_ = 0;
    std::vector<Section> sections_;
    Directory exports_, imports_, resources_, delayImports_;
};

} // namespace pe
