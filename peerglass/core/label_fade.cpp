/*
 * Turns a distance from the camera into an opacity factor and scales the alpha bytes of the
 * style's colours by it. The factor is expected within 0 to 1, as DistanceOpacity returns it.
 */
#include "label_fade.h"
#include <cmath>
#include "style.h"

namespace {

constexpr float FadeStart = 40.0f;
constexpr float FadeEnd = 80.0f;

uint32_t Alpha(uint32_t colour)
{
    return colour >> 24;
}

// The colour's red, green and blue with the alpha, truncated toward zero and kept to 8 bits.
uint32_t WithAlpha(uint32_t colour, float alpha)
{
    return ((static_cast<uint32_t>(alpha) & 0xFF) << 24) | (colour & 0x00FFFFFF);
}

} // namespace

std::optional<float> DistanceOpacity(float distance)
{
    if (distance >= FadeEnd)
        return std::nullopt;
    // FadeStart can serve as the divisor because the fade is equally long, 80 - 40: at 60 units
    // the factor is 1 - 20 / 40 = 0.5.
    if (distance > FadeStart)
        return 1.0f - (distance - FadeStart) / FadeStart;
    return 1.0f;
}

float CameraDistance(const Matrix4& cameraWorld, const Vector3& point)
{
    const float dx = point.x - cameraWorld.m[3][0];
    const float dy = point.y - cameraWorld.m[3][1];
    const float dz = point.z - cameraWorld.m[3][2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

LabelColours FadedLabelColours(float f)
{
    const OverlayStyle& style = Style();
    const auto background = static_cast<float>(Alpha(style.BackgroundColour));
    const auto foreground = static_cast<float>(Alpha(style.ForegroundColour));
    const auto opacity = static_cast<float>(style.BackgroundAlpha);
    // The second alpha also takes in BackgroundAlpha: 128, with a background alpha of 255 and a
    // factor of 0.5, gives about 64.
    return {
        WithAlpha(style.BackgroundColour, background / 255.0f * f * 255.0f),
        WithAlpha(style.BackgroundColour, opacity / 255.0f * f * background / 255.0f * 255.0f),
        WithAlpha(style.ForegroundColour, foreground / 255.0f * f * 255.0f),
    };
}
