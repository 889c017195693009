#include "style.h"
#include <cmath>
#include "frame/frame.h"

namespace {

OverlayStyle style;

void* Setting(void* record, const wchar_t* name)
{
    return GetSetting(frame::RecordInternalName(record).c_str(), name);
}

// The opacity times 255, truncated toward zero. A setting outside 0-1 (the manifest bounds
// it, the launcher may not) is held to 0-255 rather than wrapped: 1.004 stays opaque.
uint8_t AlphaByte(double opacity)
{
    const double scaled = std::trunc(opacity * 255.0);
    if (!(scaled > 0.0))
        return 0;
    return scaled >= 255.0 ? 255 : static_cast<uint8_t>(scaled);
}

} // namespace

const OverlayStyle& Style()
{
    return style;
}

// A setting the launcher gives no record for counts as its manifest default.
void ReadOverlayStyle(void* record)
{
    style.BackgroundStyle = frame::SettingOr<int32_t>(Setting(record, L"BackgroundStyle"), 2);
    style.WorldBackgroundStyle = frame::SettingOr<int32_t>(Setting(record, L"WorldBackgroundStyle"), 2);
    style.JointsBackgroundStyle = frame::SettingOr<int32_t>(Setting(record, L"JointsBackgroundStyle"), 1);
    style.BackgroundColour = frame::SettingOr<uint32_t>(Setting(record, L"BackgroundColour"), 0xFF000000);
    style.ForegroundColour = frame::SettingOr<uint32_t>(Setting(record, L"ForegroundColour"), 0xFFFFFFFF);
    style.BackgroundAlpha = AlphaByte(frame::SettingOr<double>(Setting(record, L"BackgroundAlpha"), 0.5));
    style.AxisSize = static_cast<float>(frame::SettingOr<double>(Setting(record, L"AxisSize"), 1.0));
    style.JointAxisSize = static_cast<float>(frame::SettingOr<double>(Setting(record, L"JointAxisSize"), 0.1));
    style.UseLegacyNames = frame::SettingOr<uint8_t>(Setting(record, L"UseLegacyNames"), 0) != 0;
}
