/*
 * Takes each launcher message, updates the reporter's launcher pointer where the message supplies
 * one, then runs HandleMessage.
 */
#include "frame/contained.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "frame/host_facts.h"

// A message whose handling an exception cut short counts as not handled (0).
extern "C" ZB_EXPORT int HackEntryPoint(int message, void* data)
{
    HackReporter& reporter = frame::Reporter();
    if (message == host::MessageStart)
        reporter.Launcher = host::Read<void*>(LauncherData, host::LauncherPointerOffset);
    if (message == host::MessageLauncher)
        reporter.Launcher = *static_cast<void**>(data);
    int result = 0;
    frame::Contained([&] { result = HandleMessage(message, data); });
    // Bit 0 is set here even when the handler returned 0 or threw, so these two messages never
    // return 0.
    if (message == host::MessageStart || message == host::MessageLauncher)
        result |= 1;
    return result;
}
