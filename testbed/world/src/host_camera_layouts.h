#pragma once
// The camera manager, its cameras and the camera target, laid out at the offsets the modules
// read. The cameras and the target answer through virtual slots; what the slots answer is
// kept in fields of the testbed's.
#include <cstddef>
#include <cstdint>
#include "frame/forgekit.h"

namespace world {

constexpr int CameraSlots = 32;

struct HostCameraManager {
    void** VirtualTable; // 0x00
    uint32_t Unknown04[2];
    void* Cameras[CameraSlots]; // 0x0c camera i, or null
    void* Active;               // 0x8c the active camera
    uint32_t Unknown90[8];
    void* Target; // 0xb0 the camera target, or null
};
static_assert(offsetof(HostCameraManager, Cameras) == 0x0c);
static_assert(offsetof(HostCameraManager, Active) == 0x8c);
static_assert(offsetof(HostCameraManager, Target) == 0xb0);

// Slot 5 answers the name, slot 6 the number.
struct HostManagedCamera {
    void** VirtualTable; // 0x00
    const char* Name;    // 0x04 the testbed's
    uint32_t Number;     // 0x08 the testbed's
};

// Slots 1-10, 12 and 13 answer these.
struct HostCameraTarget {
    void** VirtualTable; // 0x00
    Vector3 Position;    // the testbed's, from here on
    Vector3 Look;
    Vector3 Up;
    Vector3 MoveSpeed;
    uint32_t Unknown;
    uint8_t Unknown2;
    uint8_t InAir;
    uint8_t Unknown3;
    uint8_t Unknown4;
    uint8_t Reversing;
    Vector3 ShadowPosition;
    Vector3 ShadowUp;
    const char* Name; // null: no name
};

} // namespace world
