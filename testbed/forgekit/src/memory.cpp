// Forgekit's allocator: every block carries the module that allocated it and its kind, so the
// testbed can count live blocks per module and catch single/array mismatches.
#include <cstdlib>
#include <map>
#include <unordered_map>
#include "host_call_log.h"
#include "services.h"
#include "testbed_clock.h"
#include "forgekit/testbed.h"
#include "forgekit/platform.h"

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

// Who called, by code address: the answers since modules were last loaded or unloaded.
struct Callers {
    std::unordered_map<const void*, ModuleAccount*> known;
    // Allocations come in runs from one place, so the last answer is tried first.
    const void* last = nullptr;
    ModuleAccount* lastModule = nullptr;
};

struct Accounts {
    std::map<std::string, ModuleAccount> modules;
    size_t total = 0;
    uint64_t allocated = 0;
    size_t mismatched = 0;
    std::function<bool(uint32_t)> fails;
    Callers callers;
};

// Made on the first use, which may come before main, and never destroyed: blocks are released
// after main too. A plain pointer, rather than a guarded static, and the making kept out of
// line leave each block's bookkeeping a test and a load.
Accounts* accounts = nullptr;

[[gnu::noinline]] Accounts& MadeState()
{
    accounts = new Accounts;
    return *accounts;
}

Accounts& State()
{
    return accounts ? *accounts : MadeState();
}

ModuleAccount* CallerModule(Accounts& state, const void* caller)
{
    Callers& callers = state.callers;
    if (caller == callers.last)
        return callers.lastModule;
    ModuleAccount*& module = callers.known[caller];
    if (!module)
        module = &state.modules[platform::ModuleNameAt(caller)];
    callers.last = caller;
    callers.lastModule = module;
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
    header->module = CallerModule(state, caller);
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

// A module's blocks are host calls too, logged with the block and its size.
void* LoggedBlock(std::string_view op, void* block, uint32_t size)
{
    if (LoggingHostCalls())
        LogHostCall(op, {block}, {static_cast<double>(size)});
    return block;
}

void Released(std::string_view op, void* block, BlockKind kind)
{
    if (LoggingHostCalls())
        LogHostCall(op, {block});
    Release(block, kind);
}

} // namespace

extern "C" {

void* SupportNew(uint32_t size)
{
    return LoggedBlock("SupportNew", Allocate(size, BlockKind::Single, __builtin_return_address(0)), size);
}

void* SupportNewArray(uint32_t size)
{
    return LoggedBlock("SupportNewArray", Allocate(size, BlockKind::Array, __builtin_return_address(0)), size);
}

void SupportDelete(void* block)
{
    Released("SupportDelete", block, BlockKind::Single);
}

void SupportDeleteArray(void* block)
{
    Released("SupportDeleteArray", block, BlockKind::Array);
}

} // extern "C"

namespace fk {

void* UnloggedArrayBlock(uint32_t size)
{
    return Allocate(size, BlockKind::Array, __builtin_return_address(0));
}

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

void ModulesChanged()
{
    State().callers = Callers();
}

void SetAllocationFilter(std::function<bool(uint32_t)> fails)
{
    State().fails = std::move(fails);
}

} // namespace fk
