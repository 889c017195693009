/*
 * Declares the page for root node entity and icon counts.
 */
#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeRootTreeNodeAndAnimatedIcons : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
