#pragma once
// Glyph bitmaps from FreeType, laid onto the picture.
#include <cstdint>
#include "renderer/image.h"

namespace renderer {

// How glyph space (x right, y up) lies on the display (x right, y down): pixels per em
// along the glyph's x and y axes.
struct GlyphAxes {
    float xx, xy; // the glyph's x axis on the display
    float yx, yy; // the glyph's y axis on the display
};

// Draws one character with its origin at display position (x, y).
void DrawGlyph(Image& image, wchar_t code, float x, float y, const GlyphAxes& axes, uint32_t colour);

} // namespace renderer
