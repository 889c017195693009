#pragma once
// The host objects the world builds, laid out at the offsets the modules read. Fields the
// testbed adds for its own accessors are marked as the testbed's.
#include <cstddef>
#include <cstdint>
#include "frame/forgekit.h"

namespace world {

static_assert(sizeof(void*) == 4, "host pointers are 32 bits wide");

struct HostObject {
    void** VirtualTable;            // 0x00
};

struct HostCharacter {
    void** VirtualTable;            // 0x000
    uint8_t Unknown004[0x60];
    Vector3 Position;               // 0x064
    uint8_t Unknown070[0x2a];
    uint8_t StandingOnCar;          // 0x09a
    uint8_t Unknown09b[0x65];
    void* Controller;               // 0x100
    uint32_t Unknown104;
    void* SceneNode;                // 0x108
    uint32_t Unknown10c;
    float TargetRotation;           // 0x110
    uint32_t Unknown114;
    Vector3 MoveSpeed;              // 0x118
    float WalkSpeed;                // 0x124
    uint8_t Unknown128[0x30];
    void* ActionButton;             // 0x158
    uint8_t Unknown15c[0x150];
    void* ShadowVolume;             // 0x2ac
    void* ContactJoint;             // 0x2b0
    uint8_t Unknown2b4[0x30];
    Vector3 ContactPosition;        // 0x2e4
    uint8_t Unknown2f0[0x4c];
    uint8_t Sprinting;              // 0x33c
    uint8_t Unknown33d[3];
};
static_assert(offsetof(HostCharacter, Position) == 0x64);
static_assert(offsetof(HostCharacter, StandingOnCar) == 0x9a);
static_assert(offsetof(HostCharacter, Controller) == 0x100);
static_assert(offsetof(HostCharacter, SceneNode) == 0x108);
static_assert(offsetof(HostCharacter, TargetRotation) == 0x110);
static_assert(offsetof(HostCharacter, MoveSpeed) == 0x118);
static_assert(offsetof(HostCharacter, WalkSpeed) == 0x124);
static_assert(offsetof(HostCharacter, ActionButton) == 0x158);
static_assert(offsetof(HostCharacter, ShadowVolume) == 0x2ac);
static_assert(offsetof(HostCharacter, ContactJoint) == 0x2b0);
static_assert(offsetof(HostCharacter, ContactPosition) == 0x2e4);
static_assert(offsetof(HostCharacter, Sprinting) == 0x33c);

// The character's scene node and its child: each points on with the word 0x10 in.
struct HostSceneNode {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[3];
    void* Next;                     // 0x10
};
static_assert(offsetof(HostSceneNode, Next) == 0x10);

struct HostTransformBlock {
    uint8_t Unknown00[0x18];
    Matrix4 Transform;              // 0x18 rows X, Y, Z (forward at 0x38), translation (0x48)
};
static_assert(offsetof(HostTransformBlock, Transform) + 2 * 16 == 0x38);
static_assert(offsetof(HostTransformBlock, Transform) + 3 * 16 == 0x48);

// Controller: slot 4 fills three floats with the movement input.
struct HostController {
    void** VirtualTable;            // 0x00
    Vector3 Movement;               // 0x04 the testbed's
};

struct HostCollisionVolume {
    void** VirtualTable;            // 0x00
    uint8_t Unknown04[0x24];
    int32_t ObjectReferenceIndex;   // 0x28
    uint32_t Unknown2c;
    void* Object;                   // 0x30
};
static_assert(offsetof(HostCollisionVolume, ObjectReferenceIndex) == 0x28);
static_assert(offsetof(HostCollisionVolume, Object) == 0x30);

struct HostCollisionObject {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04;
    NameKey Key;                    // 0x08
    uint32_t Unknown10[2];
    void* SimState;                 // 0x18
};
static_assert(offsetof(HostCollisionObject, Key) == 0x08);
static_assert(offsetof(HostCollisionObject, SimState) == 0x18);

struct HostSimState {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04;
    void* Entity;                   // 0x08
    uint32_t Type;                  // 0x0c
    uint8_t Unknown10[0x60];
    void* PhysicsObject;            // 0x70
};
static_assert(offsetof(HostSimState, Entity) == 0x08);
static_assert(offsetof(HostSimState, Type) == 0x0c);
static_assert(offsetof(HostSimState, PhysicsObject) == 0x70);

struct HostCollisionEntity {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04;
    NameKey Key;                    // 0x08
};
static_assert(offsetof(HostCollisionEntity, Key) == 0x08);

// A car is a collision entity too.
struct HostCar {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04;
    NameKey Key;                    // 0x08
    uint8_t Unknown10[0xa8];
    Matrix4 Transform;              // 0xb8 world
    const char* Name;               // 0xf8
    uint8_t Unknown0fc[0x94];
    void* TrafficLocomotion;        // 0x190 null for a car traffic does not drive
};
static_assert(offsetof(HostCar, Key) == 0x08);
static_assert(offsetof(HostCar, TrafficLocomotion) == 0x190);
static_assert(offsetof(HostCar, Transform) == 0xb8);
static_assert(offsetof(HostCar, Name) == 0xf8);

struct HostSkeletonJoint {
    void** VirtualTable;            // 0x00
    uint8_t Unknown04[0x40];
    Vector3 Position;               // 0x44
};
static_assert(offsetof(HostSkeletonJoint, Position) == 0x44);

struct HostWorldScene {
    void** VirtualTable;            // 0x000
    uint32_t Unknown004[2];
    void* MainView;                 // 0x00c
    uint8_t Unknown010[0x104];
    uint32_t RegionCount;           // 0x114
    void** Regions;                 // 0x118
};
static_assert(offsetof(HostWorldScene, MainView) == 0x0c);
static_assert(offsetof(HostWorldScene, RegionCount) == 0x114);
static_assert(offsetof(HostWorldScene, Regions) == 0x118);

struct HostMainView {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04;
    float Window[4];                // 0x08 x0, y0, x1, y1 in screen fractions
    void* Camera;                   // 0x18
};
static_assert(offsetof(HostMainView, Window) == 0x08);
static_assert(offsetof(HostMainView, Camera) == 0x18);

struct HostCamera {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[3];
    float FieldOfView;              // 0x10 horizontal, radians
    float Aspect;                   // 0x14
    float NearPlane;                // 0x18
    float FarPlane;                 // 0x1c
    uint32_t Unknown20[10];
    Matrix4 View;                   // 0x48
    Matrix4 World;                  // 0x88 the testbed's: what CameraTransform answers
};
static_assert(offsetof(HostCamera, FieldOfView) == 0x10);
static_assert(offsetof(HostCamera, Aspect) == 0x14);
static_assert(offsetof(HostCamera, NearPlane) == 0x18);
static_assert(offsetof(HostCamera, FarPlane) == 0x1c);
static_assert(offsetof(HostCamera, View) == 0x48);

struct HostLoadedRegion {
    NameKey Key;                    // 0x00
    uint8_t Unknown08[0x24];
    uint32_t EntityCount;           // 0x2c
    void** Entities;                // 0x30
};
static_assert(offsetof(HostLoadedRegion, EntityCount) == 0x2c);
static_assert(offsetof(HostLoadedRegion, Entities) == 0x30);

// Followed by the context pointers, one per context.
struct HostContextManager {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[2];
    uint32_t Current;               // 0x0c
    uint32_t Unknown10[4];
    void* Contexts[1];              // 0x20
};
static_assert(offsetof(HostContextManager, Current) == 0x0c);
static_assert(offsetof(HostContextManager, Contexts) == 0x20);

struct HostGuiSystem {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[6];
    void* Layers[5];                // 0x1c boot up, back end, front end, minigame, in-game
};
static_assert(offsetof(HostGuiSystem, Layers) == 0x1c);

constexpr int GuiLayerScreens = 59;
struct HostGuiLayer {
    void** VirtualTable;            // 0x000
    uint32_t Unknown004[4];
    void* Screens[GuiLayerScreens]; // 0x014
    int32_t Screen;                 // 0x100
    int32_t Screen2;                // 0x104
    uint32_t State;                 // 0x108
};
static_assert(offsetof(HostGuiLayer, Screens) == 0x14);
static_assert(offsetof(HostGuiLayer, Screen) == 0x100);
static_assert(offsetof(HostGuiLayer, Screen2) == 0x104);
static_assert(offsetof(HostGuiLayer, State) == 0x108);

struct HostInputManager {
    void** VirtualTable;            // 0x0000
    uint8_t Unknown0004[0x1c08];
    int32_t InputMode;              // 0x1c0c
    uint8_t Unknown1c10[0x1c];
    void* Cursor;                   // 0x1c2c
};
static_assert(offsetof(HostInputManager, InputMode) == 0x1c0c);
static_assert(offsetof(HostInputManager, Cursor) == 0x1c2c);

struct HostCursorPosition {
    uint32_t Unknown00;
    Vector3 Position;               // 0x04
};
static_assert(offsetof(HostCursorPosition, Position) == 0x04);

struct HostCursor {
    HostCursorPosition* Position;   // 0x00
    uint32_t Unknown04[3];
    uint32_t Flags;                 // 0x10
    int32_t Position2[2];           // 0x14 X, Y
    uint8_t Disabled;               // 0x1c
    uint8_t Enabled;                // 0x1d
    uint8_t Unknown1e[2];
};
static_assert(offsetof(HostCursor, Flags) == 0x10);
static_assert(offsetof(HostCursor, Position2) == 0x14);
static_assert(offsetof(HostCursor, Disabled) == 0x1c);
static_assert(offsetof(HostCursor, Enabled) == 0x1d);

struct HostGameplayManager {
    void** VirtualTable;            // 0x000
    uint8_t Unknown004[0x3b8];
    uint32_t Level;                 // 0x3bc
};
static_assert(offsetof(HostGameplayManager, Level) == 0x3bc);

struct HostLevelRecord {
    uint8_t Unknown000[0x238];
    uint32_t CompletedWaspCameras;  // 0x238
    uint8_t Unknown23c[0x30];
};
static_assert(offsetof(HostLevelRecord, CompletedWaspCameras) == 0x238);
static_assert(sizeof(HostLevelRecord) == 0x26c);
constexpr uint32_t StoryLevels = 7;

struct HostEntityDeletionRecord {
    uint32_t Unknown00[3];
    uint32_t Capacity;              // 0x0c
    uint32_t Deleted;               // 0x10
};
static_assert(offsetof(HostEntityDeletionRecord, Capacity) == 0x0c);
static_assert(offsetof(HostEntityDeletionRecord, Deleted) == 0x10);

struct HostSoundManager {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[9];
    void* MusicHolder;              // 0x28
};
static_assert(offsetof(HostSoundManager, MusicHolder) == 0x28);

struct HostMusicHolder {
    void** VirtualTable;            // 0x00
    uint32_t Unknown04[22];
    void* AmbiencePlayer;           // 0x5c
};
static_assert(offsetof(HostMusicHolder, AmbiencePlayer) == 0x5c);

// The loaded composition; its data is addressed by bit offsets. No composition: all zero.
struct HostAmbienceComposition {
    uint32_t Data;                  // 0x00 byte address of the composition data
    uint32_t Unknown04[9];
    uint32_t FirstStepData;         // 0x28 address of the word holding the first step's data
    uint32_t Header;                // 0x2c bit offset of the header in the first step's data
};
static_assert(offsetof(HostAmbienceComposition, FirstStepData) == 0x28);
static_assert(offsetof(HostAmbienceComposition, Header) == 0x2c);

struct HostAmbiencePlayer {
    void** VirtualTable;            // 0x000
    uint8_t Unknown004[0x8d0];
    HostAmbienceComposition Composition;   // 0x8d4
};
static_assert(offsetof(HostAmbiencePlayer, Composition) == 0x8d4);

// Traffic: a car's locomotion, the AI that drives it, lanes, roads and intersections.
struct HostTrafficLocomotion {
    void** VirtualTable;            // 0x000
    uint8_t Unknown004[0x10];
    float Position;                 // 0x014 along the path
    uint8_t Unknown018[0x8];
    void* AI;                       // 0x020 null for a car without one
    uint8_t Unknown024[0x30c];
    uint32_t Count;                 // 0x330
    Vector3 Direction;              // 0x334
    float Length;                   // 0x340
    int32_t Index;                  // 0x344
    uint32_t Unknown348;
    Vector3 WorldPosition;          // 0x34c the car's position where traffic snaps it
};
static_assert(offsetof(HostTrafficLocomotion, Position) == 0x14);
static_assert(offsetof(HostTrafficLocomotion, AI) == 0x20);
static_assert(offsetof(HostTrafficLocomotion, Count) == 0x330);
static_assert(offsetof(HostTrafficLocomotion, Direction) == 0x334);
static_assert(offsetof(HostTrafficLocomotion, Length) == 0x340);
static_assert(offsetof(HostTrafficLocomotion, Index) == 0x344);
static_assert(offsetof(HostTrafficLocomotion, WorldPosition) == 0x34c);

struct HostTrafficAI {
    void** VirtualTable;            // 0x00
    uint8_t Unknown04[0x38];
    void* PreviousLane;             // 0x3c
    uint8_t Unknown40[0x1c];
    void* Lane;                     // 0x5c
    uint32_t LaneIndex;             // 0x60
    uint32_t Unknown64;
    void* Segment;                  // 0x68
    uint32_t SegmentIndex;          // 0x6c
    uint32_t Unknown70;
    float Speed;                    // 0x74
    uint32_t Unknown78;
    void* Intersection;             // 0x7c
    uint8_t Unknown80[0x1c];
    uint8_t Flags;                  // 0x9c
    uint8_t Unknown9d[3];
};
static_assert(offsetof(HostTrafficAI, PreviousLane) == 0x3c);
static_assert(offsetof(HostTrafficAI, Lane) == 0x5c);
static_assert(offsetof(HostTrafficAI, LaneIndex) == 0x60);
static_assert(offsetof(HostTrafficAI, Segment) == 0x68);
static_assert(offsetof(HostTrafficAI, SegmentIndex) == 0x6c);
static_assert(offsetof(HostTrafficAI, Speed) == 0x74);
static_assert(offsetof(HostTrafficAI, Intersection) == 0x7c);
static_assert(offsetof(HostTrafficAI, Flags) == 0x9c);

struct HostLane {
    void** VirtualTable;            // 0x00
    uint8_t Unknown04[0x18];
    void* Road;                     // 0x1c
    uint32_t Unknown20;
    uint32_t MaximumCars;           // 0x24
};
static_assert(offsetof(HostLane, Road) == 0x1c);
static_assert(offsetof(HostLane, MaximumCars) == 0x24);

// A road begins with its intersections: it has no virtual table.
struct HostRoad {
    void* StartIntersection;        // 0x00
    void* EndIntersection;          // 0x04
    uint32_t Unknown08;
    uint32_t LaneCount;             // 0x0c
    uint32_t Unknown10[2];
    uint32_t SegmentCount;          // 0x18
};
static_assert(offsetof(HostRoad, EndIntersection) == 0x04);
static_assert(offsetof(HostRoad, LaneCount) == 0x0c);
static_assert(offsetof(HostRoad, SegmentCount) == 0x18);

struct HostIntersection {
    void** VirtualTable;            // 0x00
    uint8_t Unknown04[0xf4];
    NameKey Key;                    // 0xf8
};
static_assert(offsetof(HostIntersection, Key) == 0xf8);

} // namespace world
