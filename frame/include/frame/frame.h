#pragma once
// The frame every module carries: its message handler, its reporter and its display name.
#include <string>
#include "frame/forgekit.h"
#include "frame/host.h"
#include "frame/host_facts.h"

// The module's own handler; the frame's HackEntryPoint calls it.
int HandleMessage(int message, void* data);

namespace frame {

HackReporter& Reporter();

// Copies the module's display title into the reporter (64 bytes, terminator included).
void CopyDisplayName(const char* title);

// The launcher record's wide internal name. The copy is aligned for wchar_t, which the record's
// offset is not on every target.
std::wstring RecordInternalName(const void* record);

// A setting record's value.
int32_t SettingInt(const void* record);
bool SettingTicked(const void* record);

// A setting's value, or the fallback when the launcher gives no record for it.
template <typename T>
T SettingOr(const void* record, T fallback)
{
    return record ? host::Read<T>(record, host::SettingValueOffset) : fallback;
}

} // namespace frame
