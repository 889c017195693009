#pragma once
// The car the player character stands on, as the Position and Traffic pages find and show it.
#include "core/page_line.h"

// "Contact car: ", the car or "null", "\n"; returns the car. The car is the collision entity
// behind the character's shadow volume while its standing-on-car byte is set, else none; the
// chain from the volume to the entity is the host's and always set.
const void* WriteContactCarLine(page_text::Line& line, const void* player);
