// The records of what the modules ask of the game and its objects, kept one frame long.
#include "forgekit/cameras.h"
#include "forgekit/game.h"
#include "forgekit/testbed.h"

namespace fk {

void BeginFrameRecords()
{
    ClearGameCalls();
    ClearCameraTargetCalls();
}

} // namespace fk
