#pragma once
#include "peerglass/debug_mode.h"

// Read-outs without a page of their own: context, GUI layers, input, movement, wasp cameras
// and deleted entities; other plug-ins add their lines first, through message 46.
class CDebugModeMiscellaneous : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
