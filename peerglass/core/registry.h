#pragma once
// The page registry: the ordered list of pages, the page shown and the page numbering.
#include <cstdint>
#include <vector>
#include "peerglass/debug_mode.h"

struct ModeRegistry {
    void* HackRecord = nullptr;
    bool Initialised = false;
    std::vector<CDebugMode*> ModeList;
    uint32_t CurrentModeIndex = 0;
    uint32_t NextModeId = 0;
};

ModeRegistry& Registry();

// The page at the current index, or null for the off entry and for an empty list.
CDebugMode* CurrentMode();

void BuildModeList();
void DestroyAllModes();
void CycleModes(int windowMessage, int keyCode, uint32_t flags);
