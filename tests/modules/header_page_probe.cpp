// A plug-in whose page writes nothing of its own: its text is the base header line alone, so
// a frame of it is the overlay's fixed cost.
#include "frame/frame.h"
#include "peerglass/debug_mode.h"

namespace {

class CDebugModeHeaderOnly : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"header only"; }
};

} // namespace

int HandleMessage(int message, void*)
{
    switch (message) {
    case 0: frame::CopyDisplayName("Header Page Probe"); return 0;
    case 47: RegisterDebugMode(new CDebugModeHeaderOnly); return 1;
    default: return 0;
    }
}
