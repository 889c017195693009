#pragma once
// The world the testbed's Forgekit answers from: the game's objects as the accessors hand
// them out, built from a world file, with the game's audio tables. Absent objects are null where
// the game can have none.
#include <map>
#include <string>
#include <vector>
#include "forgekit/world.h"
#include "frame/forgekit.h"

namespace world {

// What Forgekit computes for a character rather than reading it from the character.
struct CharacterExtras {
    Vector3 ShadowUp{0.0f, 1.0f, 0.0f};
    Vector3 ShadowPosition{};
    float WalkSpeed2 = 0.0f;
};

// A stretch of ground the intersect manager finds: a rectangle in X and Z at one height.
struct GroundArea {
    float X0, Z0, X1, Z1;
    float Height;
    uint32_t Surface;
    Vector3 Normal;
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
    void* IntersectManager = nullptr;
    std::vector<GroundArea> Ground;   // the first area holding a position answers for it
    fk::GameAudio Audio;
    std::map<const void*, CharacterExtras> Characters;
};

// The world now; the empty world until one is loaded.
const State& Current();
// Throws fk::WorldError for a file that is refused; the world is then empty.
void Load(const std::string& path);
void LoadText(const std::string& text, const std::string& file);
void Clear();

// The camera's world transform, kept with the camera.
const Matrix4* CameraWorld(void* camera);

} // namespace world
