/*
 * Shows the car's transform as text, as axis lines and as a letter at each axis end. WriteText,
 * DrawWorldB and DrawWithFont each fetch the car and copy its matrix anew, and add nothing of
 * their own without a car. Lines and letters agree because both take their length from AxisSize.
 */
#include "car_matrix.h"
#include "core/draw_primitives.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/page_line.h"
#include "core/page_text_forms.h"
#include "core/screen_label.h"
#include "core/style.h"

namespace {

constexpr int AxisRenderState = 1;

// Indexed like the matrix, row first: [3][0] is WX, the X of the position row.
const wchar_t* const ElementLabels[4][4] = {
    {L"XX: ", L"XY: ", L"XZ: ", L"XW: "},
    {L"YX: ", L"YY: ", L"YZ: ", L"YW: "},
    {L"ZX: ", L"ZY: ", L"ZZ: ", L"ZW: "},
    {L"WX: ", L"WY: ", L"WZ: ", L"WW: "},
};

const wchar_t* const AxisLetters[3] = {L"X", L"Y", L"Z"};
const uint32_t AxisColours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// The player's car while a level is played, or null.
const void* Car()
{
    return LevelPlayed() ? PlayerCar() : nullptr;
}

Matrix4 Transform(const void* car)
{
    return host::Read<Matrix4>(car, car::Transform);
}

} // namespace

const wchar_t* CDebugModeCarMatrix::GetName()
{
    return L"car matrix";
}

void CDebugModeCarMatrix::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    const void* car = Car();
    if (!car)
        return;
    const Matrix4 m = Transform(car);
    page_text::WriteLines(text, [&](page_text::Line& line) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                line.Append(ElementLabels[row][column]).General(m.m[row][column]).Append(L"\n");
    });
}

void CDebugModeCarMatrix::DrawWorldB()
{
    const void* car = Car();
    if (!car)
        return;
    void* ctx = GetRenderContext();
    // Kept so that drawing after the axes finds the render state it had before.
    const int saved = GetRenderState(ctx);
    SetRenderState(ctx, AxisRenderState);
    DrawAxes(Transform(car), Style().AxisSize);
    SetRenderState(ctx, saved);
}

void CDebugModeCarMatrix::DrawWithFont(float aspect, void* font)
{
    // The page is drawn before the labels are set up, because a ScreenLabel holds the matrix
    // stacks changed until it is destroyed.
    CDebugMode::DrawWithFont(aspect, font);
    const void* car = Car();
    if (!car)
        return;
    if (!ScreenLabel::HasMainView())
        return;
    ScreenLabel labels(font, LabelKind::World);
    const Matrix4 m = Transform(car);
    const float length = Style().AxisSize;
    for (int axis = 0; axis < 3; ++axis) {
        // Row 3 is the position, rows 0 to 2 the axes. With the car at (10, 0, 5), an X row of (0,
        // 0, 1) and length 2, the X letter goes to (10, 0, 7).
        const Vector3 end {
            m.m[3][0] + m.m[axis][0] * length, m.m[3][1] + m.m[axis][1] * length, m.m[3][2] + m.m[axis][2] * length};
        labels.DrawAbove(end, AxisLetters[axis], AxisColours[axis]);
    }
}
