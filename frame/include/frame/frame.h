#pragma once
// The frame every module carries: its message handler, its reporter and its display name.
#include <string>
#include "frame/forgekit.h"
#include "frame/host.h"

// The module's own handler; the frame's HackEntryPoint calls it.
int HandleMessage(int message, void* data);

namespace frame {

HackReporter& Reporter();

// Copies the module's display title into the reporter (64 bytes, terminator included).
void CopyDisplayName(const char* title);

// The launcher record's wide internal name, 562 bytes in. The copy is aligned for wchar_t,
// which the record's offset is not on every target.
constexpr uint32_t RecordInternalNameOffset = 562;
std::wstring RecordInternalName(const void* record);

// Setting records: the value lies 264 bytes in.
constexpr uint32_t SettingValueOffset = 264;
int32_t SettingInt(const void* record);
double SettingNumber(const void* record);
uint32_t SettingColour(const void* record);
bool SettingTicked(const void* record);

// A setting's value, or the fallback when the launcher gives no record for it.
template <typename T>
T SettingOr(const void* record, T fallback)
{
    return record ? host::Read<T>(record, SettingValueOffset) : fallback;
}

} // namespace frame
