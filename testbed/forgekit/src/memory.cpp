// Forgekit's allocator: every block carries the module that allocated it and its kind, so the
// testbed can count live blocks per module and catch single/array mismatches.
#include <cstdlib>
#include <map>
#include <unordered_map>
#include "testbed_clock.h"
#include "forgekit/testbed.h"
#include "frame/platform.h"

namespace {

enum class BlockKind : uint32_t { Single = 0x51A6, Array = 0xA77A };

// One module's live blocks; each block points at its module's count, so counting is O(1).
struct ModuleAccount {
    size_t live = 0;
};

struct alignas(16) BlockHeader {
    BlockKind kind;
    uint32_t size;
    ModuleAccount* module;
};

struct Accounts {
    std::map<std::string, ModuleAccount> modules;
    size_t total = 0;
    uint64_t allocated = 0;
    size_t mismatched = 0;
    std::function<bool(uint32_t)> fails;
};

Accounts& State()
{
    static Accounts* accounts = new Accounts;
    return *accounts;
}

// Who called, by code address; the answer is kept until modules are loaded or unloaded.
ModuleAccount* CallerModule(const void* caller)
{
    static auto* known = new std::unordered_map<const void*, ModuleAccount*>;
    // Allocations come in runs from one place, so the last answer is tried first.
    static const void* lastCaller = nullptr;
    static ModuleAccount* lastModule = nullptr;
    static uint64_t generation = 0;
    if (generation != fk::ModuleGeneration()) {
        known->clear();
        lastCaller = nullptr;
        generation = fk::ModuleGeneration();
    }
    if (caller == lastCaller)
        return lastModule;
    ModuleAccount*& module = (*known)[caller];
    if (!module)
        module = &State().modules[platform::ModuleNameAt(caller)];
    lastCaller = caller;
    lastModule = module;
    return module;
}

// The block itself stands for the game's allocator, which a module pays for in the game too, so
// only the bookkeeping around it counts as the testbed's own time.
bool RefusedByFilter(const Accounts& state, uint32_t size)
{
    const TestbedClock clock;
    return state.fails(size);
}

// Without a filter, and with the caller of the allocation before, the bookkeeping is a few
// stores and two counts.
void* Allocate(uint32_t size, BlockKind kind, const void* caller)
{
    Accounts& state = State();
    if (state.fails && RefusedByFilter(state, size))
        return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    const TestbedClock clock;
    header->kind = kind;
    header->size = size;
    header->module = CallerModule(caller);
    ++header->module->live;
    ++state.total;
    ++state.allocated;
    return header + 1;
}

BlockHeader* Unaccount(void* block, BlockKind kind)
{
    const TestbedClock clock;
    Accounts& state = State();
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->kind != kind)
        ++state.mismatched;
    --header->module->live;
    --state.total;
    return header;
}

void Release(void* block, BlockKind kind)
{
    if (block)
        std::free(Unaccount(block, kind));
}

} // namespace

extern "C" {

void* SupportNew(uint32_t size)
{
    return Allocate(size, BlockKind::Single, __builtin_return_address(0));
}

void* SupportNewArray(uint32_t size)
{
    return Allocate(size, BlockKind::Array, __builtin_return_address(0));
}

void SupportDelete(void* block)
{
    Release(block, BlockKind::Single);
}

void SupportDeleteArray(void* block)
{
    Release(block, BlockKind::Array);
}

} // extern "C"

namespace fk {

size_t LiveBlocks()
{
    return State().total;
}

size_t LiveBlocksOf(const std::string& module)
{
    auto found = State().modules.find(module);
    return found == State().modules.end() ? 0 : found->second.live;
}

uint64_t AllocatedBlocks()
{
    return State().allocated;
}

size_t MismatchedFrees()
{
    return State().mismatched;
}

namespace {
uint64_t moduleGeneration = 0;
}

void ModulesChanged()
{
    ++moduleGeneration;
}

uint64_t ModuleGeneration()
{
    return moduleGeneration;
}

void SetAllocationFilter(std::function<bool(uint32_t)> fails)
{
    State().fails = std::move(fails);
}

} // namespace fk
