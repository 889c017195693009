#pragma once
// The i386 general registers by their encoding numbers, and the register conventions of the
// game's code that the testbed's host code follows and the modules' handlers rely on.
#include <cstdint>

namespace testbed {

enum class Reg : uint8_t { Eax, Ecx, Edx, Ebx, Esp, Ebp, Esi, Edi };

// The game's code keeps the object it is working on in ESI. At ForceStateFive's site that is
// the object whose state byte (offset 8) Briskgate's handler writes.
constexpr Reg WorkingObject = Reg::Esi;

} // namespace testbed
