// Forgekit's log of the host calls that are not drawing, and the benchmarks' replay of a frame's
// host calls made from it and from the draw-call record.
#include <map>
#include <string>
#include <vector>
#include "forgekit/host_calls.h"
#include "benchmarks/frame_replay.h"
#include "support/testbed_fixture.h"

namespace {

// A drawing call as plain values, to compare two records.
struct Drawn {
    std::string op;
    std::vector<double> args;
    std::wstring text;
    std::string context;
    std::vector<float> transform;
    bool operator==(const Drawn& o) const
    {
        return op == o.op && args == o.args && text == o.text && context == o.context && transform == o.transform;
    }
};

std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << d.op << " (" << d.args.size() << " arguments, context \"" << d.context << "\")";
}

std::vector<Drawn> Record()
{
    std::vector<Drawn> record;
    for (const fk::DrawCall& call : fk::DrawCalls())
        record.push_back({std::string(call.op), call.args, call.text, call.context,
            {&call.transform.m[0][0], &call.transform.m[0][0] + 16}});
    return record;
}

// A block's address is the allocator's; it is compared as the block's place among the blocks
// the log made (-1: made before the log).
struct Logged {
    std::string op;
    std::vector<const void*> pointers;
    std::vector<double> numbers;
    std::wstring text;
    size_t drawCallsBefore;
    long block = -1;
    bool operator==(const Logged& o) const
    {
        return op == o.op && pointers == o.pointers && numbers == o.numbers && text == o.text
            && drawCallsBefore == o.drawCallsBefore && block == o.block;
    }
};

std::ostream& operator<<(std::ostream& os, const Logged& l)
{
    return os << l.op << " after " << l.drawCallsBefore << " drawing calls";
}

std::vector<Logged> Log()
{
    std::vector<Logged> log;
    std::map<const void*, long> live;
    long made = 0;
    for (const fk::HostCall& call : fk::HostCalls()) {
        Logged& logged = log.emplace_back(
            Logged {std::string(call.op), call.pointers, call.numbers, call.text, call.drawCallsBefore});
        if (!fk::MakesBlock(logged.op) && !fk::FreesBlock(logged.op))
            continue;
        const void* address = logged.pointers.at(0);
        logged.pointers.clear();
        if (fk::MakesBlock(logged.op))
            live[address] = logged.block = made++;
        else if (live.count(address))
            logged.block = live[address];
    }
    return log;
}

std::vector<std::string> Ops(const std::vector<Logged>& log)
{
    std::vector<std::string> ops;
    for (const Logged& call : log)
        ops.push_back(call.op);
    return ops;
}

class HostCallLog : public TestbedTest {
protected:
    void Open(const std::string& world, const char* keys)
    {
        fk::LoadWorld(world);
        Load({"Peerglass"});
        StartAndBuild();
        Press(keys);
    }
    void LoggedFrame()
    {
        fk::ClearDrawCalls();
        fk::LogHostCalls(true);
        launcher().Frame();
        fk::LogHostCalls(false);
    }
};

// The trigger boxes of message 32, inside the launcher's bracket of Peerglass's handling: the
// trigger manager and the two type look-ups once, then for each volume its cast before its
// box's push and, for the rectangular one, the inversion of its stored matrix.
TEST_F(HostCallLog, HoldsTheTriggerBoxesCallsWithTheirArgumentsWhereTheyWereMade)
{
    Open(std::string(ZORB_WORLD_DIR) + "/triggers_boxes.json", "RRRRR");
    fk::ClearDrawCalls();
    fk::LogHostCalls(true);
    launcher().Send(32, nullptr);
    fk::LogHostCalls(false);
    const std::vector<Logged> log = Log();
    ASSERT_EQ(Ops(log),
        (std::vector<std::string> {"BeginDrawingMessage", "TriggerManager", "GetRenderContext", "RectTriggerVolumeType",
            "TriggerVolumeTypeOf", "DynamicCast", "FillTranslation", "DynamicCast", "FillTranslation", "DynamicCast",
            "InvertMatrix", "EndDrawingMessage"}));
    const void* rect = RectTriggerVolumeType(0);
    const void* base = TriggerVolumeTypeOf(rect);
    EXPECT_EQ(log[0].drawCallsBefore, 0u);
    EXPECT_EQ(log[3].numbers, std::vector<double> {0});
    EXPECT_EQ(log[4].pointers, std::vector<const void*> {rect});
    for (size_t i : {5, 7, 9}) {
        EXPECT_EQ(log[i].pointers.size(), 3u);
        EXPECT_EQ(log[i].pointers[1], base);
        EXPECT_EQ(log[i].pointers[2], rect);
        EXPECT_EQ(fk::DrawCalls().at(log[i].drawCallsBefore).op, "PushMultMatrix");
    }
    EXPECT_NE(log[5].pointers[0], log[7].pointers[0]);
    EXPECT_NE(log[7].pointers[0], log[9].pointers[0]);
    EXPECT_EQ(log[6].numbers, (std::vector<double> {1, 2, 3}));
    EXPECT_EQ(log[8].numbers, (std::vector<double> {0, 0, 10}));
    EXPECT_EQ(log[10].numbers, (std::vector<double> {0, 0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 2, 3, 4, 1}));
    EXPECT_EQ(log[11].numbers, std::vector<double> {32});
    EXPECT_EQ(log[11].text, L"Peerglass");
    EXPECT_EQ(log[11].drawCallsBefore, fk::DrawCalls().size());
}

// The game's allocator: each block made, single or array, with its size, and each freed, the
// block named both times.
TEST_F(HostCallLog, HoldsEveryBlockMadeAndFreedWithItsSize)
{
    fk::LogHostCalls(true);
    void* single = SupportNew(12);
    void* array = SupportNewArray(40);
    SupportDeleteArray(array);
    SupportDelete(single);
    fk::LogHostCalls(false);
    std::vector<Logged> log;
    for (const fk::HostCall& call : fk::HostCalls())
        log.push_back({std::string(call.op), call.pointers, call.numbers, call.text, call.drawCallsBefore});
    EXPECT_EQ(log,
        (std::vector<Logged> {{"SupportNew", {single}, {12}, L"", 0}, {"SupportNewArray", {array}, {40}, L"", 0},
            {"SupportDeleteArray", {array}, {}, L"", 0}, {"SupportDelete", {single}, {}, L"", 0}}));
}

TEST_F(HostCallLog, StaysEmptyWhileOff)
{
    Open(std::string(ZORB_WORLD_DIR) + "/triggers_boxes.json", "RRRRR");
    fk::LogHostCalls(true);
    fk::LogHostCalls(false);
    FrameCalls();
    EXPECT_EQ(Log(), std::vector<Logged> {});
}

// A module's own block made and freed in the same frame: a page's label text, say.
bool MakesAndFreesABlockOfItsOwn(const std::vector<Logged>& log)
{
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].op == "SupportNew" && log[i].numbers.size() == 1 && log[i].numbers[0] > 0)
            for (size_t j = i + 1; j < log.size(); ++j)
                if (log[j].op == "SupportDelete" && log[j].block == log[i].block)
                    return true;
    return false;
}

// Every page of the sample world: the replay draws the frame's record again, call for call,
// makes the logged calls again where the frame made them, its blocks among them, and leaves
// no block behind.
TEST_F(HostCallLog, ReplayMakesEveryPagesFrameAgain)
{
    Open(std::string(ZORB_EXAMPLES_DIR) + "/world.json", "");
    int pagesWithBlocks = 0;
    for (int page = 1; page <= 22; ++page) {
        Press("T");
        LoggedFrame();
        const std::vector<Drawn> drawn = Record();
        const std::vector<Logged> logged = Log();
        pagesWithBlocks += MakesAndFreesABlockOfItsOwn(logged);
        CFrameReplay replay(fk::DrawCalls(), fk::HostCalls());
        const size_t liveBlocks = fk::LiveBlocks();
        fk::ClearDrawCalls();
        fk::LogHostCalls(true);
        replay.Run();
        fk::LogHostCalls(false);
        EXPECT_EQ(Record(), drawn) << "page " << page;
        EXPECT_EQ(Log(), logged) << "page " << page;
        EXPECT_EQ(fk::OpenMatrixPushes(), 0) << "page " << page;
        EXPECT_EQ(fk::LiveBlocks(), liveBlocks) << "page " << page;
    }
    EXPECT_GT(pagesWithBlocks, 0);
}

} // namespace
