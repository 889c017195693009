// The game's memory: its heaps with their names, the sound memory region behind its owner,
// and the process's working set.
#include "builder.h"
#include "logged_slot.h"
#include "host_layouts.h"

namespace world {

namespace {

// The three statistics are all uint32_t pointers, so the compiler cannot catch a mix-up in their
// order: here it is free, largest, objects, while RegionStatistics has free, objects, largest. All
// four pointers are written without a null test.
void ZB_MEMBER HeapStatistics(HostHeap* heap, uint32_t* free, uint32_t* largest, uint32_t* objects, uint32_t* fourth)
{
    LogSlotCall(fk::FourWordsSlot, heap, HeapStatisticsSlot);
    *free = heap->Free;
    *largest = heap->Largest;
    *objects = heap->Objects;
    *fourth = 0;
}

// A heap's and the sound memory region's total, each at its own slot.
template <int Slot>
uint32_t ZB_MEMBER HeapTotal(HostHeap* heap)
{
    // Slot is a template argument so that one body can serve two tables and still log the slot it
    // was called through: HeapTotalSlot for heaps, RegionTotalSlot for the sound region.
    LogSlotCall(fk::WordSlot, heap, Slot);
    return heap->Total;
}

void* ZB_MEMBER OwnerRegion(HostSoundMemoryOwner* owner)
{
    LogSlotCall(fk::WordSlot, owner, SoundMemoryRegionSlot);
    return owner->Region;
}

// The last argument only goes into the log; it does not change the numbers returned.
void ZB_MEMBER RegionStatistics(HostHeap* region, uint32_t* free, uint32_t* objects, uint32_t* largest, int last)
{
    LogSlotCall(fk::ThreeWordsAndNumberSlot, region, RegionStatisticsSlot, last);
    *free = region->Free;
    *objects = region->Objects;
    *largest = region->Largest;
}

// Shared by heaps and the sound region, since both are HostHeap objects. Each number is taken as
// given and defaults to 0; none is worked out from another.
void ReadStatistics(Fields& fields, HostHeap& heap)
{
    heap.Total = fields.Word("total", 0);
    heap.Free = fields.Word("free", 0);
    heap.Largest = fields.Word("largestBlock", 0);
    heap.Objects = fields.Word("objects", 0);
}

} // namespace

void Builder::BuildMemory(Fields& top)
{
    state_.Heaps = static_cast<void**>(arena_.Allocate(HostHeapCount * sizeof(void*)));
    state_.HeapNames = static_cast<const char**>(arena_.Allocate(HostHeapCount * sizeof(char*)));
    // The array behind an initializer list lives as long as this variable, so every pass of the
    // loop can hand the same list to Make.
    const std::initializer_list<SlotFunction> heapSlots
        = {{HeapStatisticsSlot, reinterpret_cast<void*>(&HeapStatistics)},
            {HeapTotalSlot, reinterpret_cast<void*>(&HeapTotal<HeapTotalSlot>)}};
    for (Fields& fields : top.Objects("heaps", "heap")) {
        const uint32_t index = fields.Word("index", 0);
        // The range test comes first because it guards the array read after it. A heap without
        // "index" counts as number 0, so two such heaps collide and the second is refused.
        if (index >= HostHeapCount || state_.Heaps[index])
            fields.Fail("index", "heaps are numbered 0 to 30, each once");
        const bool hostClass = fields.Flag("hostClass", false);
        auto* heap = Make<HostHeap>(fields, hostClass ? "HostClassHeap" : "Heap", heapSlots);
        ReadStatistics(fields, *heap);
        if (fields.Has("name"))
            state_.HeapNames[index] = CopyText(fields.Text("name", ""));
        // Heaps of the host's class share its one table: the first such heap's.
        if (hostClass) {
            // Only the first heap's table is kept, while every heap of the class joins
            // HostClassHeaps.
            if (!state_.HostClassHeapTable)
                state_.HostClassHeapTable = heap->VirtualTable;
            state_.HostClassHeaps.push_back(heap);
        }
        fields.Finish();
        // Filling the entry also marks the number as taken for the check at the top of the loop.
        state_.Heaps[index] = heap;
    }

    std::optional<Fields> given = top.Object("soundMemory", "sound memory region");
    Fields fields = given ? *given : EmptyFields("sound memory region");
    // The region has a heap's layout but a table of its own, with its total and statistics at
    // different slots from a heap's.
    auto* region = Make<HostHeap>(fields, "SoundMemoryRegion",
        {{RegionTotalSlot, reinterpret_cast<void*>(&HeapTotal<RegionTotalSlot>)},
            {RegionStatisticsSlot, reinterpret_cast<void*>(&RegionStatistics)}});
    ReadStatistics(fields, *region);
    fields.Finish();
    Fields ownerFields = EmptyFields("sound memory owner");
    auto* owner = Make<HostSoundMemoryOwner>(
        ownerFields, "SoundMemoryOwner", {{SoundMemoryRegionSlot, reinterpret_cast<void*>(&OwnerRegion)}});
    owner->Region = region;
    // One more level of indirection: state_ holds the address of a cell, the cell holds the owner,
    // and the owner's slot function returns the region.
    state_.SoundMemoryOwner = static_cast<void**>(arena_.Allocate(sizeof(void*)));
    *state_.SoundMemoryOwner = owner;

    if (std::optional<Fields> process = top.Object("process", "process")) {
        // WorkingSet is assigned only when the key is there, so a missing value stays distinct
        // from a given 0.
        if (process->Has("workingSet"))
            state_.WorkingSet = process->Word("workingSet", 0);
        state_.WorkingSetFails = process->Flag("queryFails", false);
        process->Finish();
    }
}

} // namespace world
