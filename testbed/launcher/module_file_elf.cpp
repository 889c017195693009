// The linux-i386 module files: 32-bit ELF shared objects. The dynamic loader maps the PT_LOAD
// segments, then reads the other segments and the tables the dynamic section names in the
// mapped memory, so each of them must lie in the part of a loaded segment that the file fills.
// Touching a mapped page past the end of a file cut short kills the process (SIGBUS), so each
// PT_LOAD segment must lie in the file as well.
#include "module_file.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <memory>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <vector>

namespace testbed {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(value));
    return text;
}

std::string SegmentName(Elf32_Word type)
{
    switch (type) {
    case PT_LOAD: return "PT_LOAD";
    case PT_DYNAMIC: return "PT_DYNAMIC";
    case PT_INTERP: return "PT_INTERP";
    case PT_NOTE: return "PT_NOTE";
    case PT_PHDR: return "PT_PHDR";
    case PT_TLS: return "PT_TLS";
    case PT_GNU_EH_FRAME: return "PT_GNU_EH_FRAME";
    case PT_GNU_STACK: return "PT_GNU_STACK";
    case PT_GNU_RELRO: return "PT_GNU_RELRO";
    case PT_GNU_PROPERTY: return "PT_GNU_PROPERTY";
    default: return "type " + Hex(type);
    }
}

// A table the dynamic section points at: its address entry, and the entry that gives its size
// in bytes or, without one, the least it must hold.
struct DynamicTable {
    Elf32_Sword tag;
    const char* name;
    Elf32_Sword sizeTag;
    const char* sizeName;
    uint32_t least;
};

constexpr DynamicTable DynamicTables[] = {
    {DT_STRTAB, "DT_STRTAB", DT_STRSZ, "DT_STRSZ", 1},
    {DT_SYMTAB, "DT_SYMTAB", DT_NULL, nullptr, sizeof(Elf32_Sym)},
    {DT_HASH, "DT_HASH", DT_NULL, nullptr, 2 * sizeof(Elf32_Word)},
    {DT_GNU_HASH, "DT_GNU_HASH", DT_NULL, nullptr, 4 * sizeof(Elf32_Word)},
    {DT_REL, "DT_REL", DT_RELSZ, "DT_RELSZ", 0},
    {DT_RELA, "DT_RELA", DT_RELASZ, "DT_RELASZ", 0},
    {DT_JMPREL, "DT_JMPREL", DT_PLTRELSZ, "DT_PLTRELSZ", 0},
    {DT_INIT_ARRAY, "DT_INIT_ARRAY", DT_INIT_ARRAYSZ, "DT_INIT_ARRAYSZ", 0},
    {DT_FINI_ARRAY, "DT_FINI_ARRAY", DT_FINI_ARRAYSZ, "DT_FINI_ARRAYSZ", 0},
    {DT_PREINIT_ARRAY, "DT_PREINIT_ARRAY", DT_PREINIT_ARRAYSZ, "DT_PREINIT_ARRAYSZ", 0},
    {DT_VERSYM, "DT_VERSYM", DT_NULL, nullptr, sizeof(Elf32_Half)},
    {DT_VERNEED, "DT_VERNEED", DT_NULL, nullptr, sizeof(Elf32_Verneed)},
    {DT_VERDEF, "DT_VERDEF", DT_NULL, nullptr, sizeof(Elf32_Verdef)},
    {DT_PLTGOT, "DT_PLTGOT", DT_NULL, nullptr, 3 * sizeof(Elf32_Addr)},
    {DT_INIT, "DT_INIT", DT_NULL, nullptr, 1},
    {DT_FINI, "DT_FINI", DT_NULL, nullptr, 1},
};

// Entries whose value is an offset into the string table.
constexpr std::pair<Elf32_Sword, const char*> DynamicStrings[]
    = {{DT_NEEDED, "DT_NEEDED"}, {DT_SONAME, "DT_SONAME"}, {DT_RPATH, "DT_RPATH"}, {DT_RUNPATH, "DT_RUNPATH"}};

// Entries the dynamic loader takes as given (it stops on an assertion otherwise).
constexpr std::tuple<Elf32_Sword, const char*, Elf32_Word> DynamicFixedValues[] = {
    {DT_RELENT, "DT_RELENT", sizeof(Elf32_Rel)},
    {DT_RELAENT, "DT_RELAENT", sizeof(Elf32_Rela)},
    {DT_SYMENT, "DT_SYMENT", sizeof(Elf32_Sym)},
};

class CElfModuleFile {
public:
    CElfModuleFile(std::FILE* file, uint64_t size) : file_(file), size_(size) { }

    std::string WhyNot()
    {
        std::string why = ReadHeaders();
        if (why.empty())
            why = CheckSegments();
        if (why.empty())
            why = ReadDynamicSection();
        if (why.empty())
            why = CheckDynamicSection();
        return why;
    }

private:
    bool Read(uint64_t offset, uint64_t size, void* into) const
    {
        return offset + size <= size_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0
            && (size == 0 || std::fread(into, size, 1, file_) == 1);
    }

    std::string ReadHeaders()
    {
        if (!Read(0, sizeof header_, &header_) || std::memcmp(header_.e_ident, ELFMAG, SELFMAG) != 0
            || header_.e_ident[EI_CLASS] != ELFCLASS32 || header_.e_phentsize != sizeof(Elf32_Phdr))
            return "not a 32-bit ELF module";
        segments_.resize(header_.e_phnum);
        if (!Read(header_.e_phoff, uint64_t {header_.e_phnum} * sizeof(Elf32_Phdr), segments_.data()))
            return "the file ends before its program headers";
        return "";
    }

    // The segment that loads [address, address + size) from the file, or null.
    const Elf32_Phdr* LoadedFrom(uint64_t address, uint64_t size) const
    {
        for (const Elf32_Phdr& segment : segments_)
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr
                && address + size <= uint64_t {segment.p_vaddr} + segment.p_filesz)
                return &segment;
        return nullptr;
    }

    bool InLoadedMemory(uint64_t address, uint64_t size) const
    {
        for (const Elf32_Phdr& segment : segments_)
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr
                && address + size <= uint64_t {segment.p_vaddr} + segment.p_memsz)
                return true;
        return false;
    }

    // Reads [address, address + size) of the loaded image from where the file holds it.
    bool ReadLoaded(uint64_t address, uint64_t size, void* into) const
    {
        const Elf32_Phdr* segment = LoadedFrom(address, size);
        return segment && Read(segment->p_offset + (address - segment->p_vaddr), size, into);
    }

    std::string CheckSegments() const
    {
        uint64_t loadedEnd = 0;
        for (const Elf32_Phdr& segment : segments_) {
            const std::string name = "its " + SegmentName(segment.p_type) + " segment";
            const uint64_t fileEnd = uint64_t {segment.p_offset} + segment.p_filesz;
            if (segment.p_type == PT_LOAD && fileEnd > size_)
                return "the file is cut short: it ends at byte " + std::to_string(size_)
                    + ", before the end of a segment at byte " + std::to_string(fileEnd);
            if (fileEnd > size_)
                return name + " lies outside the file";
            const uint64_t memoryEnd = uint64_t {segment.p_vaddr} + segment.p_memsz;
            switch (segment.p_type) {
            case PT_LOAD:
                if (segment.p_memsz < segment.p_filesz || memoryEnd > UINT32_MAX)
                    return "a PT_LOAD segment reaches past the top of memory or holds more of the file than of memory";
                // In ascending order, as the dynamic loader maps them into one reservation.
                if (segment.p_vaddr < loadedEnd)
                    return "its PT_LOAD segments overlap or are out of order";
                loadedEnd = memoryEnd;
                break;
            case PT_GNU_RELRO:
                if (!InLoadedMemory(segment.p_vaddr, segment.p_memsz))
                    return name + " lies outside the loaded segments";
                break;
            case PT_TLS:
                // Its initial image is copied from the file; the rest is only a size.
                if (segment.p_filesz && !LoadedFrom(segment.p_vaddr, segment.p_filesz))
                    return name + " lies outside the loaded segments";
                break;
            case PT_GNU_STACK: break;
            default: {
                // Read in memory, by the larger of its two sizes.
                const uint64_t size = std::max(segment.p_filesz, segment.p_memsz);
                if ((size || segment.p_type == PT_DYNAMIC) && !LoadedFrom(segment.p_vaddr, size))
                    return name + " lies outside the loaded segments";
            }
            }
        }
        return "";
    }

    // The entries of PT_DYNAMIC up to its DT_NULL; a module without one is no module.
    std::string ReadDynamicSection()
    {
        for (const Elf32_Phdr& segment : segments_) {
            if (segment.p_type != PT_DYNAMIC)
                continue;
            std::vector<Elf32_Dyn> entries(segment.p_filesz / sizeof(Elf32_Dyn));
            if (!ReadLoaded(segment.p_vaddr, entries.size() * sizeof(Elf32_Dyn), entries.data()))
                return "its dynamic section cannot be read";
            for (const Elf32_Dyn& entry : entries) {
                if (entry.d_tag == DT_NULL)
                    return "";
                dynamic_.push_back(entry);
            }
            return "its dynamic section has no end (DT_NULL)";
        }
        return "it has no dynamic section";
    }

    const Elf32_Dyn* Entry(Elf32_Sword tag) const
    {
        for (const Elf32_Dyn& entry : dynamic_)
            if (entry.d_tag == tag)
                return &entry;
        return nullptr;
    }

    std::string CheckDynamicSection()
    {
        std::string why = CheckFixedValues();
        if (why.empty())
            why = CheckTables();
        if (why.empty())
            why = CheckStrings();
        if (why.empty())
            why = CheckSymbols();
        if (why.empty())
            why = CheckRelocations(DT_REL, "DT_REL", DT_RELSZ);
        if (why.empty())
            why = CheckRelocations(DT_JMPREL, "DT_JMPREL", DT_PLTRELSZ);
        return why;
    }

    std::string CheckFixedValues() const
    {
        for (const auto& [tag, name, value] : DynamicFixedValues) {
            const Elf32_Dyn* entry = Entry(tag);
            if (entry && entry->d_un.d_val != value)
                return std::string("its dynamic entry ") + name + " is " + std::to_string(entry->d_un.d_val) + ", not "
                    + std::to_string(value);
        }
        // i386 relocates through DT_REL alone, so DT_JMPREL is read as such.
        if (const Elf32_Dyn* kind = Entry(DT_PLTREL); kind && kind->d_un.d_val != DT_REL)
            return "its dynamic entry DT_PLTREL is " + std::to_string(kind->d_un.d_val) + ", not DT_REL (17)";
        return "";
    }

    // Each table lies in what the loaded segments load from the file, with its size.
    std::string CheckTables() const
    {
        for (const DynamicTable& table : DynamicTables) {
            const Elf32_Dyn* entry = Entry(table.tag);
            if (!entry)
                continue;
            const Elf32_Dyn* size = table.sizeTag == DT_NULL ? nullptr : Entry(table.sizeTag);
            if (LoadedFrom(entry->d_un.d_ptr, size ? size->d_un.d_val : table.least))
                continue;
            if (size)
                return std::string("its dynamic entries ") + table.name + " and " + table.sizeName
                    + " point outside the loaded segments";
            return std::string("its dynamic entry ") + table.name + " points outside the loaded segments";
        }
        return "";
    }

    std::string CheckStrings()
    {
        const Elf32_Dyn* table = Entry(DT_STRTAB);
        const Elf32_Dyn* size = Entry(DT_STRSZ);
        if (!table || !size)
            return "its dynamic section has no string table";
        strings_.assign(size->d_un.d_val, '\0');
        if (!ReadLoaded(table->d_un.d_ptr, strings_.size(), strings_.data()))
            return "its dynamic entries DT_STRTAB and DT_STRSZ point outside the loaded segments";
        for (const Elf32_Dyn& entry : dynamic_)
            for (const auto& [tag, name] : DynamicStrings)
                if (entry.d_tag == tag && !IsString(entry.d_un.d_val))
                    return std::string("its dynamic entry ") + name + " names a string outside DT_STRTAB";
        return "";
    }

    bool IsString(uint64_t offset) const
    {
        return offset < strings_.size() && strings_.find('\0', offset) != std::string::npos;
    }

    // How many symbols DT_SYMTAB holds, which its hash table tells: DT_HASH's count of chains,
    // or one past the last symbol DT_GNU_HASH's chains reach.
    bool CountSymbols()
    {
        if (const Elf32_Dyn* hash = Entry(DT_HASH)) {
            Elf32_Word counts[2] {}; // buckets, chains
            if (!ReadLoaded(hash->d_un.d_ptr, sizeof counts, counts))
                return false;
            symbolCount_ = counts[1];
            return true;
        }
        const Elf32_Dyn* gnuHash = Entry(DT_GNU_HASH);
        if (!gnuHash)
            return true;
        Elf32_Word header[4] {}; // buckets, first hashed symbol, bloom words, bloom shift
        if (!ReadLoaded(gnuHash->d_un.d_ptr, sizeof header, header))
            return false;
        const uint64_t buckets = gnuHash->d_un.d_ptr + sizeof header + uint64_t {header[2]} * sizeof(Elf32_Addr);
        if (!LoadedFrom(buckets, uint64_t {header[0]} * sizeof(Elf32_Word)))
            return false;
        std::vector<Elf32_Word> heads(header[0]);
        ReadLoaded(buckets, heads.size() * sizeof(Elf32_Word), heads.data());
        const Elf32_Word last = heads.empty() ? 0 : *std::max_element(heads.begin(), heads.end());
        symbolCount_ = header[1];
        if (last < header[1])
            return last == 0;
        // The chain's last symbol has the low bit of its hash set.
        const uint64_t chains = buckets + heads.size() * sizeof(Elf32_Word);
        for (uint64_t symbol = last;; ++symbol) {
            Elf32_Word hash = 0;
            if (!ReadLoaded(chains + (symbol - header[1]) * sizeof hash, sizeof hash, &hash))
                return false;
            if (hash & 1) {
                symbolCount_ = symbol + 1;
                return true;
            }
        }
    }

    // The symbols lie in the loaded segments, with their versions, and name strings of DT_STRTAB.
    std::string CheckSymbols()
    {
        if (!CountSymbols())
            return std::string("its dynamic entry ") + (Entry(DT_HASH) ? "DT_HASH" : "DT_GNU_HASH")
                + " points outside the loaded segments";
        const Elf32_Dyn* table = Entry(DT_SYMTAB);
        if (!table)
            return symbolCount_ ? "its dynamic section has no symbol table" : "";
        if (!LoadedFrom(table->d_un.d_ptr, symbolCount_ * sizeof(Elf32_Sym)))
            return "its symbol table (DT_SYMTAB) ends outside the loaded segments";
        std::vector<Elf32_Sym> symbols(symbolCount_);
        ReadLoaded(table->d_un.d_ptr, symbols.size() * sizeof(Elf32_Sym), symbols.data());
        const Elf32_Dyn* versions = Entry(DT_VERSYM);
        if (versions && !LoadedFrom(versions->d_un.d_ptr, symbols.size() * sizeof(Elf32_Half)))
            return "its symbol versions (DT_VERSYM) end outside the loaded segments";
        for (size_t i = 0; i < symbols.size(); ++i)
            if (!IsString(symbols[i].st_name))
                return "symbol " + std::to_string(i) + " names a string outside DT_STRTAB";
        return "";
    }

    // Each relocation of the table writes inside the loaded segments; DT_RELCOUNT, the number
    // of relative relocations at the start of DT_REL, is within it.
    std::string CheckRelocations(Elf32_Sword tag, const char* name, Elf32_Sword sizeTag) const
    {
        const Elf32_Dyn* table = Entry(tag);
        const Elf32_Dyn* size = Entry(sizeTag);
        if (!table)
            return "";
        std::vector<Elf32_Rel> relocations((size ? size->d_un.d_val : 0) / sizeof(Elf32_Rel));
        if (!ReadLoaded(table->d_un.d_ptr, relocations.size() * sizeof(Elf32_Rel), relocations.data()))
            return std::string("its dynamic entry ") + name + " points outside the loaded segments";
        const Elf32_Dyn* relative = Entry(DT_RELCOUNT);
        if (tag == DT_REL && relative && relative->d_un.d_val > relocations.size())
            return "its dynamic entry DT_RELCOUNT counts " + std::to_string(relative->d_un.d_val)
                + " relocations, more than DT_REL holds";
        for (size_t i = 0; i < relocations.size(); ++i) {
            const std::string relocation = "relocation " + std::to_string(i) + " of " + name;
            if (!InLoadedMemory(relocations[i].r_offset, sizeof(Elf32_Addr)))
                return relocation + " writes outside the loaded segments, at " + Hex(relocations[i].r_offset);
            if (ELF32_R_SYM(relocations[i].r_info) >= symbolCount_ && ELF32_R_SYM(relocations[i].r_info) != STN_UNDEF)
                return relocation + " names symbol " + std::to_string(ELF32_R_SYM(relocations[i].r_info))
                    + ", past the end of DT_SYMTAB";
        }
        return "";
    }

    std::FILE* file_;
    uint64_t size_;
    Elf32_Ehdr header_ {};
    std::vector<Elf32_Phdr> segments_;
    std::vector<Elf32_Dyn> dynamic_;
    std::string strings_;      // DT_STRTAB
    uint64_t symbolCount_ = 0; // of DT_SYMTAB
};

} // namespace

std::string WhyNotAModuleFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::strerror(errno);
    struct stat info { };
    if (fstat(fileno(file.get()), &info) != 0)
        return std::strerror(errno);
    return CElfModuleFile(file.get(), static_cast<uint64_t>(info.st_size)).WhyNot();
}

} // namespace testbed
