#pragma once
// What the player character acts with: its simulation block, its two action sequencers with
// their action sets and actions, and its AI state machine, at the offsets the modules read.
#include <cstddef>
#include <cstdint>
#include "frame/forgekit.h"

namespace world {

struct HostSimBlock {
    uint8_t Unknown00[0x6c];
    uint32_t Active; // 0x6c non-zero while the simulation state is active
};
static_assert(offsetof(HostSimBlock, Active) == 0x6c);

struct HostSequencerPair {
    uint32_t Unknown00;
    void* Current; // 0x04
    void* Next;    // 0x08
};
static_assert(offsetof(HostSequencerPair, Current) == 0x04);
static_assert(offsetof(HostSequencerPair, Next) == 0x08);

struct HostActionSlot {
    void* Action; // 0x00 or null
    uint32_t Unknown04[2];
};
static_assert(sizeof(HostActionSlot) == 12);

constexpr uint32_t ActionSlotsPerSet = 5;
struct HostActionSet {
    uint32_t SlotCount; // 0x00
    uint32_t Unknown04[2];
    HostActionSlot Slots[ActionSlotsPerSet]; // 0x0c
    uint32_t Unknown48;
};
static_assert(offsetof(HostActionSet, Slots) == 0x0c);
static_assert(sizeof(HostActionSet) == 0x4c);

// Followed by the rest of its action sets.
struct HostSequencer {
    void** VirtualTable;   // 0x00
    uint32_t SetCount;     // 0x04
    HostActionSet Sets[1]; // 0x08
};
static_assert(offsetof(HostSequencer, SetCount) == 0x04);
static_assert(offsetof(HostSequencer, Sets) == 0x08);

struct HostAIStateMachine {
    void** VirtualTable;  // 0x00
    void* Current;        // 0x04 the current state object
    uint32_t StateNumber; // 0x08 the testbed's: what AIStateNumber answers
};
static_assert(offsetof(HostAIStateMachine, Current) == 0x04);

// The action classes' fields. Every action is at least as long as the longest of them.
constexpr uint32_t ActionSize = 0x4c;

struct HostAnimationAction { // and the loop animation
    void** VirtualTable;     // 0x00
    uint32_t Unknown04[3];
    NameKey Animation; // 0x10
    uint32_t Unknown18[2];
    uint8_t Loop; // 0x20 the loop animation's
};
static_assert(offsetof(HostAnimationAction, Animation) == 0x10);
static_assert(offsetof(HostAnimationAction, Loop) == 0x20);

struct HostCarDoorAction {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[2];
    uint32_t Door; // 0x0c
    void* Car;     // 0x10
};
static_assert(offsetof(HostCarDoorAction, Door) == 0x0c);
static_assert(offsetof(HostCarDoorAction, Car) == 0x10);

struct HostButtonAction {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x44];
    uint8_t Button; // 0x48
};
static_assert(offsetof(HostButtonAction, Button) == 0x48);

// The walk-to, turn and wait actions: one value 0x10 in.
template <typename T>
struct HostValueAction {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[3];
    T Value; // 0x10
};
static_assert(offsetof(HostValueAction<Vector3>, Value) == 0x10);
static_assert(offsetof(HostValueAction<float>, Value) == 0x10);
static_assert(offsetof(HostValueAction<uint32_t>, Value) == 0x10);

struct HostJumpAction {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[3];
    Vector3 Target; // 0x10
    float Height;   // 0x1c
    float Duration; // 0x20
    uint32_t Unknown24[2];
    uint8_t Flags; // 0x2c
};
static_assert(offsetof(HostJumpAction, Target) == 0x10);
static_assert(offsetof(HostJumpAction, Height) == 0x1c);
static_assert(offsetof(HostJumpAction, Duration) == 0x20);
static_assert(offsetof(HostJumpAction, Flags) == 0x2c);

struct HostDelayAction {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[2];
    float Delay; // 0x0c
};
static_assert(offsetof(HostDelayAction, Delay) == 0x0c);

} // namespace world
