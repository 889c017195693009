#pragma once
#include "peerglass/debug_mode.h"

// The trigger volumes: the ones the player is in, their boxes in the world and their labels.
class CDebugModeTriggers : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
    void DrawWithFont(float aspect, void* font) override;
    void DrawWorldA() override;
};
