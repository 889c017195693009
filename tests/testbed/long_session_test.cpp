// Long sessions: the pages that ask the game and its objects something every frame run for
// many frames, and the heap holds after them what it held after the first few. The measure is
// the C runtime's own count of what it has given out and not had back, not the process's
// resident size, so a record that grows by a few bytes a frame shows.
#include <string>
#include "forgekit/cameras.h"
#include "forgekit/game.h"
#include "support/testbed_fixture.h"
#include <malloc.h>

namespace {

// The heap's blocks in use where the runtime walks them (win32); its bytes in use where it
// counts only those (glibc).
size_t HeapInUse()
{
#if defined(_WIN32)
    _HEAPINFO entry {};
    size_t blocks = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        blocks += entry._useflag == _USEDENTRY;
    return blocks;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

struct PageCase {
    const char* name;
    const char* world;
    const char* keys;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongSession : public TestbedTest, public testing::WithParamInterface<PageCase> { };

// What a frame of the page asked of the game's managers and the camera target.
size_t FrameRecordSize()
{
    return fk::GameCalls().size() + fk::CameraTargetCalls().size();
}

TEST_P(LongSession, ThePageRunsManyFramesOnAHeapThatDoesNotGrow)
{
    constexpr int WarmUpFrames = 20;
    constexpr int Frames = 3000;
    LoadWorld(GetParam().world);
    Load({"Peerglass"});
    StartAndBuild();
    Press(GetParam().keys);
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        FrameCalls();
    const size_t oneFrame = FrameRecordSize();
    ASSERT_GT(oneFrame, 0u) << "the page asks nothing of the game";
    const size_t before = HeapInUse();
    for (int frame = 0; frame < Frames; ++frame)
        FrameCalls();
    EXPECT_EQ(HeapInUse(), before);
    EXPECT_EQ(FrameRecordSize(), oneFrame);
}

INSTANTIATE_TEST_SUITE_P(Pages, LongSession,
    testing::Values(PageCase {"CharacterJoints", "joints.json", "TTTTTTT"},
        PageCase {"CamTarget", "cams_active.json", "TTTTTTTTTT"}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
