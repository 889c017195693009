#pragma once
// Text labels pinned to world positions: projected with the main view's camera and drawn in
// pixel space, centred on the projected point. Constructing one sets the drawing up for a
// batch of labels; destroying it restores the matrix stacks.
#include <cstdint>
#include "draw_primitives.h"

enum class LabelKind {
    World, // triggers and entities: WorldBackgroundStyle, 15 pixels per font size
    Joint, // joints: JointsBackgroundStyle, 10 pixels per font size
};

// The three colours a label is drawn with: drop shadow, rectangle and text.
struct LabelColours {
    uint32_t Shadow;
    uint32_t Rectangle;
    uint32_t Text;
};

// The style's colours as they are set.
LabelColours StyleLabelColours();

class ScreenLabel {
public:
    ScreenLabel(void* font, LabelKind kind);
    ~ScreenLabel();
    ScreenLabel(const ScreenLabel&) = delete;
    ScreenLabel& operator=(const ScreenLabel&) = delete;

    // Whether there is a world scene with a main view to project with.
    static bool HasMainView();
    // Draws the text at the world point; a point at or behind the camera draws nothing.
    void Draw(const Vector3& point, const wchar_t* text);
    void Draw(const Vector3& point, const wchar_t* text, const LabelColours& colours);
    // Draws the text in the colour without background, its left edge at the projected point
    // and its bottom on it; a point at or behind the camera draws nothing.
    void DrawAbove(const Vector3& point, const wchar_t* text, uint32_t colour);
    // The camera's world transform; its fourth row is where the camera stands.
    const Matrix4& CameraWorld() const { return cameraWorld_; }

private:
    // The point's pixel position; false when it is at or behind the camera.
    bool Place(const Vector3& point, float& x, float& y) const;
    // Draws the text in the colour with its box corner at (left, top) in pixels.
    void DrawTextAt(const wchar_t* text, float left, float top, uint32_t colour);

    void* font_;
    void* ctx_;
    void* dctx_;
    float width_;
    float height_;
    float scale_;
    Matrix4 textScale_;
    float metricSix_; // the font's m6 times the label scale: the same for every label
    int style_;
    Matrix4 viewProjection_;
    float window_[4];
    Matrix4 cameraWorld_;
};
