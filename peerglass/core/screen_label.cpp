/*
 * Draws text on the screen at the places where points of the world appear. Constructing a
 * ScreenLabel pushes the matrix state, loads a plane measured in pixels with y growing downwards,
 * and takes one copy of the main view's window and camera. Each draw projects its point through
 * that copy and draws nothing when the depth test fails. The destructor pops what was pushed, so a
 * label object has to end in step with any other pushes made during its life. HasMainView has to
 * hold before construction, because the constructor reads through the scene and its main view
 * unchecked.
 */
#include "screen_label.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "frame/host.h"
#include "host_font.h"
#include "host_objects.h"
#include "style.h"

namespace {

struct MainViewLayout {
    uint32_t Unknown[2]; // 0x00
    float Window[4];     // 0x08 x0, y0, x1, y1 in screen fractions
    void* Camera;        // 0x18
};
// The structs are filled by copying host memory, so a member of another size would shift those
// after it; these checks stop the build instead.
static_assert(offsetof(MainViewLayout, Window) == 0x08);
static_assert(offsetof(MainViewLayout, Camera) == 0x18);

struct CameraLayout {
    uint32_t Unknown[4];   // 0x00
    float FieldOfView;     // 0x10 horizontal, radians
    float Aspect;          // 0x14
    float NearPlane;       // 0x18
    float FarPlane;        // 0x1C
    uint32_t Unknown2[10]; // 0x20
    Matrix4 View;          // 0x48
};
static_assert(offsetof(CameraLayout, FieldOfView) == 0x10);
static_assert(offsetof(CameraLayout, Aspect) == 0x14);
static_assert(offsetof(CameraLayout, NearPlane) == 0x18);
static_assert(offsetof(CameraLayout, FarPlane) == 0x1C);
static_assert(offsetof(CameraLayout, View) == 0x48);

constexpr float WorldLabelPixels = 15.0f;
constexpr float JointLabelPixels = 10.0f;

struct Clip {
    float x, y, z, w;
};

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The vertical field of view of a camera of this horizontal one and aspect. The main camera
// seldom changes either, so the last answer is kept for the same two values, bit for bit, and
// the two trigonometric calls are made only when one of them changes.
float VerticalFieldOfView(float horizontal, float aspect)
{
    static struct {
        bool known = false;
        uint32_t horizontal = 0;
        uint32_t aspect = 0;
        float vertical = 0.0f;
    } last;
    // Without the known flag, a first call with two zeros would match the initial values and
    // return 0 as if it had been computed.
    if (last.known && last.horizontal == Bits(horizontal) && last.aspect == Bits(aspect))
        return last.vertical;
    // For a horizontal angle of 1.5708 and an aspect of 2, the tangent of the half angle is 1,
    // halved to 0.5, and twice its arctangent is about 0.927 radians.
    last = {true, Bits(horizontal), Bits(aspect), 2.0f * std::atan(std::tan(horizontal / 2.0f) / aspect)};
    return last.vertical;
}

// The point is a row vector with an implied fourth component of 1, so row 3 of the matrix is the
// translation. The division by w is left to Place.
Clip Project(const Vector3& p, const Matrix4& m)
{
    Clip c;
    float* out[4] = {&c.x, &c.y, &c.z, &c.w};
    for (int col = 0; col < 4; ++col)
        *out[col] = p.x * m.m[0][col] + p.y * m.m[1][col] + p.z * m.m[2][col] + m.m[3][col];
    return c;
}

} // namespace

LabelColours StyleLabelColours()
{
    return {Style().BackgroundColour, RectangleColour(), Style().ForegroundColour};
}

bool ScreenLabel::HasMainView()
{
    const void* scene = WorldScene();
    return scene && host::Read<const void*>(scene, world_scene::MainView);
}

ScreenLabel::ScreenLabel(void* font, LabelKind kind) : font_(font)
{
    ctx_ = GetRenderContext();
    dctx_ = DrawContext();
    SetViewWindow(ctx_, 0, 0, 1, 1);
    void* display = GetDisplay();
    PushMatrixStack(ctx_, 1);
    PushMatrixStack(ctx_, 2);
    RenderContextSettingA(ctx_, 0);
    width_ = static_cast<float>(DisplayWidth(display));
    height_ = static_cast<float>(DisplayHeight(display));
    // With a right-angle view and aspect 1, the plane at depth 0.5 is visible from -0.5 to 0.5
    // both ways, whatever the display's shape; the pixel matrix below relies on that.
    SetPerspective(ctx_, 0.1f, 10.0f, 1.5707964f, 1.0f);
    RenderContextSettingB(ctx_, 0);
    RenderContextSettingC(ctx_, 0);
    DrawContextSettingA(dctx_, 0);
    DrawContextSettingB(dctx_, 0);
    // The leftmost factor applies first: pixel (px, py) goes to (px / width - 0.5, 0.5 - py /
    // height, 0.5). On a 1920 by 1080 display, (0, 0) lands at the top left corner (-0.5, 0.5) and
    // (1920, 1080) at (0.5, -0.5).
    const Matrix4 pixels
        = Multiply(Multiply(Scale(1.0f / width_, 1.0f / height_, 1.0f), Translation(-0.5f, -0.5f, 0.5f)),
            Scale(1.0f, -1.0f, 1.0f));
    PushLoadMatrix(dctx_, 0, &pixels);

    const auto view = host::Read<MainViewLayout>(host::Read<void*>(WorldScene(), world_scene::MainView), 0);
    cameraWorld_ = *CameraTransform(view.Camera);
    const auto camera = host::Read<CameraLayout>(view.Camera, 0);
    const float fovY = VerticalFieldOfView(camera.FieldOfView, camera.Aspect);
    Matrix4 perspective;
    FillPerspective(&perspective, fovY, camera.Aspect, camera.NearPlane, camera.FarPlane);
    viewProjection_ = Multiply(camera.View, perspective);
    for (int i = 0; i < 4; ++i)
        window_[i] = view.Window[i];

    const bool world = kind == LabelKind::World;
    // Converts font units to pixels: a font of size 30 gets 0.5 for world labels.
    scale_ = (world ? WorldLabelPixels : JointLabelPixels) / font::Size(font);
    style_ = world ? Style().WorldBackgroundStyle : Style().JointsBackgroundStyle;
    // The pixel plane is flipped vertically, so the text is flipped again to stand upright.
    textScale_ = Scale(scale_, -scale_, scale_);
    metricSix_ = font::MetricSix(font) * scale_;
}

ScreenLabel::~ScreenLabel()
{
    PopMatrix(dctx_, 0);
    PopMatrixStack(ctx_, 1);
    PopMatrixStack(ctx_, 2);
}

void ScreenLabel::Draw(const Vector3& point, const wchar_t* text)
{
    Draw(point, text, StyleLabelColours());
}

// Maps -1..1 to the view's window in pixels: with a full window on a width of 1920, ndcX 0 gives x
// 960, and ndcY 1 gives y 0, the top. Both outputs are written even when the answer is false and
// mean nothing then. A point beyond the window's sides still answers true.
bool ScreenLabel::Place(const Vector3& point, float& x, float& y) const
{
    const Clip clip = Project(point, viewProjection_);
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    x = width_ * (window_[0] + (window_[2] - window_[0]) * (ndcX * 0.5f + 0.5f));
    y = height_ * (window_[1] + (window_[3] - window_[1]) * (0.5f - ndcY * 0.5f));
    return clip.z > 0.0f;
}

void ScreenLabel::DrawTextAt(const wchar_t* text, float left, float top, uint32_t colour)
{
    // Scaling comes before the translation, so left and top stay in pixels.
    const Matrix4 place = Multiply(textScale_, Translation(left, top, 0.0f));
    PushMultMatrix(dctx_, 0, &place);
    font::DrawText(font_, text, colour);
    PopMatrix(dctx_, 0);
}

void ScreenLabel::DrawAbove(const Vector3& point, const wchar_t* text, uint32_t colour)
{
    float x = 0.0f, y = 0.0f;
    if (!Place(point, x, y))
        return;
    const float h = font::TextHeight(font_, text) * scale_;
    // The text block ends at the point's height and starts at its x, uncentred; no background
    // style is applied.
    DrawTextAt(text, x, metricSix_ + y - h, colour);
}

void ScreenLabel::Draw(const Vector3& point, const wchar_t* text, const LabelColours& colours)
{
    float x = 0.0f, y = 0.0f;
    if (!Place(point, x, y))
        return;
    const float tw = font::TextWidth(font_, text) * scale_;
    const float th = font::TextHeight(font_, text) * scale_;
    // The block is centred on the point: with y 300 and th 20 it spans 290 to 310, and the text is
    // placed metricSix_ below 290.
    const float top = metricSix_ + y - th / 2.0f;
    const float left = x - tw / 2.0f;
    switch (style_) {
    // The background is drawn before the text so that the text lies over it; the shadow is offset
    // one pixel right and down.
    case BackgroundDropShadow: DrawTextAt(text, left + 1.0f, top + 1.0f, colours.Shadow); break;
    case BackgroundRectangle:
        DrawRect({left, y - th / 2.0f}, {tw, th}, colours.Rectangle, colours.Rectangle, colours.Rectangle,
            colours.Rectangle);
        break;
    default: break;
    }
    DrawTextAt(text, left, top, colours.Text);
}
