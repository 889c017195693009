#pragma once
// The testbed's renderer as Forgekit's drawing operations see it: every call is recorded, with
// the transform and colour it was made under, so tests can assert on it and the rasteriser can
// replay it into a picture.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "frame/forgekit.h"

namespace fk {

// A recorded call's numeric arguments, held in the record itself: at most a stack number and
// a matrix. Reads like the vector of doubles it stands for.
class CallArgs {
public:
    static constexpr size_t Capacity = 17;
    using value_type = double;
    using const_iterator = const double*;
    using iterator = const_iterator;

    CallArgs() { } // the values are written as the call is recorded
    template <size_t N>
    void Set(const double (&values)[N])
    {
        static_assert(N <= Capacity);
        count_ = N;
        std::copy(values, values + N, values_);
    }
    void SetMatrix(int stack, const Matrix4& matrix)
    {
        count_ = Capacity;
        values_[0] = static_cast<float>(stack);
        std::copy(&matrix.m[0][0], &matrix.m[0][0] + 16, values_ + 1);
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const double* begin() const { return values_; }
    const double* end() const { return values_ + count_; }
    double operator[](size_t i) const { return values_[i]; }
    double at(size_t i) const
    {
        if (i >= count_)
            throw std::out_of_range("CallArgs::at");
        return values_[i];
    }
    operator std::vector<double>() const { return {begin(), end()}; }
    bool operator==(const std::vector<double>& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    double values_[Capacity];
    uint8_t count_ = 0;
};

// One recorded call. Its text, transform and context are kept by the recorder and stay valid
// until the record is cleared.
struct DrawCall {
    DrawCall(std::string_view op, const std::wstring& text, const Matrix4& transform, const std::string& context)
            : op(op), text(text), transform(transform), context(context)
    {
    }

    std::string_view op;        // the operation's name, "DrawText" for a font's text draw (a literal)
    CallArgs args;              // its numeric arguments in order
    const std::wstring& text;   // text of a font call
    const Matrix4& transform;   // the model transform when the call was made: the render
                                // context's stack 0 top, then the drawing context's
    const std::string& context; // a matrix operation's context: "render", "draw" or "other"
};

// The record of drawing calls. Besides the calls themselves it holds "Error" entries (the
// error as text) where a call or a message broke the host's rules: a stack number the context
// has no such stack for, a pop with nothing pushed, a message that returned with a push open
// or the render state other than it found it.
FK_API const std::vector<DrawCall>& DrawCalls();
// Every error since the last ResetRenderer, whatever ClearDrawCalls removed in between.
FK_API const std::vector<std::string>& DrawErrors();
// The page's text among a frame's calls: the last text drawn in the overlay pass, which starts
// with the frame's first SetViewWindow, before the set-up of any screen labels (the next one).
FK_API std::wstring OverlayPageText(const std::vector<DrawCall>& calls);
// Empties the record and keeps its storage for the next frame.
FK_API void ClearDrawCalls();
// Empties the stacks and the error list and puts the host's render state back (not 0).
FK_API void ResetRenderer();
FK_API int RenderState();
// The launcher brackets each module's handling of a drawing message (32, 33, 22) with these:
// the end writes an error for each stack left open and for a render state other than the one
// found, naming the module and the message, then puts the stacks and the state back. Both are
// in the host-call log, as the launcher's own part of a frame that a replay makes too.
FK_API void BeginDrawingMessage();
FK_API void EndDrawingMessage(const std::string& module, int message);
FK_API void SetDisplaySize(uint32_t width, uint32_t height);
FK_API uint32_t DisplayWidthPixels();
FK_API uint32_t DisplayHeightPixels();

// Pushes open on every stack, for push/pop balance checks.
FK_API int OpenMatrixPushes();

// Host font objects: a vtable of explicit slots, size and metrics from the font face.
// Throws std::runtime_error when the font file cannot be read.
FK_API void* CreateHostFont(const std::string& name, float size);
FK_API float FontSize(void* font);

// The face every host font draws with, DejaVu Sans Mono, and the layout its slots measure.
// Lengths are in font units (the font's size is its em), x to the right, y upward, the origin
// on the first line's baseline. "\n" ends a line; a last line is only counted when it holds text.
FK_API const char* FontFile();
struct FaceMetrics {
    float ascent;     // above the baseline
    float descent;    // below the baseline, positive
    float lineHeight; // from one baseline to the next
};
struct PlacedGlyph {
    wchar_t code;
    float x, y; // the glyph's origin on its baseline
};
FK_API std::vector<PlacedGlyph> LayOutText(const wchar_t* text, float size);

// The host's main camera, as world-space drawing (messages 32 and 33) sees it. The world
// sets it from its main view and camera: view is the camera's view matrix (world to camera
// space, row vectors, the matrix at camera +72), projection is CameraProjection of the
// camera's field of view, aspect ratio and planes, and window is the main view's window
// (x0, y0, x1, y1 in screen fractions, y downward). Without a camera nothing is drawn in
// world space. The rasteriser starts each frame from this camera; the screen set-ups of the
// overlay replace it with their own projection and an identity view.
struct Camera {
    Matrix4 view {};
    Matrix4 projection {};
    float window[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};
FK_API void SetMainCamera(const Camera& camera);
FK_API void ClearMainCamera();
FK_API const Camera* MainCamera(); // null while the world has none
// The projection a label is projected with: Forgekit's perspective (ordinal 642) for the
// vertical field of view 2 x atan(tan(fov / 2) / aspect), from the horizontal fov in radians.
FK_API Matrix4 CameraProjection(float fov, float aspect, float nearPlane, float farPlane);

} // namespace fk
