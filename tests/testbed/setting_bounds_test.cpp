// The launcher's warning for a setting given outside its manifest's bounds or options: none at
// each bound and at the last option, and the whole warning one step past them.
#include "support/testbed_fixture.h"

namespace {

// Gives a loaded module one setting as text and compares the whole warning that the launcher's Set
// returns, an empty text meaning no warning. Each row names the module to load, the setting, the
// value and the expected warning, so a new bound is covered by adding rows.
struct BoundCase {
    const char* name;
    const char* module;
    const char* setting;
    const char* value;
    const char* warning;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure,
// instead of the bytes of its pointers.
void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingBounds : public TestbedTest, public testing::WithParamInterface<BoundCase> { };

TEST_P(SettingBounds, WarnOnlyPastTheBound)
{
    Load({GetParam().module});
    EXPECT_EQ(launcher().Set(GetParam().module, GetParam().setting, GetParam().value), GetParam().warning);
}

// Both bounds are inclusive: Level takes 1 and 7 and warns at 0 and 8. Mission has a maximum but
// no minimum, so even the lowest 32-bit integer draws no warning. Options count from 0, so with 3
// options 2 is the last, and 3 and -1 warn. Numeric values are shown with six decimals, options as
// whole numbers.
INSTANTIATE_TEST_SUITE_P(Cases, SettingBounds,
    testing::Values(BoundCase {"LevelAtItsMinimum", "Briskgate", "Level", "1", ""},
        BoundCase {"LevelBelowItsMinimum", "Briskgate", "Level", "0",
            "value 0.000000 of Level is outside its bounds; passed on as given"},
        BoundCase {"LevelAtItsMaximum", "Briskgate", "Level", "7", ""},
        BoundCase {"LevelAboveItsMaximum", "Briskgate", "Level", "8",
            "value 8.000000 of Level is outside its bounds; passed on as given"},
        BoundCase {"MissionWithoutAMinimum", "Briskgate", "Mission", "-2147483648", ""},
        BoundCase {"MissionAboveItsMaximum", "Briskgate", "Mission", "8",
            "value 8.000000 of Mission is outside its bounds; passed on as given"},
        BoundCase {"AlphaAtItsMinimum", "Peerglass", "BackgroundAlpha", "0", ""},
        BoundCase {"AlphaBelowItsMinimum", "Peerglass", "BackgroundAlpha", "-0.25",
            "value -0.250000 of BackgroundAlpha is outside its bounds; passed on as given"},
        BoundCase {"AlphaAtItsMaximum", "Peerglass", "BackgroundAlpha", "1", ""},
        BoundCase {"AlphaAboveItsMaximum", "Peerglass", "BackgroundAlpha", "1.5",
            "value 1.500000 of BackgroundAlpha is outside its bounds; passed on as given"},
        BoundCase {"FirstOption", "Peerglass", "BackgroundStyle", "0", ""},
        BoundCase {"LastOption", "Peerglass", "BackgroundStyle", "2", ""},
        BoundCase {"OptionPastTheLast", "Peerglass", "BackgroundStyle", "3",
            "option 3 of BackgroundStyle is not one of its 3 options; passed on as given"},
        BoundCase {"OptionBeforeTheFirst", "Peerglass", "JointsBackgroundStyle", "-1",
            "option -1 of JointsBackgroundStyle is not one of its 3 options; passed on as given"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

} // namespace
