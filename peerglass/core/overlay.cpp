#include "overlay.h"
#include <string>
#include "frame/host.h"
#include "registry.h"
#include "style.h"

namespace {

// Host font slots.
constexpr int FontSize = 3;
constexpr int FontMetricFive = 5;
constexpr int FontMetricSix = 6;
constexpr int FontTextHeight = 7;
constexpr int FontTextWidth = 8;
constexpr int FontDrawText = 9;
constexpr int FontSetColour = 13;

// Shader parameter tags: four ASCII characters, low byte first.
constexpr uint32_t TagLit = 0x0054494C;
constexpr uint32_t TagBlendMode = 0x444D4C42;
constexpr uint32_t TagFilterMode = 0x444D4946;
constexpr uint32_t TagAlphaTest = 0x54535441;

constexpr int TriangleStrip = 1;
constexpr uint32_t TexturedVertexFormat = 0x2021;

void* DrawContext()
{
    return *CurrentDrawContext();
}

void DrawText(void* font, const std::wstring& text, uint32_t colour)
{
    host::CallSlot<void>(font, FontSetColour, colour);
    host::CallSlot<void>(font, FontDrawText, text.c_str(), 0);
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

void DrawOverlay()
{
    void* ctx = GetRenderContext();
    void* dctx = DrawContext();
    SetViewWindow(ctx, 0, 0, 1, 1);
    void* display = GetDisplay();
    PushMatrixStack(ctx, 1);
    PushMatrixStack(ctx, 2);
    RenderContextSettingA(ctx, 0);
    const float aspect = static_cast<float>(DisplayWidth(display)) / static_cast<float>(DisplayHeight(display));
    SetPerspective(ctx, 0.1f, 10.0f, 1.5708f, aspect);
    RenderContextSettingB(ctx, 0);
    RenderContextSettingC(ctx, 0);
    DrawContextSettingA(dctx, 0);
    DrawContextSettingB(dctx, 0);
    const Matrix4 plane = Translation(-0.5f, -0.5f / aspect, 0.5f);
    PushLoadMatrix(dctx, 0, &plane);
    if (CDebugMode* mode = CurrentMode())
        mode->Draw(aspect);
    PopMatrix(dctx, 0);
    PopMatrixStack(ctx, 1);
    PopMatrixStack(ctx, 2);
}

uint32_t RectangleColour()
{
    const uint32_t colour = Style().BackgroundColour;
    const float alpha = static_cast<float>(colour >> 24) / 255.0f;
    const float opacity = static_cast<float>(Style().BackgroundAlpha) / 255.0f;
    const auto a = static_cast<uint32_t>(alpha * opacity * 255.0f) & 0xFF;
    return (a << 24) | (colour & 0x00FFFFFF);
}

void DrawPageText(CDebugMode& mode, float aspect, void* font)
{
    void* dctx = DrawContext();
    PageText stream;
    stream.imbue(std::locale::classic());
    mode.WriteText(stream);
    if (stream.tellp() <= 0)
        return;
    const Matrix4 origin = Translation(0.003f, 1.0f / aspect - 0.003f - 0.0071875f, 0.0f);
    const float s = 0.01f / host::CallSlot<float>(font, FontSize);
    const Matrix4 scaled = Multiply(Scale(s, s, s), origin);
    PushMultMatrix(dctx, 0, &scaled);
    const std::wstring text = stream.str();
    void* ctx = GetRenderContext();
    switch (Style().BackgroundStyle) {
    case BackgroundDropShadow: {
        const Matrix4 shadow = Translation(2.0f, -2.0f, 0.0f);
        PushMultMatrix(ctx, 0, &shadow);
        DrawText(font, text, Style().BackgroundColour);
        PopMatrix(ctx, 0);
        break;
    }
    case BackgroundRectangle: {
        const float w = host::CallSlot<float>(font, FontTextWidth, text.c_str());
        const float h = host::CallSlot<float>(font, FontTextHeight, text.c_str());
        const float m5 = host::CallSlot<float>(font, FontMetricFive);
        const float m6 = host::CallSlot<float>(font, FontMetricSix);
        const uint32_t colour = RectangleColour();
        DrawRect({0.0f, m6 - (h - m5)}, {w, h - m5}, colour, colour, colour, colour);
        break;
    }
    default:
        break;
    }
    DrawText(font, text, Style().ForegroundColour);
    PopMatrix(dctx, 0);
}

void DrawRect(Vector2 o, Vector2 d, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4)
{
    const Vector2 corners[4] = {{o.x, o.y}, {o.x + d.x, o.y}, {o.x + d.x, o.y + d.y}, {o.x, o.y + d.y}};
    const uint32_t colours[4] = {c1, c2, c3, c4};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawQuad(corners, colours, uv);
}

void DrawQuad(const Vector2 corners[4], const uint32_t colours[4], const Vector2 uv[4])
{
    TempShader holder{};
    BeginTempShader(&holder);
    SetShaderInt(holder.Shader, TagLit, 0);
    SetShaderInt(holder.Shader, TagBlendMode, 1);
    SetShaderInt(holder.Shader, TagFilterMode, 1);
    SetShaderInt(holder.Shader, TagAlphaTest, 0);
    void* stream = BeginPrimitives(GetRenderContext(), holder.Shader, TriangleStrip, TexturedVertexFormat, 4, 0);
    for (int corner : {0, 1, 3, 2})
        AddVertex(stream, corners[corner].x, corners[corner].y, 0.0f, colours[corner], uv[corner].x,
                  1.0f - uv[corner].y);
    EndPrimitives(GetRenderContext(), stream);
    EndTempShader(&holder);
}
