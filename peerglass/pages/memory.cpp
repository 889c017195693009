/*
 * Reports memory use as page text: the process's working set, then the host's heaps, then the
 * sound memory region. The figures are asked of the host's own objects through numbered virtual
 * slots, so the slot numbers and the order of the output arguments must match those classes. Used
 * bytes are worked out here as total less free.
 */
#include "memory.h"
#include "frame/host.h"
#include "frame/platform.h"
#include "core/page_text_forms.h"

namespace {

constexpr uint32_t HeapCount = 31;
// The last index with a name, itself included: names cover heaps 0 to 20, and heaps 21 to 30 show
// only their number.
constexpr uint32_t LastNamedHeap = 20;
constexpr int HeapStatisticsSlot = 8; // free, largest block, object count, one more word
constexpr int HeapTotalSlot = 9;
constexpr int SoundMemoryRegionSlot = 3;
constexpr int RegionTotalSlot = 7;
constexpr int RegionStatisticsSlot = 8; // free, object count, largest block, 0

// Heaps of this class report no total.
constexpr host::EditionRow ExcludedHeapTable {0x5F77B8, 0x5F77B0, 0x5F77A8, 0x5FA210};

constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = KiB * 1024;
constexpr uint64_t GiB = MiB * 1024;

// " (", used / total x 100, "%)"; nothing for a total of 0, where the share has no meaning.
void WriteShare(page_text::Line& line, uint32_t used, uint32_t total)
{
    if (total == 0)
        return;
    // The cast comes before the division, which in whole numbers would give 0 for a part-used
    // heap; 512 of 2048 gives 25.
    line.Append(L" (").Fixed(static_cast<double>(used) / total * 100.0).Append(L"%)");
}

// "Heap ", the index, and " (", the widened name, ")" when the heap has a name.
void WriteHeapLabel(page_text::Line& line, uint32_t index, const wchar_t* name)
{
    line.Append(L"Heap ").Decimal(index);
    if (name)
        line.Append(L" (").Append(name).Append(L")");
}

void WriteHeapLines(page_text::Line& line, uint32_t index, void* heap, const wchar_t* name)
{
    uint32_t free = 0, largest = 0, objects = 0, ignored = 0;
    host::CallSlot<void>(heap, HeapStatisticsSlot, &free, &largest, &objects, &ignored);
    const auto total = host::CallSlot<uint32_t>(heap, HeapTotalSlot);
    const uint32_t used = total - free;
    // The heap's first word is the address of its virtual table, which tells its class without any
    // type information.
    const bool hasTotal = host::Address(*static_cast<void**>(heap)) != host::Resolve(ExcludedHeapTable);
    WriteHeapLabel(line, index, name);
    line.Append(L" used: ").Decimal(used);
    if (hasTotal)
        line.Append(L"/").Decimal(total);
    line.Append(L" bytes");
    if (hasTotal)
        WriteShare(line, used, total);
    line.Append(L"\n");
    // A largest block of 0 drops this line, leaving the heap with two lines instead of three.
    if (largest != 0) {
        WriteHeapLabel(line, index, name);
        line.Append(L" largest block: ").Decimal(largest).Append(L" bytes\n");
    }
    WriteHeapLabel(line, index, name);
    line.Append(L" object count: ").Decimal(objects).Append(L"\n");
}

// The name is widened once for the heap's three lines.
void WriteHeap(page_text::Line& line, uint32_t index, void* heap, const char* name)
{
    // The widened copy belongs to this function and is released once the lines are written; an
    // unnamed heap allocates nothing.
    wchar_t* wide = name ? WidenText(name) : nullptr;
    WriteHeapLines(line, index, heap, wide);
    if (wide)
        SupportDeleteArray(wide);
}

void WriteSoundMemory(page_text::Line& line)
{
    void* region = host::CallSlot<void*>(*SoundMemoryOwner(), SoundMemoryRegionSlot);
    const auto total = host::CallSlot<uint32_t>(region, RegionTotalSlot);
    uint32_t free = 0, objects = 0, largest = 0;
    // The region gives the object count before the largest block, the reverse of the heaps'
    // statistics slot, so the two argument lists cannot be swapped.
    host::CallSlot<void>(region, RegionStatisticsSlot, &free, &objects, &largest, 0);
    const uint32_t used = total - free;
    line.Append(L"Sound memory region used: ").Decimal(used).Append(L"/").Decimal(total).Append(L" bytes");
    WriteShare(line, used, total);
    line.Append(L"\n").Append(L"Sound memory region largest block: ").Decimal(largest).Append(L" bytes\n");
    WriteUnsignedLine(line, L"Sound memory region object count: ", objects);
}

} // namespace

void WriteByteSize(page_text::Line& line, uint32_t bytes)
{
    if (bytes < KiB) {
        line.Decimal(bytes).Append(L" bytes");
        return;
    }
    // GiB is the starting choice and stands for counts that neither smaller range claims.
    const wchar_t* unit = L" GiB (";
    uint64_t scale = GiB;
    // The limits are strict, so exactly 1048576 bytes is shown as 1 MiB and not as 1024 KiB. A
    // count of 1536 gives 1.5 KiB with 1536 bytes in parentheses.
    if (bytes < MiB) {
        unit = L" KiB (";
        scale = KiB;
    } else if (bytes < GiB) {
        unit = L" MiB (";
        scale = MiB;
    }
    line.Fixed(static_cast<double>(bytes) / static_cast<double>(scale)).Append(unit).Decimal(bytes).Append(L" bytes)");
}

const wchar_t* CDebugModeMemory::GetName()
{
    return L"memory";
}

void CDebugModeMemory::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    uint32_t workingSet = 0;
    // When the size cannot be had, the line is left out rather than shown as 0.
    if (platform::WorkingSetSize(&workingSet)) {
        line.Append(L"Working set size: ");
        WriteByteSize(line, workingSet);
        line.Append(L"\n");
    }
    void* const* heaps = HostHeaps();
    const char* const* names = HostHeapNames();
    for (uint32_t i = 0; i < HeapCount; ++i) {
        // An empty slot is skipped but keeps its number, so the printed indices can have gaps. The
        // test on the index comes before the name is read, which keeps the read within the named
        // entries.
        if (heaps[i])
            WriteHeap(line, i, heaps[i], i <= LastNamedHeap ? names[i] : nullptr);
    }
    WriteSoundMemory(line);
}
