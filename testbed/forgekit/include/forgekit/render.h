#pragma once
// The testbed's renderer as Forgekit's drawing operations see it: every call is recorded, with
// the transform and colour it was made under, so tests can assert on it and the rasteriser can
// replay it into a picture.
#include <cstdint>
#include <string>
#include <vector>
#include "frame/forgekit.h"

namespace fk {

struct DrawCall {
    std::string op;            // the operation's name, "DrawText" for a font's text draw
    std::vector<double> args;   // its numeric arguments in order
    std::wstring text;         // text of a font call
    Matrix4 transform{};       // the model transform (matrix stack 0) when the call was made
};

FK_API const std::vector<DrawCall>& DrawCalls();
FK_API void ClearDrawCalls();
FK_API void SetDisplaySize(uint32_t width, uint32_t height);
FK_API uint32_t DisplayWidthPixels();
FK_API uint32_t DisplayHeightPixels();

// The perspective the last SetPerspective set, and the view window.
struct Projection {
    float nearPlane = 0.1f, farPlane = 10.0f, fov = 1.5708f, aspect = 1.0f;
};
FK_API Projection CurrentProjection();
FK_API void RecordText(const char* op, const std::wstring& text, std::vector<double> args);

// Matrix depth of every stack, for push/pop balance checks.
FK_API int OpenMatrixPushes();

// Host font objects: a vtable of explicit slots, size and metrics from the font face.
FK_API void* CreateHostFont(const std::string& name, float size);
FK_API float FontSize(void* font);

} // namespace fk
