// The frame of a module built in the game compiler's ABI, as every module carries it: the
// exported HackEntryPoint, which keeps the launcher pointer in the module's reporter and hands
// the message to the module's HandleMessage, and the reporter itself, made through Forgekit
// when the module is loaded and destroyed when it is unloaded.
#include "frame.h"
#include "frame/host_facts.h"

namespace {

struct CModuleReporter : HackReporter {
    CModuleReporter() { HackReporterConstruct(this, "Corvenna Mod Launcher", 0, 2); }
    ~CModuleReporter() { HackReporterDestruct(this); }
};

CModuleReporter moduleReporter;

} // namespace

void CopyDisplayName(const char* title)
{
    const unsigned last = sizeof moduleReporter.DisplayName - 1;
    unsigned at = 0;
    for (; at < last && title[at]; ++at)
        moduleReporter.DisplayName[at] = title[at];
    moduleReporter.DisplayName[at] = '\0';
}

extern "C" __declspec(dllexport) int HackEntryPoint(int message, void* data)
{
    if (message == host::MessageStart)
        moduleReporter.Launcher = *reinterpret_cast<void**>(LauncherData + host::LauncherPointerOffset);
    if (message == host::MessageLauncher)
        moduleReporter.Launcher = *static_cast<void**>(data);
    const int result = HandleMessage(message, data);
    return message == host::MessageStart || message == host::MessageLauncher ? result | 1 : result;
}
