/*
 * Loads a whole PE image into memory and decodes its tables on request. Read checks the headers
 * and records the image base, the section list and four directory addresses; Exports, Imports and
 * Resources then work from that state without changing it. Addresses stored in the image are
 * relative to its load base, so they go through Offset, which maps them to file positions by way
 * of the sections. U32 and U16 check bounds on the file bytes, and malformed input surfaces as
 * std::runtime_error.
 */
#include "pe_file.h"
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pe {

namespace {

constexpr uint32_t DosNewHeader = 0x3C;      // file offset of the PE header's offset
constexpr uint32_t PeSignature = 0x00004550; // "PE\0\0"
constexpr uint16_t Pe32Magic = 0x10B;
constexpr uint32_t CoffHeaderSize = 20;
constexpr uint32_t SectionHeaderSize = 40;

// Offsets in the optional header.
constexpr uint32_t OptionalImageBase = 28;
constexpr uint32_t OptionalDirectories = 96;
enum DirectoryIndex : uint32_t {
    ExportDirectory = 0,
    ImportDirectory = 1,
    ResourceDirectory = 2,
    DelayImportDirectory = 13
};

constexpr uint32_t OrdinalFlag = 0x80000000u; // import thunk by ordinal
constexpr uint32_t ResourceNameFlag = 0x80000000u;
constexpr uint32_t ResourceSubdirectoryFlag = 0x80000000u;
constexpr uint32_t DelayAttributesRelative = 1; // the descriptor holds image-relative addresses

} // namespace

File File::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::stringstream content;
    content << in.rdbuf();
    File file;
    file.bytes_ = content.str();
    // A file too short to hold this field throws here, from U32, before any signature test.
    const uint32_t header = file.U32(DosNewHeader);
    if (file.U32(header) != PeSignature)
        throw std::runtime_error(path + " is not a PE file");
    // Both offsets count from the signature: 4 bytes of it, then the COFF header, whose section
    // count is at 2 and optional header size at 16.
    const uint16_t sectionCount = file.U16(header + 6);
    const uint16_t optionalSize = file.U16(header + 20);
    const uint32_t optional = header + 4 + CoffHeaderSize;
    // This check comes before any optional header field is used, because the 64-bit layout puts
    // the directories elsewhere.
    if (file.U16(optional) != Pe32Magic)
        throw std::runtime_error(path + " is not a 32-bit image");
    file.imageBase_ = file.U32(optional + OptionalImageBase);
    auto directory = [&](uint32_t index) {
        return Directory {file.U32(optional + OptionalDirectories + 8 * index),
            file.U32(optional + OptionalDirectories + 8 * index + 4)};
    };
    file.exports_ = directory(ExportDirectory);
    file.imports_ = directory(ImportDirectory);
    file.resources_ = directory(ResourceDirectory);
    file.delayImports_ = directory(DelayImportDirectory);
    // The section table follows the optional header at its stated size, which can vary with the
    // number of directories.
    const uint32_t table = optional + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint32_t at = table + i * SectionHeaderSize;
        // The header stores size before address and file size before file offset, so the reads are
        // reordered to match Section's fields.
        file.sections_.push_back({file.U32(at + 12), file.U32(at + 8), file.U32(at + 20), file.U32(at + 16)});
    }
    return file;
}

uint32_t File::U32(uint32_t offset) const
{
    if (offset + 4 > bytes_.size())
        throw std::runtime_error("read past the end of the file");
    uint32_t value;
    // Copied rather than read through a cast pointer, since an offset need not be aligned.
    std::memcpy(&value, bytes_.data() + offset, 4);
    return value;
}

uint16_t File::U16(uint32_t offset) const
{
    if (offset + 2 > bytes_.size())
        throw std::runtime_error("read past the end of the file");
    uint16_t value;
    std::memcpy(&value, bytes_.data() + offset, 2);
    return value;
}

// Matches against the section's size in the file, not in memory, so an address in a zero-filled
// tail throws. With a section at 0x1000 stored at file offset 0x400, address 0x1010 gives 0x410.
uint32_t File::Offset(uint32_t address) const
{
    for (const Section& section : sections_)
        if (address >= section.address && address < section.address + section.fileSize)
            return section.fileOffset + (address - section.address);
    throw std::runtime_error("address outside the file's sections");
}

std::string File::Text(uint32_t address) const
{
    const uint32_t start = Offset(address);
    const size_t end = bytes_.find('\0', start);
    if (end == std::string::npos)
        throw std::runtime_error("unterminated text");
    return bytes_.substr(start, end - start);
}

// Collects the functions first, then attaches names through the parallel name and ordinal arrays.
// An absent directory gives an empty list.
std::vector<Export> File::Exports() const
{
    std::vector<Export> out;
    if (!exports_.address)
        return out;
    const uint32_t directory = Offset(exports_.address);
    const uint32_t base = U32(directory + 16);
    const uint32_t functionCount = U32(directory + 20);
    const uint32_t nameCount = U32(directory + 24);
    const uint32_t functions = U32(directory + 28);
    const uint32_t names = U32(directory + 32);
    const uint32_t nameOrdinals = U32(directory + 36);
    for (uint32_t i = 0; i < functionCount; ++i) {
        const uint32_t address = U32(Offset(functions + 4 * i));
        // A zero address is an unused slot. Skipping it leaves a gap in the ordinals, so names are
        // matched below by ordinal and not by position in the list.
        if (address)
            out.push_back({base + i, "", address});
    }
    for (uint32_t i = 0; i < nameCount; ++i) {
        // The array holds indexes without the base: with base 5, a stored 2 names ordinal 7. If
        // two names share a function, the later one stays.
        const uint32_t index = U16(Offset(nameOrdinals + 2 * i));
        for (Export& e : out)
            if (e.ordinal == base + index)
                e.name = Text(U32(Offset(names + 4 * i)));
    }
    return out;
}

// Walks thunks until a zero one. 0x80000010 has the top bit set and yields ordinal 16; otherwise
// the thunk is the address of a hint and name.
std::vector<ImportedFunction> File::Functions(uint32_t table) const
{
    std::vector<ImportedFunction> out;
    for (uint32_t at = table;; at += 4) {
        const uint32_t thunk = U32(Offset(at));
        if (!thunk)
            return out;
        if (thunk & OrdinalFlag)
            out.push_back({thunk & 0xFFFF, ""});
        else
            out.push_back({0, Text(thunk + 2)}); // after the two-byte hint
    }
}

std::vector<Import> File::Imports() const
{
    std::vector<Import> out;
    // The condition tests the directory's address, not the cursor, so a missing directory skips
    // the loop; a descriptor without a file name ends it.
    for (uint32_t at = imports_.address; imports_.address; at += 20) {
        const uint32_t descriptor = Offset(at);
        const uint32_t names = U32(descriptor);
        const uint32_t file = U32(descriptor + 12);
        if (!file)
            break;
        // The lookup table is preferred because a bound image's address table can hold resolved
        // addresses instead of thunks; it serves when there is no lookup table.
        out.push_back({Text(file), false, Functions(names ? names : U32(descriptor + 16))});
    }
    for (uint32_t at = delayImports_.address; delayImports_.address; at += 32) {
        const uint32_t descriptor = Offset(at);
        const uint32_t attributes = U32(descriptor);
        // Without the relative flag the descriptor holds absolute addresses: 0x405000 with image
        // base 0x400000 becomes 0x5000.
        const uint32_t bias = attributes & DelayAttributesRelative ? 0 : imageBase_;
        const uint32_t file = U32(descriptor + 4);
        if (!file)
            break;
        out.push_back({Text(file - bias), true, Functions(U32(descriptor + 16) - bias)});
    }
    return out;
}

ResourceKey File::Key(uint32_t field, uint32_t base) const
{
    if (!(field & ResourceNameFlag))
        return {field, ""};
    const uint32_t at = base + (field & ~ResourceNameFlag);
    const uint16_t length = U16(at);
    std::string text;
    for (uint32_t i = 0; i < length; ++i)
        text += static_cast<char>(U16(at + 2 + 2 * i));
    return {0, text};
}

// Levels of the tree: type, name, language, then the data entry.
void File::Walk(uint32_t directory, uint32_t base, int depth, Resource& path, std::vector<Resource>& out) const
{
    // Named entries come first, then numbered ones, in one continuous array.
    const uint32_t count = U16(directory + 12) + U16(directory + 14);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = directory + 16 + 8 * i;
        const ResourceKey key = Key(U32(entry), base);
        const uint32_t target = U32(entry + 4);
        // Path is shared by the whole walk; each level overwrites its own part before descending,
        // so a leaf's copy holds the keys that led to it.
        if (depth == 0)
            path.type = key;
        else if (depth == 1)
            path.name = key;
        else
            path.language = key.id;
        if (target & ResourceSubdirectoryFlag) {
            Walk(base + (target & ~ResourceSubdirectoryFlag), base, depth + 1, path, out);
            continue;
        }
        const uint32_t data = base + target;
        Resource leaf = path;
        // Tree offsets count from the resource base, but the data entry holds an image address,
        // hence Offset here.
        leaf.data = bytes_.substr(Offset(U32(data)), U32(data + 4));
        out.push_back(leaf);
    }
}

std::vector<Resource> File::Resources() const
{
    std::vector<Resource> out;
    if (!resources_.address)
        return out;
    Resource path;
    const uint32_t base = Offset(resources_.address);
    Walk(base, base, 0, path, out);
    return out;
}

} // namespace pe
