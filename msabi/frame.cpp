// The frame of a module built in the game compiler's ABI, as every module carries it: the
// exported HackEntryPoint, which keeps the launcher pointer in the module's reporter and hands
// the message to the module's HandleMessage, and the reporter itself, made through Forgekit
// when the module is loaded and destroyed when it is unloaded.
#include "frame.h"

namespace {

constexpr unsigned LauncherPointerOffset = 0x3082C;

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
    if (message == 0)
        moduleReporter.Launcher = *reinterpret_cast<void**>(LauncherData + LauncherPointerOffset);
    if (message == 2)
        moduleReporter.Launcher = *static_cast<void**>(data);
    const int result = HandleMessage(message, data);
    return message == 0 || message == 2 ? result | 1 : result;
}
