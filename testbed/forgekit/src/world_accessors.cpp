// Forgekit's accessors of the game's objects, answered from the testbed's world.
#include "forgekit/world.h"
#include "host_call_log.h"
#include "services.h"
#include "world/world.h"

extern "C" {

// The pointer is read from the current world at each call and nothing is kept here, so an accessor
// answers for whichever world is current when it is called.
void* PlayerCharacter()
{
    if (LoggingHostCalls())
        LogHostCall("PlayerCharacter");
    return world::Current().PlayerCharacter;
}

void* WorldScene()
{
    if (LoggingHostCalls())
        LogHostCall("WorldScene");
    return world::Current().WorldScene;
}

void* ContextManager()
{
    if (LoggingHostCalls())
        LogHostCall("ContextManager");
    return world::Current().ContextManager;
}

void* GuiSystem()
{
    if (LoggingHostCalls())
        LogHostCall("GuiSystem");
    return world::Current().GuiSystem;
}

void* InputManager()
{
    if (LoggingHostCalls())
        LogHostCall("InputManager");
    return world::Current().InputManager;
}

void* GameplayManager()
{
    if (LoggingHostCalls())
        LogHostCall("GameplayManager");
    // Unlike the other accessors here, this one also takes both notes, on each call and whether or
    // not host calls are logged.
    fk::NoteDirectionFlag();
    fk::NoteStackAlignment();
    return world::Current().GameplayManager;
}

void* SoundManager()
{
    if (LoggingHostCalls())
        LogHostCall("SoundManager");
    return world::Current().SoundManager;
}

void* LevelRecords()
{
    if (LoggingHostCalls())
        LogHostCall("LevelRecords");
    return world::Current().LevelRecords;
}

void* EntityDeletionRecord()
{
    if (LoggingHostCalls())
        LogHostCall("EntityDeletionRecord");
    return world::Current().EntityDeletionRecord;
}

// An entity the world gave no box has an empty one at the origin.
void ZB_MEMBER EntityBoundingBox(void* entity, float* box)
{
    // Logged before the look-up, so a call for an entity the world does not know is recorded too.
    // The output pointer is not logged.
    if (LoggingHostCalls())
        LogHostCall("EntityBoundingBox", {entity});
    const auto& boxes = world::Current().BoundingBoxes;
    // A find rather than an index, so that asking about an unknown entity adds nothing to the
    // world.
    const auto found = boxes.find(entity);
    const world::BoundingBox given = found == boxes.end() ? world::BoundingBox {} : found->second;
    // The caller's array must hold six floats, the minimum corner before the maximum: corners (-1,
    // -2, 0) and (1, 2, 3) come out as -1, -2, 0, 1, 2, 3.
    const float values[6] = {given.Min.x, given.Min.y, given.Min.z, given.Max.x, given.Max.y, given.Max.z};
    for (int i = 0; i < 6; ++i)
        box[i] = values[i];
}

// Both outputs are written on every call, so neither pointer may be null. A character without an
// entry gets the values of a default CharacterExtras.
void CharacterShadowFrame(void* character, Vector3* up, Vector3* position)
{
    if (LoggingHostCalls())
        LogHostCall("CharacterShadowFrame", {character});
    const auto& characters = world::Current().Characters;
    const auto found = characters.find(character);
    const world::CharacterExtras extras = found == characters.end() ? world::CharacterExtras {} : found->second;
    *up = extras.ShadowUp;
    *position = extras.ShadowPosition;
}

float ZB_MEMBER CharacterWalkSpeed2(void* character)
{
    if (LoggingHostCalls())
        LogHostCall("CharacterWalkSpeed2", {character});
    const auto& characters = world::Current().Characters;
    const auto found = characters.find(character);
    // The answer for an unknown character is a plain zero here, not the default of CharacterExtras
    // that CharacterShadowFrame falls back on.
    return found == characters.end() ? 0.0f : found->second.WalkSpeed2;
}

const Matrix4* ZB_MEMBER CameraTransform(void* camera)
{
    if (LoggingHostCalls())
        LogHostCall("CameraTransform", {camera});
    return world::CameraWorld(camera);
}

} // extern "C"

namespace fk {

// WriteAudioTables reads the tables' contents through this reference.
const GameAudio& WorldAudio()
{
    return world::Current().Audio;
}

void LoadWorld(const std::string& path)
{
    world::Load(path);
}

void LoadWorldText(const std::string& text, const std::string& name)
{
    world::LoadText(text, name);
}

void ClearWorld()
{
    world::Clear();
}

} // namespace fk
