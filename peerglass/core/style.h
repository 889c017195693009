/*
 * Carries the drawing settings to the pages through Style's const reference, so the car matrix
 * page draws its axes and places their letters with the same AxisSize.
 */
#pragma once
// The style settings, read once on message 0.
#include <cstdint>

struct OverlayStyle {
    int32_t BackgroundStyle = 0;
    int32_t WorldBackgroundStyle = 0;
    int32_t JointsBackgroundStyle = 0;
    uint32_t BackgroundColour = 0;
    uint32_t ForegroundColour = 0;
    uint8_t BackgroundAlpha = 0;
    float AxisSize = 0;
    float JointAxisSize = 0;
    bool UseLegacyNames = false;
};

enum BackgroundKind { BackgroundNone = 0, BackgroundDropShadow = 1, BackgroundRectangle = 2 };

const OverlayStyle& Style();
void ReadOverlayStyle(void* record);
