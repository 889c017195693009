// The State and Actions page over a small world, each text written out in full; a custom
// action of another plug-in adds its own text.
#include <regex>
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

// State and Actions is the fifth entry after the off entry.
constexpr const char* kStateAndActions = "TTTTT";

class StateAndActionsPage : public TestbedTest {
protected:
    std::wstring PageText()
    {
        StartAndBuild();
        Press(kStateAndActions);
        return FrameText();
    }
};

// The middle set is empty; the loop animation matches the animation row too; the animation
// key Lexicant cannot name leaves its parentheses empty; the action of a class the page does
// not know shows its class only.
TEST_F(StateAndActionsPage, ListsBothSequencersWithTheDetailsOfEveryActionClass)
{
    LoadWorld("state_and_actions.json");
    Load({"Peerglass"});
    EXPECT_EQ(PageText(),
        L"Debug mode: state and actions (5/22)\n"
        L"Sim state active: yes\n"
        L"AI state: 4294967295 (.?AVStateFlee@ai@@)\n"
        L"Sequencer action set 0 action 0: 0x1C000100 (.?AVCLoopAnimationAction@@) (wave_hand) (wave_hand) (255)\n"
        L"Sequencer action set 0 action 1: null\n"
        L"Sequencer action set 2 action 0: 0x1C000180 (.?AVCAnimationAction@@) ()\n"
        L"Sequencer action set 2 action 1: 0x1C000200 (.?AVCCarDoorAction@@) (2) (0x1C000F00)\n"
        L"Sequencer action set 2 action 2: 0x1C000280 (.?AVCButtonAction@@) (9)\n"
        L"Sequencer action set 2 action 3: 0x1C000300 (.?AVCWalkToAction@@) (1.500000, -0.250000, 8.000000)\n"
        L"Sequencer action set 2 action 4: 0x1C000380 (.?AVCTurnAction@@) (-1.500000)\n"
        L"Next sequencer action set 0 action 0: 0x1C000400 (.?AVCWaitAction@@) (4294967295)\n"
        L"Next sequencer action set 0 action 1: 0x1C000480 (.?AVCJumpAction@@) (0.500000, 2.000000, -3.000000) "
        L"(1.250000) (0.750000) (3)\n"
        L"Next sequencer action set 0 action 2: 0x1C000500 (.?AVCDelayAction@@) (0.100000)\n"
        L"Next sequencer action set 0 action 3: 0x1C000580 (.?AVActionSetCamera@ai@@)\n"
        L"Next sequencer action set 0 action 4: null\n"
        L"Next sequencer action set 1 action 0: null\n");
}

// The actions lie where the plug-in allocated them: their pointers are masked.
TEST_F(StateAndActionsPage, ACustomActionOfAnotherPlugInEndsItsLineWithItsOwnText)
{
    LoadWorld("state_and_actions.json");
    Load({"Peerglass", "ActionProbe"});
    StartAndBuild();
    ProbeActionCall direct {1, 0, 4, L" (custom: wave at the van)", 0};
    ProbeActionCall throughVirtualBase {1, 1, 0, L" (custom: through a virtual base)", 1};
    launcher().SendTo("ActionProbe", ProbeActionMessage, &direct);
    launcher().SendTo("ActionProbe", ProbeActionMessage, &throughVirtualBase);
    Press(kStateAndActions);
    const std::wstring text = FrameText();
    const size_t at = text.find(L"Next sequencer action set 0 action 4: ");
    ASSERT_NE(at, std::wstring::npos) << text;
    EXPECT_EQ(std::regex_replace(text.substr(at), std::wregex(L"0x[0-9A-F]{8}"), L"0x########"),
        L"Next sequencer action set 0 action 4: 0x######## (.?AVCProbeAction@@) (custom: wave at the van)\n"
        L"Next sequencer action set 1 action 0: 0x######## (.?AVCVirtualProbeAction@@) "
        L"(custom: through a virtual base)\n");
}

// A world loaded between two frames brings new actions and new host types at the addresses of
// the old ones: the second frame shows the new world's classes and details only.
TEST_F(StateAndActionsPage, ANewWorldBetweenFramesIsReadAfresh)
{
    LoadWorld("state_and_actions.json");
    Load({"Peerglass"});
    PageText();
    fk::LoadWorldText(R"({"player": {
        "simStateActive": false,
        "aiStateMachine": {"stateNumber": 2, "state": {"class": "ai::StateIdle"}},
        "sequencer": {"sets": [{"actions": [
            {"address": "0x1C000100", "class": "CTurnAction", "angle": 2.0},
            {"address": "0x1C000180", "class": "CLoopAnimationAction", "animation": "wave_hand", "loop": 7}]}]},
        "nextSequencer": {"sets": []}}})",
        "second world");
    EXPECT_EQ(FrameText(),
        L"Debug mode: state and actions (5/22)\n"
        L"Sim state active: no\n"
        L"AI state: 2 (.?AVStateIdle@ai@@)\n"
        L"Sequencer action set 0 action 0: 0x1C000100 (.?AVCTurnAction@@) (2.000000)\n"
        L"Sequencer action set 0 action 1: 0x1C000180 (.?AVCLoopAnimationAction@@) (wave_hand) (wave_hand) (7)\n");
}

TEST_F(StateAndActionsPage, WithoutAPlayerCharacterOnlyTheHeaderIsWritten)
{
    Load({"Peerglass"});
    EXPECT_EQ(PageText(), L"Debug mode: state and actions (5/22)\n");
}

} // namespace
