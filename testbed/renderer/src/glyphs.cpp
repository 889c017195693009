/*
 * Renders single characters with FreeType and blends them onto the picture. One Rasteriser, made
 * on the first DrawGlyph call, holds the library, the font face and the last size set. The glyph's
 * axes are split into a size (the length of its y axis) and a transform that carries the remaining
 * turn, stretch or slant, and each covered bitmap pixel goes through Image::Blend.
 */
#include "glyphs.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cmath>
#include <stdexcept>
#include "forgekit/render.h"

namespace renderer {

namespace {

constexpr float Fixed16 = 65536.0f;
constexpr float Fixed6 = 64.0f;

class Rasteriser {
public:
    Rasteriser()
    {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(library_, fk::FontFile(), 0, &face_) != 0)
            throw std::runtime_error(std::string("cannot read the font file ") + fk::FontFile());
    }

    void Draw(Image& image, wchar_t code, float x, float y, const GlyphAxes& axes, uint32_t colour)
    {
        const float em = std::hypot(axes.yx, axes.yy);
        // em is the divisor for the transform below, so a glyph squashed to nothing has to leave
        // here.
        if (em < 1.0f / Fixed6)
            return;
        SetEm(em);
        // The outline at em pixels, turned onto the display's axes (FreeType's y is upward).
        FT_Matrix shape {Fixed(axes.xx / em), Fixed(axes.yx / em), Fixed(-axes.xy / em), Fixed(-axes.yy / em)};
        // The fraction of x goes into the outline, while the baseline snaps to a whole row: x =
        // 10.25 gives left 10 and an offset of 16 sixty-fourths.
        const float left = std::floor(x);
        const float baseline = std::round(y);
        FT_Vector offset {static_cast<FT_Pos>(std::lround((x - left) * Fixed6)), 0};
        FT_Set_Transform(face_, &shape, &offset);
        if (FT_Load_Char(face_, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int originX = static_cast<int>(left) + slot->bitmap_left;
        // bitmap_top counts upward from the baseline and display rows count downward, hence the
        // subtraction.
        const int originY = static_cast<int>(baseline) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (line[column])
                    image.Blend(originX + static_cast<int>(column), originY + static_cast<int>(row), colour,
                        line[column] / 255.0f);
        }
    }

private:
    static FT_Fixed Fixed(float value) { return static_cast<FT_Fixed>(std::lround(value * Fixed16)); }

    void SetEm(float em)
    {
        const auto size = static_cast<FT_F26Dot6>(std::lround(em * Fixed6));
        // The face keeps its size between calls, so a run of glyphs of one size sets it once.
        if (size == size_)
            return;
        FT_Set_Char_Size(face_, 0, size, 72, 72);
        size_ = size;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_F26Dot6 size_ = 0;
};

} // namespace

void DrawGlyph(Image& image, wchar_t code, float x, float y, const GlyphAxes& axes, uint32_t colour)
{
    // Never deleted, so the face stays usable until the process ends. If the constructor throws,
    // the next call tries again.
    static auto* rasteriser = new Rasteriser;
    rasteriser->Draw(image, code, x, y, axes, colour);
}

} // namespace renderer
