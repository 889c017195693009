#pragma once
// Tonewright's overlay page: the start ambience of the level being played and its mission
// slots, and every entry of the interior music table with its music event's name.
#include "peerglass/debug_mode.h"

class CDebugModeTonewright : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
    void DrawWorldA() override;
    void DrawWorldB() override;
};
static_assert(sizeof(CDebugModeTonewright) == 8);

// Message 47: a new page for Peerglass's list, which owns it from then on.
void RegisterTonewrightPage();
