// Which of Peerglass's ordinals each module binds over a whole session: Tonewright only 14, 15,
// 18 and 19; the other modules none. The testbed notes every ordinal look-up a module makes.
#include <map>
#include <set>
#include "support/testbed_fixture.h"

namespace {

class BoundOrdinals : public TestbedTest { };

TEST_F(BoundOrdinals, TonewrightBindsOnlyWriteTextRegisterDrawAndDrawWithFont)
{
    fk::ClearOrdinalLookUps();
    Load({"Peerglass", "Tonewright", "Laneward", "Briskgate"});
    StartAndBuild();
    Press("R"); // Tonewright's page, the last one
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (23/23)\n");
    launcher().Stop();
    launcher().Shutdown();
    std::map<std::string, std::set<unsigned>> bound;
    for (const fk::OrdinalLookUp& lookUp : fk::OrdinalLookUps())
        if (lookUp.module == "Peerglass.zorb")
            bound[lookUp.caller].insert(lookUp.ordinal);
    EXPECT_EQ(bound, (std::map<std::string, std::set<unsigned>> {{"Tonewright.zorb", {14, 15, 18, 19}}}));
}

} // namespace
