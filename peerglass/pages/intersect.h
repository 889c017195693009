/*
 * Declares the page that prints an intersect query's result for the player.
 */
#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeIntersect : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
