// Whether a level is being played, and the player's car.
#include "builder.h"

namespace world {

void Builder::BuildPlay(Fields& top)
{
    state_.InGameplay = top.Flag("inGameplay", false);
    const std::string car = top.Text("playerCar", "");
    if (car.empty())
        return;
    void* found = Entity(top.PointerOf("playerCar"), car);
    if (!cars_.count(found))
        top.Fail("playerCar", "\"" + car + "\" is an entity, not a car");
    state_.PlayerCar = found;
}

} // namespace world
