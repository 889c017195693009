#pragma once
// Memory for a model's entries that are made while mod files are read, never removed one by one
// and released all together with the model: they are cut from a few large blocks, which spares
// the allocator a block (and its bookkeeping) per entry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

class CModelArena {
public:
    CModelArena() = default;
    CModelArena(const CModelArena&) = delete;
    CModelArena& operator=(const CModelArena&) = delete;
    ~CModelArena()
    {
        while (LastBlock) {
            Block* earlier = LastBlock->Earlier;
            ::operator delete(LastBlock);
            LastBlock = earlier;
        }
    }

    // SIZE bytes at a multiple of ALIGNMENT (a power of two), kept until the arena ends.
    void* Allocate(size_t size, size_t alignment)
    {
        if (Free() < size + Skip(alignment))
            Grow(size + alignment);
        char* at = Next + Skip(alignment);
        Next = at + size;
        return at;
    }

    // A NUL-terminated copy of the text, kept until the arena ends.
    std::string_view Copy(std::string_view text)
    {
        char* copy = static_cast<char*>(Allocate(text.size() + 1, 1));
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        return {copy, text.size()};
    }

private:
    // A block's header; its space follows.
    struct Block {
        Block* Earlier;
    };

    // Each block is twice the one before, up to MaxBlock, and at least what is asked for.
    static constexpr size_t FirstBlock = 2048;
    static constexpr size_t MaxBlock = 64 * 1024;

    size_t Free() const { return static_cast<size_t>(End - Next); }

    // The bytes before the next multiple of ALIGNMENT.
    size_t Skip(size_t alignment) const
    {
        return (alignment - reinterpret_cast<uintptr_t>(Next) % alignment) % alignment;
    }

    void Grow(size_t size)
    {
        const size_t space = size > BlockSize ? size : BlockSize;
        Block* block = static_cast<Block*>(::operator new(sizeof(Block) + space));
        block->Earlier = LastBlock;
        LastBlock = block;
        Next = reinterpret_cast<char*>(block + 1);
        End = Next + space;
        BlockSize = BlockSize < MaxBlock ? 2 * BlockSize : MaxBlock;
    }

    Block* LastBlock = nullptr;
    char* Next = nullptr;
    char* End = nullptr;
    size_t BlockSize = FirstBlock;
};

// A standard container's allocator over an arena, for containers whose entries are never erased:
// single objects (a container's entries) come from the arena and stay until it ends; arrays (a
// hash table's buckets, replaced as it grows) come from the heap and go back to it.
template <class T>
class CArenaAllocator {
public:
    using value_type = T;

    explicit CArenaAllocator(CModelArena& arena) : Arena(&arena) { }
    template <class U>
    CArenaAllocator(const CArenaAllocator<U>& other) : Arena(other.Arena)
    {
    }

    T* allocate(size_t count)
    {
        if (count == 1)
            return static_cast<T*>(Arena->Allocate(sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* objects, size_t count)
    {
        if (count != 1)
            std::allocator<T>().deallocate(objects, count);
    }

    template <class U>
    bool operator==(const CArenaAllocator<U>& other) const
    {
        return Arena == other.Arena;
    }

    CModelArena* Arena;
};
