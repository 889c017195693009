// CDebugMode's table as another module meets it: seven slots, the deleting destructor first,
// and the base operations the very functions Peerglass exports by ordinal.
#include "frame/forgekit.h"
#include "frame/platform.h"
#include "peerglass/exports.h"
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

// These tests hold the exported table to the layout another module relies on, checking it slot by
// slot and then in use. The fixture loads Peerglass and the PlainPageProbe plug-in before each
// test, because the export lookup needs a loaded module. Two tests work on the raw table and on
// hand-made pages, and the third runs a page from the probe through drawing, world messages and
// shutdown, then asks the probe what was called.
struct RawPage {
    void* const* Table;
    uint32_t Id;
};

using DeletingDestructor = void*(ZB_MEMBER*)(RawPage* page, unsigned flags);

void* Export(unsigned ordinal)
{
    return platform::Ordinal(platform::Loaded(L"Peerglass.zorb"), ordinal);
}

class PageTableTest : public TestbedTest {
protected:
    void SetUp() override
    {
        TestbedTest::SetUp();
        Load({"Peerglass", "PlainPageProbe"});
    }

    PlainPageCalls Calls()
    {
        PlainPageCalls calls {};
        launcher().SendTo("PlainPageProbe", ProbePlainCallsMessage, &calls);
        return calls;
    }
};

TEST_F(PageTableTest, BaseTableHoldsTheExportedOperationsInSlotOrder)
{
    // The export yields the table's own address, so its entries are compared by address with the
    // separately exported functions.
    auto* const table = static_cast<void* const*>(Export(12));
    EXPECT_EQ(table[2], Export(14)); // WriteText
    EXPECT_EQ(table[3], Export(18)); // Draw
    EXPECT_EQ(table[4], Export(19)); // DrawWithFont
    EXPECT_EQ(table[5], Export(16)); // DrawWorldA
    EXPECT_EQ(table[6], Export(17)); // DrawWorldB
    // GetName is pure: the same pure-call entry as CActionDebug's only slot.
    EXPECT_EQ(table[1], static_cast<void* const*>(Export(11))[0]);
    // Without this check two null entries would satisfy the comparison before it.
    EXPECT_NE(table[1], nullptr);
}

TEST_F(PageTableTest, BaseDeletingDestructorResetsTheTableAndFreesOnlyWithItsFlag)
{
    auto* const table = static_cast<void* const*>(Export(12));
    const auto destroy = reinterpret_cast<DeletingDestructor>(table[0]);
    ASSERT_NE(table[0], Export(7)); // slot 0 takes the flag; ordinal 7 does not

    // With flag 0 the block must not be freed, so a page on the stack will do. Starting from a
    // null table proves that the call writes it, and the Id of 5 proves that nothing else is
    // touched.
    RawPage onStack {nullptr, 5};
    EXPECT_EQ(destroy(&onStack, 0), &onStack);
    EXPECT_EQ(onStack.Table, table);
    EXPECT_EQ(onStack.Id, 5u);

    const size_t before = fk::LiveBlocks();
    auto* block = static_cast<RawPage*>(SupportNew(sizeof(RawPage)));
    *block = {nullptr, 0};
    // Confirms that the allocation is counted, so the return to the earlier count below really
    // shows a free.
    ASSERT_EQ(fk::LiveBlocks(), before + 1);
    EXPECT_EQ(destroy(block, 1), block);
    EXPECT_EQ(fk::LiveBlocks(), before);
}

TEST_F(PageTableTest, PlainTablePageIsDrawnGetsItsWorldHooksAndIsDestroyedThroughSlotZero)
{
    const size_t before = fk::LiveBlocksOf("PlainPageProbe.zorb");
    StartAndBuild();
    EXPECT_EQ(fk::LiveBlocksOf("PlainPageProbe.zorb"), before + 1);
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: plain (23/23)\nWorld A: 1\nWorld B: 1\n");
    launcher().SendTo("Peerglass", 33, nullptr);
    launcher().SendTo("Peerglass", 33, nullptr);
    // The second frame adds one to both counts, and each message 33 adds one to B alone: A is 1 +
    // 1 = 2, B is 1 + 2 + 1 = 4.
    EXPECT_EQ(FrameText(), L"Debug mode: plain (23/23)\nWorld A: 2\nWorld B: 4\n");
    EXPECT_EQ(Calls().Destroyed, 0);

    launcher().Stop();
    const PlainPageCalls calls = Calls();
    EXPECT_EQ(calls.Destroyed, 1);
    EXPECT_EQ(calls.Flags, 1u);
    EXPECT_EQ(calls.WorldA, 2);
    EXPECT_EQ(calls.WorldB, 4);
    EXPECT_EQ(fk::LiveBlocksOf("PlainPageProbe.zorb"), before);
}

} // namespace
