#pragma once
// Byte offsets of the host objects the overlay reads; values are 32-bit unless said otherwise.
#include <cstdint>

namespace character {
constexpr uint32_t TreeNode = 0x24;         // pointer to the spatial tree node it is in, or null
constexpr uint32_t Position = 0x64;         // X, Y, Z floats
constexpr uint32_t SimBlock = 0x70;         // pointer; see sim_block
constexpr uint32_t StandingOnCar = 0x9a;    // byte
constexpr uint32_t Controller = 0x100;      // pointer, or null
constexpr uint32_t AnimationHolder = 0x104; // what CharacterAnimation takes
constexpr uint32_t SceneNode = 0x108;       // pointer; see scene_node; also the pose driver
constexpr uint32_t TargetRotation = 0x110;  // float, radians
constexpr uint32_t MoveSpeed = 0x118;       // X, Y, Z floats
constexpr uint32_t WalkSpeed = 0x124;       // float
constexpr uint32_t Sequencers = 0x140;      // pointer to the sequencer pair
constexpr uint32_t ActionButton = 0x158;    // pointer to the handler, or null
constexpr uint32_t Car = 0x15c;             // pointer, or null
constexpr uint32_t AIStateMachine = 0x190;  // pointer; see ai_state_machine
constexpr uint32_t ShadowVolume = 0x2ac;    // pointer to the collision volume, or null
constexpr uint32_t ContactJoint = 0x2b0;    // pointer to the skeleton joint, or null
constexpr uint32_t ContactPosition = 0x2e4; // X, Y, Z floats
constexpr uint32_t Sprinting = 0x33c;       // byte
} // namespace character

namespace scene_node {
constexpr uint32_t Next = 0x10; // the character's node, then its child, then the block
} // namespace scene_node

namespace transform_block {
constexpr uint32_t Forward = 0x38;     // X, Y, Z floats: the forward row
constexpr uint32_t Translation = 0x48; // X, Y, Z floats: the translation row
} // namespace transform_block

namespace collision_volume {
constexpr uint32_t ObjectReferenceIndex = 0x28; // signed
constexpr uint32_t Object = 0x30;               // pointer to the collision object
} // namespace collision_volume

namespace collision_object {
constexpr uint32_t Key = 0x8;       // 64-bit name key
constexpr uint32_t SimState = 0x18; // pointer, or null
} // namespace collision_object

namespace sim_state {
constexpr uint32_t Entity = 0x8;         // pointer to the collision entity
constexpr uint32_t Type = 0xc;           // unsigned
constexpr uint32_t PhysicsObject = 0x70; // pointer, or null
} // namespace sim_state

namespace collision_entity {
constexpr uint32_t Key = 0x8; // 64-bit name key
} // namespace collision_entity

namespace skeleton_joint {
constexpr uint32_t Position = 0x44; // X, Y, Z floats
} // namespace skeleton_joint

namespace car {
constexpr uint32_t Transform = 0xb8;          // 4x4 floats, world
constexpr uint32_t Name = 0xf8;               // pointer to narrow text
constexpr uint32_t TrafficLocomotion = 0x190; // pointer, or null
constexpr uint32_t JointBlock = 0x4d0;        // pointer; see car_joint_block
} // namespace car

namespace world_scene {
constexpr uint32_t MainView = 0xc;        // pointer, or null
constexpr uint32_t SpatialTree = 0x38;    // pointer
constexpr uint32_t RegionList = 0x110;    // list header: capacity, then the used count
constexpr uint32_t LoadingRegion = 0x124; // index of the region being loaded
constexpr uint32_t LoadingState = 0x128;  // 2 while a region is being loaded
constexpr uint32_t RegionCount = 0x114;
constexpr uint32_t Regions = 0x118; // pointer to the array of region pointers
} // namespace world_scene

namespace spatial_tree {
constexpr uint32_t NodeCount = 0x4;
constexpr uint32_t Nodes = 0x28; // pointer to the node array; node 0 is the root
} // namespace spatial_tree

namespace tree_node {
constexpr uint32_t Size = 0xcc;
constexpr uint32_t EntityLists = 0x8; // ten 16-byte list headers; see entity_list
constexpr uint32_t ChildCount = 0xc4;
} // namespace tree_node

// A tree node's entity lists: 16-byte headers, and the fields of one.
namespace entity_list {
constexpr uint32_t RoadSegments = 128; // the road segments' header in the block
constexpr uint32_t Used = 0x4;         // unsigned
constexpr uint32_t Entities = 0x8;     // pointer to the entity pointer array
} // namespace entity_list

namespace entity {
constexpr uint32_t Key = 0x8; // 64-bit name key
} // namespace entity

namespace interior_record {
constexpr uint32_t Loaded = 0xc;   // 64-bit name key; 0: none
constexpr uint32_t Current = 0x14; // 64-bit name key; 0: none
} // namespace interior_record

namespace loaded_region {
constexpr uint32_t Key = 0x0; // 64-bit name key
constexpr uint32_t EntityCount = 0x2c;
constexpr uint32_t Entities = 0x30; // pointer to the array of entity pointers
constexpr uint32_t RoadSegmentCount = 0x9c;
constexpr uint32_t RoadSegments = 0xa0; // pointer to the array of road segment pointers
} // namespace loaded_region

namespace context_manager {
constexpr uint32_t Current = 0xc;   // unsigned index
constexpr uint32_t Contexts = 0x20; // array of context pointers
} // namespace context_manager

namespace gui_system {
constexpr uint32_t Layers = 0x1c; // five layer pointers: boot up, back end, front end, minigame, in-game
} // namespace gui_system

namespace gui_layer {
constexpr uint32_t Screens = 0x14;  // array of screen pointers
constexpr uint32_t Screen = 0x100;  // signed; -1 = none
constexpr uint32_t Screen2 = 0x104; // signed; -1 = none
constexpr uint32_t State = 0x108;   // unsigned
} // namespace gui_layer

namespace input_manager {
constexpr uint32_t InputMode = 0x1c0c; // signed
constexpr uint32_t Cursor = 0x1c2c;    // pointer to the cursor object
} // namespace input_manager

namespace cursor {
constexpr uint32_t PositionBlock = 0x0; // pointer; the block holds X, Y, Z floats at +0x4
constexpr uint32_t BlockPosition = 0x4;
constexpr uint32_t Flags = 0x10;     // unsigned
constexpr uint32_t Position2 = 0x14; // X, Y signed
constexpr uint32_t Disabled = 0x1c;  // byte
constexpr uint32_t Enabled = 0x1d;   // byte
} // namespace cursor

namespace gameplay_manager {
constexpr uint32_t Level = 0x3bc; // unsigned; 7 or more: no story level
} // namespace gameplay_manager

namespace level_record {
constexpr uint32_t Size = 0x26c;
constexpr uint32_t CompletedWaspCameras = 0x238; // unsigned
} // namespace level_record

namespace entity_deletion {
constexpr uint32_t Capacity = 0xc; // unsigned
constexpr uint32_t Deleted = 0x10; // unsigned
} // namespace entity_deletion

// The cars' managers, read by the Cars page; every car entry is a pointer to a car, or null.
namespace gameplay_cars {
constexpr uint32_t Car = 0x4a4;
constexpr uint32_t SlotCar = 0x9c;  // + SlotSize * j, j = 0..2
constexpr uint32_t SlotHusk = 0xa0; // + SlotSize * j
constexpr uint32_t SlotSize = 0x7c;
constexpr uint32_t Slots = 3;
constexpr uint32_t Slot2Car = 0x264; // + Slot2Size * j, j = 0..4
constexpr uint32_t Slot2Size = 0x2c;
constexpr uint32_t Slots2 = 5;
constexpr uint32_t ChaseBlock = 0x340; // pointer, or null
} // namespace gameplay_cars

namespace chase_block {
constexpr uint32_t Car = 0x7c; // + CarSize * j, j = 0..4
constexpr uint32_t CarSize = 0x14;
constexpr uint32_t Cars = 5;
} // namespace chase_block

namespace avatar_manager {
constexpr uint32_t Avatars = 0x4; // avatar pointers
constexpr uint32_t Count = 0x14;
} // namespace avatar_manager

namespace avatar {
constexpr uint32_t Car = 0x34;
} // namespace avatar

namespace character_manager {
constexpr uint32_t Characters = 0xc0; // character pointers, or null
constexpr uint32_t Slots = 64;
} // namespace character_manager

namespace traffic_manager {
constexpr uint32_t Entries = 0x14; // pointer to the five entries
constexpr uint32_t EntrySize = 0x28;
constexpr uint32_t EntryCount = 5;
constexpr uint32_t EntryCar = 0x14;
constexpr uint32_t EntryHusk = 0x18;
} // namespace traffic_manager

namespace parked_car_manager {
constexpr uint32_t Entries = 0x8; // pointer to the entries
constexpr uint32_t Count = 0xc;
constexpr uint32_t EntrySize = 0x34;
constexpr uint32_t EntryCar = 0x24;
constexpr uint32_t EntryHusk = 0x28;
constexpr uint32_t BonusCar = 0x10c;
constexpr uint32_t BonusHusk = 0x110;
} // namespace parked_car_manager

namespace trigger_manager_cars {
constexpr uint32_t Count = 0x18f4;
constexpr uint32_t Car = 0x18fc; // + CarSize * m
constexpr uint32_t CarSize = 8;
} // namespace trigger_manager_cars

namespace car_manager {
constexpr uint32_t Cars = 0xb4; // car pointers, or null
constexpr uint32_t Slots = 30;
} // namespace car_manager

// The gameplay manager's missions, read by the Missions and Mission pages.
namespace gameplay_missions {
constexpr uint32_t StoryMission = 0x3b4; // signed; -1 = none
constexpr uint32_t Missions = 0x424;     // mission pointers, or null
constexpr uint32_t Slots = 30;
constexpr uint32_t BonusMission = 0x4d8; // signed
constexpr uint32_t BonusActive = 0x4e0;  // byte
constexpr int32_t NoStoryMission = -1;
} // namespace gameplay_missions

namespace mission {
constexpr uint32_t StageCount = 0x8;   // unsigned
constexpr uint32_t Stages = 0xc;       // stage pointers
constexpr uint32_t ActiveStage = 0x70; // unsigned index
constexpr uint32_t Name = 0x78;        // narrow text stored in the mission
constexpr uint32_t ResetStage = 0xb4;  // unsigned index
constexpr uint32_t ForcedCar = 0xcc;   // byte
} // namespace mission

namespace stage {
constexpr uint32_t Objective = 0x68;      // pointer
constexpr uint32_t ConditionCount = 0x6c; // unsigned
constexpr uint32_t Conditions = 0x70;     // condition pointers
} // namespace stage

// Skeletons and poses, read by the joints pages.
namespace skeleton {
constexpr uint32_t Records = 0x14; // pointer to the joint records
constexpr uint32_t RecordSize = 0x90;
constexpr uint32_t RecordKey = 0x84; // 64-bit name key
} // namespace skeleton

namespace pose {
constexpr uint32_t Counts = 0x8; // pointer; the joint count is 0x14 into it
constexpr uint32_t Count = 0x14; // unsigned
constexpr uint32_t Joints = 0xc; // pointer to the pose joints
constexpr uint32_t JointSize = 0xc0;
constexpr uint32_t JointWorld = 0x68; // 4x4 floats; the translation row is the position
} // namespace pose

namespace car_joint_block {
constexpr uint32_t Skeleton = 0x8;
constexpr uint32_t Pose = 0xc;
} // namespace car_joint_block

namespace animation {
constexpr int ApplyValueSlot = 9; // the value SkeletonApply is given
} // namespace animation

// A car's traffic locomotion and the AI, lanes, roads and intersections it leads to.
namespace traffic_locomotion {
constexpr uint32_t Position = 0x14;   // float, along the path
constexpr uint32_t AI = 0x20;         // pointer, or null
constexpr uint32_t Count = 0x330;     // unsigned
constexpr uint32_t Direction = 0x334; // X, Y, Z floats
constexpr uint32_t Length = 0x340;    // float
constexpr uint32_t Index = 0x344;     // signed
} // namespace traffic_locomotion

namespace traffic_ai {
constexpr uint32_t PreviousLane = 0x3c; // pointer, or null
constexpr uint32_t Lane = 0x5c;         // pointer, or null
constexpr uint32_t LaneIndex = 0x60;    // unsigned
constexpr uint32_t Segment = 0x68;      // pointer to the road segment
constexpr uint32_t SegmentIndex = 0x6c; // unsigned
constexpr uint32_t Speed = 0x74;        // float
constexpr uint32_t Intersection = 0x7c; // pointer, or null
constexpr uint32_t Flags = 0x9c;        // byte; bit 0 is shown
} // namespace traffic_ai

namespace traffic_lane {
constexpr uint32_t Road = 0x1c;        // pointer
constexpr uint32_t MaximumCars = 0x24; // unsigned
} // namespace traffic_lane

namespace road {
constexpr uint32_t StartIntersection = 0x0; // pointer
constexpr uint32_t EndIntersection = 0x4;   // pointer
constexpr uint32_t LaneCount = 0xc;         // unsigned
constexpr uint32_t SegmentCount = 0x18;     // unsigned
} // namespace road

namespace road_segment {
constexpr uint32_t Road = 0x28;                           // pointer
constexpr uint32_t Corners[4] = {0x30, 0x3c, 0x48, 0x54}; // p0 to p3, X, Y, Z floats each
} // namespace road_segment

namespace intersection {
constexpr uint32_t Key = 0xf8; // 64-bit name key
} // namespace intersection

namespace sim_block {
constexpr uint32_t Active = 0x6c; // non-zero while the simulation state is active
} // namespace sim_block

namespace sequencer_pair {
constexpr uint32_t Current = 0x4; // the current sequencer
constexpr uint32_t Next = 0x8;    // the next sequencer
} // namespace sequencer_pair

namespace sequencer {
constexpr uint32_t SetCount = 0x4; // unsigned
constexpr uint32_t Sets = 0x8;     // the action sets, inline
constexpr uint32_t SetSize = 0x4c;
} // namespace sequencer

namespace action_set {
constexpr uint32_t SlotCount = 0x0; // unsigned
constexpr uint32_t Slots = 0xc;     // the action slots, inline; +0 the action or null
constexpr uint32_t SlotSize = 12;
} // namespace action_set

namespace ai_state_machine {
constexpr uint32_t Current = 0x4; // pointer to the current state object
} // namespace ai_state_machine

namespace camera_manager {
constexpr uint32_t Cameras = 0xc; // 32 camera pointers, each may be null
constexpr uint32_t CameraCount = 32;
constexpr uint32_t Active = 0x8c; // the active camera
constexpr uint32_t Target = 0xb0; // the camera target, or null
} // namespace camera_manager
