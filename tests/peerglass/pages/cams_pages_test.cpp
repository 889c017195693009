// The Cams and Cam Target pages over small worlds, each text written out in full.
#include <string>
#include "forgekit/cameras.h"
#include "support/testbed_fixture.h"

namespace {

// Cams and Cam Target are the ninth and tenth entries after the off entry.
constexpr const char* kCams = "TTTTTTTTT";
// Each T steps one entry forward, so one more press than for Cams gives the 10 in "10/22".
constexpr const char* kCamTarget = "TTTTTTTTTT";

// Shared by the plain tests and, through a derived class, by the cases with parameters.
class CameraPages : public TestbedTest {
protected:
    // Loads the world before the plug-in, then starts, steps to the page and returns one frame's
    // text. An empty world name skips the loading, which leaves the page outside gameplay.
    std::wstring PageText(const char* world, const char* keys)
    {
        if (*world)
            LoadWorld(world);
        Load({"Peerglass"});
        StartAndBuild();
        Press(keys);
        return FrameText();
    }
};

// Empty slots from the given one to 31, each a line of "null" with the mark.
std::wstring EmptySlots(int first, const wchar_t* mark)
{
    // The list always runs to slot 31, so a first slot of 4 gives 28 lines.
    std::wstring lines;
    for (int i = first; i < 32; ++i)
        lines += L"Cam " + std::to_wstring(i) + L": null" + mark + L"\n";
    return lines;
}

// Slot 0 holds an id with all 32 bits set, shown unsigned as 4294967295. Its name has no display
// text and appears alone, while slot 3 shows the display text with the name in brackets after it.
TEST_F(CameraPages, OnlyTheActiveCameraIsMarkedAndANameWithoutDisplayTextStandsAlone)
{
    EXPECT_EQ(PageText("cams_active.json", kCams),
        L"Debug mode: cams (9/22)\n"
        L"Cam 0: 0x1C000100 (.?AVFollowCam@@) (follow) (4294967295)\n"
        L"Cam 1: null\n"
        L"Cam 2: null\n"
        L"Cam 3: 0x1C000140 (.?AVWalkerCam@cam@@) (Walker camera (walker)) (3) (active)\n"
            + EmptySlots(4, L""));
}

// With no active camera the empty slots are the ones that match it, so they carry the mark and the
// filled slot 1 does not.
TEST_F(CameraPages, WithoutAnActiveCameraEveryEmptySlotCarriesTheMark)
{
    // The camera's name is looked up as it is returned: the upper-case key does not match.
    EXPECT_EQ(PageText("cams_no_active.json", kCams),
        L"Debug mode: cams (9/22)\n"
        L"Cam 0: null (active)\n"
        L"Cam 1: 0x1C000100 (.?AVBumperCam@@) (bumper) (1)\n"
            + EmptySlots(2, L" (active)"));
}

// The lookup finds "Player on foot", yet the name in brackets keeps its lower case. The unknown
// values 4294967295 and 255 show that both are printed unsigned.
TEST_F(CameraPages, ATargetNamedInLowerCaseIsLookedUpInUpperCase)
{
    EXPECT_EQ(PageText("cams_active.json", kCamTarget),
        L"Debug mode: cam target (10/22)\n"
        L"Cam target: 0x1C000200 (.?AVCharacterTarget@@)\n"
        L"Cam target pos X: 1.500000\n"
        L"Cam target pos Y: -2.000000\n"
        L"Cam target pos Z: 0.250000\n"
        L"Cam target look X: 0.000000\n"
        L"Cam target look Y: 0.000000\n"
        L"Cam target look Z: -1.000000\n"
        L"Cam target up X: 0.000000\n"
        L"Cam target up Y: 0.500000\n"
        L"Cam target up Z: 0.500000\n"
        L"Cam target move speed X: 3.000000\n"
        L"Cam target move speed Y: 0.000000\n"
        L"Cam target move speed Z: -4.000000\n"
        L"Cam target unknown: 4294967295\n"
        L"Cam target unknown 2: 255\n"
        L"Cam target is in air: yes\n"
        L"Cam target unknown 3: no\n"
        L"Cam target unknown 4: 7\n"
        L"Cam target is reversing: yes\n"
        L"Cam target shadow pos X: 1.500000\n"
        L"Cam target shadow pos Y: -2.500000\n"
        L"Cam target shadow pos Z: 0.250000\n"
        L"Cam target shadow up X: 0.000000\n"
        L"Cam target shadow up Y: 1.000000\n"
        L"Cam target shadow up Z: 0.000000\n"
        L"Cam target name: Player on foot (player_walker)\n");
}

TEST_F(CameraPages, EachVirtualFunctionOfTheTargetIsCalledOnceInOrder)
{
    LoadWorld("cams_active.json");
    Load({"Peerglass"});
    StartAndBuild();
    Press(kCamTarget);
    // Clearing comes after the key press so that only the calls of the one frame drawn next are
    // recorded. That is why this test does not use PageText. The frame's text is not needed, and
    // number 11 is not among the expected calls.
    fk::ClearCameraTargetCalls();
    FrameText();
    EXPECT_EQ(fk::CameraTargetCalls(), (std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
}

TEST_F(CameraPages, ATargetWithoutANameShowsNull)
{
    const std::wstring text = PageText("cams_no_active.json", kCamTarget);
    // Compares only the tail, from the last shadow line on. If that line were absent, substr would
    // throw and the test would fail.
    EXPECT_EQ(text.substr(text.rfind(L"Cam target shadow up Z")),
        L"Cam target shadow up Z: 0.000000\n"
        L"Cam target name: null\n");
}

struct HeaderOnlyCase {
    const char* name;
    const char* world; // empty: no world file, so no gameplay
    const char* keys;
    const wchar_t* text;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const HeaderOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

class CameraPagesHeaderOnly : public CameraPages, public testing::WithParamInterface<HeaderOnlyCase> { };

// Outside gameplay both pages stop after the header; in gameplay without a target, Cam Target adds
// a single null line.
TEST_P(CameraPagesHeaderOnly, EndsWhereThePageHasNothingToAsk)
{
    EXPECT_EQ(PageText(GetParam().world, GetParam().keys), GetParam().text);
}

// The final function uses the case name as the test name suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraPagesHeaderOnly,
    testing::Values(HeaderOnlyCase {"CamsOutsideGameplay", "", kCams, L"Debug mode: cams (9/22)\n"},
        HeaderOnlyCase {"CamTargetOutsideGameplay", "", kCamTarget, L"Debug mode: cam target (10/22)\n"},
        HeaderOnlyCase {"NoCameraTarget", "cams_no_target.json", kCamTarget,
            L"Debug mode: cam target (10/22)\nCam target: null\n"}),
    [](const testing::TestParamInfo<HeaderOnlyCase>& info) { return info.param.name; });

} // namespace
