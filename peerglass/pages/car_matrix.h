#pragma once
#include "peerglass/debug_mode.h"

// The player car's world transform: its sixteen numbers, and its axes drawn at the car with
// their letters at the ends.
class CDebugModeCarMatrix : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
    void DrawWithFont(float aspect, void* font) override;
    void DrawWorldB() override;
};
