// The Car Matrix page: the player car's transform in the stream's own float form, its axes
// drawn in world space, and the axis letters at their ends.
#include <algorithm>
#include "renderer/image.h"
#include "support/testbed_fixture.h"

namespace {

// Car Matrix is the second entry back from the off entry.
constexpr const char* kCarMatrix = "RR";

// DejaVu Sans Mono, in units of the em: a letter's box top lies m6 = ascent below its corner,
// its height is one line.
constexpr double Ascent = 1901.0 / 2048;
constexpr double LineHeight = 2384.0 / 2048;
constexpr double LetterScale = 15.0; // pixels per em of the world labels

class CarMatrixPage : public TestbedTest {
protected:
    void Open(const char* world, const char* axisSize = nullptr)
    {
        LoadWorld(world);
        Load({"Peerglass"});
        if (axisSize)
            launcher().Set("Peerglass", "AxisSize", axisSize);
        StartAndBuild();
        Press(kCarMatrix);
    }

    // The calls of one world pass (message 33).
    const std::vector<fk::DrawCall>& WorldPass()
    {
        fk::ClearDrawCalls();
        launcher().Send(33, nullptr);
        return fk::DrawCalls();
    }

    // The letters drawn after the page text, with the colour set for each and its placement.
    struct Letter {
        std::wstring text;
        double colour, x, y, scale;
    };
    std::vector<Letter> Letters()
    {
        const auto& calls = FrameCalls();
        std::vector<Letter> letters;
        int windows = 0;
        const fk::DrawCall* place = nullptr;
        const fk::DrawCall* colour = nullptr;
        for (const fk::DrawCall& call : calls) {
            windows += call.op == "SetViewWindow";
            if (windows < 2)
                continue;
            if (call.op == "PushMultMatrix")
                place = &call;
            if (call.op == "SetColour")
                colour = &call;
            if (call.op == "AddVertex")
                ADD_FAILURE() << "a letter has a background";
            if (call.op == "DrawText")
                // The placement's arguments: the stack, then the matrix row by row.
                letters.push_back(
                    {call.text, colour->args.at(0), place->args.at(13), place->args.at(14), place->args.at(1)});
        }
        return letters;
    }
};

TEST_F(CarMatrixPage, AnIdentityTransformShowsBareIntegers)
{
    Open("car_matrix_identity.json");
    EXPECT_EQ(FrameText(),
        L"Debug mode: car matrix (21/22)\n"
        L"XX: 1\n"
        L"XY: 0\n"
        L"XZ: 0\n"
        L"XW: 0\n"
        L"YX: 0\n"
        L"YY: 1\n"
        L"YZ: 0\n"
        L"YW: 0\n"
        L"ZX: 0\n"
        L"ZY: 0\n"
        L"ZZ: 1\n"
        L"ZW: 0\n"
        L"WX: 0\n"
        L"WY: 0\n"
        L"WZ: 0\n"
        L"WW: 1\n");
}

TEST_F(CarMatrixPage, TheAxesAreDrawnFromTheCarUnderRenderStateOne)
{
    Open("car_matrix_ahead.json", "2");
    const auto& calls = WorldPass();
    const std::vector<std::string> line
        = {"BeginPrimitives", "SetVertexColour", "AddPosition", "SetVertexColour", "AddPosition", "EndPrimitives"};
    std::vector<std::string> expectedOps = {"GetRenderState", "SetRenderState"};
    for (int i = 0; i < 3; ++i)
        expectedOps.insert(expectedOps.end(), line.begin(), line.end());
    expectedOps.push_back("SetRenderState");
    std::vector<std::string> ops;
    for (const fk::DrawCall& call : calls)
        ops.emplace_back(call.op);
    ASSERT_EQ(ops, expectedOps);
    // The host's render state (7) is read, 1 set, 7 put back.
    const std::vector<std::vector<double>> expected = {
        {7},
        {1},
        {0, 2, 0x2020, 2, 0},
        {0xFFFF0000, 0},
        {0, 0, 5},
        {0xFFFF0000, 0},
        {2, 0, 5},
        {},
        {0, 2, 0x2020, 2, 0},
        {0xFF00FF00, 0},
        {0, 0, 5},
        {0xFF00FF00, 0},
        {0, 2, 5},
        {},
        {0, 2, 0x2020, 2, 0},
        {0xFF0000FF, 0},
        {0, 0, 5},
        {0xFF0000FF, 0},
        {0, 0, 7},
        {},
        {7},
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].args, expected[i]) << calls[i].op << " at " << i;
}

// The camera stands at the origin looking along +Z with a horizontal field of view of 90
// degrees on a 16:9 display, so the end (2, 0, 5) is a fifth of the half-width right of the
// centre and (0, 2, 5) 0.4 / (9/16) of the half-height above it. Each letter's left edge is at
// its point and its bottom on it.
TEST_F(CarMatrixPage, EachLetterSitsAboveAndRightOfItsAxisEndInTheAxisColour)
{
    Open("car_matrix_ahead.json", "2");
    const std::vector<Letter> letters = Letters();
    ASSERT_EQ(letters.size(), 3u);
    const double rise = LetterScale * (LineHeight - Ascent);
    const struct {
        const wchar_t* text;
        double colour, x, y;
    } expected[] = {
        {L"X", 0xFFFF0000, 640 + 640 * 0.4, 360},
        {L"Y", 0xFF00FF00, 640, 360 - 360 * (0.4 / 0.5625)},
        {L"Z", 0xFF0000FF, 640, 360},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(letters[i].text, expected[i].text);
        EXPECT_EQ(letters[i].colour, expected[i].colour) << i;
        EXPECT_NEAR(letters[i].x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(letters[i].y, expected[i].y - rise, 0.01) << i;
        EXPECT_FLOAT_EQ(letters[i].scale, LetterScale / 14.0) << i;
    }
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

TEST_F(CarMatrixPage, AxisSizeZeroPutsEveryLetterAtTheCar)
{
    Open("car_matrix_ahead.json", "0");
    const std::vector<Letter> letters = Letters();
    ASSERT_EQ(letters.size(), 3u);
    for (const Letter& letter : letters) {
        EXPECT_NEAR(letter.x, 640, 0.01) << letter.text;
        EXPECT_NEAR(letter.y, 360 - LetterScale * (LineHeight - Ascent), 0.01) << letter.text;
    }
}

TEST_F(CarMatrixPage, AnAxisEndBehindTheCameraGetsItsLineButNoLetter)
{
    Open("car_matrix_facing_the_camera.json", "3");
    size_t lines = 0;
    for (const fk::DrawCall& call : WorldPass())
        lines += call.op == "BeginPrimitives";
    EXPECT_EQ(lines, 3u);
    std::vector<std::wstring> texts;
    for (const Letter& letter : Letters())
        texts.push_back(letter.text);
    EXPECT_EQ(texts, (std::vector<std::wstring> {L"Y", L"Z"}));
}

// Without a main view the matrix is written and the axes drawn, but no letter is placed.
TEST_F(CarMatrixPage, WithoutAMainViewTheAxesHaveNoLetters)
{
    Open("car_matrix_no_main_view.json", "2");
    size_t lines = 0;
    for (const fk::DrawCall& call : WorldPass())
        lines += call.op == "BeginPrimitives";
    EXPECT_EQ(lines, 3u);
    EXPECT_TRUE(Letters().empty());
}

class CarMatrixPageWithoutCar : public CarMatrixPage, public testing::WithParamInterface<const char*> { };

TEST_P(CarMatrixPageWithoutCar, ShowsTheHeaderOnlyAndDrawsNothingElse)
{
    Open(GetParam());
    EXPECT_TRUE(WorldPass().empty());
    EXPECT_EQ(FrameText(), L"Debug mode: car matrix (21/22)\n");
    EXPECT_TRUE(Letters().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarMatrixPageWithoutCar, testing::Values("car_matrix_on_foot.json", "car_matrix_outside_gameplay.json"));

// The sample world's picture: the player car's three axes in red, green and blue with their
// letters, below the page text.
TEST(CarMatrixPicture, TheSampleWorldShowsTheThreeAxesInTheirColours)
{
    const std::string png = ScratchPath("car_matrix_sample.png");
    ASSERT_EQ(
        RunZorbrun("--load Peerglass --world " ZORB_EXAMPLES_DIR "/world.json --keys \"R R\" --png " + png, nullptr),
        0);
    const renderer::Image image = renderer::ReadPng(png);
    int red = 0, green = 0, blue = 0;
    for (uint32_t y = 300; y < image.Height(); ++y) {
        for (uint32_t x = 0; x < image.Width(); ++x) {
            const renderer::Rgba& p = image.At(x, y);
            red += p.r > 200 && p.g < 60 && p.b < 60;
            green += p.g > 200 && p.r < 60 && p.b < 60;
            blue += p.b > 200 && p.r < 60 && p.g < 60;
        }
    }
    // A line of about 100 pixels and its letter each; a letter alone has fewer than 40.
    EXPECT_GT(red, 80);
    EXPECT_GT(green, 80);
    EXPECT_GT(blue, 80);
}

} // namespace
