// The overlay pass of message 22, the page text's background styles, screen labels and axis
// triads, seen through the testbed's recorded draw calls.
#include <string>
#include <vector>
#include "frame/host.h"
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

using Ops = std::vector<std::string>;

// Flattens the parts in order. An empty part adds nothing, so a case without a background fits the
// same expected expression as one with a background.
Ops Join(std::initializer_list<Ops> parts)
{
    Ops joined;
    for (const Ops& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The ten calls are also used by position: the label test reads SetPerspective at offset 4 and
// PushLoadMatrix at offset 9. SetViewWindow occurs once, at the front, which lets tests use it to
// find where a set-up begins.
const Ops kSetUp = {"SetViewWindow", "PushMatrixStack", "PushMatrixStack", "RenderContextSettingA", "SetPerspective",
    "RenderContextSettingB", "RenderContextSettingC", "DrawContextSettingA", "DrawContextSettingB", "PushLoadMatrix"};
// Undoes what kSetUp leaves open: PopMatrix for its PushLoadMatrix, then one PopMatrixStack for
// each of its two PushMatrixStack calls.
const Ops kRestore = {"PopMatrix", "PopMatrixStack", "PopMatrixStack"};
// The shadow pops its own matrix, so the text that follows is not shifted by the shadow's offset.
const Ops kShadow = {"PushMultMatrix", "SetColour", "DrawText", "PopMatrix"};
const Ops kRectangle = {"BeginTempShader", "SetShaderInt", "SetShaderInt", "SetShaderInt", "SetShaderInt",
    "BeginPrimitives", "AddVertex", "AddVertex", "AddVertex", "AddVertex", "EndPrimitives", "EndTempShader"};
const Ops kText = {"SetColour", "DrawText"};

// Keeps just the call names, from index `from` to the end. A `from` at or past the end gives an
// empty list, which then fails a comparison instead of reading out of range.
Ops Names(const std::vector<fk::DrawCall>& calls, size_t from = 0)
{
    Ops names;
    for (size_t i = from; i < calls.size(); ++i)
        names.emplace_back(calls[i].op);
    return names;
}

// The result holds pointers into `calls`, in recorded order, so it may be used only while that
// vector is alive and unchanged.
std::vector<const fk::DrawCall*> Find(const std::vector<fk::DrawCall>& calls, const std::string& op)
{
    std::vector<const fk::DrawCall*> found;
    for (const fk::DrawCall& call : calls)
        if (call.op == op)
            found.push_back(&call);
    return found;
}

// The 4x4 matrix of a matrix call: its arguments after the stack number.
float MatrixArg(const fk::DrawCall& call, int row, int col)
{
    // Row-major, with the stack number at index 0: row 3, column 1 is argument 1 + 12 + 1 = 14.
    // Row 3 holds the translation, and at() throws if the call recorded too few arguments.
    return static_cast<float>(call.args.at(1 + row * 4 + col));
}

constexpr float kAspect = 1280.0f / 720.0f;
// The trailing newline is part of the drawn text, and the tests compare and measure the string
// with it.
const wchar_t* const kHeader = L"Debug mode: position (2/22)\n";

class OverlayPass : public TestbedTest {
protected:
    // The Position page of the empty world: its header line only.
    const std::vector<fk::DrawCall>& PositionFrame(const std::vector<std::pair<std::string, std::string>>& settings)
    {
        // The module is loaded first, then its settings are written, and only then is everything
        // started, so the settings are in place before the first frame is drawn.
        Load({"Peerglass"});
        for (const auto& [setting, value] : settings)
            launcher().Set("Peerglass", setting, value);
        StartAndBuild();
        // Without a key press the pass draws no text, as the off entry test shows; two presses
        // reach the page whose header reads 2/22.
        Press("TT");
        return FrameCalls();
    }
};

struct StyleCase {
    const char* name;
    const char* style;
    // The calls expected between the push of the text's transform and the text itself; empty when
    // the style draws no background.
    Ops background;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of a dump of the struct.
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackgroundStyle : public OverlayPass, public testing::WithParamInterface<StyleCase> { };

TEST_P(BackgroundStyle, DrawsItsBackgroundBeforeTheText)
{
    const auto& calls = PositionFrame({{"BackgroundStyle", GetParam().style}});
    // The background sits inside the text's PushMultMatrix, so it shares the text's scale and
    // position and is drawn first, beneath the text.
    EXPECT_EQ(Names(calls), Join({kSetUp, {"PushMultMatrix"}, GetParam().background, kText, {"PopMatrix"}, kRestore}));
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
    const auto texts = Find(calls, "DrawText");
    ASSERT_FALSE(texts.empty());
    // The drop shadow also issues a DrawText, so the page's own text is the last one.
    EXPECT_EQ(texts.back()->text, kHeader);
}

// Values on both sides of the options, 3 and -1, must act like 0. The case names become part of
// the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Styles, BackgroundStyle,
    testing::Values(StyleCase {"None", "0", {}}, StyleCase {"DropShadow", "1", kShadow},
        StyleCase {"Rectangle", "2", kRectangle}, StyleCase {"OutsideTheOptionsIsNone", "3", {}},
        StyleCase {"NegativeIsNone", "-1", {}}),
    [](const testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

TEST_F(OverlayPass, SetsUpTheScreenPlaneAndPlacesTheTextInTheTopLeftCorner)
{
    const auto& calls = PositionFrame({{"BackgroundStyle", "0"}});
    const fk::DrawCall& perspective = *Find(calls, "SetPerspective").at(0);
    // An exact comparison: the float literals widen to the same doubles as recorded float
    // arguments. The angle differs in its last digits from the 1.5707964f of the label set-up, so
    // the two expectations are not interchangeable.
    EXPECT_EQ(perspective.args, (std::vector<double> {0.1f, 10.0f, 1.5708f, kAspect}));
    const fk::DrawCall& plane = *Find(calls, "PushLoadMatrix").at(0);
    // The origin is moved half a unit left and 0.5 / 1.7778 = 0.28125 down, at depth 0.5. The
    // plane is 1 unit wide and 0.5625 high, measured up from its lower left corner.
    EXPECT_FLOAT_EQ(MatrixArg(plane, 3, 0), -0.5f);
    EXPECT_FLOAT_EQ(MatrixArg(plane, 3, 1), -0.5f / kAspect);
    EXPECT_FLOAT_EQ(MatrixArg(plane, 3, 2), 0.5f);
    const fk::DrawCall& text = *Find(calls, "PushMultMatrix").at(0);
    // A text size of 0.01 of the plane's width, divided by the size 14 of the font that was found.
    const float s = 0.01f / 14.0f;
    EXPECT_FLOAT_EQ(MatrixArg(text, 0, 0), s);
    EXPECT_FLOAT_EQ(MatrixArg(text, 1, 1), s);
    EXPECT_FLOAT_EQ(MatrixArg(text, 2, 2), s);
    EXPECT_FLOAT_EQ(MatrixArg(text, 3, 0), 0.003f);
    // The top edge is at 0.5625; less the 0.003 margin and 0.0071875 this gives 0.5523125.
    EXPECT_FLOAT_EQ(MatrixArg(text, 3, 1), 1.0f / kAspect - 0.003f - 0.0071875f);
    EXPECT_EQ(Find(calls, "SetColour").at(0)->args.at(0), 0xFFFFFFFF);
}

TEST_F(OverlayPass, DropShadowIsTheTextInTheBackgroundColourTwoUnitsRightAndDown)
{
    const auto& calls = PositionFrame({{"BackgroundStyle", "1"}, {"BackgroundColour", "0xFF102030"}});
    // Index 0 is the text's own transform; the shadow's matrix is pushed inside it. Its offset is
    // therefore in font units, and 2 units come to 2 x 0.01 / 14, about 0.0014 of the plane.
    const fk::DrawCall& shadow = *Find(calls, "PushMultMatrix").at(1);
    EXPECT_FLOAT_EQ(MatrixArg(shadow, 3, 0), 2.0f);
    // Negative is down, because y grows upwards on the page text's plane. The labels, whose y
    // grows downwards, use a positive offset.
    EXPECT_FLOAT_EQ(MatrixArg(shadow, 3, 1), -2.0f);
    const auto colours = Find(calls, "SetColour");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0]->args.at(0), 0xFF102030);
    EXPECT_EQ(colours[1]->args.at(0), 0xFFFFFFFF);
    const auto texts = Find(calls, "DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, kHeader);
    // The shadow's offset goes on the render context, inside the text's transform on the
    // drawing context.
    Ops contexts;
    for (const fk::DrawCall& call : calls)
        if (!call.context.empty())
            contexts.push_back(std::string(call.op) + " " + call.context);
    EXPECT_EQ(contexts,
        (Ops {"PushLoadMatrix draw", "PushMultMatrix draw", "PushMultMatrix render", "PopMatrix render",
            "PopMatrix draw", "PopMatrix draw"}));
}

TEST_F(OverlayPass, RectangleCoversTheTextBoxInTheRectangleColour)
{
    const auto& calls = PositionFrame({{"BackgroundStyle", "2"}});
    // Supplies a font of the same name and size as the one the page uses, so the expected box
    // comes from the font's own measurements and not from fixed numbers.
    void* font = fk::CreateHostFont("Tt2001m__14", 14.0f);
    const std::wstring text = kHeader;
    const float w = host::CallSlot<float>(font, 8, text.c_str());
    const float h = host::CallSlot<float>(font, 7, text.c_str());
    const float m5 = host::CallSlot<float>(font, 5);
    const float m6 = host::CallSlot<float>(font, 6);
    // Adding h - m5 back gives m6, so the box's top edge is at m6 and it reaches down by h - m5.
    const float bottom = m6 - (h - m5);
    // Strip order: origin, right, top left, top right; v flipped.
    const std::vector<std::vector<double>> expected = {
        {0.0f, bottom, 0.0f, 0x7F000000, 0.0f, 1.0f},
        {w, bottom, 0.0f, 0x7F000000, 1.0f, 1.0f},
        {0.0f, bottom + (h - m5), 0.0f, 0x7F000000, 0.0f, 0.0f},
        {w, bottom + (h - m5), 0.0f, 0x7F000000, 1.0f, 0.0f},
    };
    const auto vertices = Find(calls, "AddVertex");
    // Must be an ASSERT, since the loop below indexes four vertices.
    ASSERT_EQ(vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 6; ++j)
            EXPECT_FLOAT_EQ(static_cast<float>(vertices[i]->args.at(j)), static_cast<float>(expected[i][j]))
                << "vertex " << i << " value " << j;
    // The order of the four settings is checked as well as their values.
    const auto tags = Find(calls, "SetShaderInt");
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0]->args, (std::vector<double> {0x0054494C, 0}));
    EXPECT_EQ(tags[1]->args, (std::vector<double> {0x444D4C42, 1}));
    EXPECT_EQ(tags[2]->args, (std::vector<double> {0x444D4946, 1}));
    EXPECT_EQ(tags[3]->args, (std::vector<double> {0x54535441, 0}));
    EXPECT_EQ(Find(calls, "BeginPrimitives").at(0)->args, (std::vector<double> {1, 1, 0x2021, 4, 0}));
}

// The colour and opacity are given as setting text; `filled` is the resulting vertex colour, with
// alpha in the top byte and the other three bytes unchanged.
struct AlphaCase {
    const char* colour;
    const char* opacity;
    uint32_t filled;
};

class RectangleAlpha : public OverlayPass, public ::testing::WithParamInterface<AlphaCase> { };

TEST_P(RectangleAlpha, IsTheColoursAlphaTimesTheOpacity)
{
    const auto& calls = PositionFrame(
        {{"BackgroundStyle", "2"}, {"BackgroundColour", GetParam().colour}, {"BackgroundAlpha", GetParam().opacity}});
    const auto vertices = Find(calls, "AddVertex");
    ASSERT_EQ(vertices.size(), 4u);
    // A double holds a 32-bit colour exactly, so the cast back loses nothing and the comparison
    // can be exact.
    for (const fk::DrawCall* vertex : vertices)
        EXPECT_EQ(static_cast<uint32_t>(vertex->args.at(3)), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(Overlay, RectangleAlpha,
    ::testing::Values(AlphaCase {"0x80000000", "0.5", 0x3F000000u}, // 128/255 x 127/255 x 255 = 63.75
        AlphaCase {"0xFF102030", "0.5", 0x7F102030u}, AlphaCase {"0xFF102030", "1", 0xFF102030u},
        AlphaCase {"0xFF102030", "0", 0x00102030u},
        AlphaCase {"0xFF102030", "2", 0xFF102030u}, // out of bounds: held to 255
        AlphaCase {"0xFF102030", "1.004", 0xFF102030u}, AlphaCase {"0xFF102030", "-0.5", 0x00102030u}));

// The font look-up tries "Peerglass", then "Tt2001m__14", then "boulder_16": the text scale
// 0.01 / size shows which font was found.
TEST_F(OverlayPass, TheFirstFontFoundOfThreeNamesDrawsThePage)
{
    // Each call takes a new frame, so a font created or removed between calls shows up in the next
    // result.
    auto scaleOfText = [this] {
        const auto pushes = Find(FrameCalls(), "PushMultMatrix");
        EXPECT_FALSE(pushes.empty());
        // EXPECT_FALSE does not stop the test, and ASSERT cannot be used in a lambda that returns
        // a value, so the empty case is handled here before front() is used.
        return pushes.empty() ? 0.0f : MatrixArg(*pushes.front(), 0, 0);
    };
    Load({"Peerglass"});
    launcher().Set("Peerglass", "BackgroundStyle", "0");
    StartAndBuild();
    Press("T");
    EXPECT_FLOAT_EQ(scaleOfText(), 0.01f / 14.0f);
    // The size 14 font is still present, so a result of 20 proves both that the first name wins
    // and that the look-up is repeated while running.
    fk::CreateHostFont("Peerglass", 20.0f);
    EXPECT_FLOAT_EQ(scaleOfText(), 0.01f / 20.0f);
    // Drops the fonts of the first two names, leaving only the last name to be found.
    fk::ClearStore();
    fk::CreateHostFont("boulder_16", 16.0f);
    EXPECT_FLOAT_EQ(scaleOfText(), 0.01f / 16.0f);
}

TEST_F(OverlayPass, TheOffEntrySetsUpAndRestoresButDrawsNothing)
{
    Load({"Peerglass"});
    StartAndBuild();
    // The matrix stacks are set up and restored even when no page is shown.
    EXPECT_EQ(Names(FrameCalls()), Join({kSetUp, kRestore}));
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

// Screen labels, drawn by a page of the page-kit probe after the base text.
struct LabelCase {
    const char* name;
    // 0 goes with the WorldBackgroundStyle setting and 1 with JointsBackgroundStyle; the case must
    // pair them.
    int joint;
    const char* setting;
    const char* style;
    Ops background;
    float pixels; // label text size per font size
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenLabels : public TestbedTest, public testing::WithParamInterface<LabelCase> {
protected:
    const std::vector<fk::DrawCall>& LabelFrame(
        int joint, const char* setting, const char* style, const char* world = "label_camera.json")
    {
        LoadWorld(world);
        Load({"Peerglass", "PageKitProbe"});
        launcher().Set("PageKitProbe", setting, style);
        // Depths 1, 1.5 and -1 test the cut-off: a point exactly on the near plane is dropped just
        // like one behind the camera.
        const ProbeLabel labels[] = {
            {{0.0f, 0.0f, 1.0f}, L"on the near plane"},
            {{0.75f, 0.0f, 1.5f}, L"ahead"},
            {{0.0f, 0.0f, -1.0f}, L"behind"},
        };
        // The message carries a count and a pointer to the local array. Both stay alive until
        // FrameCalls has returned, so the probe may read them while the frame is drawn. The count
        // must match the array.
        ProbeLabels given {joint, 3, labels};
        launcher().SendTo("PageKitProbe", ProbeLabelsMessage, &given);
        StartAndBuild();
        Press("R");
        return FrameCalls();
    }

    // The calls from the label set-up on: it starts with the frame's second SetViewWindow.
    static size_t LabelStart(const std::vector<fk::DrawCall>& calls)
    {
        // The increment runs only for a SetViewWindow, because && stops at the first false
        // operand. With no second one the result is calls.size(), so tests that index from it
        // check it first.
        int seen = 0;
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == "SetViewWindow" && ++seen == 2)
                return i;
        return calls.size();
    }
};

TEST_P(ScreenLabels, OnlyTheLabelInFrontOfTheNearPlaneIsDrawn)
{
    const LabelCase& c = GetParam();
    const auto& calls = LabelFrame(c.joint, c.setting, c.style);
    const size_t start = LabelStart(calls);
    // Unlike the page text, a label's background comes before the label's own transform and so is
    // placed directly in pixels. The label set-up is nested in the overlay pass, hence two
    // restores at the end.
    EXPECT_EQ(Names(calls, start),
        Join({kSetUp, c.background, {"PushMultMatrix"}, kText, {"PopMatrix"}, kRestore, kRestore}));
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
    const auto texts = Find(calls, "DrawText");
    EXPECT_EQ(texts.back()->text, L"ahead");
    const auto places = Find(calls, "PushMultMatrix");
    const fk::DrawCall& place = *places.back();
    const float s = c.pixels / 14.0f;
    EXPECT_FLOAT_EQ(MatrixArg(place, 0, 0), s);
    // The pixel plane has y pointing down, so the glyphs are flipped to stand upright.
    EXPECT_FLOAT_EQ(MatrixArg(place, 1, 1), -s);
    EXPECT_FLOAT_EQ(MatrixArg(place, 2, 2), s);
    if (c.background == kShadow) {
        const fk::DrawCall& shadow = *places[places.size() - 2];
        EXPECT_FLOAT_EQ(MatrixArg(shadow, 3, 0), MatrixArg(place, 3, 0) + 1.0f);
        EXPECT_FLOAT_EQ(MatrixArg(shadow, 3, 1), MatrixArg(place, 3, 1) + 1.0f);
        // Each text sets its colour once, just before it is drawn, so a text and its colour share
        // an index. The shadow is the last text but one, however much the page wrote before it.
        EXPECT_EQ(Find(calls, "SetColour").at(texts.size() - 2)->args.at(0), 0xFF000000);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ScreenLabels,
    testing::Values(LabelCase {"WorldRectangle", 0, "WorldBackgroundStyle", "2", kRectangle, 15.0f},
        LabelCase {"WorldDropShadow", 0, "WorldBackgroundStyle", "1", kShadow, 15.0f},
        LabelCase {"WorldNone", 0, "WorldBackgroundStyle", "0", {}, 15.0f},
        LabelCase {"JointDropShadow", 1, "JointsBackgroundStyle", "1", kShadow, 10.0f},
        LabelCase {"JointOutsideTheOptions", 1, "JointsBackgroundStyle", "7", {}, 10.0f}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST_F(ScreenLabels, SetUpWorksInPixelsAndTheLabelIsCentredOnItsProjectedPoint)
{
    const auto& calls = LabelFrame(0, "WorldBackgroundStyle", "2");
    const size_t start = LabelStart(calls);
    ASSERT_LT(start, calls.size());
    EXPECT_EQ(calls[start + 4].op, "SetPerspective");
    // The aspect is 1 here, not 1280 / 720, because the pixel matrix already scales both axes to a
    // unit square.
    EXPECT_EQ(calls[start + 4].args, (std::vector<double> {0.1f, 10.0f, 1.5707964f, 1.0f}));
    const fk::DrawCall& pixels = calls[start + 9];
    ASSERT_EQ(pixels.op, "PushLoadMatrix");
    // Pixel (0, 0) maps to (-0.5, 0.5) and (1280, 720) to (0.5, -0.5), both at depth 0.5; pixel
    // (960, 360) lands on (0.25, 0).
    const float expected[4][4] = {{1.0f / 1280, 0, 0, 0}, {0, -1.0f / 720, 0, 0}, {0, 0, 1, 0}, {-0.5f, 0.5f, 0.5f, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(MatrixArg(pixels, r, c), expected[r][c]) << "row " << r << " column " << c;
    double x = 0, y = 0;
    int vertices = 0;
    for (size_t i = start; i < calls.size(); ++i) {
        if (calls[i].op != "AddVertex")
            continue;
        // Each corner adds a quarter, so the sums are the rectangle's centre, provided there are
        // exactly four vertices, which is checked below.
        x += calls[i].args.at(0) / 4;
        y += calls[i].args.at(1) / 4;
        ++vertices;
    }
    EXPECT_EQ(vertices, 4);
    EXPECT_NEAR(x, 960.0, 0.01);
    EXPECT_NEAR(y, 360.0, 0.01);
}

// The main view's window [0.25, 0.5, 0.75, 1] places the point at 0.75 of its width and half its
// height: x = 1280 x (0.25 + 0.5 x 0.75) = 800, y = 720 x (0.5 + 0.5 x 0.5) = 540. Every matrix
// of the labels goes on the drawing context.
TEST_F(ScreenLabels, TheLabelIsPlacedInTheMainViewsWindowOnTheDrawingContext)
{
    const auto& calls = LabelFrame(0, "WorldBackgroundStyle", "2", "label_camera_window.json");
    const size_t start = LabelStart(calls);
    ASSERT_LT(start, calls.size());
    double x = 0, y = 0;
    Ops contexts;
    for (size_t i = start; i < calls.size(); ++i) {
        if (!calls[i].context.empty())
            contexts.push_back(std::string(calls[i].op) + " " + calls[i].context);
        if (calls[i].op != "AddVertex")
            continue;
        x += calls[i].args.at(0) / 4;
        y += calls[i].args.at(1) / 4;
    }
    EXPECT_NEAR(x, 800.0, 0.01);
    EXPECT_NEAR(y, 540.0, 0.01);
    // The label set-up's pixels, the label's place, their pops, then the overlay pass's own pop.
    EXPECT_EQ(contexts,
        (Ops {"PushLoadMatrix draw", "PushMultMatrix draw", "PopMatrix draw", "PopMatrix draw", "PopMatrix draw"}));
}

// A page that writes nothing gets no text and no background, whatever the style.
class EmptyPageText : public TestbedTest, public testing::WithParamInterface<const char*> { };

TEST_P(EmptyPageText, DrawsNothingNotEvenTheBackground)
{
    Load({"Peerglass", "PageKitProbe"});
    launcher().Set("Peerglass", "BackgroundStyle", GetParam());
    launcher().SendTo("PageKitProbe", ProbeSilentMessage, nullptr);
    StartAndBuild();
    Press("R");
    // The overlay pass's set-up, then at once the labels' set-up.
    Ops drawn;
    int windows = 0;
    // The count is 1 from the first SetViewWindow up to the second, so exactly the calls between
    // them are kept. Page text or a background would be drawn in that span and make the lists
    // differ.
    for (const fk::DrawCall& call : FrameCalls())
        if ((windows += call.op == "SetViewWindow") == 1)
            drawn.emplace_back(call.op);
    EXPECT_EQ(drawn, kSetUp);
}

INSTANTIATE_TEST_SUITE_P(Styles, EmptyPageText, testing::Values("0", "1", "2"));

class AxisTriad : public TestbedTest { };

TEST_F(AxisTriad, DrawsTheThreeRowsFromTheOriginInRedGreenAndBlue)
{
    Load({"Peerglass", "PageKitProbe"});
    // The second and third rows are swapped axes, so reading columns instead of rows would show:
    // the green line would end at (1, 2, 1), not (1, 2, 5).
    ProbeAxes axes {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {1, 2, 3, 1}}, 2.0f};
    launcher().SendTo("PageKitProbe", ProbeAxesMessage, &axes);
    StartAndBuild();
    Press("R");
    // Discards what the key press recorded, so that only the calls caused by message 33 are
    // compared.
    fk::ClearDrawCalls();
    launcher().Send(33, nullptr);
    const Ops line
        = {"BeginPrimitives", "SetVertexColour", "AddPosition", "SetVertexColour", "AddPosition", "EndPrimitives"};
    const auto& calls = fk::DrawCalls();
    // Also guards the loop below: 3 lines of 6 calls match the 18 rows of `expected`.
    ASSERT_EQ(Names(calls), Join({line, line, line}));
    // Each end is the origin (1, 2, 3) plus the row times the length 2: the third row (0, -1, 0)
    // gives (1, 0, 3). The colour is set again before each position, and the empty rows belong to
    // EndPrimitives.
    const std::vector<std::vector<double>> expected = {
        {0, 2, 0x2020, 2, 0},
        {0xFFFF0000, 0},
        {1, 2, 3},
        {0xFFFF0000, 0},
        {3, 2, 3},
        {},
        {0, 2, 0x2020, 2, 0},
        {0xFF00FF00, 0},
        {1, 2, 3},
        {0xFF00FF00, 0},
        {1, 2, 5},
        {},
        {0, 2, 0x2020, 2, 0},
        {0xFF0000FF, 0},
        {1, 2, 3},
        {0xFF0000FF, 0},
        {1, 0, 3},
        {},
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].args, expected[i]) << calls[i].op << " at " << i;
}

} // namespace
