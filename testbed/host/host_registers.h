#pragma once
// The i386 general registers by their encoding numbers, and the register conventions of the
// game's code that the testbed's host code follows and the modules' handlers rely on.
#include <cstddef>
#include <cstdint>

namespace testbed {

enum class Reg : uint8_t { Eax, Ecx, Edx, Ebx, Esp, Ebp, Esi, Edi };

// The game's code keeps the object it is working on in ESI. At ForceStateFive's site that is
// the object whose state byte (offset 8) Briskgate's handler writes; at Laneward's snap sites A
// and B the traffic locomotion, and at its tolerance sites the intersection.
constexpr Reg WorkingObject = Reg::Esi;

// The general registers in encoding order, then the flags.
struct RegisterSnapshot {
    uint32_t Eax;    // 0x00
    uint32_t Ecx;    // 0x04
    uint32_t Edx;    // 0x08
    uint32_t Ebx;    // 0x0C
    uint32_t Esp;    // 0x10
    uint32_t Ebp;    // 0x14
    uint32_t Esi;    // 0x18
    uint32_t Edi;    // 0x1C
    uint32_t Eflags; // 0x20
};
static_assert(offsetof(RegisterSnapshot, Esp) == 0x10);
static_assert(offsetof(RegisterSnapshot, Eflags) == 0x20);

} // namespace testbed
