#include "quick_start.h"
#include "frame/contained.h"
#include "frame/host.h"

namespace {

constexpr int StartLevelSlot = 6;   // the gameplay manager's: the level index to start with
constexpr int StartMissionSlot = 7; // the gameplay manager's: the mission index to start with
constexpr int LevelContext = 8;     // the game context that plays a level

} // namespace

int32_t ChosenLevel = 0;
int32_t ChosenMission = 0;
uint32_t ResumeAddress = 0;

// Called by the patch handlers inside the game's code: an exception ends here.
void StartChosenLevel()
{
    frame::Contained([] {
        LeaveFrontEnd(FrontEndManager());
        ResetInput(InputManager(), 0, 0);
        host::CallSlot<void>(GameplayManager(), StartLevelSlot, ChosenLevel);
        host::CallSlot<void>(GameplayManager(), StartMissionSlot, ChosenMission);
        SwitchContext(ContextManager(), LevelContext);
    });
}
