#include "memory.h"
#include "frame/host.h"
#include "frame/platform.h"
#include "page_text_forms.h"

namespace {

constexpr uint32_t HeapCount = 31;
constexpr uint32_t LastNamedHeap = 20;
constexpr int HeapStatisticsSlot = 8;    // free, largest block, object count, one more word
constexpr int HeapTotalSlot = 9;
constexpr int SoundMemoryRegionSlot = 3;
constexpr int RegionTotalSlot = 7;
constexpr int RegionStatisticsSlot = 8;  // free, object count, largest block, 0

// Heaps of this class report no total.
constexpr host::EditionRow ExcludedHeapTable{0x5F77B8, 0x5F77B0, 0x5F77A8, 0x5FA210};

constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = KiB * 1024;
constexpr uint64_t GiB = MiB * 1024;

// " (", used / total x 100, "%)"; nothing for a total of 0, where the share has no meaning.
void WriteShare(PageText& text, uint32_t used, uint32_t total)
{
    if (total == 0)
        return;
    text << L" (";
    WriteFloat(text, static_cast<double>(used) / total * 100.0);
    text << L"%)";
}

void WriteHeap(PageText& text, uint32_t index, void* heap, const char* name)
{
    std::wstring label = L"Heap " + std::to_wstring(index);
    if (name)
        label += L" (" + NarrowToWide(name) + L")";
    uint32_t free = 0, largest = 0, objects = 0, ignored = 0;
    host::CallSlot<void>(heap, HeapStatisticsSlot, &free, &largest, &objects, &ignored);
    const auto total = host::CallSlot<uint32_t>(heap, HeapTotalSlot);
    const uint32_t used = total - free;
    const bool hasTotal = host::Address(*static_cast<void**>(heap)) != host::Resolve(ExcludedHeapTable);
    text << label << L" used: ";
    WriteUnsigned(text, used);
    if (hasTotal) {
        text << L"/";
        WriteUnsigned(text, total);
    }
    text << L" bytes";
    if (hasTotal)
        WriteShare(text, used, total);
    text << L"\n";
    if (largest != 0)
        text << label << L" largest block: " << std::to_wstring(largest) << L" bytes\n";
    text << label << L" object count: " << std::to_wstring(objects) << L"\n";
}

void WriteSoundMemory(PageText& text)
{
    void* region = host::CallSlot<void*>(*SoundMemoryOwner(), SoundMemoryRegionSlot);
    const auto total = host::CallSlot<uint32_t>(region, RegionTotalSlot);
    uint32_t free = 0, objects = 0, largest = 0;
    host::CallSlot<void>(region, RegionStatisticsSlot, &free, &objects, &largest, 0);
    const uint32_t used = total - free;
    text << L"Sound memory region used: " << std::to_wstring(used) << L"/" << std::to_wstring(total) << L" bytes";
    WriteShare(text, used, total);
    text << L"\n";
    text << L"Sound memory region largest block: " << std::to_wstring(largest) << L" bytes\n";
    WriteUnsignedLine(text, L"Sound memory region object count: ", objects);
}

} // namespace

std::wstring FormatByteSize(uint64_t bytes)
{
    const std::wstring count = std::to_wstring(bytes);
    if (bytes < KiB)
        return count + L" bytes";
    const wchar_t* unit = L" GiB (";
    uint64_t scale = GiB;
    if (bytes < MiB) {
        unit = L" KiB (";
        scale = KiB;
    } else if (bytes < GiB) {
        unit = L" MiB (";
        scale = MiB;
    }
    return std::to_wstring(static_cast<double>(bytes) / static_cast<double>(scale)) + unit + count + L" bytes)";
}

const wchar_t* CDebugModeMemory::GetName()
{
    return L"memory";
}

void CDebugModeMemory::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    uint32_t workingSet = 0;
    if (platform::WorkingSetSize(&workingSet))
        text << L"Working set size: " << FormatByteSize(workingSet) << L"\n";
    void* const* heaps = HostHeaps();
    const char* const* names = HostHeapNames();
    for (uint32_t i = 0; i < HeapCount; ++i) {
        if (heaps[i])
            WriteHeap(text, i, heaps[i], i <= LastNamedHeap ? names[i] : nullptr);
    }
    WriteSoundMemory(text);
}
