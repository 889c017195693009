// Forgekit's camera manager and the game's display texts, answered from the world.
#include "forgekit/cameras.h"
#include "world/world.h"

extern "C" {

void* CameraManager()
{
    return world::Current().CameraManager;
}

const wchar_t* LocalizedText(const char* key)
{
    const auto& texts = world::Current().DisplayTexts;
    const auto found = texts.find(key);
    return found == texts.end() ? nullptr : found->second.c_str();
}

} // extern "C"

namespace fk {

std::vector<int> CameraTargetCalls()
{
    return world::CameraTargetCalls();
}

void ClearCameraTargetCalls()
{
    world::ClearCameraTargetCalls();
}

} // namespace fk
