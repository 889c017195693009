// The Triggers page: its text, the trigger boxes of message 32 and the labels that fade with
// distance, over small worlds.
#include <string>
#include <vector>
#include "support/testbed_fixture.h"

namespace {

using Ops = std::vector<std::string>;

// A vertex as passed to AddPosition, held in doubles like the recorded arguments.
struct Point {
    double x, y, z;
    // Compares exactly, without a tolerance. That works because the expected coordinates, such as
    // 0.5 or -3, have exact binary values; a box with a size like 0.1 could fail through rounding.
    bool operator==(const Point& o) const { return x == o.x && y == o.y && z == o.z; }
};

// GoogleTest uses this to print the points when two vertex lists differ. It must stay in the
// namespace of Point to be found.
std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

// Two kinds of output are tested. Open brings up the page, after which the fixture's frame
// functions give its text and labels, while BoxCalls sends message 32 and gives the boxes. The
// boxes are not part of the frame, so a test has to ask for them separately.
class TriggersPage : public TestbedTest {
protected:
    // Pass null when the test has loaded its own world text or wants none. Five steps back from
    // the off entry lead from 22 down to page 18.
    void Open(const char* world)
    {
        if (world)
            LoadWorld(world);
        Load({"Peerglass"});
        StartAndBuild();
        Press("RRRRR");
    }

    const std::vector<fk::DrawCall>& BoxCalls()
    {
        // Drops the calls recorded so far, so the result holds those of message 32 alone. The
        // result is a reference, and a later clear or frame can change what it shows.
        fk::ClearDrawCalls();
        launcher().Send(32, nullptr);
        return fk::DrawCalls();
    }
};

TEST_F(TriggersPage, WritesEveryEnteredTriggerWithItsLocatorType)
{
    // The world has 8 triggers but the page writes nine lines: shop_door was entered twice and
    // appears as 0 and 8, so repeated entries are not merged. The type of loc15 is written as
    // signed, and coordinates use the short number form, which turns a million into 1e+06.
    Open("triggers_entered.json");
    EXPECT_EQ(FrameText(),
        L"Debug mode: triggers (18/22)\n"
        L"Triggers: 8/500\n"
        L"Player entered trigger 0: shop_door (rect) at (12.5, 0, -3.25) in shop_door_locator (event locator (event "
        L"5))\n"
        L"Player entered trigger 1: house_entrance (sphere) at (1, 2, 3) in house_locator (interior entrance locator)\n"
        L"Player entered trigger 2: 0x000000ABC (sphere) at (0.5, 0, 0) in 0x100000002 (action event locator "
        L"(talk_to_clerk))\n"
        L"Player entered trigger 3: park_gate (rect) at (-100, 1e+06, 0.125) in park_peds (ped group locator (group "
        L"-4))\n"
        L"Player entered trigger 4: eleven (sphere) at (0, 0, 0) in loc11 (type 11)\n"
        L"Player entered trigger 5: fourteen (sphere) at (0, 0, 0) in loc14 (type 14)\n"
        L"Player entered trigger 6: fifteen (sphere) at (0, 0, 0) in loc15 (type -1)\n"
        L"Player entered trigger 7: silent_action (sphere) at (0, 0, 0) in loc9 (action event locator (null))\n"
        L"Player entered trigger 8: shop_door (rect) at (12.5, 0, -3.25) in shop_door_locator (event locator (event "
        L"5))\n");
}

// The name is cut to its buffer, then the line to its own; each cut is reported once.
TEST_F(TriggersPage, ALineLongerThanItsBufferIsCutAndReported)
{
    // Longer than both buffers. "Player entered trigger 0: " takes 26 characters, and 26 + 2021 =
    // 2047, which leaves one place of 2048 for the terminator. The line break comes after the cut
    // and is not lost.
    const std::string name(3000, 'a');
    fk::LoadWorldText(
        R"({"triggerManager": {"triggers": [{"id": "long", "name": ")" + name + R"("}], "entered": ["long"]}})",
        "a long name");
    Open(nullptr);
    // Counted after the start-up and just before the frame, so earlier reports do not disturb the
    // result and the two new ones belong to this one frame.
    const size_t before = fk::FindReporter("Peerglass.zorb")->failures.size();
    EXPECT_EQ(FrameText(),
        L"Debug mode: triggers (18/22)\nTriggers: 1/500\nPlayer entered trigger 0: " + std::wstring(2021, L'a')
            + L"\n");
    const std::vector<std::string>& failures = fk::FindReporter("Peerglass.zorb")->failures;
    // Stops the test on a wrong count; the loop below then reads only the entries added by the
    // frame.
    ASSERT_EQ(failures.size(), before + 2);
    for (size_t i = before; i < failures.size(); ++i)
        EXPECT_EQ(failures[i], "An attempt was made to copy a string into a buffer too short to hold the string.");
}

// The locator type's text is cut to its buffer, then the line to its own; each cut is reported once.
TEST_F(TriggersPage, ALongActionEventTextIsCutWithItsTypeAndReported)
{
    // The text passes through two cuts. The fixed part of the line has 78 characters, so 2047 - 78
    // = 1969 of the 3000 letters remain, and the closing brackets are lost with the rest.
    const std::string text(3000, 'b');
    fk::LoadWorldText(
        R"({"triggerManager": {"triggers": [{"id": "t", "name": "t", "locator": {"name": "l", "type": 9, "text": ")"
            + text + R"("}}], "entered": ["t"]}})",
        "a long action event text");
    Open(nullptr);
    // The baseline must be taken before FrameText, which produces the reports.
    const size_t before = fk::FindReporter("Peerglass.zorb")->failures.size();
    const std::wstring line = L"Player entered trigger 0: t (sphere) at (0, 0, 0) in l (action event locator (";
    EXPECT_EQ(FrameText(),
        L"Debug mode: triggers (18/22)\nTriggers: 1/500\n" + line + std::wstring(2047 - line.size(), L'b') + L"\n");
    EXPECT_EQ(fk::FindReporter("Peerglass.zorb")->failures.size(), before + 2);
}

// The count is that of the triggers in the manager, not of those entered, so it stays at 2 here.
TEST_F(TriggersPage, WithThePlayerInNoTriggerOnlyTheCountIsWritten)
{
    fk::LoadWorldText(R"({"triggerManager": {"triggers": [{}, {"shape": "rect"}]}})", "two triggers");
    Open(nullptr);
    EXPECT_EQ(FrameText(), L"Debug mode: triggers (18/22)\nTriggers: 2/500\n");
}

TEST_F(TriggersPage, WithoutATriggerManagerOnlyTheHeaderIsWrittenAndNothingIsDrawn)
{
    Open(nullptr);
    EXPECT_EQ(FrameText(), L"Debug mode: triggers (18/22)\n");
    // Not even the render state is read or set when there is no manager.
    EXPECT_TRUE(BoxCalls().empty());
    // The single DrawText is the page's own text; a second one would be a label.
    int texts = 0;
    for (const fk::DrawCall& call : FrameCalls())
        texts += call.op == "DrawText";
    EXPECT_EQ(texts, 1);
}

// One box as drawn: its matrix, the stream's arguments, its colour and its 24 vertices.
struct DrawnBox {
    // Sixteen values, row by row, with the translation in the last row, at indices 12 to 14.
    std::vector<double> matrix;
    std::vector<double> stream;
    // One entry per SetVertexColour call, so a box in one colour holds the same value 24 times.
    std::vector<double> colours;
    std::vector<Point> vertices;
};

// Sorts a flat list of calls into boxes. PushMultMatrix opens a box and the calls after it fill
// the last one, so a BeginPrimitives, SetVertexColour or AddPosition must not come before the
// first push. The names are appended to ops, which the caller passes in empty.
std::vector<DrawnBox> Boxes(const std::vector<fk::DrawCall>& calls, Ops* ops)
{
    std::vector<DrawnBox> boxes;
    for (const fk::DrawCall& call : calls) {
        // The calls made per vertex are left out, which keeps the order check to four names per
        // box; their data is still collected below.
        if (call.op != "SetVertexColour" && call.op != "AddPosition")
            ops->emplace_back(call.op);
        // The first argument is not part of the matrix and is skipped; the 16 after it are kept.
        if (call.op == "PushMultMatrix")
            boxes.push_back({std::vector<double>(call.args.begin() + 1, call.args.end()), {}, {}, {}});
        else if (call.op == "BeginPrimitives")
            boxes.back().stream = call.args;
        else if (call.op == "SetVertexColour")
            boxes.back().colours.push_back(call.args.at(0));
        else if (call.op == "AddPosition")
            boxes.back().vertices.push_back({call.args.at(0), call.args.at(1), call.args.at(2)});
    }
    return boxes;
}

// Two neighbouring points form one edge. First come the four edges of the y0 face, two along x and
// two along z, then the same for y1, then the four edges along y that join the faces. The lists
// are compared point by point, so this order has to match the drawing order.
std::vector<Point> BoxEdges(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return {
        {x0, y0, z0},
        {x1, y0, z0},
        {x0, y0, z1},
        {x1, y0, z1},
        {x0, y0, z0},
        {x0, y0, z1},
        {x1, y0, z0},
        {x1, y0, z1},
        {x0, y1, z0},
        {x1, y1, z0},
        {x0, y1, z1},
        {x1, y1, z1},
        {x0, y1, z0},
        {x0, y1, z1},
        {x1, y1, z0},
        {x1, y1, z1},
        {x0, y0, z0},
        {x0, y1, z0},
        {x1, y0, z0},
        {x1, y1, z0},
        {x1, y0, z1},
        {x1, y1, z1},
        {x0, y0, z1},
        {x0, y1, z1},
    };
}

TEST_F(TriggersPage, DrawsEveryVolumeAsTwelveEdgesColouredByItsFlags)
{
    Open("triggers_boxes.json");
    Ops ops;
    const std::vector<DrawnBox> boxes = Boxes(BoxCalls(), &ops);
    const Ops box = {"PushMultMatrix", "BeginPrimitives", "EndPrimitives", "PopMatrix"};
    // The state is read and set once before the first box and put back once after the last, not
    // around each box.
    Ops expected = {"GetRenderState", "SetRenderState"};
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), box.begin(), box.end());
    expected.push_back("SetRenderState");
    ASSERT_EQ(ops, expected);
    const auto& calls = fk::DrawCalls();
    // The host's render state, 7, is read, 3 set, 7 put back.
    EXPECT_EQ(calls.at(0).args, std::vector<double> {7});
    EXPECT_EQ(calls.at(1).args, std::vector<double> {3});
    EXPECT_EQ(calls.back().args, std::vector<double> {7});
    // Guards the indexing below: with fewer boxes the loop would read past the end of the vector.
    ASSERT_EQ(boxes.size(), 3u);

    // The fourth value, 24, is the vertex count and must agree with the 12 edges of BoxEdges.
    const std::vector<double> stream = {0, 2, 0x2020, 24, 0};
    // One colour per box, in the order of the world's triggers. A double holds any 32-bit integer
    // exactly, so the comparison loses nothing.
    const uint32_t colours[3] = {0xFF000000, 0xFF0000FF, 0xFF00FFFF};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i].stream, stream) << "box " << i;
        EXPECT_EQ(boxes[i].colours, std::vector<double>(24, colours[i])) << "box " << i;
    }
    // The position (1, 2, 3) appears only in the matrix; the vertices are relative to the centre
    // and run from -2 to 2.
    EXPECT_EQ(boxes[0].matrix, (std::vector<double> {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
    EXPECT_EQ(boxes[0].vertices, BoxEdges(-2, -2, -2, 2, 2, 2));
    EXPECT_EQ(boxes[1].matrix, (std::vector<double> {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1}));
    EXPECT_EQ(boxes[1].vertices, BoxEdges(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5));
    // The stored orientation inverted (its translation row (2, 3, 4) becomes (4, -3, -2)), the
    // volume's position (10, 0, 20) added to that translation.
    EXPECT_EQ(boxes[2].matrix, (std::vector<double> {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 14, -3, 18, 1}));
    // The three half sizes differ, so mixed-up axes would show. The vertices stay unrotated, since
    // the turn is left to the matrix.
    EXPECT_EQ(boxes[2].vertices, BoxEdges(-1, -2, -3, 1, 2, 3));
}

// Labels: the calls after the label set-up, which begins with the frame's second SetViewWindow.
struct LabelDraws {
    std::vector<std::wstring> texts;
    // One entry per SetColour call: one for a label on a rectangle, two for a drop shadow, the
    // shadow first.
    std::vector<double> textColours;
    std::vector<double> rectangleColours; // one per rectangle
};

// Splits the labels from the rest of the frame. Without a second SetViewWindow the result is
// empty.
LabelDraws Labels(const std::vector<fk::DrawCall>& calls)
{
    LabelDraws draws;
    int windows = 0;
    int vertex = 0;
    for (const fk::DrawCall& call : calls) {
        windows += call.op == "SetViewWindow";
        // The counter is raised before this test, so collecting starts with the second window call
        // itself and skips the page's own text.
        if (windows < 2)
            continue;
        if (call.op == "DrawText")
            draws.texts.push_back(call.text);
        if (call.op == "SetColour")
            draws.textColours.push_back(call.args.at(0));
        // A rectangle has four vertices, and the colour is taken from the first of them. The
        // counter moves only on AddVertex, because && does not evaluate its right side otherwise.
        if (call.op == "AddVertex" && vertex++ % 4 == 0)
            draws.rectangleColours.push_back(call.args.at(3));
    }
    return draws;
}

struct FadeCase {
    const char* name;
    // Pairs of setting name and value; an empty list keeps the defaults.
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<double> textColours; // shadow and text colours in drawing order
    // Empty for the drop shadow, which draws no rectangle.
    std::vector<double> rectangleColours;
};

// Makes GoogleTest show the case's name in place of the raw bytes of the struct.
void PrintTo(const FadeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TriggerLabels : public TriggersPage, public testing::WithParamInterface<FadeCase> { };

// At 40 units full opacity, at 60 half, at 80 nothing; the alphas are the style's times the factor.
TEST_P(TriggerLabels, FadeBetweenFortyAndEightyUnits)
{
    LoadWorld("triggers_fade.json");
    Load({"Peerglass"});
    // The settings go in between Load and StartAndBuild, which is why this test does not use Open.
    for (const auto& [setting, value] : GetParam().settings)
        launcher().Set("Peerglass", setting, value);
    StartAndBuild();
    Press("RRRRR");
    const LabelDraws draws = Labels(FrameCalls());
    // The world shows two labels, so half of the colours belong to one: 2 / 2 = 1 draw for a
    // rectangle, 4 / 2 = 2 for a drop shadow, which writes its text twice.
    const size_t perLabel = GetParam().textColours.size() / 2;
    std::vector<std::wstring> texts;
    for (const wchar_t* text : {L"at_forty (forty_locator)", L"at_sixty ()"})
        texts.insert(texts.end(), perLabel, text);
    EXPECT_EQ(draws.texts, texts);
    EXPECT_EQ(draws.textColours, GetParam().textColours);
    EXPECT_EQ(draws.rectangleColours, GetParam().rectangleColours);
    // A matrix pushed for a label must be popped again, or it would affect what is drawn later.
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

// At 60 units the factor is (80 - 60) / 40 = 0.5, and results are truncated: 0xFF is 255, half is
// 127.5, giving 0x7F. In the last case BackgroundAlpha replaces the alpha of 0x40 by a share of
// it: 64 * 0.8 = 51.2 gives 0x33, and half of that gives 0x19.
INSTANTIATE_TEST_SUITE_P(Styles, TriggerLabels,
    testing::Values(FadeCase {"Rectangle", {}, {0xFFFFFFFF, 0x7FFFFFFF}, {0x7F000000, 0x3F000000}},
        FadeCase {"DropShadow",
            {{"WorldBackgroundStyle", "1"}, {"BackgroundColour", "0x80102030"}, {"ForegroundColour", "0x40FFEEDD"}},
            {0x80102030, 0x40FFEEDD, 0x40102030, 0x20FFEEDD}, {}},
        FadeCase {"RectangleOfATranslucentColour", {{"BackgroundColour", "0x40102030"}, {"BackgroundAlpha", "0.8"}},
            {0xFFFFFFFF, 0x7FFFFFFF}, {0x33102030, 0x19102030}}),
    [](const testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

// Labels fade to nothing at 80 units: at 79.9 a label is still drawn (its alphas truncated to 0),
// at 80 and beyond none.
TEST_F(TriggersPage, LabelsFadeOutAtEightyUnits)
{
    // At 70 units the factor is 0.25, and 255 * 0.25 = 63.75 gives 0x3F. At 79.9 it is 0.0025, and
    // 255 * 0.0025 is below 1, so the alpha becomes 0 although the label is still drawn.
    Open("triggers_fade_end.json");
    const LabelDraws draws = Labels(FrameCalls());
    EXPECT_EQ(draws.texts, (std::vector<std::wstring> {L"at_60 ()", L"at_70 ()", L"at_79_9 ()"}));
    EXPECT_EQ(draws.textColours, (std::vector<double> {0x7FFFFFFF, 0x3FFFFFFF, 0x00FFFFFF}));
    EXPECT_EQ(draws.rectangleColours, (std::vector<double> {0x3F000000, 0x1F000000, 0x00000000}));
}

// Without a main view the text and the boxes are there, and no label is set up.
TEST_F(TriggersPage, WithoutAMainViewNoLabelIsDrawn)
{
    // The trigger lies 5 units from the origin, well inside the fade range, so distance is not
    // what keeps its label away.
    fk::LoadWorldText(R"({"triggerManager": {"triggers": [{"name": "ahead", "position": [0.0, 0.0, 5.0]}]},
                          "worldScene": {"mainView": null}})",
        "no main view");
    Open(nullptr);
    EXPECT_EQ(FrameText(), L"Debug mode: triggers (18/22)\nTriggers: 1/500\n");
    // Counted directly, because Labels would return nothing here whether or not a label text was
    // drawn before the second window.
    int windows = 0, texts = 0;
    for (const fk::DrawCall& call : fk::DrawCalls()) {
        windows += call.op == "SetViewWindow";
        texts += call.op == "DrawText";
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(texts, 1);
    Ops ops;
    // The box needs no main view and is drawn all the same.
    EXPECT_EQ(Boxes(BoxCalls(), &ops).size(), 1u);
}

// A full manager: all 500 volumes get their box and their label.
TEST_F(TriggersPage, AFullManagerDrawsAllFiveHundredVolumes)
{
    std::string triggers;
    // The separator goes before all entries but the first, since JSON allows no comma after the
    // last one.
    for (int i = 0; i < 500; ++i)
        triggers += std::string(i ? ", " : "") + R"({"name": "t", "position": [0.0, 0.0, 5.0]})";
    fk::LoadWorldText(R"({"triggerManager": {"triggers": [)" + triggers + R"(]}})", "500 triggers");
    Open(nullptr);
    // All triggers share one place and one name, so the check is on the number: 500 texts, with
    // none merged or dropped.
    EXPECT_EQ(Labels(FrameCalls()).texts, std::vector<std::wstring>(500, L"t ()"));
    Ops ops;
    EXPECT_EQ(Boxes(BoxCalls(), &ops).size(), 500u);
}

} // namespace
