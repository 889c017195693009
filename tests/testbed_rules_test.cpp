// Rules the testbed holds the modules to, as the launcher and the game hold them: each shown
// biting, so that a testbed that stopped enforcing one would fail here.
#include "frame/forgekit.h"
#include "testbed_fixture.h"

namespace {

std::vector<std::wstring> offered;
size_t answerFalseAt = 0;   // the offer, counted from 1, that answers false; 0: none

bool Offered(const wchar_t* root)
{
    offered.push_back(root);
    return offered.size() != answerFalseAt;
}

struct WalkCase {
    size_t falseAt;
    std::vector<std::wstring> offered;
};

class ForEachModTest : public TestbedTest, public testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override
    {
        TestbedTest::SetUp();
        for (const char* root : {"/mods/first", "/mods/second", "/mods/third"})
            launcher().AddMod(root);
        offered.clear();
    }
};

// The walk offers the mods in their order and stops at the first false answer.
TEST_P(ForEachModTest, OffersTheModsInOrderUntilAFalseAnswer)
{
    answerFalseAt = GetParam().falseAt;
    ForEachMod(&Offered, 0, 0);
    EXPECT_EQ(offered, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ForEachModTest,
    testing::Values(WalkCase{0, {L"/mods/first", L"/mods/second", L"/mods/third"}}, WalkCase{1, {L"/mods/first"}},
                    WalkCase{2, {L"/mods/first", L"/mods/second"}},
                    WalkCase{3, {L"/mods/first", L"/mods/second", L"/mods/third"}}),
    [](const testing::TestParamInfo<WalkCase>& info) {
        return info.param.falseAt == 0 ? std::string("AlwaysTrue") : "FalseAt" + std::to_string(info.param.falseAt);
    });

} // namespace
