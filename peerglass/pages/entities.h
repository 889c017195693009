#pragma once
// The pages that label one kind of world entity: every entity of the page's list in every node
// of the spatial tree gets its label at the centre of its bounding box, fading with distance.
#include <cstdint>
#include <string>
#include "frame/host.h"
#include "peerglass/debug_mode.h"
#include "core/host_objects.h"

class CDebugModeEntities : public CDebugMode {
public:
    void WriteText(PageText& text) override;
    void DrawWithFont(float aspect, void* font) override;

    // The block is a tree node's ten entity lists.
    virtual uint32_t GetEntityCount(const void* block) = 0;
    virtual void* GetEntity(const void* block, uint32_t index) = 0;
    virtual std::wstring GetEntityLabel(void* entity) = 0;

protected:
    // The used count and the entries of the list whose header is this far into the block. Read
    // for every node of the tree each frame, so each page's slots take them inline.
    static uint32_t ListCount(const void* block, uint32_t header)
    {
        return host::Read<uint32_t>(block, header + entity_list::Used);
    }
    static void* ListEntity(const void* block, uint32_t header, uint32_t index)
    {
        return host::Read<void*>(host::Read<const void*>(block, header + entity_list::Entities), index * 4);
    }
    // Lexicant's name for the entity's key.
    static std::wstring KeyLabel(const void* entity);
};
// The registry allocates every built-in page with the base class's size.
static_assert(sizeof(CDebugModeEntities) == sizeof(CDebugMode));
