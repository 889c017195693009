// Forgekit's GameplayManager accessor: the game's gameplay manager, null outside gameplay.
#include "forgekit/testbed.h"

namespace {
void* gameplayManager = nullptr;
}

extern "C" void* GameplayManager()
{
    return gameplayManager;
}

namespace fk {

void SetGameplayManager(void* manager)
{
    gameplayManager = manager;
}

} // namespace fk
