#include <cstring>
#include "frame/frame.h"
#include "frame/host.h"

namespace {

// Constructed through Forgekit while the module's statics are initialised; its destructor is
// registered with the run-time's exit list, so it goes when the module is unloaded.
struct CModuleReporter : HackReporter {
    CModuleReporter() { HackReporterConstruct(this, "Corvenna Mod Launcher", 0, 2); }
    ~CModuleReporter() { HackReporterDestruct(this); }
};

CModuleReporter moduleReporter;

} // namespace

namespace frame {

HackReporter& Reporter()
{
    return moduleReporter;
}

void CopyDisplayName(const char* title)
{
    std::strncpy(moduleReporter.DisplayName, title, sizeof moduleReporter.DisplayName - 1);
    moduleReporter.DisplayName[sizeof moduleReporter.DisplayName - 1] = '\0';
}

std::wstring RecordInternalName(const void* record)
{
    std::wstring name;
    for (uint32_t at = host::RecordInternalNameOffset;; at += sizeof(wchar_t)) {
        const auto c = host::Read<wchar_t>(record, at);
        if (c == 0)
            return name;
        name += c;
    }
}

int32_t SettingInt(const void* record)
{
    return host::Read<int32_t>(record, host::SettingValueOffset);
}

bool SettingTicked(const void* record)
{
    return host::Read<uint8_t>(record, host::SettingValueOffset) != 0;
}

} // namespace frame
