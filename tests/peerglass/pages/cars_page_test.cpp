// The Cars page over small worlds, each text written out in full.
#include "support/testbed_fixture.h"

namespace {

class CarsPage : public TestbedTest {
protected:
    std::wstring PageText()
    {
        Load({"Peerglass"});
        StartAndBuild();
        Press("TTTTTT");
        return FrameText();
    }
};

// Null entries are written where the list always has its line and skipped elsewhere; a slot's
// car comes before its husk, and a parked car with a husk has two lines of the same number.
TEST_F(CarsPage, ListsEveryManagersCarsInOrder)
{
    LoadWorld("cars.json");
    EXPECT_EQ(PageText(),
        L"Debug mode: cars (6/22)\n"
        L"Gameplay manager car: 0x1C001000 (family_sedan)\n"
        L"Avatar 0 car: 0x1C001000 (family_sedan)\n"
        L"Avatar 1 car: null\n"
        L"Gameplay manager car slot 0 car: 0x1C001800 (delivery_van)\n"
        L"Gameplay manager car slot 0 husk: 0x1C002000 (husk_sedan)\n"
        L"Gameplay manager car slot 2 husk: 0x1C002000 (husk_sedan)\n"
        L"Gameplay manager car slot 2 1 car: 0x1C002800 (city_bus)\n"
        L"Character 1 car: 0x1C002800 (city_bus)\n"
        L"Chase car 0: 0x1C003000 (taxi_cab)\n"
        L"Chase car 1: null\n"
        L"Chase car 2: 0x1C001800 (delivery_van)\n"
        L"Chase car 3: null\n"
        L"Chase car 4: null\n"
        L"Traffic car 0: 0x1C003000 (taxi_cab)\n"
        L"Traffic car 0 husk: 0x1C002000 (husk_sedan)\n"
        L"Traffic car 1: null\n"
        L"Traffic car 2: null\n"
        L"Traffic car 2 husk: 0x1C002000 (husk_sedan)\n"
        L"Traffic car 3: null\n"
        L"Traffic car 4: null\n"
        L"Parked car 0: 0x1C001800 (delivery_van)\n"
        L"Parked car 1: 0x1C001000 (family_sedan)\n"
        L"Parked car 1 husk: 0x1C002000 (husk_sedan)\n"
        L"Bonus car: null\n"
        L"Bonus car husk: 0x1C002000 (husk_sedan)\n"
        L"Trigger manager car 0 car: 0x1C001000 (family_sedan)\n"
        L"Trigger manager car 1 car: null\n"
        L"Car 0: 0x1C001000 (family_sedan)\n"
        L"Car 2: 0x1C001800 (delivery_van)\n");
}

// No avatars, no chase block, empty managers: the lines that are always there remain.
TEST_F(CarsPage, WithoutAvatarsOrChaseBlockOnlyTheFixedLinesRemain)
{
    fk::LoadWorldText(R"({"cars": [{"id": "bonus", "address": "0x1C001000", "name": "bonus_roadster"}],
                          "gameplayManager": {},
                          "parkedCarManager": {"bonusCar": "bonus"}})",
        "no_avatars.json");
    EXPECT_EQ(PageText(),
        L"Debug mode: cars (6/22)\n"
        L"Gameplay manager car: null\n"
        L"Traffic car 0: null\n"
        L"Traffic car 1: null\n"
        L"Traffic car 2: null\n"
        L"Traffic car 3: null\n"
        L"Traffic car 4: null\n"
        L"Bonus car: 0x1C001000 (bonus_roadster)\n");
}

TEST_F(CarsPage, OutsideGameplayOnlyTheHeaderIsWritten)
{
    fk::LoadWorldText(R"({"gameplayManager": {"inGameplay": false}})", "menus.json");
    EXPECT_EQ(PageText(), L"Debug mode: cars (6/22)\n");
}

} // namespace
