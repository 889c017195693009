#pragma once
// An RGBA picture of the display, row by row from the top-left corner, and its PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace renderer {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

class Image {
public:
    Image() = default;
    // Opaque black, as an empty frame is.
    Image(uint32_t width, uint32_t height);

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    const Rgba& At(uint32_t x, uint32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba& At(uint32_t x, uint32_t y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<Rgba>& Pixels() const { return pixels_; }
    std::vector<Rgba>& Pixels() { return pixels_; }

    // Lays the ARGB colour over the pixel, its alpha scaled by coverage (0 to 1); outside: nothing.
    void Blend(int x, int y, uint32_t argb, float coverage = 1.0f);

private:
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::vector<Rgba> pixels_;
};

// Both throw std::runtime_error naming the file and what went wrong.
void WritePng(const Image& image, const std::string& path);
Image ReadPng(const std::string& path);

} // namespace renderer
