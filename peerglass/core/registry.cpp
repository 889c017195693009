#include "registry.h"
#include <cstring>
#include <new>
#include "builtin_pages.h"
#include "debug_mode_lua.h"
#include "frame/contained.h"
#include "frame/frame.h"
#include "frame/host_facts.h"

namespace {

ModeRegistry registry;

// A session that ends without message 29 (the list never built) leaves the scripts' pages in the
// list; they are freed when the module is unloaded, before the list itself.
struct PagesLeftAtUnload {
    ~PagesLeftAtUnload() { FreeLuaPagesLeft(registry.ModeList); }
} pagesLeftAtUnload;

// Every page-selection setting is ticked by default, also when the launcher gives no record.
bool Ticked(const wchar_t* setting)
{
    const void* record = GetSetting(frame::RecordInternalName(registry.HackRecord).c_str(), setting);
    return frame::SettingOr<uint8_t>(record, 1) != 0;
}

} // namespace

ModeRegistry& Registry()
{
    return registry;
}

// A null page is ignored: there is nothing to number or to destroy later. A page the list
// cannot grow to hold is destroyed at once and takes no number.
void RegisterDebugMode(CDebugMode* mode)
{
    if (!mode)
        return;
    if (!frame::Contained([&] { registry.ModeList.push_back(mode); })) {
        mode->DeletingDestructor(1);
        return;
    }
    mode->Id = registry.NextModeId;
    ++registry.NextModeId;
}

// A list that was never built (or was destroyed) shows nothing.
CDebugMode* CurrentMode()
{
    if (registry.CurrentModeIndex >= registry.ModeList.size())
        return nullptr;
    return registry.ModeList[registry.CurrentModeIndex];
}

namespace {

void FillModeList()
{
    registry.ModeList.insert(registry.ModeList.begin(), nullptr);
    if (Ticked(L"IncludeBuiltIn")) {
        for (const BuiltInPage& page : BuiltInPages()) {
            if (!Ticked(page.Setting))
                continue;
            void* memory = SupportNew(8);
            if (!memory)
                continue; // a page that cannot be allocated is left out
            std::memset(memory, 0, 8);
            RegisterDebugMode(page.Construct(memory));
        }
    }
    if (Ticked(L"IncludeHacks"))
        BroadcastMessage(host::MessageRegisterPages, nullptr, 1);
}

} // namespace

// A build that runs out of memory ends there: the list keeps what it holds, and the overlay
// still starts on entry 0.
void BuildModeList()
{
    frame::Contained(FillModeList);
    registry.CurrentModeIndex = 0;
}

void DestroyAllModes()
{
    for (CDebugMode* mode : registry.ModeList)
        if (mode)
            mode->DeletingDestructor(1);
    registry.ModeList.clear();
}

void CycleModes(int windowMessage, int keyCode, uint32_t flags)
{
    if (windowMessage != host::KeyDown && windowMessage != host::SystemKeyDown)
        return;
    if (flags & (host::AltHeld | host::AlreadyDown))
        return;
    const uint32_t n = static_cast<uint32_t>(registry.ModeList.size());
    if (n == 0)
        return;
    if (keyCode == host::KeyT)
        registry.CurrentModeIndex = (registry.CurrentModeIndex + 1) % n;
    else if (keyCode == host::KeyR)
        registry.CurrentModeIndex = n - ((n - registry.CurrentModeIndex) % n) - 1;
}
