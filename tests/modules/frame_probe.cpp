// A plug-in for the tests: exposes the frame's bounded string functions through messages,
// registers pages of its own with Peerglass, the way another plug-in would, and breaks a drawing
// rule of the host's or throws when asked to.
#include <new>
#include <stdexcept>
#include "frame/checked_string.h"
#include "frame/frame.h"
#include "frame/lazy_export.h"
#include "peerglass/debug_mode.h"
#include "probe_messages.h"

namespace {

int pagesToRegister = 0;

class CDebugModeProbe : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"probe"; }
};

// Counts the calls each frame makes of it: the world hooks of messages 32 and 33 and the text
// of message 22.
class CDebugModeFrameCounter : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"frame counter"; }
    void WriteText(PageText& text) override
    {
        CDebugMode::WriteText(text);
        text << L"World A: " << worldA_ << L"\nWorld B: " << worldB_ << L"\nText: " << ++texts_ << L"\n";
    }
    void DrawWorldA() override { ++worldA_; }
    void DrawWorldB() override { ++worldB_; }

private:
    int worldA_ = 0;
    int worldB_ = 0;
    int texts_ = 0;
};

bool countingPage = false;
int leaveOpenOn = -1; // the drawing message that breaks the host's rule for stack 1

bool RunString(const ProbeStringCall& call)
{
    switch (call.Operation) {
    case ProbeCopy: return CheckedCopy(call.Destination, static_cast<const wchar_t*>(call.Source), call.Capacity);
    case ProbeAppend: return CheckedAppend(call.Destination, static_cast<const wchar_t*>(call.Source), call.Capacity);
    case ProbeCopyNarrow:
        return CheckedCopyNarrow(call.Destination, static_cast<const char*>(call.Source), call.Capacity);
    case ProbeAppendNarrow:
        return CheckedAppendNarrow(call.Destination, static_cast<const char*>(call.Source), call.Capacity);
    }
    return false;
}

// Bound on the first ProbeBindMessage, whether Peerglass is loaded by then or not.
frame::LazyExport<void (*)()> peerglassExport {L"Peerglass.zorb", 14};

void Throw(int thrown)
{
    switch (thrown) {
    case ThrowBadAlloc: throw std::bad_alloc();
    case ThrowRuntimeError: throw std::runtime_error("the probe's own failure");
    default: throw thrown;
    }
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0:
        countingPage = frame::SettingTicked(GetSetting(L"FrameProbe", L"CountingPage"));
        frame::CopyDisplayName("Frame Probe");
        return 0;
    case 46: *static_cast<PageText* const*>(data)[0] << L"Frame probe: a line of its own\n"; return 1;
    case 47:
        for (int i = 0; i < pagesToRegister; ++i)
            RegisterDebugMode(new CDebugModeProbe);
        if (countingPage)
            RegisterDebugMode(new CDebugModeFrameCounter);
        return 1;
    case ProbeStringMessage: return RunString(*static_cast<const ProbeStringCall*>(data)) ? 1 : 0;
    case ProbeRegisterMessage: pagesToRegister = *static_cast<const int*>(data); return 1;
    case ProbeRegisterNowMessage: RegisterDebugMode(new CDebugModeProbe); return 1;
    case ProbeThrowMessage: Throw(*static_cast<const int*>(data)); return 1;
    case ProbeBindMessage: return peerglassExport.Get() ? 1 : 0;
    case ProbeDisplayNameMessage: frame::CopyDisplayName(static_cast<const char*>(data)); return 1;
    case ProbeLeaveOpenMessage: leaveOpenOn = *static_cast<const int*>(data); return 1;
    case 22:
    case 32:
    case 33:
        if (message == leaveOpenOn)
            PushMatrixStack(GetRenderContext(), 1);
        return 0;
    default: return 0;
    }
}
