// The win32 module files: 32-bit PE images. LoadLibrary maps the sections, then reads the
// import, export, resource, base relocation and TLS directories where the headers say they
// lie, and follows the addresses inside them; an address outside the image faults inside the
// loader, which under wine hangs the process. So the headers, the section table and each
// section must lie in the file and each section in the image, and every data directory, and
// every address the loader follows from one, in what the sections load from the file.
#include "module_file.h"
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace testbed {

namespace {

struct CloseHandle_ {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct UnmapView {
    void operator()(const void* view) const { UnmapViewOfFile(view); }
};

const char* const DirectoryNames[IMAGE_NUMBEROF_DIRECTORY_ENTRIES]
    = {"export directory", "import directory", "resource directory", "exception directory", "certificate table",
        "base relocation directory", "debug directory", "architecture directory", "global pointer directory",
        "TLS directory", "load configuration directory", "bound import directory", "import address table",
        "delay import directory", "COM descriptor directory", "reserved directory"};

// Resource tables nest three deep: type, name, language.
constexpr int ResourceDepth = 3;

class CPeModuleFile {
public:
    CPeModuleFile(const uint8_t* bytes, uint64_t size) : bytes_(bytes), size_(size) { }

    std::string WhyNot()
    {
        std::string why = ReadHeaders();
        if (why.empty())
            why = CheckSections();
        if (why.empty())
            why = CheckDirectories();
        if (why.empty())
            why = CheckImports();
        if (why.empty())
            why = CheckExports();
        if (why.empty())
            why = CheckResources();
        if (why.empty())
            why = CheckRelocations();
        if (why.empty())
            why = CheckThreadStorage();
        return why;
    }

private:
    template <typename T>
    bool ReadAt(uint64_t offset, T& into) const
    {
        if (offset > size_ || sizeof(T) > size_ - offset)
            return false;
        std::memcpy(&into, bytes_ + offset, sizeof(T));
        return true;
    }

    std::string ReadHeaders()
    {
        IMAGE_DOS_HEADER dos {};
        if (!ReadAt(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
            return "not a 32-bit PE module";
        const uint32_t ntHeaders = static_cast<uint32_t>(dos.e_lfanew);
        if (!ReadAt(ntHeaders, headers_) || headers_.Signature != IMAGE_NT_SIGNATURE
            || headers_.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC
            || headers_.FileHeader.SizeOfOptionalHeader < sizeof(IMAGE_OPTIONAL_HEADER32)
            || headers_.OptionalHeader.NumberOfRvaAndSizes > IMAGE_NUMBEROF_DIRECTORY_ENTRIES)
            return "not a 32-bit PE module";
        const uint64_t table = uint64_t {ntHeaders} + offsetof(IMAGE_NT_HEADERS32, OptionalHeader)
            + headers_.FileHeader.SizeOfOptionalHeader;
        const uint64_t tableEnd
            = table + uint64_t {headers_.FileHeader.NumberOfSections} * sizeof(IMAGE_SECTION_HEADER);
        if (tableEnd > size_)
            return "the file ends before its section table";
        if (tableEnd > headers_.OptionalHeader.SizeOfHeaders)
            return "its section table lies outside its headers (SizeOfHeaders)";
        if (headers_.OptionalHeader.SizeOfHeaders > size_
            || headers_.OptionalHeader.SizeOfHeaders > headers_.OptionalHeader.SizeOfImage)
            return "its headers (SizeOfHeaders " + std::to_string(headers_.OptionalHeader.SizeOfHeaders)
                + ") reach past the file or the image";
        sections_ = reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes_ + table);
        return "";
    }

    static std::string SectionName(const IMAGE_SECTION_HEADER& section)
    {
        return std::string(
            reinterpret_cast<const char*>(section.Name), strnlen(reinterpret_cast<const char*>(section.Name), 8));
    }

    static uint64_t MemorySize(const IMAGE_SECTION_HEADER& section)
    {
        return section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
    }

    std::string CheckSections() const
    {
        for (unsigned i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& section = sections_[i];
            const uint64_t fileEnd = uint64_t {section.PointerToRawData} + section.SizeOfRawData;
            if (section.SizeOfRawData && fileEnd > size_)
                return "the file is cut short: it ends at byte " + std::to_string(size_)
                    + ", before the end of a section at byte " + std::to_string(fileEnd);
            if (section.VirtualAddress + MemorySize(section) > headers_.OptionalHeader.SizeOfImage)
                return "its section " + SectionName(section) + " lies outside the image (SizeOfImage)";
        }
        return "";
    }

    // Whether a section, or the headers, load the image's [address, address + size) from the
    // file; if so, where in the file it starts and how much of the file that section loads
    // from there on.
    bool Loaded(uint64_t address, uint64_t size, uint64_t* offset = nullptr, uint64_t* available = nullptr) const
    {
        uint64_t start = 0, length = headers_.OptionalHeader.SizeOfHeaders, fileStart = 0;
        for (unsigned i = 0; !(address >= start && address + size <= start + length); ++i) {
            if (i == headers_.FileHeader.NumberOfSections)
                return false;
            const IMAGE_SECTION_HEADER& section = sections_[i];
            start = section.VirtualAddress;
            length = std::min<uint64_t>(MemorySize(section), section.SizeOfRawData);
            fileStart = section.PointerToRawData;
        }
        if (offset)
            *offset = fileStart + (address - start);
        if (available)
            *available = start + length - address;
        return true;
    }

    template <typename T>
    bool ReadImage(uint64_t address, T& into) const
    {
        uint64_t offset = 0;
        return Loaded(address, sizeof(T), &offset) && ReadAt(offset, into);
    }

    // A zero-terminated text at the address, all of it loaded from the file.
    bool TextAt(uint64_t address) const
    {
        uint64_t offset = 0, available = 0;
        return address && Loaded(address, 1, &offset, &available) && std::memchr(bytes_ + offset, 0, available);
    }

    const IMAGE_DATA_DIRECTORY& Directory(unsigned index) const { return headers_.OptionalHeader.DataDirectory[index]; }

    bool HasDirectory(unsigned index) const
    {
        return index < headers_.OptionalHeader.NumberOfRvaAndSizes && Directory(index).VirtualAddress;
    }

    static std::string Outside(unsigned index)
    {
        return std::string("its ") + DirectoryNames[index] + " points outside its sections";
    }

    // The certificate table alone is given by its file offset, and is not loaded.
    std::string CheckDirectories() const
    {
        for (unsigned i = 0; i < headers_.OptionalHeader.NumberOfRvaAndSizes; ++i) {
            const IMAGE_DATA_DIRECTORY& directory = Directory(i);
            if (!directory.VirtualAddress && !directory.Size)
                continue;
            if (i == IMAGE_DIRECTORY_ENTRY_SECURITY) {
                if (uint64_t {directory.VirtualAddress} + directory.Size > size_)
                    return std::string("its ") + DirectoryNames[i] + " lies outside the file";
                continue;
            }
            if (!directory.VirtualAddress || !Loaded(directory.VirtualAddress, directory.Size))
                return std::string("its ") + DirectoryNames[i] + " lies outside its sections";
        }
        return "";
    }

    // A table of thunks up to its zero one; by name, each points at a hint and a name.
    bool ThunksInside(uint32_t table) const
    {
        for (uint64_t at = table;; at += sizeof(IMAGE_THUNK_DATA32)) {
            IMAGE_THUNK_DATA32 thunk {};
            if (!ReadImage(at, thunk))
                return false;
            if (!thunk.u1.AddressOfData)
                return true;
            if (!IMAGE_SNAP_BY_ORDINAL32(thunk.u1.Ordinal) && !TextAt(uint64_t {thunk.u1.AddressOfData} + sizeof(WORD)))
                return false;
        }
    }

    std::string CheckImports() const
    {
        if (!HasDirectory(IMAGE_DIRECTORY_ENTRY_IMPORT))
            return "";
        for (uint64_t at = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress;;
             at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            IMAGE_IMPORT_DESCRIPTOR library {};
            if (!ReadImage(at, library))
                return Outside(IMAGE_DIRECTORY_ENTRY_IMPORT);
            // The loader's list ends at the first entry without a name or a table of slots.
            if (!library.Name || !library.FirstThunk)
                return "";
            if (!TextAt(library.Name) || !ThunksInside(library.FirstThunk)
                || (library.OriginalFirstThunk && !ThunksInside(library.OriginalFirstThunk)))
                return Outside(IMAGE_DIRECTORY_ENTRY_IMPORT);
        }
    }

    std::string CheckExports() const
    {
        if (!HasDirectory(IMAGE_DIRECTORY_ENTRY_EXPORT))
            return "";
        IMAGE_EXPORT_DIRECTORY exports {};
        if (!ReadImage(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress, exports) || !TextAt(exports.Name)
            || !Loaded(exports.AddressOfFunctions, uint64_t {exports.NumberOfFunctions} * sizeof(DWORD))
            || !Loaded(exports.AddressOfNames, uint64_t {exports.NumberOfNames} * sizeof(DWORD))
            || !Loaded(exports.AddressOfNameOrdinals, uint64_t {exports.NumberOfNames} * sizeof(WORD)))
            return Outside(IMAGE_DIRECTORY_ENTRY_EXPORT);
        for (uint64_t i = 0; i < exports.NumberOfFunctions; ++i) {
            DWORD function = 0;
            ReadImage(exports.AddressOfFunctions + i * sizeof(DWORD), function);
            if (function >= headers_.OptionalHeader.SizeOfImage)
                return Outside(IMAGE_DIRECTORY_ENTRY_EXPORT);
        }
        for (uint64_t i = 0; i < exports.NumberOfNames; ++i) {
            DWORD name = 0;
            WORD ordinal = 0;
            ReadImage(exports.AddressOfNames + i * sizeof(DWORD), name);
            ReadImage(exports.AddressOfNameOrdinals + i * sizeof(WORD), ordinal);
            if (!TextAt(name) || ordinal >= exports.NumberOfFunctions)
                return Outside(IMAGE_DIRECTORY_ENTRY_EXPORT);
        }
        return "";
    }

    // One table of the resource tree and those below it; offsets are from the tree's start and
    // stay inside the directory. Each entry of a sound tree lies in the directory once, so the
    // entries met, counted down in `entriesLeft`, are no more than the directory has room for;
    // tables that share subtables cannot make the walk longer than that.
    bool ResourceTableInside(uint64_t offset, int depth, uint64_t& entriesLeft) const
    {
        const IMAGE_DATA_DIRECTORY& tree = Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
        IMAGE_RESOURCE_DIRECTORY table {};
        if (offset + sizeof table > tree.Size || !ReadImage(tree.VirtualAddress + offset, table))
            return false;
        const uint64_t count = uint64_t {table.NumberOfNamedEntries} + table.NumberOfIdEntries;
        const uint64_t entries = offset + sizeof table;
        if (entries + count * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY) > tree.Size || count > entriesLeft)
            return false;
        entriesLeft -= count;
        for (uint64_t i = 0; i < count; ++i) {
            IMAGE_RESOURCE_DIRECTORY_ENTRY entry {};
            ReadImage(tree.VirtualAddress + entries + i * sizeof entry, entry);
            if (entry.NameIsString && !ResourceNameInside(entry.NameOffset))
                return false;
            if (entry.DataIsDirectory != (depth + 1 < ResourceDepth))
                return false;
            if (entry.DataIsDirectory ? !ResourceTableInside(entry.OffsetToDirectory, depth + 1, entriesLeft)
                                      : !ResourceDataInside(entry.OffsetToData))
                return false;
        }
        return true;
    }

    bool ResourceNameInside(uint64_t offset) const
    {
        const IMAGE_DATA_DIRECTORY& tree = Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
        WORD length = 0;
        return offset + sizeof length <= tree.Size && ReadImage(tree.VirtualAddress + offset, length)
            && offset + sizeof length + uint64_t {length} * sizeof(WCHAR) <= tree.Size;
    }

    bool ResourceDataInside(uint64_t offset) const
    {
        const IMAGE_DATA_DIRECTORY& tree = Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
        IMAGE_RESOURCE_DATA_ENTRY data {};
        return offset + sizeof data <= tree.Size && ReadImage(tree.VirtualAddress + offset, data)
            && Loaded(data.OffsetToData, data.Size);
    }

    std::string CheckResources() const
    {
        if (!HasDirectory(IMAGE_DIRECTORY_ENTRY_RESOURCE))
            return "";
        uint64_t entriesLeft = Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE).Size / sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY);
        if (ResourceTableInside(0, 0, entriesLeft))
            return "";
        return Outside(IMAGE_DIRECTORY_ENTRY_RESOURCE);
    }

    // Each block of base relocations lies in the directory, and each of its relocations changes
    // four bytes of the image.
    std::string CheckRelocations() const
    {
        if (!HasDirectory(IMAGE_DIRECTORY_ENTRY_BASERELOC))
            return "";
        const IMAGE_DATA_DIRECTORY& directory = Directory(IMAGE_DIRECTORY_ENTRY_BASERELOC);
        for (uint64_t at = 0; at < directory.Size;) {
            IMAGE_BASE_RELOCATION block {};
            if (at + sizeof block > directory.Size || !ReadImage(directory.VirtualAddress + at, block)
                || block.SizeOfBlock < sizeof block || at + block.SizeOfBlock > directory.Size)
                return Outside(IMAGE_DIRECTORY_ENTRY_BASERELOC);
            for (uint64_t entry = sizeof block; entry + sizeof(WORD) <= block.SizeOfBlock; entry += sizeof(WORD)) {
                WORD relocation = 0;
                ReadImage(directory.VirtualAddress + at + entry, relocation);
                const unsigned type = relocation >> 12;
                if (type == IMAGE_REL_BASED_ABSOLUTE)
                    continue;
                if (type != IMAGE_REL_BASED_HIGHLOW
                    || uint64_t {block.VirtualAddress} + (relocation & 0xFFF) + sizeof(DWORD)
                        > headers_.OptionalHeader.SizeOfImage)
                    return Outside(IMAGE_DIRECTORY_ENTRY_BASERELOC);
            }
            at += block.SizeOfBlock;
        }
        return "";
    }

    // The image address of a pointer the TLS directory holds (it holds them as the image base
    // plus the address); false for one outside the image.
    bool ImageAddress(DWORD pointer, uint64_t& address) const
    {
        address = uint64_t {pointer} - headers_.OptionalHeader.ImageBase;
        return pointer >= headers_.OptionalHeader.ImageBase && address < headers_.OptionalHeader.SizeOfImage;
    }

    std::string CheckThreadStorage() const
    {
        if (!HasDirectory(IMAGE_DIRECTORY_ENTRY_TLS))
            return "";
        IMAGE_TLS_DIRECTORY32 storage {};
        uint64_t start = 0, end = 0, index = 0, callbacks = 0;
        if (!ReadImage(Directory(IMAGE_DIRECTORY_ENTRY_TLS).VirtualAddress, storage)
            || !ImageAddress(storage.StartAddressOfRawData, start) || !ImageAddress(storage.EndAddressOfRawData, end)
            || end < start || !Loaded(start, end - start) || !ImageAddress(storage.AddressOfIndex, index)
            || (storage.AddressOfCallBacks && !ImageAddress(storage.AddressOfCallBacks, callbacks)))
            return Outside(IMAGE_DIRECTORY_ENTRY_TLS);
        for (uint64_t at = callbacks; storage.AddressOfCallBacks; at += sizeof(DWORD)) {
            DWORD callback = 0;
            uint64_t code = 0;
            if (!ReadImage(at, callback))
                return Outside(IMAGE_DIRECTORY_ENTRY_TLS);
            if (!callback)
                break;
            if (!ImageAddress(callback, code))
                return Outside(IMAGE_DIRECTORY_ENTRY_TLS);
        }
        return "";
    }

    const uint8_t* bytes_;
    uint64_t size_;
    IMAGE_NT_HEADERS32 headers_ {};
    const IMAGE_SECTION_HEADER* sections_ = nullptr;
};

std::string ErrorText(const char* what)
{
    return std::string(what) + ": error " + std::to_string(GetLastError());
}

} // namespace

// The file is looked at through a read-only view of it, so that no size is too large to read.
std::string WhyNotAModuleFile(const std::string& path)
{
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    HANDLE opened = CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return ErrorText("it cannot be opened");
    const std::unique_ptr<void, CloseHandle_> file(opened);
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(file.get(), &size))
        return ErrorText("its size cannot be read");
    if (size.QuadPart < static_cast<LONGLONG>(sizeof(IMAGE_DOS_HEADER)))
        return "not a 32-bit PE module";
    const std::unique_ptr<void, CloseHandle_> mapping(
        CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return ErrorText("it cannot be read");
    const std::unique_ptr<const void, UnmapView> view(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view)
        return ErrorText("it cannot be read");
    return CPeModuleFile(static_cast<const uint8_t*>(view.get()), static_cast<uint64_t>(size.QuadPart)).WhyNot();
}

} // namespace testbed
