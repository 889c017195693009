// The Intersect page: the ground under the player character, each text written out in full.
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

class IntersectPage : public TestbedTest {
protected:
    // Builds the page from whatever world is loaded at that point, so each test loads its world
    // first.
    std::wstring PageText()
    {
        Load({"Peerglass"});
        StartAndBuild();
        // R steps backwards from the last page: the first press shows page 22, so the ninth shows
        // page 23 - 9 = 14.
        Press("RRRRRRRRR");
        return FrameText();
    }
};

// The query is asked at the character's own position field, and the unsigned surface type,
// the area's normal and the hit point at the area's height are shown.
TEST_F(IntersectPage, ShowsTheGroundFoundUnderTheCharacter)
{
    // The areas read as x and z bounds: x 12 and z -19.25 miss the first, which starts at x 20,
    // and fall in the second. The surface 4294967295 is the largest 32-bit value and would print
    // as -1 if it were taken as signed.
    fk::LoadWorldText(R"({"player": {"address": "0x1C000100", "position": [12.0, 1.5, -19.25]},
                          "intersectManager": {"address": "0x1C00AA00"},
                          "ground": [{"area": [20, -30, 40, 0], "surface": 7},
                                     {"area": [0, -30, 20, 0], "height": 0.5, "surface": 4294967295,
                                      "normal": [0.0, 0.8, 0.6]}]})",
        "intersect.json");
    EXPECT_EQ(PageText(),
        L"Debug mode: intersect (14/22)\n"
        L"Pos X: 12.000000\n"
        L"Pos Y: 1.500000\n"
        L"Pos Z: -19.250000\n"
        L"Intersect manager: 0x1C00AA00\n"
        L"Intersect surface type: 4294967295\n"
        L"Intersect found: yes\n"
        L"Intersect normal X: 0.000000\n"
        L"Intersect normal Y: 0.800000\n"
        L"Intersect normal Z: 0.600000\n"
        L"Intersect pos X: 12.000000\n"
        L"Intersect pos Y: 0.500000\n"
        L"Intersect pos Z: -19.250000\n");
    // Compares addresses, not coordinates: a query made with a copy of the position would print
    // the same text but fail here.
    EXPECT_EQ(fk::LastIntersectPosition(), host::Ptr(0x1C000100 + 0x64));
}

TEST_F(IntersectPage, OverEmptySpaceItEndsWithTheFoundLine)
{
    // The character's z of 5 is within the area, but x 50 is past its edge at 40, so surface 3
    // must not show up in the text.
    fk::LoadWorldText(R"({"player": {"position": [50.0, 2.0, 5.0]},
                          "intersectManager": {"address": "0x1C00AA00"},
                          "ground": [{"area": [0, 0, 40, 40], "surface": 3}]})",
        "intersect.json");
    EXPECT_EQ(PageText(),
        L"Debug mode: intersect (14/22)\n"
        L"Pos X: 50.000000\n"
        L"Pos Y: 2.000000\n"
        L"Pos Z: 5.000000\n"
        L"Intersect manager: 0x1C00AA00\n"
        L"Intersect surface type: 0\n"
        L"Intersect found: no\n");
}

TEST_F(IntersectPage, WithoutACharacterOnlyTheHeaderIsWrittenAndNothingIsAsked)
{
    fk::LoadWorldText(R"({"ground": [{"area": [0, 0, 40, 40]}]})", "intersect.json");
    // The count is compared before and after the page is built, so the test does not rely on it
    // starting at zero.
    const size_t queries = fk::IntersectQueries();
    EXPECT_EQ(PageText(), L"Debug mode: intersect (14/22)\n");
    EXPECT_EQ(fk::IntersectQueries(), queries);
}

} // namespace
