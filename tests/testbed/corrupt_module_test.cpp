// Module files whose headers point outside them, each the built Peerglass with one field
// changed: zorbrun refuses each with status 1 and one line that names the file and the field,
// before the system loader sees it (where the loader would crash or hang on it).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "support/testbed_fixture.h"
#if defined(_WIN32)
#include <windows.h>
#else
#include <elf.h>
#endif

namespace {

// The bytes of the built Peerglass, read through the headers as the test needs them.
class CModuleBytes {
public:
    CModuleBytes()
    {
        // The stream is opened in binary so that no line-end translation on Windows shifts the
        // offsets. A file that cannot be opened leaves the bytes empty, and the test then fails at
        // the first At, not here.
        std::stringstream content;
        content << std::ifstream(ZORB_PLUGIN_DIR "/Peerglass.zorb", std::ios::binary).rdbuf();
        bytes_ = content.str();
    }

    // Reads by memcpy because a header field or table may sit at an offset that is not aligned for
    // T.
    template <typename T>
    T At(size_t offset) const
    {
        // Past the end the caller gets this zeroed value together with a recorded failure. The
        // failure is not fatal, so the calling test goes on and must cope with zeros.
        T value {};
        EXPECT_LE(offset + sizeof(T), bytes_.size());
        if (offset + sizeof(T) <= bytes_.size())
            std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

    // The bytes with the 32-bit (or 16-bit) field at the offset set to the value.
    std::string With(size_t offset, uint32_t value, size_t width = 4) const
    {
        // The change goes into a copy, so the built module stays intact and the cases of one test
        // do not add up. The size stays the same too, so offsets taken from the built module hold
        // in the changed one.
        std::string changed = bytes_;
        // Copies the low bytes of the value, as both targets are little-endian: 0xFFFF with width
        // 2 writes FF FF. The caller keeps the width to 4 at most and the whole field inside the
        // file.
        std::memcpy(changed.data() + offset, &value, width);
        return changed;
    }

private:
    std::string bytes_;
};

// One changed module and the refusal expected for it. The reason is given without the line's
// beginning and newline, which ExpectRefused adds.
struct CorruptCase {
    const char* field;  // what the case changes, for failure messages
    std::string bytes;  // the module file
    std::string reason; // the message's last part
};

// Each case's file is Peerglass.zorb in a folder of its own.
void ExpectRefused(const std::vector<CorruptCase>& cases)
{
    // Both lists keep the order of the cases, so one index finds a case, its file and its result.
    std::vector<std::string> runs, files;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The folder is numbered by the case's place in the list, so a later test in the same
        // process writes over the files of an earlier one. That works because ExpectRefused has
        // waited for its runs before it returns.
        const std::string folder = ScratchPath("corrupt_module_" + std::to_string(i));
        std::filesystem::create_directories(folder);
        files.push_back(folder + "/Peerglass.zorb");
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before a run can open it.
        std::ofstream(files.back(), std::ios::binary) << cases[i].bytes;
        runs.push_back("--plugins " + folder + " --load Peerglass --text");
    }
    // Starts nothing until the files of the whole list are written; the results come back in the
    // order of the runs.
    const std::vector<ZorbrunResult> results = RunZorbrunEach(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        // A run that crashed in the system loader does not end with 1, so this also tells a
        // refusal from a crash.
        EXPECT_EQ(results[i].status, 1) << cases[i].field;
        EXPECT_EQ(results[i].out, "") << cases[i].field;
        // Compares the whole of standard error, so a second line or a differently written path
        // fails as well. The path must come out as it was passed, with the '/' put in above.
        EXPECT_EQ(
            results[i].err, "zorbrun: cannot load module Peerglass from " + files[i] + ": " + cases[i].reason + "\n")
            << cases[i].field;
    }
}

#if !defined(_WIN32)

// Where the ELF headers of the built module put what a case changes.
class CElfFields {
public:
    // Keeps a reference to the module, which therefore has to outlive this object; the tests
    // declare the module first. The header is read once, from the unchanged bytes.
    explicit CElfFields(const CModuleBytes& module) : module_(module), header_(module.At<Elf32_Ehdr>(0)) { }

    // The file offset of the nth program header of the type.
    size_t Segment(Elf32_Word type, int nth = 0) const
    {
        // The count goes down on a matching type alone, since && skips the decrement for other
        // types. With nth = 3 the first three matches take it to 0 and the fourth is returned.
        for (size_t i = 0; i < header_.e_phnum; ++i) {
            const size_t at = header_.e_phoff + i * sizeof(Elf32_Phdr);
            if (module_.At<Elf32_Phdr>(at).p_type == type && nth-- == 0)
                return at;
        }
        // Offset 0 is the ELF header, not a program header, so what a caller reads or changes
        // there means nothing; the failure recorded here is the one to look at.
        ADD_FAILURE() << "no program header of type " << type;
        return 0;
    }

    // The file offset of the value of the dynamic entry with the tag (the dynamic section lies
    // where it is loaded from: its own offset).
    size_t DynamicValue(Elf32_Sword tag) const
    {
        // p_offset and p_filesz bound the walk to the entries that are in the file. A tag that
        // occurs several times, as DT_NEEDED may, gives its first entry.
        const auto dynamic = module_.At<Elf32_Phdr>(Segment(PT_DYNAMIC));
        for (size_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz; at += sizeof(Elf32_Dyn))
            if (module_.At<Elf32_Dyn>(at).d_tag == tag)
                return at + offsetof(Elf32_Dyn, d_un);
        // Reached when the linker wrote no such entry into the built module: a case for a tag
        // depends on the module having it.
        ADD_FAILURE() << "no dynamic entry " << tag;
        return 0;
    }

    // The file offset of a table the dynamic section points at, in the segment that loads it.
    size_t TableOffset(Elf32_Sword tag) const
    {
        // The entry holds an address, not a file offset, so it has to be mapped through the
        // segment that loads it.
        const Elf32_Addr address = module_.At<Elf32_Addr>(DynamicValue(tag));
        // Tries one PT_LOAD after another and ends by finding the one that holds the address, so
        // the tag must be one whose value is an address in the module. With p_vaddr 0x2000 and
        // p_offset 0x1000, address 0x2010 gives file offset 0x1010. The range is p_filesz and not
        // p_memsz, because the zero-filled rest of a segment has no bytes in the file.
        for (int nth = 0;; ++nth) {
            const auto load = module_.At<Elf32_Phdr>(Segment(PT_LOAD, nth));
            if (address >= load.p_vaddr && address < load.p_vaddr + load.p_filesz)
                return load.p_offset + (address - load.p_vaddr);
        }
    }

    // Counts the entries before DT_NULL, which makes the result times sizeof(Elf32_Dyn) the
    // section's size without its end mark. With 24 entries that is 192 bytes, and DT_NULL starts
    // at byte 192.
    int DynamicEnd() const
    {
        const auto dynamic = module_.At<Elf32_Phdr>(Segment(PT_DYNAMIC));
        int entries = 0;
        // A read past the file's end gives a zeroed entry, whose tag equals DT_NULL, so the loop
        // ends there too.
        while (module_.At<Elf32_Dyn>(dynamic.p_offset + entries * sizeof(Elf32_Dyn)).d_tag != DT_NULL)
            ++entries;
        return entries;
    }

private:
    const CModuleBytes& module_;
    Elf32_Ehdr header_;
};

// Small sizes added to it do not wrap in 32 bits. Cases that need a wrapping sum use 0xFFFFFFF0
// instead: with 0x20 added, it becomes 0x10 and would look like a low address.
constexpr uint32_t Far = 0x7ffff000; // an offset and an address well past the module's end

// Changes the ELF header and the program headers; what the dynamic section holds is left to the
// next test.
TEST(CorruptModule, ProgramHeadersPointingOutsideTheFileAreRefused)
{
    const CModuleBytes module;
    const CElfFields elf(module);
    const size_t dynamic = elf.Segment(PT_DYNAMIC);
    // Counted from 0, so this is the fourth PT_LOAD. The lines below take it for the last one and
    // for the one that loads the TLS image, which depends on how the linker lays out the module.
    const size_t lastLoad = elf.Segment(PT_LOAD, 3);
    // The TLS image, in the file still, runs four bytes past the end of the segment that loads it.
    const size_t tls = elf.Segment(PT_TLS);
    const auto data = module.At<Elf32_Phdr>(lastLoad);
    // The segment's end in the file plus 4, less the start of the TLS image, is the size that
    // overshoots by four bytes. For a segment at 0x3000 of 0x200 bytes and an image at 0x3010 it
    // is 0x3204 - 0x3010 = 0x1F4.
    const uint32_t tlsPastItsSegment = data.p_offset + data.p_filesz + 4 - module.At<Elf32_Phdr>(tls).p_offset;
    // EI_CLASS is a single byte, and a wider write would also change the identification bytes
    // after it. The e_phoff near the end lies in the file itself, but the 16 bytes left there are
    // fewer than the 32 of one program header. Moving the second PT_LOAD to Far puts it above the
    // ones after it, which breaks their ascending order. A p_memsz of 4 is less than the segment's
    // p_filesz, while 0xFFFFFFF0 carries its end past 32 bits.
    const std::vector<CorruptCase> cases = {
        {"EI_CLASS", module.With(EI_CLASS, ELFCLASS64, 1), "not a 32-bit ELF module"},
        {"e_phoff", module.With(offsetof(Elf32_Ehdr, e_phoff), Far), "the file ends before its program headers"},
        {"e_phoff near the end", module.With(offsetof(Elf32_Ehdr, e_phoff), static_cast<uint32_t>(module.Size() - 16)),
            "the file ends before its program headers"},
        {"PT_DYNAMIC p_offset", module.With(dynamic + offsetof(Elf32_Phdr, p_offset), Far),
            "its PT_DYNAMIC segment lies outside the file"},
        {"PT_DYNAMIC p_vaddr", module.With(dynamic + offsetof(Elf32_Phdr, p_vaddr), Far),
            "its PT_DYNAMIC segment lies outside the loaded segments"},
        {"PT_DYNAMIC p_memsz", module.With(dynamic + offsetof(Elf32_Phdr, p_memsz), Far),
            "its PT_DYNAMIC segment lies outside the loaded segments"},
        {"PT_NOTE p_vaddr", module.With(elf.Segment(PT_NOTE) + offsetof(Elf32_Phdr, p_vaddr), 0xFFFFFFF0),
            "its PT_NOTE segment lies outside the loaded segments"},
        {"PT_GNU_EH_FRAME p_vaddr", module.With(elf.Segment(PT_GNU_EH_FRAME) + offsetof(Elf32_Phdr, p_vaddr), Far),
            "its PT_GNU_EH_FRAME segment lies outside the loaded segments"},
        {"PT_TLS p_filesz", module.With(tls + offsetof(Elf32_Phdr, p_filesz), tlsPastItsSegment),
            "its PT_TLS segment lies outside the loaded segments"},
        {"PT_GNU_RELRO p_memsz", module.With(elf.Segment(PT_GNU_RELRO) + offsetof(Elf32_Phdr, p_memsz), Far),
            "its PT_GNU_RELRO segment lies outside the loaded segments"},
        {"PT_LOAD p_vaddr", module.With(elf.Segment(PT_LOAD, 1) + offsetof(Elf32_Phdr, p_vaddr), Far),
            "its PT_LOAD segments overlap or are out of order"},
        {"PT_LOAD p_memsz", module.With(lastLoad + offsetof(Elf32_Phdr, p_memsz), 0xFFFFFFF0),
            "a PT_LOAD segment reaches past the top of memory or holds more of the file than of memory"},
        {"PT_LOAD p_memsz below p_filesz", module.With(lastLoad + offsetof(Elf32_Phdr, p_memsz), 4),
            "a PT_LOAD segment reaches past the top of memory or holds more of the file than of memory"},
    };
    ExpectRefused(cases);
}

TEST(CorruptModule, ADynamicSectionPointingOutsideTheFileIsRefused)
{
    const CModuleBytes module;
    const CElfFields elf(module);
    const size_t dynamic = elf.Segment(PT_DYNAMIC);
    // Shortens the segment to just before DT_NULL, so the entries stay readable but no end mark is
    // among them.
    std::string unended = module.With(dynamic + offsetof(Elf32_Phdr, p_filesz), elf.DynamicEnd() * sizeof(Elf32_Dyn));
    // With changes one field, so p_memsz is set here to match the new p_filesz. Left as it was,
    // the segment's size in memory would still take in DT_NULL.
    std::memcpy(unended.data() + dynamic + offsetof(Elf32_Phdr, p_memsz),
        unended.data() + dynamic + offsetof(Elf32_Phdr, p_filesz), 4);
    // Most of these change an entry's value, found by DynamicValue; the two r_offset cases change
    // the table an entry points at, found by TableOffset. Numbers in the reasons follow from the
    // values written: Far is 2147479552 in decimal, and DT_RELA is 7. The entry sizes 8 and 16 are
    // those of Elf32_Rel and Elf32_Sym, so 9 and 24 cannot be right for a 32-bit module.
    std::vector<CorruptCase> cases = {
        {"no DT_NULL", unended, "its dynamic section has no end (DT_NULL)"},
        {"DT_STRSZ", module.With(elf.DynamicValue(DT_STRSZ), Far),
            "its dynamic entries DT_STRTAB and DT_STRSZ point outside the loaded segments"},
        {"DT_RELSZ", module.With(elf.DynamicValue(DT_RELSZ), Far),
            "its dynamic entries DT_REL and DT_RELSZ point outside the loaded segments"},
        {"DT_PLTRELSZ", module.With(elf.DynamicValue(DT_PLTRELSZ), Far),
            "its dynamic entries DT_JMPREL and DT_PLTRELSZ point outside the loaded segments"},
        {"DT_INIT_ARRAYSZ", module.With(elf.DynamicValue(DT_INIT_ARRAYSZ), Far),
            "its dynamic entries DT_INIT_ARRAY and DT_INIT_ARRAYSZ point outside the loaded segments"},
        {"DT_NEEDED", module.With(elf.DynamicValue(DT_NEEDED), Far),
            "its dynamic entry DT_NEEDED names a string outside DT_STRTAB"},
        {"DT_SONAME", module.With(elf.DynamicValue(DT_SONAME), 0xFFFFFFF0),
            "its dynamic entry DT_SONAME names a string outside DT_STRTAB"},
        {"DT_RUNPATH", module.With(elf.DynamicValue(DT_RUNPATH), Far),
            "its dynamic entry DT_RUNPATH names a string outside DT_STRTAB"},
        {"DT_RELENT", module.With(elf.DynamicValue(DT_RELENT), 9), "its dynamic entry DT_RELENT is 9, not 8"},
        {"DT_SYMENT", module.With(elf.DynamicValue(DT_SYMENT), 24), "its dynamic entry DT_SYMENT is 24, not 16"},
        {"DT_PLTREL", module.With(elf.DynamicValue(DT_PLTREL), DT_RELA),
            "its dynamic entry DT_PLTREL is 7, not DT_REL (17)"},
        {"DT_RELCOUNT", module.With(elf.DynamicValue(DT_RELCOUNT), Far),
            "its dynamic entry DT_RELCOUNT counts 2147479552 relocations, more than DT_REL holds"},
        {"DT_REL's first r_offset", module.With(elf.TableOffset(DT_REL) + offsetof(Elf32_Rel, r_offset), Far),
            "relocation 0 of DT_REL writes outside the loaded segments, at 0x7ffff000"},
        {"DT_JMPREL's first r_offset",
            module.With(elf.TableOffset(DT_JMPREL) + offsetof(Elf32_Rel, r_offset), 0xFFFFFFF0),
            "relocation 0 of DT_JMPREL writes outside the loaded segments, at 0xfffffff0"},
    };
    // Tables in the first loaded segment that run past its end.
    const auto first = module.At<Elf32_Phdr>(elf.Segment(PT_LOAD));
    // An address, not a file offset, because DT_SYMTAB and DT_VERSYM hold addresses. It is the end
    // of the part that comes from the file.
    const uint32_t firstEnd = first.p_vaddr + first.p_filesz;
    // The r_info case keeps a valid relocation type and changes the symbol alone: 0xFFFFF is the
    // 1048575 of the message. DT_GNU_HASH's table begins with its bucket count, so no field offset
    // is added. Symbol 1 is used since symbol 0 is the reserved empty one. The last two place a
    // table so that exactly one entry, 16 or 2 bytes, fits before the segment's end and the next
    // falls outside.
    const std::vector<CorruptCase> symbols = {
        {"DT_JMPREL's first r_info",
            module.With(
                elf.TableOffset(DT_JMPREL) + offsetof(Elf32_Rel, r_info), ELF32_R_INFO(0xFFFFF, R_386_JMP_SLOT)),
            "relocation 0 of DT_JMPREL names symbol 1048575, past the end of DT_SYMTAB"},
        {"DT_GNU_HASH's bucket count", module.With(elf.TableOffset(DT_GNU_HASH), Far),
            "its dynamic entry DT_GNU_HASH points outside the loaded segments"},
        {"symbol 1's st_name",
            module.With(elf.TableOffset(DT_SYMTAB) + sizeof(Elf32_Sym) + offsetof(Elf32_Sym, st_name), Far),
            "symbol 1 names a string outside DT_STRTAB"},
        {"DT_SYMTAB at the segment's end", module.With(elf.DynamicValue(DT_SYMTAB), firstEnd - sizeof(Elf32_Sym)),
            "its symbol table (DT_SYMTAB) ends outside the loaded segments"},
        {"DT_VERSYM at the segment's end", module.With(elf.DynamicValue(DT_VERSYM), firstEnd - sizeof(Elf32_Half)),
            "its symbol versions (DT_VERSYM) end outside the loaded segments"},
    };
    // The order matters only for the folder numbers, which follow the place in the joined list.
    cases.insert(cases.end(), symbols.begin(), symbols.end());
    // Each address the dynamic loader reads from, past the module's end.
    const std::pair<Elf32_Sword, const char*> addresses[] = {
        {DT_STRTAB, "its dynamic entries DT_STRTAB and DT_STRSZ point"},
        {DT_SYMTAB, "its dynamic entry DT_SYMTAB points"},
        {DT_GNU_HASH, "its dynamic entry DT_GNU_HASH points"},
        {DT_REL, "its dynamic entries DT_REL and DT_RELSZ point"},
        {DT_JMPREL, "its dynamic entries DT_JMPREL and DT_PLTRELSZ point"},
        {DT_INIT_ARRAY, "its dynamic entries DT_INIT_ARRAY and DT_INIT_ARRAYSZ point"},
        {DT_FINI_ARRAY, "its dynamic entries DT_FINI_ARRAY and DT_FINI_ARRAYSZ point"},
        {DT_VERSYM, "its dynamic entry DT_VERSYM points"},
        {DT_VERNEED, "its dynamic entry DT_VERNEED points"},
        {DT_PLTGOT, "its dynamic entry DT_PLTGOT points"},
        {DT_INIT, "its dynamic entry DT_INIT points"},
        {DT_FINI, "its dynamic entry DT_FINI points"},
    };
    // The text serves both as the case's label and as the beginning of the expected reason. It
    // carries its own verb, "point" for a pair of entries and "points" for a single one, so the
    // shared ending fits both.
    for (const auto& [tag, reason] : addresses)
        cases.push_back(
            {reason, module.With(elf.DynamicValue(tag), Far), std::string(reason) + " outside the loaded segments"});
    ExpectRefused(cases);
}

#else

// Where the PE headers of the built module put what a case changes.
class CPeFields {
public:
    // Finds the NT headers through e_lfanew and keeps a copy of them. The module is held by
    // reference and has to outlive this object.
    explicit CPeFields(const CModuleBytes& module)
            : module_(module), ntHeaders_(module.At<IMAGE_DOS_HEADER>(0).e_lfanew),
              headers_(module.At<IMAGE_NT_HEADERS32>(ntHeaders_))
    {
    }

    size_t Header(size_t field) const { return ntHeaders_ + field; }
    // Takes an offset within the optional header. Passing that header's whole size gives the
    // offset just behind it, which is how the section table is found.
    size_t Optional(size_t field) const { return Header(offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + field); }
    // Where the directory's entry in the header is, for changing its address; Directory gives the
    // place that address leads to. VirtualAddress is the entry's first member, so nothing is added
    // for it.
    size_t DirectoryAddress(unsigned index) const
    {
        return Optional(offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory) + index * sizeof(IMAGE_DATA_DIRECTORY));
    }
    size_t DirectorySize(unsigned index) const
    {
        return DirectoryAddress(index) + offsetof(IMAGE_DATA_DIRECTORY, Size);
    }

    // The file offset of the section header with the name.
    size_t Section(const char* name) const
    {
        // The section table follows the optional header, whose length the file states itself in
        // SizeOfOptionalHeader.
        const size_t table = Optional(headers_.FileHeader.SizeOfOptionalHeader);
        for (size_t i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
            const size_t at = table + i * sizeof(IMAGE_SECTION_HEADER);
            // A section name of full length fills its 8 bytes without a terminating zero, so the
            // comparison stops at 8. The header is a temporary that lives until the comparison is
            // done.
            if (std::strncmp(reinterpret_cast<const char*>(module_.At<IMAGE_SECTION_HEADER>(at).Name), name, 8) == 0)
                return at;
        }
        ADD_FAILURE() << "no section " << name;
        return 0;
    }

    // The file offset of an image address.
    size_t FileOffset(uint32_t address) const
    {
        const size_t table = Optional(headers_.FileHeader.SizeOfOptionalHeader);
        for (size_t i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
            const auto section = module_.At<IMAGE_SECTION_HEADER>(table + i * sizeof(IMAGE_SECTION_HEADER));
            // Uses SizeOfRawData and not the virtual size, since bytes beyond it are not in the
            // file. For a section at address 0x3000 with raw data at 0x1800, address 0x3010 gives
            // file offset 0x1810.
            if (address >= section.VirtualAddress && address < section.VirtualAddress + section.SizeOfRawData)
                return section.PointerToRawData + (address - section.VirtualAddress);
        }
        ADD_FAILURE() << "no section holds " << address;
        return 0;
    }

    size_t Directory(unsigned index) const
    {
        // The address comes from the headers copied at construction, so the result is the
        // directory's place in the unchanged module.
        return FileOffset(headers_.OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    // The file offset of the first data entry of the resource tree: type, name, language.
    size_t FirstResourceData() const
    {
        const uint32_t tree = headers_.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
        // Offsets inside the tree count from the start of the tree, so its address is added again
        // at each step; 0 is the root table.
        uint32_t table = 0;
        // Each step takes the first entry, which lies right behind the table's header. The top bit
        // of its offset marks a further table and is masked off: 0x80000018 leads to the table at
        // 0x18. The third entry leads to data and has that bit clear, so the mask leaves it as it
        // is.
        for (int depth = 0; depth < 3; ++depth)
            table = module_
                        .At<IMAGE_RESOURCE_DIRECTORY_ENTRY>(FileOffset(tree + table) + sizeof(IMAGE_RESOURCE_DIRECTORY))
                        .OffsetToData
                & 0x7FFFFFFF;
        return FileOffset(tree + table);
    }

    // Needed for the TLS directory, whose fields hold full addresses with the image base included,
    // while other directories hold addresses relative to it.
    uint32_t ImageBase() const { return headers_.OptionalHeader.ImageBase; }

private:
    const CModuleBytes& module_;
    // Has to stay declared before headers_: members are initialised in this order, and headers_ is
    // read at the offset held here.
    size_t ntHeaders_;
    IMAGE_NT_HEADERS32 headers_;
};

constexpr uint32_t Far = 0x7ffff000; // an offset and an address well past the module's end

// Changes the file's headers and section headers; the next test takes the data directories and
// what they hold.
TEST(CorruptModule, HeadersAndSectionsPointingOutsideTheFileAreRefused)
{
    const CModuleBytes module;
    const CPeFields pe(module);
    const size_t data = pe.Section(".data");
    // The message for a cut file quotes byte counts, which change with each build, so they are
    // worked out from the module at hand.
    const std::string size = std::to_string(module.Size());
    // The end the loader should see for .data once its SizeOfRawData is Far. Raw data at 0x4000
    // would give 0x80003000, or 2147495936.
    const std::string end
        = std::to_string(module.At<DWORD>(data + offsetof(IMAGE_SECTION_HEADER, PointerToRawData)) + uint64_t {Far});
    // 17 is one more than the 16 data directories the format has. NumberOfSections is a 16-bit
    // field, so it is written with width 2 to spare the time stamp behind it. The file cut after
    // the headers ends with the optional header, just where the section table would begin. Far and
    // 0xFFFFFFF0 in e_lfanew cover an offset that is too large and one that is negative when read
    // as signed.
    const std::vector<CorruptCase> cases = {
        {"e_lfanew", module.With(offsetof(IMAGE_DOS_HEADER, e_lfanew), Far), "not a 32-bit PE module"},
        {"e_lfanew negative", module.With(offsetof(IMAGE_DOS_HEADER, e_lfanew), 0xFFFFFFF0), "not a 32-bit PE module"},
        {"NumberOfRvaAndSizes", module.With(pe.Optional(offsetof(IMAGE_OPTIONAL_HEADER32, NumberOfRvaAndSizes)), 17),
            "not a 32-bit PE module"},
        {"NumberOfSections",
            module.With(pe.Header(offsetof(IMAGE_NT_HEADERS32, FileHeader.NumberOfSections)), 0xFFFF, 2),
            "its section table lies outside its headers (SizeOfHeaders)"},
        {"cut after the headers", module.Bytes().substr(0, pe.Optional(sizeof(IMAGE_OPTIONAL_HEADER32))),
            "the file ends before its section table"},
        {"SizeOfHeaders below the section table",
            module.With(pe.Optional(offsetof(IMAGE_OPTIONAL_HEADER32, SizeOfHeaders)), 0x100),
            "its section table lies outside its headers (SizeOfHeaders)"},
        {"SizeOfHeaders", module.With(pe.Optional(offsetof(IMAGE_OPTIONAL_HEADER32, SizeOfHeaders)), 0xFFFFFFF0),
            "its headers (SizeOfHeaders 4294967280) reach past the file or the image"},
        {".data VirtualSize", module.With(data + offsetof(IMAGE_SECTION_HEADER, Misc.VirtualSize), 0xFFFFFFF0),
            "its section .data lies outside the image (SizeOfImage)"},
        {".data VirtualAddress", module.With(data + offsetof(IMAGE_SECTION_HEADER, VirtualAddress), Far),
            "its section .data lies outside the image (SizeOfImage)"},
        {".data SizeOfRawData", module.With(data + offsetof(IMAGE_SECTION_HEADER, SizeOfRawData), Far),
            "the file is cut short: it ends at byte " + size + ", before the end of a section at byte " + end},
    };
    ExpectRefused(cases);
}

TEST(CorruptModule, DataDirectoriesPointingOutsideTheFileAreRefused)
{
    const CModuleBytes module;
    const CPeFields pe(module);
    std::vector<CorruptCase> cases;
    const std::pair<unsigned, const char*> directories[] = {
        {IMAGE_DIRECTORY_ENTRY_EXPORT, "its export directory"},
        {IMAGE_DIRECTORY_ENTRY_IMPORT, "its import directory"},
        {IMAGE_DIRECTORY_ENTRY_RESOURCE, "its resource directory"},
        {IMAGE_DIRECTORY_ENTRY_BASERELOC, "its base relocation directory"},
        {IMAGE_DIRECTORY_ENTRY_TLS, "its TLS directory"},
        {IMAGE_DIRECTORY_ENTRY_IAT, "its import address table"},
    };
    // Two cases for each directory, its address and then its size, with the same label and reason.
    // The folder number in a failure tells them apart: the import directory, second in the list,
    // has 2 for the address and 3 for the size.
    for (const auto& [index, name] : directories) {
        cases.push_back(
            {name, module.With(pe.DirectoryAddress(index), Far), std::string(name) + " lies outside its sections"});
        cases.push_back(
            {name, module.With(pe.DirectorySize(index), Far), std::string(name) + " lies outside its sections"});
    }
    // From here on the directories themselves stay in place and the fields inside them are
    // changed.
    const size_t exports = pe.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    const size_t imports = pe.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    const size_t relocations = pe.Directory(IMAGE_DIRECTORY_ENTRY_BASERELOC);
    const size_t storage = pe.Directory(IMAGE_DIRECTORY_ENTRY_TLS);
    // The first slot of the import address table that the first import descriptor names. In the
    // file the slot describes an import, and the "import by name" case overwrites it.
    const size_t firstThunk = pe.FileOffset(module.At<IMAGE_IMPORT_DESCRIPTOR>(imports).FirstThunk);
    // These reasons say "points outside", for a directory that is in place but refers elsewhere;
    // the loop above expects "lies outside", for the directory's own range.
    const std::string exportsOutside = "its export directory points outside its sections";
    const std::string importsOutside = "its import directory points outside its sections";
    const std::string resourcesOutside = "its resource directory points outside its sections";
    const std::string relocationsOutside = "its base relocation directory points outside its sections";
    const std::string storageOutside = "its TLS directory points outside its sections";
    // Far has its top bit clear, so the changed import slot still reads as the address of a name
    // and not as an ordinal. NumberOfIdEntries is 16 bits wide, and 0x7FFF entries of 8 bytes
    // would need 262136 bytes. The TLS fields get full addresses: 0x10 and ImageBase - 1 lie below
    // the image, where subtracting the base goes below zero, and ImageBase + Far lies past its
    // end.
    const std::vector<CorruptCase> inside = {
        {"export Name", module.With(exports + offsetof(IMAGE_EXPORT_DIRECTORY, Name), Far), exportsOutside},
        {"export NumberOfFunctions", module.With(exports + offsetof(IMAGE_EXPORT_DIRECTORY, NumberOfFunctions), Far),
            exportsOutside},
        {"export AddressOfNames", module.With(exports + offsetof(IMAGE_EXPORT_DIRECTORY, AddressOfNames), Far),
            exportsOutside},
        {"export AddressOfNameOrdinals",
            module.With(exports + offsetof(IMAGE_EXPORT_DIRECTORY, AddressOfNameOrdinals), Far), exportsOutside},
        {"import Name", module.With(imports + offsetof(IMAGE_IMPORT_DESCRIPTOR, Name), Far), importsOutside},
        {"import FirstThunk", module.With(imports + offsetof(IMAGE_IMPORT_DESCRIPTOR, FirstThunk), Far),
            importsOutside},
        {"import OriginalFirstThunk", module.With(imports + offsetof(IMAGE_IMPORT_DESCRIPTOR, OriginalFirstThunk), Far),
            importsOutside},
        {"import by name", module.With(firstThunk, Far), importsOutside},
        {"resource entries",
            module.With(
                pe.Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE) + offsetof(IMAGE_RESOURCE_DIRECTORY, NumberOfIdEntries),
                0x7FFF, 2),
            resourcesOutside},
        {"resource data", module.With(pe.FirstResourceData() + offsetof(IMAGE_RESOURCE_DATA_ENTRY, OffsetToData), Far),
            resourcesOutside},
        {"relocation block size", module.With(relocations + offsetof(IMAGE_BASE_RELOCATION, SizeOfBlock), Far),
            relocationsOutside},
        {"relocation block address", module.With(relocations + offsetof(IMAGE_BASE_RELOCATION, VirtualAddress), Far),
            relocationsOutside},
        {"TLS AddressOfIndex", module.With(storage + offsetof(IMAGE_TLS_DIRECTORY32, AddressOfIndex), 0x10),
            storageOutside},
        {"TLS AddressOfCallBacks",
            module.With(storage + offsetof(IMAGE_TLS_DIRECTORY32, AddressOfCallBacks), pe.ImageBase() + Far),
            storageOutside},
        {"TLS EndAddressOfRawData",
            module.With(storage + offsetof(IMAGE_TLS_DIRECTORY32, EndAddressOfRawData), pe.ImageBase() - 1),
            storageOutside},
    };
    // Appended after the pairs from the loop, which keeps the even and odd folder numbers of those
    // pairs as they are.
    cases.insert(cases.end(), inside.begin(), inside.end());
    ExpectRefused(cases);
}

#endif

} // namespace
