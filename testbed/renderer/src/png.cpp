// PNG files through libpng's simplified interface: 8-bit RGBA, no colour management.
#include <png.h>
#include <stdexcept>
#include "renderer/image.h"

namespace renderer {

namespace {

png_image Header(uint32_t width, uint32_t height)
{
    // Zeroed first, because libpng expects the fields not set here, its own state pointer among
    // them, to be empty.
    png_image header {};
    header.version = PNG_IMAGE_VERSION;
    header.width = width;
    header.height = height;
    header.format = PNG_FORMAT_RGBA;
    return header;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, png_image& header)
{
    // The text is built before the header is released; png_image_free then gives back what libpng
    // may still hold, since the throw would not.
    const std::string message = what + " " + path + ": " + header.message;
    png_image_free(&header);
    throw std::runtime_error(message);
}

} // namespace

// The pixel vector is handed to libpng as packed RGBA bytes, so padding in Rgba would shift every
// pixel.
static_assert(sizeof(Rgba) == 4);

void WritePng(const Image& image, const std::string& path)
{
    png_image header = Header(image.Width(), image.Height());
    header.flags = PNG_IMAGE_FLAG_FAST; // a frame's picture is looked at, not shipped: speed over size
    if (!png_image_write_to_file(&header, path.c_str(), 0, image.Pixels().data(), 0, nullptr))
        Fail("cannot write", path, header);
}

Image ReadPng(const std::string& path)
{
    png_image header = Header(0, 0);
    if (!png_image_begin_read_from_file(&header, path.c_str()))
        Fail("cannot read", path, header);
    // Beginning the read fills in the file's own format; setting RGBA again makes libpng convert
    // the pixels to the layout Image holds.
    header.format = PNG_FORMAT_RGBA;
    Image image(header.width, header.height);
    if (!png_image_finish_read(&header, nullptr, image.Pixels().data(), 0, nullptr))
        Fail("cannot read", path, header);
    return image;
}

} // namespace renderer
