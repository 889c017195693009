// The software rasteriser replaying what Forgekit's drawing operations recorded.
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "forgekit/render.h"
#include "renderer/rasteriser.h"

namespace {

using renderer::Image;
using renderer::Rgba;

constexpr uint32_t Width = 1280;
constexpr uint32_t Height = 720;
constexpr float Aspect = static_cast<float>(Width) / Height;
const Rgba Black {0, 0, 0, 255};

class RasteriserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fk::SetDisplaySize(Width, Height);
        fk::ClearDrawCalls();
    }

    void TearDown() override
    {
        if (overlayOpen_)
            CloseOverlayPlane();
        fk::ClearDrawCalls();
    }

    // The screen projection of the overlay: a plane with x from 0 to 1 left to right and y from
    // 0 to 1 / aspect bottom to top.
    void OverlayPlane()
    {
        overlayOpen_ = true;
        void* ctx = GetRenderContext();
        SetViewWindow(ctx, 0, 0, 1, 1);
        PushMatrixStack(ctx, 1);
        PushMatrixStack(ctx, 2);
        RenderContextSettingA(ctx, 0);
        SetPerspective(ctx, 0.1f, 10.0f, 1.5708f, Aspect);
        Matrix4 plane;
        FillTranslation(&plane, -0.5f, -0.5f / Aspect, 0.5f);
        PushLoadMatrix(*CurrentDrawContext(), 0, &plane);
    }

    // The label set-up: pixels with the origin in the top-left corner, y downward.
    void LabelSpace()
    {
        overlayOpen_ = true;
        void* ctx = GetRenderContext();
        SetViewWindow(ctx, 0, 0, 1, 1);
        PushMatrixStack(ctx, 1);
        PushMatrixStack(ctx, 2);
        RenderContextSettingA(ctx, 0);
        SetPerspective(ctx, 0.1f, 10.0f, 1.5707964f, 1.0f);
        Matrix4 pixels, centre, flip, step, space;
        FillScale(&pixels, 1.0f / Width, 1.0f / Height, 1);
        FillTranslation(&centre, -0.5f, -0.5f, 0.5f);
        FillScale(&flip, 1, -1, 1);
        MultiplyMatrix(&step, &pixels, &centre);
        MultiplyMatrix(&space, &step, &flip);
        PushLoadMatrix(*CurrentDrawContext(), 0, &space);
    }

    // Through a host font of size 10, as Peerglass draws text: colour, then text.
    static void DrawTwoLinesOfH()
    {
        void* font = fk::CreateHostFont("RasteriserTestFont", 10.0f);
        using Colour = void ZB_MEMBER (*)(void*, uint32_t);
        using Text = void ZB_MEMBER (*)(void*, const wchar_t*, int);
        void** table = *static_cast<void***>(font);
        reinterpret_cast<Colour>(table[13])(font, 0xFF00FF00);
        reinterpret_cast<Text>(table[9])(font, L"HH\nHH", 0);
    }

    void CloseOverlayPlane()
    {
        overlayOpen_ = false;
        PopMatrix(*CurrentDrawContext(), 0);
        PopMatrixStack(GetRenderContext(), 1);
        PopMatrixStack(GetRenderContext(), 2);
    }

    // A filled rectangle of the current plane, as a strip of four textured vertices.
    static void Quad(float x0, float y0, float x1, float y1, uint32_t colour)
    {
        TempShader holder {};
        BeginTempShader(&holder);
        void* stream = BeginPrimitives(GetRenderContext(), holder.Shader, 1, 0x2021, 4, 0);
        AddVertex(stream, x0, y0, 0, colour, 0, 1);
        AddVertex(stream, x1, y0, 0, colour, 1, 1);
        AddVertex(stream, x0, y1, 0, colour, 0, 0);
        AddVertex(stream, x1, y1, 0, colour, 1, 0);
        EndPrimitives(GetRenderContext(), stream);
        EndTempShader(&holder);
    }

    static void Line(const float from[3], uint32_t fromColour, const float to[3], uint32_t toColour)
    {
        void* stream = BeginPrimitives(GetRenderContext(), nullptr, 2, 0x2020, 2, 0);
        SetVertexColour(stream, fromColour, 0);
        AddPosition(stream, from[0], from[1], from[2]);
        SetVertexColour(stream, toColour, 0);
        AddPosition(stream, to[0], to[1], to[2]);
        EndPrimitives(GetRenderContext(), stream);
    }

    static Image Draw(const fk::Camera* camera = nullptr)
    {
        return renderer::Rasterise(fk::DrawCalls(), Width, Height, camera);
    }

    // A camera at the origin looking along +z, with the display's aspect.
    static fk::Camera Camera(float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1)
    {
        fk::Camera camera;
        FillScale(&camera.view, 1, 1, 1);
        camera.projection = fk::CameraProjection(1.5708f, Aspect, 0.1f, 100.0f);
        camera.window[0] = x0;
        camera.window[1] = y0;
        camera.window[2] = x1;
        camera.window[3] = y1;
        return camera;
    }

    // Pixels of the rectangle [x0, x1) x [y0, y1) that differ from the colour, and pixels
    // outside it that are not black.
    static int Misplaced(const Image& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Rgba colour)
    {
        int wrong = 0;
        for (uint32_t y = 0; y < image.Height(); ++y)
            for (uint32_t x = 0; x < image.Width(); ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                wrong += image.At(x, y) != (inside ? colour : Black);
            }
        return wrong;
    }

    struct Box {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1; // inclusive; -1 when nothing is drawn
    };
    static Box Inked(const Image& image)
    {
        Box box;
        for (uint32_t y = 0; y < image.Height(); ++y)
            for (uint32_t x = 0; x < image.Width(); ++x) {
                if (image.At(x, y) == Black)
                    continue;
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                box.x0 = box.x0 < 0 ? ix : std::min(box.x0, ix);
                box.y0 = box.y0 < 0 ? iy : std::min(box.y0, iy);
                box.x1 = std::max(box.x1, ix);
                box.y1 = std::max(box.y1, iy);
            }
        return box;
    }

private:
    bool overlayOpen_ = false;
};

TEST_F(RasteriserTest, EmptyFrameIsOpaqueBlackOfTheDisplaySize)
{
    const Image image = renderer::Rasterise({}, 320, 200, nullptr);
    ASSERT_EQ(image.Width(), 320u);
    ASSERT_EQ(image.Height(), 200u);
    EXPECT_EQ(Misplaced(image, 0, 0, 0, 0, Black), 0);
}

// Plane x 0.25 to 0.35 is pixel columns 320 to 447; plane y 0.1 to 0.2 is rows 592 up to 464.
// The square's diagonal runs through pixel centres: each is filled once, by one triangle.
TEST_F(RasteriserTest, QuadFillsItsPixelsOnceWithTheBlendedColour)
{
    OverlayPlane();
    Quad(0.25f, 0.1f, 0.35f, 0.2f, 0x80FF0000);
    EXPECT_EQ(Misplaced(Draw(), 320, 464, 448, 592, Rgba {128, 0, 0, 255}), 0);
}

TEST_F(RasteriserTest, LaterQuadBlendsOverEarlierOne)
{
    OverlayPlane();
    Quad(0.25f, 0.1f, 0.35f, 0.2f, 0xFF0000FF);
    Quad(0.25f, 0.1f, 0.35f, 0.2f, 0x80FF0000);
    EXPECT_EQ(Misplaced(Draw(), 320, 464, 448, 592, Rgba {128, 0, 127, 255}), 0);
}

TEST_F(RasteriserTest, QuadColoursAreInterpolatedAcrossIt)
{
    OverlayPlane();
    TempShader holder {};
    BeginTempShader(&holder);
    void* stream = BeginPrimitives(GetRenderContext(), holder.Shader, 1, 0x2021, 4, 0);
    AddVertex(stream, 0.0f, 0.0f, 0, 0xFFFF0000, 0, 1);
    AddVertex(stream, 1.0f, 0.0f, 0, 0xFF0000FF, 1, 1);
    AddVertex(stream, 0.0f, 0.5625f, 0, 0xFFFF0000, 0, 0);
    AddVertex(stream, 1.0f, 0.5625f, 0, 0xFF0000FF, 1, 0);
    EndPrimitives(GetRenderContext(), stream);
    const Image image = Draw();
    EXPECT_EQ(image.At(0, 360).r, 255);
    EXPECT_NEAR(image.At(640, 360).r, 128, 1);
    EXPECT_NEAR(image.At(640, 360).b, 127, 1);
    EXPECT_EQ(image.At(1279, 360).b, 255);
}

TEST_F(RasteriserTest, QuadOutsideEveryScreenSetUpIsNotDrawnWithoutCamera)
{
    Quad(-1, -1, 1, 1, 0xFFFFFFFF);
    EXPECT_EQ(Misplaced(Draw(), 0, 0, 0, 0, Black), 0);
}

// A world line 5 units ahead from x -1 to 1, seen with a 90-degree camera: 128 pixels each side
// of the window's centre.
TEST_F(RasteriserTest, WorldLinesGoThroughTheMainCameraAndItsWindow)
{
    const float from[3] = {-1, 0, 5}, to[3] = {1, 0, 5};
    Line(from, 0xFFFF0000, to, 0xFF0000FF);
    const fk::Camera full = Camera();
    const Image image = Draw(&full);
    const Box box = Inked(image);
    EXPECT_NEAR(box.x0, 512, 1);
    EXPECT_NEAR(box.x1, 768, 1);
    EXPECT_EQ(box.y0, 360);
    EXPECT_EQ(box.y1, 360);
    EXPECT_GE(image.At(514, 360).r, 250);
    EXPECT_GE(image.At(766, 360).b, 250);
    EXPECT_NEAR(image.At(640, 360).r, 128, 1);
    EXPECT_NEAR(image.At(640, 360).b, 127, 1);

    // The right half of the top half: the centre lands at (960, 180), lengths halve.
    const fk::Camera quarter = Camera(0.5f, 0, 1, 0.5f);
    const Box windowed = Inked(Draw(&quarter));
    EXPECT_NEAR(windowed.x0, 896, 1);
    EXPECT_NEAR(windowed.x1, 1024, 1);
    EXPECT_EQ(windowed.y0, 180);
    EXPECT_EQ(windowed.y1, 180);

    EXPECT_EQ(Inked(Draw(nullptr)).x0, -1);
}

TEST_F(RasteriserTest, LinesAreClippedAtTheNearPlane)
{
    const float behindA[3] = {-1, 0, -5}, behindB[3] = {1, 0, -5};
    Line(behindA, 0xFFFF0000, behindB, 0xFFFF0000);
    // From behind the camera to 5 units ahead at x 0.5: only the part ahead shows, from
    // column 704, where x 0.5 lies at depth 5, to the right edge.
    const float across[3] = {0.5f, 0, -5}, ahead[3] = {0.5f, 0, 5};
    Line(across, 0xFF00FF00, ahead, 0xFF00FF00);
    const fk::Camera camera = Camera();
    const Image image = Draw(&camera);
    const Box box = Inked(image);
    EXPECT_NEAR(box.x0, 704, 1);
    EXPECT_EQ(box.x1, static_cast<int>(Width) - 1);
    EXPECT_EQ(box.y0, 360);
    EXPECT_EQ(box.y1, 360);
    for (uint32_t x = 706; x < Width; ++x)
        ASSERT_EQ(image.At(x, 360), (Rgba {0, 255, 0, 255})) << x;
}

TEST_F(RasteriserTest, CameraIsBackOnceTheScreenSetUpIsUndone)
{
    const float from[3] = {-1, 0, 5}, to[3] = {1, 0, 5};
    OverlayPlane();
    CloseOverlayPlane();
    Line(from, 0xFFFFFFFF, to, 0xFFFFFFFF);
    const fk::Camera camera = Camera();
    const Box box = Inked(Draw(&camera));
    EXPECT_NEAR(box.x0, 512, 1);
    EXPECT_NEAR(box.x1, 768, 1);
    EXPECT_EQ(box.y0, 360);
}

// "HH\nHH" in green, 12.8 pixels to the em, with the text origin at column 128, row 64.
// DejaVu Sans Mono's 'H': two stems from the baseline up to the cap height (0.73 em); lines
// 1.164 em apart.
void ExpectTwoLinesOfH(const Image& image)
{
    int inked = 0;
    for (uint32_t y = 0; y < Height; ++y)
        for (uint32_t x = 0; x < Width; ++x) {
            const Rgba& p = image.At(x, y);
            if (p == Black)
                continue;
            ++inked;
            ASSERT_TRUE(p.r == 0 && p.b == 0 && p.g > 0) << x << "," << y;
            ASSERT_TRUE(x >= 128 && x < 128 + 2 * 8) << x << "," << y;
            // Cap tops at 64 - 9.3, the second baseline at 64 + 14.9.
            ASSERT_TRUE(y >= 54 && y < 79) << x << "," << y;
        }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(image.At(129, 60).g, 255); // left stem of the first H
    EXPECT_EQ(image.At(129, 75).g, 255); // left stem of the H below
    EXPECT_EQ(image.At(129, 66), Black); // between the lines
}

TEST_F(RasteriserTest, TextIsDrawnInTheFontColourAtTheTransformOrigin)
{
    // 10 font units are 0.01 of the plane.
    OverlayPlane();
    Matrix4 scale, origin, both;
    FillScale(&scale, 0.001f, 0.001f, 0.001f);
    FillTranslation(&origin, 0.1f, 0.5625f - 0.05f, 0);
    MultiplyMatrix(&both, &scale, &origin);
    PushMultMatrix(*CurrentDrawContext(), 0, &both);
    DrawTwoLinesOfH();
    PopMatrix(*CurrentDrawContext(), 0);
    ExpectTwoLinesOfH(Draw());
}

TEST_F(RasteriserTest, LabelTextIsUprightInPixelSpace)
{
    // A label's scale (s, -s, s) turns the font's y upward again in the downward pixel space.
    LabelSpace();
    Matrix4 scale, origin, both;
    FillScale(&scale, 1.28f, -1.28f, 1.28f);
    FillTranslation(&origin, 128, 64, 0);
    MultiplyMatrix(&both, &scale, &origin);
    PushMultMatrix(*CurrentDrawContext(), 0, &both);
    DrawTwoLinesOfH();
    PopMatrix(*CurrentDrawContext(), 0);
    ExpectTwoLinesOfH(Draw());
}

TEST_F(RasteriserTest, LabelQuadFillsItsPixelRectangle)
{
    LabelSpace();
    Quad(100, 50, 200, 80, 0xFFFFFFFF);
    EXPECT_EQ(Misplaced(Draw(), 100, 50, 200, 80, Rgba {255, 255, 255, 255}), 0);
}

} // namespace

namespace {

// The host font's measuring slots, in DejaVu Sans Mono's units: a 1233/2048 advance, lines
// 2384/2048 apart, 1901/2048 above the baseline and 483/2048 below it.
struct MeasureCase {
    const wchar_t* text;
    int longestLine; // characters
    int lines;
};

TEST(HostFont, SlotsMeasureWhatTheRasteriserDraws)
{
    constexpr float Size = 14.0f;
    void* font = fk::CreateHostFont("MeasureTestFont", Size);
    void** table = *static_cast<void***>(font);
    using Metric = float ZB_MEMBER (*)(void*);
    using Measure = float ZB_MEMBER (*)(void*, const wchar_t*);
    EXPECT_FLOAT_EQ(reinterpret_cast<Metric>(table[3])(font), Size);
    EXPECT_FLOAT_EQ(reinterpret_cast<Metric>(table[5])(font), 0.0f); // no gap between lines
    EXPECT_FLOAT_EQ(reinterpret_cast<Metric>(table[6])(font), Size * 1901 / 2048);
    for (const MeasureCase& c : {MeasureCase {L"", 0, 0}, MeasureCase {L"abc", 3, 1}, MeasureCase {L"abc\n", 3, 1},
             MeasureCase {L"a\nbcd\n\n", 3, 3}, MeasureCase {L"\n", 0, 1},
             MeasureCase {L"\u00e9t\u00e9 \u2192", 5, 1}}) {
        EXPECT_NEAR(reinterpret_cast<Measure>(table[8])(font, c.text), Size * 1233 / 2048 * c.longestLine, 1e-3)
            << c.text;
        EXPECT_NEAR(reinterpret_cast<Measure>(table[7])(font, c.text), Size * 2384 / 2048 * c.lines, 1e-3) << c.text;
    }
}

// Texts of one length measured in turn, more of them than a frame's few: each keeps its own
// measure, and each drawn text its own record.
TEST(HostFont, TextsOfOneLengthKeepTheirOwnMeasures)
{
    constexpr float Size = 14.0f;
    void* font = fk::CreateHostFont("MeasureTestFont", Size);
    void** table = *static_cast<void***>(font);
    using Measure = float ZB_MEMBER (*)(void*, const wchar_t*);
    using Draw = void ZB_MEMBER (*)(void*, const wchar_t*, int);
    const std::vector<MeasureCase> cases {{L"abcde", 5, 1}, {L"ab\ncd", 2, 2}, {L"a\nb\nc", 1, 3}, {L"abcd\n", 4, 1},
        {L"\n\n\n\n\n", 0, 5}, {L"abc\nd", 3, 2}, {L"a\nbcd", 3, 2}, {L"\nabcd", 4, 2}, {L"ab\n\nc", 2, 3},
        {L"abcd ", 5, 1}};
    fk::ClearDrawCalls();
    for (int round = 0; round < 2; ++round)
        for (const MeasureCase& c : cases) {
            EXPECT_NEAR(reinterpret_cast<Measure>(table[8])(font, c.text), Size * 1233 / 2048 * c.longestLine, 1e-3)
                << c.text;
            EXPECT_NEAR(reinterpret_cast<Measure>(table[7])(font, c.text), Size * 2384 / 2048 * c.lines, 1e-3)
                << c.text;
            reinterpret_cast<Draw>(table[9])(font, c.text, 0);
        }
    std::vector<std::wstring> drawn;
    for (const fk::DrawCall& call : fk::DrawCalls())
        drawn.push_back(call.text);
    std::vector<std::wstring> expected;
    for (int round = 0; round < 2; ++round)
        for (const MeasureCase& c : cases)
            expected.push_back(c.text);
    EXPECT_EQ(drawn, expected);
    fk::ClearDrawCalls();
}

// A text drawn in every frame among ones that change from frame to frame: however many texts
// went before and were forgotten, each frame's texts read and measure as drawn.
TEST(HostFont, ChangingTextsAreMeasuredAndRecordedFrameByFrame)
{
    constexpr float Size = 14.0f;
    void* font = fk::CreateHostFont("MeasureTestFont", Size);
    void** table = *static_cast<void***>(font);
    using Measure = float ZB_MEMBER (*)(void*, const wchar_t*);
    using Draw = void ZB_MEMBER (*)(void*, const wchar_t*, int);
    for (int frame = 0; frame < 3000; ++frame) {
        fk::ClearDrawCalls();
        const std::wstring changing = L"frame " + std::to_wstring(frame);
        for (const std::wstring& text : {std::wstring(L"every frame"), changing}) {
            ASSERT_NEAR(reinterpret_cast<Measure>(table[8])(font, text.c_str()), Size * 1233 / 2048 * text.size(), 1e-3)
                << text;
            reinterpret_cast<Draw>(table[9])(font, text.c_str(), 0);
        }
        ASSERT_EQ(fk::DrawCalls().size(), 2u);
        ASSERT_EQ(fk::DrawCalls()[0].text, L"every frame");
        ASSERT_EQ(fk::DrawCalls()[1].text, changing);
    }
    fk::ClearDrawCalls();
}

// The host's rules for the matrix stacks and the render state, as the record shows them: each
// broken rule is one "Error" entry, also kept in DrawErrors.
struct RuleCase {
    const char* name;
    void (*draw)();
    std::vector<std::string> errors;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class DrawingRules : public ::testing::TestWithParam<RuleCase> {
protected:
    void SetUp() override { fk::ResetRenderer(); }
    void TearDown() override { fk::ResetRenderer(); }
};

const Matrix4 kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

TEST_P(DrawingRules, EachBrokenRuleIsAnErrorInTheRecord)
{
    fk::ClearDrawCalls();
    fk::BeginDrawingMessage();
    GetParam().draw();
    fk::EndDrawingMessage("Page", 22);
    EXPECT_EQ(fk::DrawErrors(), GetParam().errors);
    std::vector<std::wstring> recorded;
    for (const fk::DrawCall& call : fk::DrawCalls())
        if (call.op == "Error")
            recorded.push_back(call.text);
    EXPECT_EQ(recorded.size(), GetParam().errors.size());
    EXPECT_EQ(fk::OpenMatrixPushes(), 0); // the message's end puts the stacks back
    EXPECT_EQ(fk::RenderState(), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawingRules,
    testing::Values(RuleCase {"Balanced",
                        [] {
                            void* ctx = GetRenderContext();
                            const int state = GetRenderState(ctx);
                            SetRenderState(ctx, 3);
                            PushMatrixStack(ctx, 1);
                            PushMultMatrix(ctx, 0, &kIdentity);
                            PushLoadMatrix(*CurrentDrawContext(), 0, &kIdentity);
                            PopMatrix(*CurrentDrawContext(), 0);
                            PopMatrix(ctx, 0);
                            PopMatrixStack(ctx, 1);
                            SetRenderState(ctx, state);
                        },
                        {}},
        RuleCase {"StateNotPutBack", [] { SetRenderState(GetRenderContext(), 0); },
            {"Page on message 22 left the render state 0, found 7"}},
        RuleCase {"WrongStackPopped",
            [] {
                void* ctx = GetRenderContext();
                PushMatrixStack(ctx, 2);
                PopMatrixStack(ctx, 1);
            },
            {"PopMatrixStack of stack 1, which was not pushed", "Page on message 22 left stack 2 with 1 open"}},
        RuleCase {"SavedStackOnTheDrawingContext", [] { PushMatrixStack(*CurrentDrawContext(), 1); },
            {"PushMatrixStack on the draw context"}},
        RuleCase {"ModelMatrixOnStackOne", [] { PushMultMatrix(GetRenderContext(), 1, &kIdentity); },
            {"PushMultMatrix on stack 1, which is not a model stack"}},
        RuleCase {"PoppedOnTheOtherContext",
            [] {
                PushMultMatrix(GetRenderContext(), 0, &kIdentity);
                PopMatrix(*CurrentDrawContext(), 0);
            },
            {"PopMatrix on the draw context's stack 0 with nothing pushed",
                "Page on message 22 left the render context's stack 0 with 1 open"}},
        RuleCase {"LeftOpen", [] { PushLoadMatrix(*CurrentDrawContext(), 0, &kIdentity); },
            {"Page on message 22 left the drawing context's stack 0 with 1 open"}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// A push left open when the record is cleared still applies to the next record, and each record
// keeps the transform it was made under, whatever the stacks do after it.
TEST(DrawingContexts, EachRecordKeepsItsOwnTransform)
{
    fk::ResetRenderer();
    fk::ClearDrawCalls();
    void* render = GetRenderContext();
    Matrix4 one, two, three, scale;
    FillTranslation(&one, 1, 0, 0);
    FillTranslation(&two, 2, 0, 0);
    FillTranslation(&three, 3, 0, 0);
    FillScale(&scale, 10, 10, 10);
    PushLoadMatrix(render, 0, &three);
    fk::ClearDrawCalls();
    PushLoadMatrix(*CurrentDrawContext(), 0, &scale);
    AddPosition(render, 0, 0, 0);
    EXPECT_FLOAT_EQ(fk::DrawCalls().back().transform.m[3][0], 30.0f);
    EXPECT_FLOAT_EQ(fk::DrawCalls().back().transform.m[0][0], 10.0f);
    PopMatrix(*CurrentDrawContext(), 0);
    PopMatrix(render, 0);

    fk::ClearDrawCalls();
    PushLoadMatrix(render, 0, &one);
    AddPosition(render, 0, 0, 0);
    PopMatrix(render, 0);
    PushMultMatrix(render, 0, &two);
    AddPosition(render, 0, 0, 0);
    PopMatrix(render, 0);
    AddPosition(render, 0, 0, 0);
    std::vector<float> moves;
    for (const fk::DrawCall& call : fk::DrawCalls())
        if (call.op == "AddPosition")
            moves.push_back(call.transform.m[3][0]);
    EXPECT_EQ(moves, (std::vector<float> {1, 2, 0}));
    EXPECT_EQ(fk::DrawErrors(), std::vector<std::string> {});
    fk::ClearDrawCalls();
}

// A call is drawn under the render context's top, then the drawing context's: a translation on
// the render context moves in the drawing context's scaled units.
TEST(DrawingContexts, TheRenderContextsMatrixAppliesFirst)
{
    fk::ResetRenderer();
    fk::ClearDrawCalls();
    Matrix4 move, scale;
    FillTranslation(&move, 2, 0, 0);
    FillScale(&scale, 10, 10, 10);
    PushMultMatrix(*CurrentDrawContext(), 0, &scale);
    PushMultMatrix(GetRenderContext(), 0, &move);
    void* stream = BeginPrimitives(GetRenderContext(), nullptr, 2, 0x2020, 2, 0);
    EXPECT_FLOAT_EQ(fk::DrawCalls().back().transform.m[3][0], 20.0f);
    EXPECT_FLOAT_EQ(fk::DrawCalls().back().transform.m[0][0], 10.0f);
    EndPrimitives(GetRenderContext(), stream);
    PopMatrix(GetRenderContext(), 0);
    PopMatrix(*CurrentDrawContext(), 0);
    EXPECT_EQ(fk::DrawErrors(), std::vector<std::string> {});
    fk::ResetRenderer();
}

} // namespace
