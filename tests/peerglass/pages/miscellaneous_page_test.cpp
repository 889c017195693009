// The Miscellaneous page over small worlds, each text written out in full.
#include "support/testbed_fixture.h"

namespace {

// Checks the miscellaneous page line by line against literal text, so a missing, extra or
// reordered line fails as surely as a wrong value. Each test may load a world first, then
// PageText() loads the given modules in the order listed, starts them, presses T once to reach
// page 1 of 22 and returns the frame. The module list is a parameter because one test adds a
// second module that contributes a line of its own.
class MiscellaneousPage : public TestbedTest {
protected:
    std::wstring PageText(const std::vector<std::string>& modules)
    {
        Load(modules);
        StartAndBuild();
        Press("T");
        return FrameText();
    }
};

TEST_F(MiscellaneousPage, LevelSixShowsItsWaspCamerasAndAnUnsetScreenHasNoClass)
{
    // The values also pin signedness: the input mode prints as -2, while the cursor flags print as
    // 4294967295, the largest unsigned 32-bit value. Only the front end layer is present here, so
    // the other layers leave no lines.
    LoadWorld("miscellaneous_level_6.json");
    EXPECT_EQ(PageText({"Peerglass"}),
        L"Debug mode: miscellaneous (1/22)\n"
        L"Current context: 2 (.?AVLoadingContext@@)\n"
        L"Front end screen: -1\n"
        L"Front end screen 2: 3 (.?AVCreditsScreen@@)\n"
        L"Front end state: 1\n"
        L"Input mode: -2\n"
        L"Cursor pos X: 0.250000\n"
        L"Cursor pos Y: 0.750000\n"
        L"Cursor pos Z: 0.000000\n"
        L"Cursor flags: 4294967295\n"
        L"Cursor pos X 2: -5\n"
        L"Cursor pos Y 2: 12\n"
        L"Cursor disabled: no\n"
        L"Cursor enabled: yes\n"
        L"Completed wasp cameras: 9\n"
        L"Deleted entities: 40/256\n");
}

TEST_F(MiscellaneousPage, LevelSevenHidesTheWaspCamerasAndTheFiveLayersComeInOrder)
{
    // The five layers carry the different states 0, 2, 3, 4 and 5, so a state read from the wrong
    // layer shows up in the text. The movement controls close the page here, and neither the
    // camera line nor the deleted entities line appears.
    LoadWorld("miscellaneous_level_7.json");
    EXPECT_EQ(PageText({"Peerglass"}),
        L"Debug mode: miscellaneous (1/22)\n"
        L"Current context: 0 (.?AVContext@@)\n"
        L"Boot up screen: 0 (.?AVBootupScreen@@)\n"
        L"Boot up screen 2: -1\n"
        L"Boot up state: 0\n"
        L"Back end screen: -1\n"
        L"Back end screen 2: -1\n"
        L"Back end state: 2\n"
        L"Front end screen: -1\n"
        L"Front end screen 2: -1\n"
        L"Front end state: 3\n"
        L"Minigame screen: -1\n"
        L"Minigame screen 2: -1\n"
        L"Minigame state: 4\n"
        L"In-game screen: 1 (.?AVPauseScreen@@)\n"
        L"In-game screen 2: 0 (.?AVHudScreen@@)\n"
        L"In-game state: 5\n"
        L"Input mode: 0\n"
        L"Cursor pos X: 0.000000\n"
        L"Cursor pos Y: 0.000000\n"
        L"Cursor pos Z: 0.000000\n"
        L"Cursor flags: 0\n"
        L"Cursor pos X 2: 0\n"
        L"Cursor pos Y 2: 0\n"
        L"Cursor disabled: no\n"
        L"Cursor enabled: no\n"
        L"Movement controls X: 0.500000\n"
        L"Movement controls Z: -1.000000\n");
}

TEST_F(MiscellaneousPage, ALineAddedOnMessage46StandsDirectlyUnderTheHeader)
{
    // No world is loaded, so the page falls back to context 0 and zeros, with no layer lines
    // between the context and the input mode.
    EXPECT_EQ(PageText({"Peerglass", "FrameProbe"}),
        L"Debug mode: miscellaneous (1/22)\n"
        L"Frame probe: a line of its own\n"
        L"Current context: 0 (.?AVContext@@)\n"
        L"Input mode: 0\n"
        L"Cursor pos X: 0.000000\n"
        L"Cursor pos Y: 0.000000\n"
        L"Cursor pos Z: 0.000000\n"
        L"Cursor flags: 0\n"
        L"Cursor pos X 2: 0\n"
        L"Cursor pos Y 2: 0\n"
        L"Cursor disabled: no\n"
        L"Cursor enabled: no\n");
}

} // namespace
