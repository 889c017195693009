// Pictures of the sample world on the pages that draw in it: the trigger boxes with their
// labels, the road segment outlines.
#include <gtest/gtest.h>
#include "renderer/image.h"
#include "support/testbed_fixture.h"

namespace {

using renderer::Rgba;

struct WorldPictureCase {
    const char* name;
    const char* keys;
    std::vector<Rgba> lineColours; // each drawn somewhere in the picture
};

void PrintTo(const WorldPictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleWorldPicture : public testing::TestWithParam<WorldPictureCase> { };

// Below the page text (four lines at most, 60 pixels at 1280 wide) only the world drawing and
// the labels can have put white ink.
TEST_P(SampleWorldPicture, ShowsTheWorldDrawingAndLabelsBelowThePageText)
{
    const std::string png = ScratchPath(std::string("world_drawing_") + GetParam().name + ".png");
    ASSERT_EQ(RunZorbrun(std::string("--load Peerglass --world ") + ZORB_EXAMPLES_DIR + "/world.json --keys \""
                      + GetParam().keys + "\" --png " + png,
                  nullptr),
        0);
    const renderer::Image image = renderer::ReadPng(png);
    ASSERT_EQ(image.Width(), 1280u);
    std::vector<int> found(GetParam().lineColours.size(), 0);
    int white = 0;
    for (uint32_t y = 70; y < image.Height(); ++y) {
        for (uint32_t x = 0; x < image.Width(); ++x) {
            const Rgba& p = image.At(x, y);
            white += p == Rgba {255, 255, 255, 255};
            for (size_t c = 0; c < found.size(); ++c)
                found[c] += p == GetParam().lineColours[c];
        }
    }
    for (size_t c = 0; c < found.size(); ++c)
        EXPECT_GT(found[c], 100) << "colour " << c;
    EXPECT_GT(white, 100);
}

INSTANTIATE_TEST_SUITE_P(Pages, SampleWorldPicture,
    testing::Values(WorldPictureCase {"Triggers", "R R R R R", {{0, 255, 255, 255}, {0, 0, 255, 255}}},
        WorldPictureCase {"RoadSegments", "R R R R", {{255, 255, 0, 255}}}),
    [](const testing::TestParamInfo<WorldPictureCase>& info) { return info.param.name; });

} // namespace
