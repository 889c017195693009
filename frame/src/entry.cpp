/*
 * Receives the launcher's messages and hands each to HandleMessage, after messages 0 and 2 have
 * stored the launcher pointer in the reporter.
 */
#include "frame/contained.h"
#include "frame/frame.h"
#include "frame/host.h"

namespace {
constexpr uint32_t LauncherPointerOffset = 0x3082C;
}

// A message whose handling an exception cut short counts as not handled (0).
extern "C" ZB_EXPORT int HackEntryPoint(int message, void* data)
{
    HackReporter& reporter = frame::Reporter();
    if (message == 0)
        reporter.Launcher = host::Read<void*>(LauncherData, LauncherPointerOffset);
    if (message == 2)
        reporter.Launcher = *static_cast<void**>(data);
    int result = 0;
    frame::Contained([&] { result = HandleMessage(message, data); });
    // Bit 0 is set even when the handler threw, so 4 becomes 5 and 0 becomes 1.
    if (message == 0 || message == 2)
        result |= 1;
    return result;
}
