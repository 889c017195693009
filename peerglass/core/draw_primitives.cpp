/*
 * Draws lines, axes and shaded rectangles through the host's primitive streams, and wraps its
 * matrix functions to return by value. Lines go through DrawLineIn without a shader, while
 * rectangles go through DrawQuad, which sets up a temporary one. Each stream is opened with its
 * exact vertex count, filled, and then ended on the same context.
 */
#include "draw_primitives.h"
#include <initializer_list>
#include "style.h"

namespace {

// Shader parameter tags: four ASCII characters, low byte first.
constexpr uint32_t TagLit = 0x0054494C;
constexpr uint32_t TagBlendMode = 0x444D4C42;
constexpr uint32_t TagFilterMode = 0x444D4946;
constexpr uint32_t TagAlphaTest = 0x54535441;

constexpr int TriangleStrip = 1;
constexpr uint32_t TexturedVertexFormat = 0x2021;

constexpr uint32_t AxisColours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// One line in world space through the given render context.
void DrawLineIn(void* ctx, uint32_t colour1, uint32_t colour2, const Vector3& start, const Vector3& end)
{
    void* stream = BeginPrimitives(ctx, nullptr, LineList, ColouredVertexFormat, 2, 0);
    // The colour is set before the position it belongs to, so the line runs from colour1 at the
    // start to colour2 at the end.
    SetVertexColour(stream, colour1, 0);
    AddPosition(stream, start.x, start.y, start.z);
    SetVertexColour(stream, colour2, 0);
    AddPosition(stream, end.x, end.y, end.z);
    EndPrimitives(ctx, stream);
}

} // namespace

Matrix4 Translation(float x, float y, float z)
{
    Matrix4 m;
    FillTranslation(&m, x, y, z);
    return m;
}

Matrix4 Scale(float x, float y, float z)
{
    Matrix4 m;
    FillScale(&m, x, y, z);
    return m;
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 m;
    MultiplyMatrix(&m, &a, &b);
    return m;
}

void* DrawContext()
{
    return *CurrentDrawContext();
}

// The style's opacity scales the colour's own alpha, and the fraction is cut off: 0x80102030 with
// BackgroundAlpha 128 gives 128 * 128 / 255 = 64.25, so 0x40102030.
uint32_t RectangleColour()
{
    const uint32_t colour = Style().BackgroundColour;
    const float alpha = static_cast<float>(colour >> 24) / 255.0f;
    const float opacity = static_cast<float>(Style().BackgroundAlpha) / 255.0f;
    const auto a = static_cast<uint32_t>(alpha * opacity * 255.0f) & 0xFF;
    return (a << 24) | (colour & 0x00FFFFFF);
}

// D is the size, not the opposite corner. The colours go round the edge from O: O, then along x,
// the far corner, and along y.
void DrawRect(Vector2 o, Vector2 d, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4)
{
    const Vector2 corners[4] = {{o.x, o.y}, {o.x + d.x, o.y}, {o.x + d.x, o.y + d.y}, {o.x, o.y + d.y}};
    const uint32_t colours[4] = {c1, c2, c3, c4};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawQuad(corners, colours, uv);
}

void DrawQuad(const Vector2 corners[4], const uint32_t colours[4], const Vector2 uv[4])
{
    TempShader holder {};
    BeginTempShader(&holder);
    SetShaderInt(holder.Shader, TagLit, 0);
    SetShaderInt(holder.Shader, TagBlendMode, 1);
    SetShaderInt(holder.Shader, TagFilterMode, 1);
    SetShaderInt(holder.Shader, TagAlphaTest, 0);
    void* ctx = GetRenderContext();
    void* stream = BeginPrimitives(ctx, holder.Shader, TriangleStrip, TexturedVertexFormat, 4, 0);
    // A strip joins each vertex to the two before it, so this order makes triangles 0-1-3 and
    // 1-3-2, which fill the quad. Going round as 0, 1, 2, 3 would overlap them and leave a gap. V
    // is flipped as it is sent.
    for (int corner : {0, 1, 3, 2})
        AddVertex(
            stream, corners[corner].x, corners[corner].y, 0.0f, colours[corner], uv[corner].x, 1.0f - uv[corner].y);
    EndPrimitives(ctx, stream);
    EndTempShader(&holder);
}

void DrawLine(uint32_t colour1, uint32_t colour2, const Vector3& start, const Vector3& end)
{
    DrawLineIn(GetRenderContext(), colour1, colour2, start, end);
}

void DrawAxes(const Matrix4& matrix, float length)
{
    void* ctx = GetRenderContext();
    const Vector3 origin {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]};
    for (int row = 0; row < 3; ++row) {
        const float* axis = matrix.m[row];
        const Vector3 end {origin.x + axis[0] * length, origin.y + axis[1] * length, origin.z + axis[2] * length};
        DrawLineIn(ctx, AxisColours[row], AxisColours[row], origin, end);
    }
}
