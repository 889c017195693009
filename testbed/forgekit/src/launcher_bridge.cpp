// Forgekit's launcher operations, answered by the testbed's launcher.
#include <cstring>
#include "forgekit/testbed.h"
#include "services.h"

namespace {

// Null until SetLauncher is called; meanwhile the operations below answer null or 0 instead of
// failing.
fk::LauncherServices* services = nullptr;
constexpr uint32_t LauncherPointerOffset = 0x3082C;
fk::Edition edition = fk::Edition::English;

} // namespace

extern "C" {

// Forgekit's launcher object; the launcher pointer sits 0x3082C bytes in.
alignas(4) unsigned char LauncherData[LauncherPointerOffset + 16];
// A second copy of the edition as a plain int, kept equal to the enum by SetEdition; writing it
// directly would not change what EditionAddress picks.
int CurrentEdition = static_cast<int>(fk::Edition::English);

void* GetSetting(const wchar_t* module, const wchar_t* setting)
{
    return services ? services->GetSetting(module, setting) : nullptr;
}

int IsHackLoaded(const wchar_t* name)
{
    return services && services->IsHackLoaded(name) ? 1 : 0;
}

int BroadcastMessage(int message, void* data, int)
{
    return services ? services->Broadcast(message, data) : 0;
}

// With the demo edition chosen, (0x10, 0x20, 0x30, 0x40) gives 0x20. A value outside the four
// editions gives 0.
uint32_t EditionAddress(uint32_t english, uint32_t demo, uint32_t international, uint32_t bestSeller)
{
    switch (edition) {
    case fk::Edition::English: return english;
    case fk::Edition::Demo: return demo;
    case fk::Edition::International: return international;
    case fk::Edition::BestSeller: return bestSeller;
    }
    return 0;
}

} // extern "C"

namespace fk {

LauncherServices* Services()
{
    return services;
}

void SetLauncher(LauncherServices* launcher, void* launcherPointer)
{
    services = launcher;
    // Stores the pointer's own value, not what it points at; the 16 bytes past the offset leave
    // room for it.
    std::memcpy(LauncherData + LauncherPointerOffset, &launcherPointer, sizeof launcherPointer);
}

void SetEdition(Edition chosen)
{
    edition = chosen;
    CurrentEdition = static_cast<int>(chosen);
}

Edition GetEdition()
{
    return edition;
}

} // namespace fk
