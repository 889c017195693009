#pragma once
// The world the testbed's Forgekit answers from: the game's objects as the accessors hand
// them out, built from a world file, with the game's audio tables. Absent objects are null where
// the game can have none.
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <string_view>
#include <vector>
#include "forgekit/world.h"
#include "frame/forgekit.h"

namespace world {

// What Forgekit computes for a character rather than reading it from the character.
struct CharacterExtras {
    Vector3 ShadowUp {0.0f, 1.0f, 0.0f};
    Vector3 ShadowPosition {};
    float WalkSpeed2 = 0.0f;
};

// An entity's bounding box, as EntityBoundingBox answers it.
struct BoundingBox {
    Vector3 Min {};
    Vector3 Max {};
};

// A stretch of ground the intersect manager finds: a rectangle in X and Z at one height.
struct GroundArea {
    float X0, Z0, X1, Z1;
    float Height;
    uint32_t Surface;
    Vector3 Normal;
};

// What the intersect query answers where no ground area holds the position: its surface type,
// and the normal and hit point it writes (none: they stay as they were).
struct GroundMiss {
    uint32_t Surface = 0;
    std::optional<Vector3> Normal;
    std::optional<Vector3> Hit;
};

// A pose driver's skeleton and pose, and the world transforms its update writes into the pose.
struct PoseDriverExtras {
    void* Skeleton = nullptr;
    void* Pose = nullptr;
    std::vector<Matrix4> Posed;
};

struct State {
    void* PlayerCharacter = nullptr;
    void* WorldScene = nullptr;
    void* ContextManager = nullptr;
    void* GuiSystem = nullptr;
    void* InputManager = nullptr;
    void* GameplayManager = nullptr;
    void* FrontEndManager = nullptr;
    void* LevelRecords = nullptr;
    void* EntityDeletionRecord = nullptr;
    void* SoundManager = nullptr;
    void* CameraManager = nullptr;
    std::map<std::string, std::wstring> DisplayTexts; // the game's display texts by key
    // Raw name keys the file gives a text for, low word then high word: Lexicant's names of them.
    std::map<std::pair<uint32_t, uint32_t>, std::string> KeyTexts;
    void* IntersectManager = nullptr;
    std::vector<GroundArea> Ground; // the first area holding a position answers for it
    GroundMiss Miss;
    uint32_t InGameplay = 0; // the word InGameplay answers: a level is played while its low byte is not 0
    void* AvatarManager = nullptr;
    void* CharacterManager = nullptr;
    void* ParkedCarManager = nullptr;
    void* TrafficManager = nullptr;
    void* CarManager = nullptr;
    void* TriggerManager = nullptr;
    void* PlayerCar = nullptr;
    // The scene's surroundings: gameplay, interiors, animated icons.
    void* InteriorRecord = nullptr;
    uint32_t* AnimatedIconCount = nullptr;
    // Memory: the heaps and their names by index, the heaps whose table is the host's own one
    // (set at the edition's address when the heaps are asked for), the sound memory owner's
    // word and the process's working set (none: the process's own).
    void** Heaps = nullptr;
    const char** HeapNames = nullptr;
    std::vector<void*> HostClassHeaps;
    void** HostClassHeapTable = nullptr;
    void** SoundMemoryOwner = nullptr;
    std::optional<uint32_t> WorkingSet;
    bool WorkingSetFails = false;
    fk::GameAudio Audio;
    std::map<const void*, CharacterExtras> Characters;
    std::map<const void*, PoseDriverExtras> PoseDrivers;
    std::map<const void*, BoundingBox> BoundingBoxes;
};

// The world now; the empty world until one is loaded.
const State& Current();
// Throws fk::WorldError for a file that is refused; the world is then empty.
void Load(const std::string& path);
void LoadText(const std::string& text, const std::string& file);
void Clear();

// The text the world gives a raw name key, or null.
const char* KeyText(const NameKey& key);

// The type descriptor of the class of this decorated name, as the world's tables point to it.
const void* HostTypeDescriptor(std::string_view decoratedName);
// The host's run-time type cast: the object as the class of the target type descriptor when
// its hierarchy holds that class by name, else null.
void* CastHostObject(void* object, const void* targetType);

// The camera's world transform, kept with the camera.
const Matrix4* CameraWorld(void* camera);

// The AI state machine's current state number.
uint32_t AIStateNumberOf(const void* machine);

// The camera target's virtual slots in the order they were called, since the last clearing.
const std::vector<int>& CameraTargetCalls();
void ClearCameraTargetCalls();

// What a character's animation holder (the pointer 0x104 into the character) holds: its
// animation, or null.
void* HeldAnimation(void* holder);
// The skeleton and pose a pose driver names; null for an object that is not one.
const PoseDriverExtras* PoseDriver(const void* driver);
// Writes the driver's world transforms into its pose.
void UpdatePose(const void* driver);

} // namespace world
