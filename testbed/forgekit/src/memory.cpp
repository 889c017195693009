// Forgekit's allocator: every block carries the module that allocated it and its kind, so the
// testbed can count live blocks per module and catch single/array mismatches.
#include <cstdlib>
#include <map>
#include "forgekit/testbed.h"
#include "frame/platform.h"

namespace {

enum class BlockKind : uint32_t { Single = 0x51A6, Array = 0xA77A };

struct alignas(16) BlockHeader {
    BlockKind kind;
    uint32_t size;
    const std::string* module;
};

struct Accounts {
    std::map<std::string, size_t> live;
    size_t total = 0;
    size_t mismatched = 0;
    std::function<bool(uint32_t)> fails;
};

Accounts& State()
{
    static Accounts* accounts = new Accounts;
    return *accounts;
}

const std::string* Intern(const std::string& name)
{
    static auto* names = new std::map<std::string, std::string>;
    return &names->try_emplace(name, name).first->second;
}

void* Allocate(uint32_t size, BlockKind kind, const void* caller)
{
    Accounts& state = State();
    if (state.fails && state.fails(size))
        return nullptr;
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header)
        return nullptr;
    header->kind = kind;
    header->size = size;
    header->module = Intern(platform::ModuleNameAt(caller));
    ++state.live[*header->module];
    ++state.total;
    return header + 1;
}

void Release(void* block, BlockKind kind)
{
    if (!block)
        return;
    Accounts& state = State();
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->kind != kind)
        ++state.mismatched;
    --state.live[*header->module];
    --state.total;
    std::free(header);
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
    auto found = State().live.find(module);
    return found == State().live.end() ? 0 : found->second;
}

size_t MismatchedFrees()
{
    return State().mismatched;
}

void SetAllocationFilter(std::function<bool(uint32_t)> fails)
{
    State().fails = std::move(fails);
}

} // namespace fk
