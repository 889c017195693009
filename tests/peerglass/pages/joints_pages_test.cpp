// The Character joints and Car joints pages: the joint axes in the world (message 33), the
// joint labels over the picture (message 22), the game's pose update before the joints are
// read, and a picture of the axes.
#include <cmath>
#include <string>
#include <vector>
#include "forgekit/game.h"
#include "frame/host.h"
#include "renderer/image.h"
#include "support/testbed_fixture.h"

namespace {

constexpr const char* kCharacterJoints = "TTTTTTT";
constexpr const char* kCarJoints = "TTTTTTTT";

struct Line {
    uint32_t colour;
    Vector3 start, end;
};

// The lines of the calls, each from its two positions; both ends of a triad line share a colour.
std::vector<Line> Lines(const std::vector<fk::DrawCall>& calls)
{
    std::vector<Line> lines;
    std::vector<Vector3> ends;
    uint32_t colour = 0;
    for (const fk::DrawCall& call : calls) {
        if (call.op == "SetVertexColour")
            colour = static_cast<uint32_t>(call.args.at(0));
        if (call.op != "AddPosition")
            continue;
        ends.push_back(
            {static_cast<float>(call.args[0]), static_cast<float>(call.args[1]), static_cast<float>(call.args[2])});
        if (ends.size() == 2) {
            lines.push_back({colour, ends[0], ends[1]});
            ends.clear();
        }
    }
    return lines;
}

void ExpectLines(const std::vector<Line>& lines, const std::vector<Line>& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].colour, expected[i].colour) << "line " << i;
        const float got[6]
            = {lines[i].start.x, lines[i].start.y, lines[i].start.z, lines[i].end.x, lines[i].end.y, lines[i].end.z};
        const float want[6] = {expected[i].start.x, expected[i].start.y, expected[i].start.z, expected[i].end.x,
            expected[i].end.y, expected[i].end.z};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], want[k], 1e-5) << "line " << i << " value " << k;
    }
}

std::vector<std::wstring> Texts(const std::vector<fk::DrawCall>& calls)
{
    std::vector<std::wstring> texts;
    for (const fk::DrawCall& call : calls)
        if (call.op == "DrawText")
            texts.push_back(call.text);
    return texts;
}

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class JointsPages : public TestbedTest {
protected:
    void Open(const char* keys, const char* jointsStyle = nullptr)
    {
        Load({"Peerglass"});
        launcher().Set("Peerglass", "ForegroundColour", "0xFFFFFF00");
        if (jointsStyle)
            launcher().Set("Peerglass", "JointsBackgroundStyle", jointsStyle);
        StartAndBuild();
        Press(keys);
        fk::ClearGameCalls();
    }

    const std::vector<fk::DrawCall>& WorldB()
    {
        fk::ClearDrawCalls();
        launcher().Send(33, nullptr);
        return fk::DrawCalls();
    }

    static void* PlayerPoseDriver() { return host::Read<void*>(PlayerCharacter(), 0x108); }
};

// The joints the file gives are in the pose only after the game's update: the axes stand at
// them, the pelvis at (0, 1, 5), the head turned a quarter about the vertical at (0, 1.5, 150).
TEST_F(JointsPages, CharacterAxesAreDrawnAfterTheSkeletonIsAppliedAndThePoseUpdated)
{
    LoadWorld("joints.json");
    Open(kCharacterJoints);
    const auto& calls = WorldB();
    ExpectLines(Lines(calls),
        {
            {kRed, {0, 1, 5}, {0.1f, 1, 5}},
            {kGreen, {0, 1, 5}, {0, 1.1f, 5}},
            {kBlue, {0, 1, 5}, {0, 1, 5.1f}},
            {kRed, {0, 1.5f, 150}, {0, 1.5f, 149.9f}},
            {kGreen, {0, 1.5f, 150}, {0, 1.6f, 150}},
            {kBlue, {0, 1.5f, 150}, {0.1f, 1.5f, 150}},
        });
    ASSERT_EQ(calls.at(0).op, "GetRenderState");
    ASSERT_EQ(calls.at(1).op, "SetRenderState");
    EXPECT_EQ(calls.at(1).args, std::vector<double> {1});
    EXPECT_EQ(calls.back().op, "SetRenderState");
    EXPECT_EQ(calls.back().args, std::vector<double> {7}); // the host's render state, put back
    void* driver = PlayerPoseDriver();
    const uint32_t skeleton = host::Address(PoseSkeleton(driver));
    EXPECT_EQ(fk::GameCalls(),
        (std::vector<fk::GameCall> {{"SkeletonApply", {skeleton, 77}}, {"PoseDriverUpdate", {host::Address(driver)}}}));
}

// Labels name the joints after the header, with the joints' background style (by default a
// drop shadow, where the page text has a rectangle), in the full colours at any distance.
// Each drawing operation poses the skeleton again.
TEST_F(JointsPages, CharacterLabelsDoNotFadeAndEveryOperationPosesAgain)
{
    LoadWorld("joints.json");
    Open(kCharacterJoints);
    const auto& calls = FrameCalls();
    EXPECT_EQ(Texts(calls),
        (std::vector<std::wstring> {L"Debug mode: character joints (7/22)\n", L"pelvis", L"pelvis", L"head", L"head"}));
    std::vector<double> colours;
    for (const fk::DrawCall& call : calls)
        if (call.op == "SetColour")
            colours.push_back(call.args.at(0));
    EXPECT_EQ(colours, (std::vector<double> {0xFFFFFF00, 0xFF000000, 0xFFFFFF00, 0xFF000000, 0xFFFFFF00}));
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
    std::vector<std::string> operations;
    for (const fk::GameCall& call : fk::GameCalls())
        operations.push_back(call.operation);
    EXPECT_EQ(operations,
        (std::vector<std::string> {"SkeletonApply", "PoseDriverUpdate", "SkeletonApply", "PoseDriverUpdate"}));
}

// With the Rectangle style a joint label's box has the rectangle colour: the background colour
// 0xFF000000 with the opacity 127, where the page text's own rectangle has the same.
TEST_F(JointsPages, CharacterLabelsOnRectanglesTakeTheRectangleColour)
{
    LoadWorld("joints.json");
    Open(kCharacterJoints, "2");
    std::vector<double> corners;
    std::vector<std::wstring> texts;
    for (const fk::DrawCall& call : FrameCalls()) {
        if (call.op == "AddVertex")
            corners.push_back(call.args.at(3));
        if (call.op == "DrawText")
            texts.push_back(call.text);
    }
    EXPECT_EQ(texts, (std::vector<std::wstring> {L"Debug mode: character joints (7/22)\n", L"pelvis", L"head"}));
    EXPECT_EQ(corners, std::vector<double>(12, 0x7F000000));
}

struct HeaderOnlyCase {
    const char* name;
    const char* world;
    const char* keys;
    const wchar_t* header;
};

void PrintTo(const HeaderOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

const HeaderOnlyCase kHeaderOnly[] = {
    {"CharacterWithoutAnimation",
        R"({"player": {"joints": [{"name": "pelvis", "transform": {"position": [0, 1, 5]}}]}})", kCharacterJoints,
        L"Debug mode: character joints (7/22)\n"},
    {"NoPlayerCharacter", "{}", kCharacterJoints, L"Debug mode: character joints (7/22)\n"},
    {"CarOutsideGameplay",
        R"({"cars": [{"id": "sedan", "joints": [{"name": "chassis", "transform": {"position": [1, 0.5, 8]}}]}],
         "playerCar": "sedan", "gameplayManager": {"inGameplay": false}})",
        kCarJoints, L"Debug mode: car joints (8/22)\n"},
    {"NoPlayerCar",
        R"({"cars": [{"id": "sedan", "joints": [{"name": "chassis", "transform": {"position": [1, 0.5, 8]}}]}],
         "gameplayManager": {}})",
        kCarJoints, L"Debug mode: car joints (8/22)\n"},
};

class JointsPagesHeaderOnly : public JointsPages, public testing::WithParamInterface<HeaderOnlyCase> { };

TEST_P(JointsPagesHeaderOnly, DrawNeitherAxesNorLabels)
{
    fk::LoadWorldText(GetParam().world, "joints.json");
    Open(GetParam().keys);
    EXPECT_TRUE(WorldB().empty());
    const auto& calls = FrameCalls();
    EXPECT_EQ(Texts(calls), std::vector<std::wstring> {GetParam().header});
    EXPECT_TRUE(Lines(calls).empty());
    EXPECT_TRUE(fk::GameCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Worlds, JointsPagesHeaderOnly, testing::ValuesIn(kHeaderOnly),
    [](const testing::TestParamInfo<HeaderOnlyCase>& info) { return info.param.name; });

// A key Lexicant cannot name shows as "null"; the car's joints are posed as they are.
TEST_F(JointsPages, CarJointsShowThePlayerCarsSkeleton)
{
    LoadWorld("joints.json");
    Open(kCarJoints);
    ExpectLines(Lines(WorldB()),
        {
            {kRed, {1, 0.5f, 8}, {1.1f, 0.5f, 8}},
            {kGreen, {1, 0.5f, 8}, {1, 0.6f, 8}},
            {kBlue, {1, 0.5f, 8}, {1, 0.5f, 8.1f}},
            {kRed, {2, 0.5f, 8}, {2, 0.5f, 7.9f}},
            {kGreen, {2, 0.5f, 8}, {2, 0.6f, 8}},
            {kBlue, {2, 0.5f, 8}, {2.1f, 0.5f, 8}},
        });
    EXPECT_EQ(Texts(FrameCalls()),
        (std::vector<std::wstring> {L"Debug mode: car joints (8/22)\n", L"chassis", L"chassis", L"null", L"null"}));
    EXPECT_TRUE(fk::GameCalls().empty());
}

// The software renderer draws the axes through the main camera: the chassis joint projects to
// pixel (720, 400) of 1280x720, the second joint to (800, 400); with axes half a unit long the
// green axes rise about 40 pixels, the chassis's red axis runs right, the second's blue one too.
TEST(JointsPicture, TheCarsAxesStandAtTheirJointsInThePicture)
{
    const std::string png = ScratchPath("zorbrun_car_joints.png");
    std::string text;
    ASSERT_EQ(RunZorbrun(std::string("--load Peerglass --world ") + ZORB_WORLD_DIR
                      + "/joints.json --keys \"T T T T T T T T\" --set Peerglass.JointAxisSize=0.5 --text --png " + png,
                  &text),
        0);
    EXPECT_EQ(text, "Debug mode: car joints (8/22)\n");
    const renderer::Image image = renderer::ReadPng(png);
    auto shows = [&](uint32_t x0, uint32_t y0, bool (*is)(const renderer::Rgba&)) {
        for (uint32_t y = y0 - 2; y <= y0 + 2; ++y)
            for (uint32_t x = x0 - 2; x <= x0 + 2; ++x)
                if (is(image.At(x, y)))
                    return true;
        return false;
    };
    const auto red = [](const renderer::Rgba& p) { return p.r > 200 && p.g < 80 && p.b < 80; };
    const auto green = [](const renderer::Rgba& p) { return p.g > 200 && p.r < 80 && p.b < 80; };
    const auto blue = [](const renderer::Rgba& p) { return p.b > 200 && p.r < 80 && p.g < 80; };
    EXPECT_TRUE(shows(720, 375, green));
    EXPECT_TRUE(shows(752, 400, red));
    EXPECT_TRUE(shows(800, 375, green));
    EXPECT_TRUE(shows(830, 400, blue));
    EXPECT_FALSE(shows(640, 200, green));
}

} // namespace
