// Every page that asks whether a level is played tests the low byte of InGameplay's word: over
// the sample world, 0x100 shows only the header and draws nothing of the page's own, 0x101
// shows the page.
#include <fstream>
#include <sstream>
#include <string>
#include "support/testbed_fixture.h"

namespace {

struct GatedPage {
    const char* keys;
    const wchar_t* outside; // the text while no level is played
};

void PrintTo(const GatedPage& page, std::ostream* os)
{
    *os << page.keys;
}

// What a frame showed of the page: its text and how many texts were drawn (labels and letters
// after the page text's own).
struct Shown {
    std::wstring text;
    int texts = 0;
};

class InGameplayWord : public TestbedTest, public testing::WithParamInterface<GatedPage> {
protected:
    Shown Show(uint32_t word)
    {
        std::ifstream file(ZORB_EXAMPLES_DIR "/world.json");
        std::stringstream sample;
        sample << file.rdbuf();
        std::string world = sample.str();
        const std::string manager = "\"gameplayManager\": {";
        world.replace(world.find(manager), manager.size(), manager + "\"inGameplay\": " + std::to_string(word) + ", ");
        fk::LoadWorldText(world, "world.json");
        Load({"Peerglass"});
        launcher().Set("Peerglass", "BackgroundStyle", "0");
        launcher().Set("Peerglass", "WorldBackgroundStyle", "0");
        StartAndBuild();
        Press(GetParam().keys);
        Shown shown;
        fk::ClearDrawCalls();
        launcher().Frame();
        shown.text = fk::OverlayPageText(fk::DrawCalls());
        for (const fk::DrawCall& call : fk::DrawCalls())
            shown.texts += call.op == "DrawText";
        return shown;
    }
};

TEST_P(InGameplayWord, OnlyTheLowByteSaysALevelIsPlayed)
{
    const Shown outside = Show(0x100);
    EXPECT_EQ(outside.text, GetParam().outside);
    EXPECT_EQ(outside.texts, 1);
    launcher().Shutdown();
    const Shown inside = Show(0x101);
    EXPECT_TRUE(inside.text != GetParam().outside || inside.texts > 1) << inside.texts;
}

INSTANTIATE_TEST_SUITE_P(Pages, InGameplayWord,
    testing::Values(GatedPage {"TTTTTT", L"Debug mode: cars (6/22)\n"},
        GatedPage {"TTTTTTTT", L"Debug mode: car joints (8/22)\n"},
        GatedPage {"TTTTTTTTT", L"Debug mode: cams (9/22)\n"},
        GatedPage {"TTTTTTTTTT", L"Debug mode: cam target (10/22)\n"},
        GatedPage {"TTTTTTTTTTT", L"Debug mode: missions (11/22)\n"},
        GatedPage {"TTTTTTTTTTTT", L"Debug mode: mission (12/22)\n"},
        GatedPage {"TTTTTTTTTTTTTTT", L"Debug mode: dyna phys (15/22)\n"},
        GatedPage {"TTTTTTTTTTTTTTTT", L"Debug mode: static phys (16/22)\n"},
        GatedPage {"RRRRRR", L"Debug mode: root tree node and animated icons (17/22)\nAnimated icons: 23/100\n"},
        GatedPage {"RRRR", L"Debug mode: road segments (19/22)\n"},
        GatedPage {"RR", L"Debug mode: car matrix (21/22)\n"}),
    [](const testing::TestParamInfo<GatedPage>& info) { return std::to_string(info.index); });

} // namespace
