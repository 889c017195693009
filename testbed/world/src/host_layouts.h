#pragma once
// The host objects the world builds, laid out at the offsets the modules read. Fields the
// testbed adds for its own accessors are marked as the testbed's.
#include <cstddef>
#include <cstdint>
#include "frame/forgekit.h"

namespace world {

static_assert(sizeof(void*) == 4, "host pointers are 32 bits wide");

struct HostObject {
    void** VirtualTable; // 0x00
};

struct HostCharacter {
    void** VirtualTable; // 0x000
    uint8_t Unknown004[0x20];
    void* TreeNode; // 0x024 the spatial tree node it is in, or null
    uint8_t Unknown028[0x3c];
    Vector3 Position; // 0x064
    void* SimBlock;   // 0x070
    uint8_t Unknown074[0x26];
    uint8_t StandingOnCar; // 0x09a
    uint8_t Unknown09b[0x65];
    void* Controller;      // 0x100
    void* AnimationHolder; // 0x104 see HostAnimationHolder
    void* SceneNode;       // 0x108
    uint32_t Unknown10c;
    float TargetRotation; // 0x110
    uint32_t Unknown114;
    Vector3 MoveSpeed; // 0x118
    float WalkSpeed;   // 0x124
    uint8_t Unknown128[0x18];
    void* Sequencers; // 0x140 the sequencer pair
    uint8_t Unknown144[0x14];
    void* ActionButton; // 0x158
    void* Car;          // 0x15c
    uint8_t Unknown160[0x30];
    void* AIStateMachine; // 0x190
    uint8_t Unknown194[0x118];
    void* ShadowVolume; // 0x2ac
    void* ContactJoint; // 0x2b0
    uint8_t Unknown2b4[0x30];
    Vector3 ContactPosition; // 0x2e4
    uint8_t Unknown2f0[0x4c];
    uint8_t Sprinting; // 0x33c
    uint8_t Unknown33d[3];
};
static_assert(offsetof(HostCharacter, TreeNode) == 0x24);
static_assert(offsetof(HostCharacter, Position) == 0x64);
static_assert(offsetof(HostCharacter, SimBlock) == 0x70);
static_assert(offsetof(HostCharacter, StandingOnCar) == 0x9a);
static_assert(offsetof(HostCharacter, Controller) == 0x100);
static_assert(offsetof(HostCharacter, SceneNode) == 0x108);
static_assert(offsetof(HostCharacter, TargetRotation) == 0x110);
static_assert(offsetof(HostCharacter, MoveSpeed) == 0x118);
static_assert(offsetof(HostCharacter, WalkSpeed) == 0x124);
static_assert(offsetof(HostCharacter, Sequencers) == 0x140);
static_assert(offsetof(HostCharacter, ActionButton) == 0x158);
static_assert(offsetof(HostCharacter, AnimationHolder) == 0x104);
static_assert(offsetof(HostCharacter, Car) == 0x15c);
static_assert(offsetof(HostCharacter, AIStateMachine) == 0x190);
static_assert(offsetof(HostCharacter, ShadowVolume) == 0x2ac);
static_assert(offsetof(HostCharacter, ContactJoint) == 0x2b0);
static_assert(offsetof(HostCharacter, ContactPosition) == 0x2e4);
static_assert(offsetof(HostCharacter, Sprinting) == 0x33c);

// The character's scene node and its child: each points on with the word 0x10 in.
struct HostSceneNode {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[3];
    void* Next; // 0x10
};
static_assert(offsetof(HostSceneNode, Next) == 0x10);

struct HostTransformBlock {
    uint8_t Unknown00[0x18];
    Matrix4 Transform; // 0x18 rows X, Y, Z (forward at 0x38), translation (0x48)
};
static_assert(offsetof(HostTransformBlock, Transform) + 2 * 16 == 0x38);
static_assert(offsetof(HostTransformBlock, Transform) + 3 * 16 == 0x48);

// Controller: slot 4 fills three floats with the movement input.
struct HostController {
    void** VirtualTable; // 0x00
    Vector3 Movement;    // 0x04 the testbed's
};

struct HostCollisionVolume {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x24];
    int32_t ObjectReferenceIndex; // 0x28
    uint32_t Unknown2c;
    void* Object; // 0x30
};
static_assert(offsetof(HostCollisionVolume, ObjectReferenceIndex) == 0x28);
static_assert(offsetof(HostCollisionVolume, Object) == 0x30);

struct HostCollisionObject {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    NameKey Key; // 0x08
    uint32_t Unknown10[2];
    void* SimState; // 0x18
};
static_assert(offsetof(HostCollisionObject, Key) == 0x08);
static_assert(offsetof(HostCollisionObject, SimState) == 0x18);

struct HostSimState {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    void* Entity;  // 0x08
    uint32_t Type; // 0x0c
    uint8_t Unknown10[0x60];
    void* PhysicsObject; // 0x70
};
static_assert(offsetof(HostSimState, Entity) == 0x08);
static_assert(offsetof(HostSimState, Type) == 0x0c);
static_assert(offsetof(HostSimState, PhysicsObject) == 0x70);

struct HostCollisionEntity {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    NameKey Key; // 0x08
};
static_assert(offsetof(HostCollisionEntity, Key) == 0x08);

// A car is a collision entity too.
struct HostCar {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    NameKey Key; // 0x08
    uint8_t Unknown10[0xa8];
    Matrix4 Transform; // 0xb8 world
    const char* Name;  // 0xf8
    uint8_t Unknown0fc[0x94];
    void* TrafficLocomotion; // 0x190 null for a car traffic does not drive
    uint8_t Unknown194[0x33c];
    void* JointBlock; // 0x4d0 see HostCarJointBlock
};
static_assert(offsetof(HostCar, Key) == 0x08);
static_assert(offsetof(HostCar, TrafficLocomotion) == 0x190);
static_assert(offsetof(HostCar, JointBlock) == 0x4d0);
static_assert(offsetof(HostCar, Transform) == 0xb8);
static_assert(offsetof(HostCar, Name) == 0xf8);

struct HostSkeletonJoint {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x40];
    Vector3 Position; // 0x44
};
static_assert(offsetof(HostSkeletonJoint, Position) == 0x44);

struct HostWorldScene {
    void** VirtualTable; // 0x000
    uint32_t Unknown004[2];
    void* MainView; // 0x00c
    uint8_t Unknown010[0x28];
    void* SpatialTree; // 0x038
    uint8_t Unknown03c[0xd4];
    uint32_t RegionCapacity; // 0x110
    uint32_t RegionCount;    // 0x114
    void** Regions;          // 0x118
    uint32_t Unknown11c[2];
    uint32_t LoadingRegion; // 0x124
    uint32_t LoadingState;  // 0x128 2 while a region is being loaded
};
static_assert(offsetof(HostWorldScene, MainView) == 0x0c);
static_assert(offsetof(HostWorldScene, SpatialTree) == 0x38);
static_assert(offsetof(HostWorldScene, RegionCapacity) == 0x110);
static_assert(offsetof(HostWorldScene, RegionCount) == 0x114);
static_assert(offsetof(HostWorldScene, Regions) == 0x118);
static_assert(offsetof(HostWorldScene, LoadingRegion) == 0x124);
static_assert(offsetof(HostWorldScene, LoadingState) == 0x128);

struct HostMainView {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    float Window[4]; // 0x08 x0, y0, x1, y1 in screen fractions
    void* Camera;    // 0x18
};
static_assert(offsetof(HostMainView, Window) == 0x08);
static_assert(offsetof(HostMainView, Camera) == 0x18);

struct HostCamera {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[3];
    float FieldOfView; // 0x10 horizontal, radians
    float Aspect;      // 0x14
    float NearPlane;   // 0x18
    float FarPlane;    // 0x1c
    uint32_t Unknown20[10];
    Matrix4 View;  // 0x48
    Matrix4 World; // 0x88 the testbed's: what CameraTransform answers
};
static_assert(offsetof(HostCamera, FieldOfView) == 0x10);
static_assert(offsetof(HostCamera, Aspect) == 0x14);
static_assert(offsetof(HostCamera, NearPlane) == 0x18);
static_assert(offsetof(HostCamera, FarPlane) == 0x1c);
static_assert(offsetof(HostCamera, View) == 0x48);

struct HostLoadedRegion {
    NameKey Key; // 0x00
    uint8_t Unknown08[0x24];
    uint32_t EntityCount; // 0x2c
    void** Entities;      // 0x30
    uint8_t Unknown34[0x68];
    uint32_t RoadSegmentCount; // 0x9c
    void** RoadSegments;       // 0xa0
};
static_assert(offsetof(HostLoadedRegion, EntityCount) == 0x2c);
static_assert(offsetof(HostLoadedRegion, Entities) == 0x30);
static_assert(offsetof(HostLoadedRegion, RoadSegmentCount) == 0x9c);
static_assert(offsetof(HostLoadedRegion, RoadSegments) == 0xa0);

// Followed by the context pointers, one per context.
struct HostContextManager {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[2];
    uint32_t Current; // 0x0c
    uint32_t Unknown10[4];
    void* Contexts[1]; // 0x20
};
static_assert(offsetof(HostContextManager, Current) == 0x0c);
static_assert(offsetof(HostContextManager, Contexts) == 0x20);

struct HostGuiSystem {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[6];
    void* Layers[5]; // 0x1c boot up, back end, front end, minigame, in-game
};
static_assert(offsetof(HostGuiSystem, Layers) == 0x1c);

constexpr int GuiLayerScreens = 59;
struct HostGuiLayer {
    void** VirtualTable; // 0x000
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
    void** VirtualTable; // 0x0000
    uint8_t Unknown0004[0x1c08];
    int32_t InputMode; // 0x1c0c
    uint8_t Unknown1c10[0x1c];
    void* Cursor; // 0x1c2c
};
static_assert(offsetof(HostInputManager, InputMode) == 0x1c0c);
static_assert(offsetof(HostInputManager, Cursor) == 0x1c2c);

struct HostCursorPosition {
    uint32_t Unknown00;
    Vector3 Position; // 0x04
};
static_assert(offsetof(HostCursorPosition, Position) == 0x04);

struct HostCursor {
    HostCursorPosition* Position; // 0x00
    uint32_t Unknown04[3];
    uint32_t Flags;       // 0x10
    int32_t Position2[2]; // 0x14 X, Y
    uint8_t Disabled;     // 0x1c
    uint8_t Enabled;      // 0x1d
    uint8_t Unknown1e[2];
};
static_assert(offsetof(HostCursor, Flags) == 0x10);
static_assert(offsetof(HostCursor, Position2) == 0x14);
static_assert(offsetof(HostCursor, Disabled) == 0x1c);
static_assert(offsetof(HostCursor, Enabled) == 0x1d);

struct HostGameplaySlot {
    void* Car;  // 0x00
    void* Husk; // 0x04
    uint8_t Unknown08[0x74];
};
static_assert(sizeof(HostGameplaySlot) == 0x7c);

struct HostGameplaySlot2 {
    void* Car; // 0x00
    uint8_t Unknown04[0x28];
};
static_assert(sizeof(HostGameplaySlot2) == 0x2c);

constexpr int GameplaySlots = 3;
constexpr int GameplaySlots2 = 5;
constexpr int MissionSlots = 30;
struct HostGameplayManager {
    void** VirtualTable; // 0x000
    uint8_t Unknown004[0x98];
    HostGameplaySlot Slots[GameplaySlots]; // 0x09c
    uint8_t Unknown210[0x54];
    HostGameplaySlot2 Slots2[GameplaySlots2]; // 0x264
    void* ChaseBlock;                         // 0x340 see HostChaseBlock, or null
    uint8_t Unknown344[0x70];
    int32_t StoryMission; // 0x3b4 -1: none
    uint32_t Unknown3b8;
    uint32_t Level; // 0x3bc
    uint8_t Unknown3c0[0x64];
    void* Missions[MissionSlots]; // 0x424 see HostMission
    uint32_t Unknown49c[2];
    void* Car; // 0x4a4
    uint8_t Unknown4a8[0x30];
    int32_t BonusMission; // 0x4d8
    uint32_t Unknown4dc;
    uint8_t BonusActive; // 0x4e0
    uint8_t Unknown4e1[3];
};
static_assert(offsetof(HostGameplayManager, Slots) == 0x9c);
static_assert(offsetof(HostGameplayManager, Slots2) == 0x264);
static_assert(offsetof(HostGameplayManager, ChaseBlock) == 0x340);
static_assert(offsetof(HostGameplayManager, StoryMission) == 0x3b4);
static_assert(offsetof(HostGameplayManager, Level) == 0x3bc);
static_assert(offsetof(HostGameplayManager, Missions) == 0x424);
static_assert(offsetof(HostGameplayManager, Car) == 0x4a4);
static_assert(offsetof(HostGameplayManager, BonusMission) == 0x4d8);
static_assert(offsetof(HostGameplayManager, BonusActive) == 0x4e0);

struct HostLevelRecord {
    uint8_t Unknown000[0x238];
    uint32_t CompletedWaspCameras; // 0x238
    uint8_t Unknown23c[0x30];
};
static_assert(offsetof(HostLevelRecord, CompletedWaspCameras) == 0x238);
static_assert(sizeof(HostLevelRecord) == 0x26c);

struct HostEntityDeletionRecord {
    uint32_t Unknown00[3];
    uint32_t Capacity; // 0x0c
    uint32_t Deleted;  // 0x10
};
static_assert(offsetof(HostEntityDeletionRecord, Capacity) == 0x0c);
static_assert(offsetof(HostEntityDeletionRecord, Deleted) == 0x10);

struct HostSoundManager {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[9];
    void* MusicHolder; // 0x28
};
static_assert(offsetof(HostSoundManager, MusicHolder) == 0x28);

struct HostMusicHolder {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[19];
    void* MusicPlayer; // 0x50
    uint32_t Unknown54[2];
    void* AmbiencePlayer; // 0x5c
};
static_assert(offsetof(HostMusicHolder, MusicPlayer) == 0x50);
static_assert(offsetof(HostMusicHolder, AmbiencePlayer) == 0x5c);

// The loaded composition; its data is addressed by bit offsets. No composition: all zero.
struct HostAmbienceComposition {
    uint32_t Data;        // 0x00 byte address of the composition data
    uint8_t* StateValues; // 0x04 the value index of each state variable
    uint32_t Unknown08[8];
    uint32_t FirstStepData; // 0x28 address of the word holding the first step's data
    uint32_t Header;        // 0x2c bit offset of the header in the first step's data
};
static_assert(offsetof(HostAmbienceComposition, FirstStepData) == 0x28);
static_assert(offsetof(HostAmbienceComposition, Header) == 0x2c);

// A suspended region: the word holding its block's address and its bit offset there.
struct HostRegionStackEntry {
    uint32_t Holder;     // 0x00
    uint32_t Region;     // 0x04
    uint32_t ResumeType; // 0x08
    uint32_t Unknown0c[2];
};
static_assert(sizeof(HostRegionStackEntry) == 20);
constexpr uint32_t RegionStackCapacity = 99;

// A region's state in the player, one per region index.
struct HostRegionRuntime {
    uint32_t Unknown00[5];
    float Volume; // 0x14
    float Beat;   // 0x18
    uint32_t Unknown1c;
    void** Layers; // 0x20
};
static_assert(offsetof(HostRegionRuntime, Volume) == 20);
static_assert(offsetof(HostRegionRuntime, Beat) == 24);
static_assert(offsetof(HostRegionRuntime, Layers) == 32);
static_assert(sizeof(HostRegionRuntime) == 36);

struct HostEventRecord {
    uint32_t Unknown00[3];
    uint32_t Data;           // 0x0c bit offset of the event's data; -1: none
    uint32_t StartSample;    // 0x10
    uint32_t SilenceElapsed; // 0x14
    uint32_t Position;       // 0x18 stream: current sample; silence: length (float)
    uint32_t Unknown1c;
};
static_assert(offsetof(HostEventRecord, Data) == 12);
static_assert(offsetof(HostEventRecord, Position) == 24);
static_assert(sizeof(HostEventRecord) == 32);
constexpr uint32_t LayerEventCapacity = 8;

struct HostLayer {
    void** VirtualTable; // 0x000
    uint32_t Unknown004;
    HostEventRecord Events[LayerEventCapacity]; // 0x008
    uint8_t Unknown108;
    uint8_t CurrentEvent; // 0x109
    uint8_t Unknown10a[2];
    float Beat; // 0x10c
};
static_assert(offsetof(HostLayer, Events) == 8);
static_assert(offsetof(HostLayer, CurrentEvent) == 265);
static_assert(offsetof(HostLayer, Beat) == 268);

// The music player and the ambience player.
struct HostMusicPlayer {
    void** VirtualTable; // 0x000
    uint8_t Unknown004[0xd4];
    uint32_t State; // 0x0d8
    uint8_t Unknown0dc[0x14];
    HostRegionStackEntry RegionStack[RegionStackCapacity]; // 0x0f0
    uint8_t Unknown8ac[0xc];
    uint32_t RegionStackCount; // 0x8b8
    uint8_t Unknown8bc[0x10];
    HostRegionRuntime* RegionRuntime; // 0x8cc
    uint32_t Unknown8d0;
    HostAmbienceComposition Composition; // 0x8d4
    RegionReference Current;             // 0x904 the testbed's: what the state handlers answer
};
static_assert(offsetof(HostMusicPlayer, State) == 0xd8);
static_assert(offsetof(HostMusicPlayer, RegionStack) == 0xf0);
static_assert(offsetof(HostMusicPlayer, RegionStackCount) == 0x8b8);
static_assert(offsetof(HostMusicPlayer, RegionRuntime) == 0x8cc);
static_assert(offsetof(HostMusicPlayer, Composition) == 0x8d4);
static_assert(offsetof(HostMusicPlayer, Composition) + offsetof(HostAmbienceComposition, StateValues) == 0x8d8);

struct HostSpatialTreeNode {
    uint32_t Unknown00[2];
    uint32_t EntityLists[10][4]; // 0x08 ten list headers: capacity, used count, entity array
    uint8_t Unknown0a8[0x1c];
    uint32_t ChildCount; // 0xc4
    uint32_t Unknownc8;
};
static_assert(offsetof(HostSpatialTreeNode, EntityLists) == 0x08);
static_assert(offsetof(HostSpatialTreeNode, ChildCount) == 0xc4);
static_assert(sizeof(HostSpatialTreeNode) == 0xcc);

struct HostSpatialTree {
    void** VirtualTable; // 0x00
    uint32_t NodeCount;  // 0x04
    uint32_t Unknown08[8];
    HostSpatialTreeNode* Nodes; // 0x28
};
static_assert(offsetof(HostSpatialTree, NodeCount) == 0x04);
static_assert(offsetof(HostSpatialTree, Nodes) == 0x28);

struct HostInteriorRecord {
    uint32_t Unknown00[3];
    NameKey Loaded;  // 0x0c
    NameKey Current; // 0x14
};
static_assert(offsetof(HostInteriorRecord, Loaded) == 0x0c);
static_assert(offsetof(HostInteriorRecord, Current) == 0x14);

// A memory heap; its statistics are the testbed's, answered by its virtual slots 8 and 9.
struct HostHeap {
    void** VirtualTable; // 0x00
    uint32_t Free;       // 0x04 the testbed's
    uint32_t Largest;    // 0x08 the testbed's
    uint32_t Objects;    // 0x0c the testbed's
    uint32_t Total;      // 0x10 the testbed's
};
constexpr uint32_t HostHeapCount = 31;
constexpr int HeapStatisticsSlot = 8;
constexpr int HeapTotalSlot = 9;

// The sound memory owner (slot 3 answers the region) and its region (slots 7 and 8).
struct HostSoundMemoryOwner {
    void** VirtualTable; // 0x00
    void* Region;        // 0x04 the testbed's
};
constexpr int SoundMemoryRegionSlot = 3;
constexpr int RegionTotalSlot = 7;
constexpr int RegionStatisticsSlot = 8;

// Traffic: a car's locomotion, the AI that drives it, lanes, roads and intersections.
struct HostTrafficLocomotion {
    void** VirtualTable; // 0x000
    uint8_t Unknown004[0x10];
    float Position; // 0x014 along the path
    uint8_t Unknown018[0x8];
    void* AI; // 0x020 null for a car without one
    uint8_t Unknown024[0x30c];
    uint32_t Count;    // 0x330
    Vector3 Direction; // 0x334
    float Length;      // 0x340
    int32_t Index;     // 0x344
    uint32_t Unknown348;
    Vector3 WorldPosition; // 0x34c the car's position where traffic snaps it
};
static_assert(offsetof(HostTrafficLocomotion, Position) == 0x14);
static_assert(offsetof(HostTrafficLocomotion, AI) == 0x20);
static_assert(offsetof(HostTrafficLocomotion, Count) == 0x330);
static_assert(offsetof(HostTrafficLocomotion, Direction) == 0x334);
static_assert(offsetof(HostTrafficLocomotion, Length) == 0x340);
static_assert(offsetof(HostTrafficLocomotion, Index) == 0x344);
static_assert(offsetof(HostTrafficLocomotion, WorldPosition) == 0x34c);

struct HostTrafficAI {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x38];
    void* PreviousLane; // 0x3c
    uint8_t Unknown40[0x1c];
    void* Lane;         // 0x5c
    uint32_t LaneIndex; // 0x60
    uint32_t Unknown64;
    void* Segment;         // 0x68
    uint32_t SegmentIndex; // 0x6c
    uint32_t Unknown70;
    float Speed; // 0x74
    uint32_t Unknown78;
    void* Intersection; // 0x7c
    uint8_t Unknown80[0x1c];
    uint8_t Flags; // 0x9c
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
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x18];
    void* Road; // 0x1c
    uint32_t Unknown20;
    uint32_t MaximumCars; // 0x24
};
static_assert(offsetof(HostLane, Road) == 0x1c);
static_assert(offsetof(HostLane, MaximumCars) == 0x24);

// A road begins with its intersections: it has no virtual table.
struct HostRoad {
    void* StartIntersection; // 0x00
    void* EndIntersection;   // 0x04
    uint32_t Unknown08;
    uint32_t LaneCount; // 0x0c
    uint32_t Unknown10[2];
    uint32_t SegmentCount; // 0x18
};
static_assert(offsetof(HostRoad, EndIntersection) == 0x04);
static_assert(offsetof(HostRoad, LaneCount) == 0x0c);
static_assert(offsetof(HostRoad, SegmentCount) == 0x18);

struct HostIntersection {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0xf4];
    NameKey Key; // 0xf8
};
static_assert(offsetof(HostIntersection, Key) == 0xf8);
// The managers of cars and characters, missions, and the skeletons and poses of the
// character and the cars.
struct HostChaseCar {
    void* Car; // 0x00
    uint32_t Unknown04[4];
};
static_assert(sizeof(HostChaseCar) == 0x14);

constexpr int ChaseCars = 5;
struct HostChaseBlock {
    uint8_t Unknown00[0x7c];
    HostChaseCar Cars[ChaseCars]; // 0x7c
};
static_assert(offsetof(HostChaseBlock, Cars) == 0x7c);

constexpr int AvatarCapacity = 4;
struct HostAvatarManager {
    void** VirtualTable;           // 0x00
    void* Avatars[AvatarCapacity]; // 0x04
    uint32_t Count;                // 0x14
};
static_assert(offsetof(HostAvatarManager, Avatars) == 0x04);
static_assert(offsetof(HostAvatarManager, Count) == 0x14);

struct HostAvatar {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x30];
    void* Car; // 0x34
};
static_assert(offsetof(HostAvatar, Car) == 0x34);

constexpr int CharacterSlots = 64;
struct HostCharacterManager {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0xbc];
    void* Characters[CharacterSlots]; // 0xc0 see HostCharacter, or null
};
static_assert(offsetof(HostCharacterManager, Characters) == 0xc0);

struct HostTrafficEntry {
    uint8_t Unknown00[0x14];
    void* Car;  // 0x14
    void* Husk; // 0x18
    uint8_t Unknown1c[0xc];
};
static_assert(offsetof(HostTrafficEntry, Car) == 0x14);
static_assert(offsetof(HostTrafficEntry, Husk) == 0x18);
static_assert(sizeof(HostTrafficEntry) == 0x28);

constexpr int TrafficEntries = 5;
struct HostTrafficManager {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[4];
    HostTrafficEntry* Entries; // 0x14 five entries
};
static_assert(offsetof(HostTrafficManager, Entries) == 0x14);

struct HostParkedEntry {
    uint8_t Unknown00[0x24];
    void* Car;  // 0x24
    void* Husk; // 0x28
    uint8_t Unknown2c[0x8];
};
static_assert(offsetof(HostParkedEntry, Car) == 0x24);
static_assert(offsetof(HostParkedEntry, Husk) == 0x28);
static_assert(sizeof(HostParkedEntry) == 0x34);

struct HostParkedCarManager {
    void** VirtualTable; // 0x000
    uint32_t Unknown004;
    HostParkedEntry* Entries; // 0x008
    uint32_t Count;           // 0x00c
    uint8_t Unknown010[0xfc];
    void* BonusCar;  // 0x10c
    void* BonusHusk; // 0x110
};
static_assert(offsetof(HostParkedCarManager, Entries) == 0x08);
static_assert(offsetof(HostParkedCarManager, Count) == 0x0c);
static_assert(offsetof(HostParkedCarManager, BonusCar) == 0x10c);
static_assert(offsetof(HostParkedCarManager, BonusHusk) == 0x110);

struct HostTriggerManagerCar {
    void* Car; // 0x00
    uint32_t Unknown04;
};

// Followed by the cars, one 8-byte entry each.
struct HostTriggerManager {
    void** VirtualTable; // 0x0000
    uint8_t Unknown0004[0x18f0];
    uint32_t CarCount; // 0x18f4
    uint32_t Unknown18f8;
    HostTriggerManagerCar Cars[1]; // 0x18fc
};
static_assert(offsetof(HostTriggerManager, CarCount) == 0x18f4);
static_assert(offsetof(HostTriggerManager, Cars) == 0x18fc);

constexpr int CarManagerCars = 30;
struct HostCarManager {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0xb0];
    void* Cars[CarManagerCars]; // 0xb4 or null
};
static_assert(offsetof(HostCarManager, Cars) == 0xb4);

constexpr int MissionStages = 25; // the stages that fit before the active stage index
constexpr int MissionNameBytes = 0x3c;
struct HostMission {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    uint32_t StageCount;         // 0x08
    void* Stages[MissionStages]; // 0x0c see HostStage
    uint32_t ActiveStage;        // 0x70
    uint32_t Unknown74;
    char Name[MissionNameBytes]; // 0x78 zero-terminated
    uint32_t ResetStage;         // 0xb4
    uint32_t Unknown0b8[5];
    uint8_t ForcedCar; // 0xcc
    uint8_t Unknown0cd[3];
};
static_assert(offsetof(HostMission, StageCount) == 0x08);
static_assert(offsetof(HostMission, Stages) == 0x0c);
static_assert(offsetof(HostMission, ActiveStage) == 0x70);
static_assert(offsetof(HostMission, Name) == 0x78);
static_assert(offsetof(HostMission, ResetStage) == 0xb4);
static_assert(offsetof(HostMission, ForcedCar) == 0xcc);

// Followed by the condition pointers, one per condition.
struct HostStage {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x64];
    void* Objective;         // 0x68
    uint32_t ConditionCount; // 0x6c
    void* Conditions[1];     // 0x70
};
static_assert(offsetof(HostStage, Objective) == 0x68);
static_assert(offsetof(HostStage, ConditionCount) == 0x6c);
static_assert(offsetof(HostStage, Conditions) == 0x70);

struct HostSkeletonRecord {
    uint8_t Unknown00[0x84];
    NameKey Key; // 0x84
    uint32_t Unknown8c;
};
static_assert(offsetof(HostSkeletonRecord, Key) == 0x84);
static_assert(sizeof(HostSkeletonRecord) == 0x90);

struct HostSkeleton {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[4];
    HostSkeletonRecord* Joints; // 0x14
};
static_assert(offsetof(HostSkeleton, Joints) == 0x14);

struct HostPoseJoint {
    uint8_t Unknown00[0x68];
    Matrix4 World; // 0x68 translation row at 0x98
    uint8_t Unknown0a8[0x18];
};
static_assert(offsetof(HostPoseJoint, World) == 0x68);
static_assert(sizeof(HostPoseJoint) == 0xc0);

struct HostPoseCount {
    uint32_t Unknown00[5];
    uint32_t Count; // 0x14
};
static_assert(offsetof(HostPoseCount, Count) == 0x14);

struct HostPose {
    void** VirtualTable; // 0x00
    uint32_t Unknown04;
    HostPoseCount* Counts; // 0x08
    HostPoseJoint* Joints; // 0x0c
};
static_assert(offsetof(HostPose, Counts) == 0x08);
static_assert(offsetof(HostPose, Joints) == 0x0c);

struct HostCarJointBlock {
    uint32_t Unknown00[2];
    HostSkeleton* Skeleton; // 0x08
    HostPose* Pose;         // 0x0c
};
static_assert(offsetof(HostCarJointBlock, Skeleton) == 0x08);
static_assert(offsetof(HostCarJointBlock, Pose) == 0x0c);

// What the character's pointer at 0x104 leads to; CharacterAnimation answers its animation.
struct HostAnimationHolder {
    void** VirtualTable; // 0x00
    void* Animation;     // 0x04 the testbed's: see HostAnimation, or null
};

// The character's animation: its virtual slot 9 answers the value SkeletonApply is given.
constexpr int AnimationApplyValueSlot = 9;
struct HostAnimation {
    void** VirtualTable; // 0x00
    uint32_t ApplyValue; // 0x04 the testbed's
};

} // namespace world
