// zorbrun's pictures: the overlay page in the top-left corner of the PNG it writes, the display
// size, the number of frames, and the values those options refuse.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include "renderer/image.h"
#include "support/testbed_fixture.h"

namespace {

using renderer::Image;
using renderer::Rgba;

// DejaVu Sans Mono, in units of the em.
constexpr double Advance = 1233.0 / 2048;
constexpr double Ascent = 1901.0 / 2048;
constexpr double LineHeight = 2384.0 / 2048;

std::string PngPath(const std::string& name)
{
    return ScratchPath("zorbrun_" + name + ".png");
}

// Where the page's text box lies, in pixels, for a display width: the text origin 0.003 of the
// width from the left and 0.0101875 below the top, 0.01 of the width to the em.
struct TextBox {
    double left, top, right, bottom;

    TextBox(const std::string& text, uint32_t width)
    {
        size_t lines = 0, longest = 0, current = 0;
        for (char c : text) {
            current = c == '\n' ? 0 : current + 1;
            lines += c == '\n';
            longest = std::max(longest, current);
        }
        const double em = 0.01 * width;
        left = 0.003 * width;
        top = 0.0101875 * width - Ascent * em;
        right = left + static_cast<double>(longest) * Advance * em;
        bottom = top + static_cast<double>(lines) * LineHeight * em;
    }

    // Pixel centres well inside, or well outside by the margin.
    bool Inside(uint32_t x, uint32_t y) const
    {
        return x + 0.5 > left + 1 && x + 0.5 < right - 1 && y + 0.5 > top + 1 && y + 0.5 < bottom - 1;
    }
    bool Outside(uint32_t x, uint32_t y, double margin) const
    {
        return x + 0.5 < left - margin || x + 0.5 > right + margin || y + 0.5 < top - margin
            || y + 0.5 > bottom + margin;
    }
};

enum class Backdrop { None, Shadow, Rectangle };

struct PictureCase {
    const char* name;
    int style;
    const char* backgroundColour;
    const char* size; // empty: the default display
    uint32_t width, height;
    Backdrop backdrop;
    uint8_t rectangleBlue; // the rectangle's blue over black, Rectangle only
};

class ZorbrunPicture : public ::testing::TestWithParam<PictureCase> { };

// The foreground is yellow and the background colour blue, so every pixel tells which of them
// it shows.
TEST_P(ZorbrunPicture, PageTextIsInTheTopLeftCornerOverItsBackground)
{
    const PictureCase& c = GetParam();
    const std::string png = PngPath(c.name);
    std::string text;
    const std::string size = *c.size ? std::string(" --size ") + c.size : "";
    ASSERT_EQ(RunZorbrun("--load Peerglass --keys T --text --set Peerglass.ForegroundColour=0xFFFFFF00"
                         " --set Peerglass.BackgroundStyle="
                      + std::to_string(c.style) + " --set Peerglass.BackgroundColour=" + c.backgroundColour + size
                      + " --png " + png,
                  &text),
        0);
    ASSERT_EQ(text.rfind("Debug mode: ", 0), 0u) << text;
    const Image image = renderer::ReadPng(png);
    ASSERT_EQ(image.Width(), c.width);
    ASSERT_EQ(image.Height(), c.height);

    const TextBox box(text, c.width);
    const Rgba backdrop {0, 0, c.backdrop == Backdrop::Rectangle ? c.rectangleBlue : uint8_t(0), 255};
    const double margin = c.backdrop == Backdrop::Shadow ? 3 : 1; // the shadow lies 2 font units off
    int foreground = 0, plainBackdrop = 0, shadow = 0, inside = 0;
    for (uint32_t y = 0; y < image.Height(); ++y)
        for (uint32_t x = 0; x < image.Width(); ++x) {
            const Rgba& p = image.At(x, y);
            if (box.Outside(x, y, margin)) {
                ASSERT_EQ(p, (Rgba {0, 0, 0, 255})) << "outside the text box at " << x << "," << y;
                continue;
            }
            foreground += p.r >= 128 && p.g >= 128 && p.b < 128;
            shadow += p.r == 0 && p.b >= 250;
            if (!box.Inside(x, y))
                continue;
            ++inside;
            plainBackdrop += p == backdrop;
            if (c.backdrop == Backdrop::Shadow)
                continue;
            // Foreground laid over the backdrop: red and green rise together as the blue fades.
            const double t = p.r / 255.0;
            ASSERT_NEAR(p.g, p.r, 1) << x << "," << y;
            ASSERT_NEAR(p.b, backdrop.b * (1 - t), 2) << x << "," << y;
        }
    EXPECT_GT(foreground, 50);
    EXPECT_GT(plainBackdrop, inside * 2 / 5);
    if (c.backdrop == Backdrop::Shadow) {
        EXPECT_GT(shadow, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ZorbrunPicture,
    ::testing::Values(PictureCase {"Rectangle", 2, "0xFF0000FF", "", 1280, 720, Backdrop::Rectangle, 127},
        PictureCase {"HalfAlphaRectangleSmall", 2, "0x800000FF", "640x480", 640, 480, Backdrop::Rectangle, 63},
        PictureCase {"NoneLarge", 0, "0xFF0000FF", "1920x1080", 1920, 1080, Backdrop::None, 0},
        PictureCase {"DropShadow", 1, "0xFF0000FF", "", 1280, 720, Backdrop::Shadow, 0},
        PictureCase {"OutOfRangeStyle", 3, "0xFF0000FF", "", 1280, 720, Backdrop::None, 0}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(ZorbrunFrames, EachFrameRunsTheWorldHooksAndTheTextOnce)
{
    for (const char* frames : {"1", "3"}) {
        std::string out;
        ASSERT_EQ(RunZorbrun(std::string("--load Peerglass,FrameProbe --set FrameProbe.CountingPage=1 --keys R")
                          + " --frames " + frames + " --text",
                      &out),
            0);
        EXPECT_EQ(out,
            std::string("Debug mode: frame counter (23/23)\nWorld A: ") + frames + "\nWorld B: " + frames
                + "\nText: " + frames + "\n");
    }
}

TEST(ZorbrunOptions, BadPictureValuesAreRefusedWithStatusTwo)
{
    std::vector<std::string> runs;
    for (const char* arguments : {"--size 0x720", "--size 1280", "--size 1280x", "--size x720", "--size 12a0x720",
             "--size 16385x100", "--size 16384x16384", "--size 8193x8192", "--size -5x10", "--size 1280x720x2",
             "--size", "--frames 0", "--frames -1", "--frames two", "--frames 1.5", "--frames", "--png ''", "--png"})
        runs.push_back(std::string("--load Peerglass ") + arguments);
    ExpectUsageErrors(runs);
}

// The largest frames a 32-bit process draws: 8192x8192 pixels, and 16384 on one side.
TEST(ZorbrunOptions, TheLargestSizeIsDrawn)
{
    const std::string png = PngPath("largest_" + std::to_string(getpid()));
    std::string out, err;
    ASSERT_EQ(RunZorbrun("--load Peerglass --keys T --size 16384x4096 --png " + png, &out, &err), 0) << err;
    std::ifstream file(png, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(word(16), 16384); // the PNG header's width and height
    EXPECT_EQ(word(20), 4096);
    file.close();
    std::remove(png.c_str());
}

// The backdrop lies behind the frame: the first colour in the top row, the second in the bottom
// row, halfway between them in the middle; the page's rectangle (black at alpha 127) darkens it.
TEST(ZorbrunOptions, TheBackdropIsAGradientFromTopToBottomUnderThePage)
{
    const std::string png = PngPath("backdrop");
    std::string out, err;
    ASSERT_EQ(
        RunZorbrun("--load Peerglass --keys T --size 200x101 --backdrop 0x336699,0x996633 --png " + png, &out, &err), 0)
        << err;
    const Image image = renderer::ReadPng(png);
    std::remove(png.c_str());
    EXPECT_EQ(image.At(199, 0), (Rgba {0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(image.At(199, 50), (Rgba {0x66, 0x66, 0x66, 255}));
    EXPECT_EQ(image.At(199, 100), (Rgba {0x99, 0x66, 0x33, 255}));
    // Just inside the rectangle's left edge, before the first glyph: row 2's backdrop
    // (53, 102, 151) under black at 127 / 255.
    EXPECT_EQ(image.At(1, 2), (Rgba {27, 51, 76, 255}));
}

TEST(ZorbrunOptions, UnwritablePictureFails)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --png /nonexistent-folder/frame.png", &out, &err), 1);
    EXPECT_EQ(err, "zorbrun: cannot write /nonexistent-folder/frame.png: No such file or directory\n");
}

} // namespace
