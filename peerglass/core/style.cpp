#include "style.h"
#include "frame/frame.h"

namespace {

OverlayStyle style;

void* Setting(void* record, const wchar_t* name)
{
    return GetSetting(frame::RecordInternalName(record).c_str(), name);
}

} // namespace

const OverlayStyle& Style()
{
    return style;
}

void ReadOverlayStyle(void* record)
{
    style.BackgroundStyle = frame::SettingInt(Setting(record, L"BackgroundStyle"));
    style.WorldBackgroundStyle = frame::SettingInt(Setting(record, L"WorldBackgroundStyle"));
    style.JointsBackgroundStyle = frame::SettingInt(Setting(record, L"JointsBackgroundStyle"));
    style.BackgroundColour = frame::SettingColour(Setting(record, L"BackgroundColour"));
    style.ForegroundColour = frame::SettingColour(Setting(record, L"ForegroundColour"));
    style.BackgroundAlpha = static_cast<uint8_t>(frame::SettingNumber(Setting(record, L"BackgroundAlpha")) * 255.0);
    style.AxisSize = static_cast<float>(frame::SettingNumber(Setting(record, L"AxisSize")));
    style.JointAxisSize = static_cast<float>(frame::SettingNumber(Setting(record, L"JointAxisSize")));
    style.UseLegacyNames = frame::SettingTicked(Setting(record, L"UseLegacyNames"));
}
