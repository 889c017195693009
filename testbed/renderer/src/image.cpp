/*
 * Holds the picture's pixels and blends colours over them with source-over weighting.
 */
#include "renderer/image.h"
#include <algorithm>
#include <cmath>

namespace renderer {

Image::Image(uint32_t width, uint32_t height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height)
{
}

void Image::Blend(int x, int y, uint32_t argb, float coverage)
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= width_ || static_cast<uint32_t>(y) >= height_)
        return;
    // Colour alpha and coverage multiply: 0x80FFFFFF at full coverage gives 128/255, which turns a
    // black pixel into 128 grey.
    const float alpha = static_cast<float>(argb >> 24) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    auto over = [alpha](uint8_t source, uint8_t target) {
        return static_cast<uint8_t>(std::lround(source * alpha + target * (1.0f - alpha)));
    };
    Rgba& pixel = At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    pixel.r = over((argb >> 16) & 0xFF, pixel.r);
    pixel.g = over((argb >> 8) & 0xFF, pixel.g);
    pixel.b = over(argb & 0xFF, pixel.b);
    // The source counts as 255 here, so an opaque pixel stays opaque whatever is laid over it.
    pixel.a = over(255, pixel.a);
}

} // namespace renderer
