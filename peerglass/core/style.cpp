#include "style.h"
#include <cmath>
#include "frame/frame.h"

namespace {

OverlayStyle style;

void* Setting(void* record, const wchar_t* name)
{
    return GetSetting(frame::RecordInternalName(record).c_str(), name);
}

// The opacity times 255, truncated toward zero and kept to 8 bits. A setting outside 0-1 (the
// manifest bounds it, the launcher may not) keeps the low byte of the truncated value, and
// one too large for a whole number gives 0, rather than an undefined conversion.
uint8_t AlphaByte(double opacity)
{
    const double scaled = std::trunc(opacity * 255.0);
    if (!(std::fabs(scaled) < 2147483648.0))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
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
    style.BackgroundAlpha = AlphaByte(frame::SettingNumber(Setting(record, L"BackgroundAlpha")));
    style.AxisSize = static_cast<float>(frame::SettingNumber(Setting(record, L"AxisSize")));
    style.JointAxisSize = static_cast<float>(frame::SettingNumber(Setting(record, L"JointAxisSize")));
    style.UseLegacyNames = frame::SettingTicked(Setting(record, L"UseLegacyNames"));
}
