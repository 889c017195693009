#include "world/world.h"
#include <fstream>
#include <sstream>
#include "arena.h"
#include "builder.h"
#include "forgekit/render.h"
#include "forgekit/testbed.h"
#include "forgekit/world.h"
#include "host_layouts.h"
#include "host_types.h"
#include "world_source.h"

namespace world {

namespace {

State state;
bool built = false;

// World-space drawing is seen through the world's main camera.
void ShowThroughMainCamera(const State& built)
{
    const auto* scene = static_cast<const HostWorldScene*>(built.WorldScene);
    const auto* view = static_cast<const HostMainView*>(scene->MainView);
    const auto* camera = static_cast<const HostCamera*>(view->Camera);
    fk::Camera shown;
    shown.view = camera->View;
    shown.projection = fk::CameraProjection(camera->FieldOfView, camera->Aspect, camera->NearPlane, camera->FarPlane);
    for (int i = 0; i < 4; ++i)
        shown.window[i] = view->Window[i];
    fk::SetMainCamera(shown);
}

} // namespace

const State& Current()
{
    if (!built)
        LoadText("{}", "(no world file)");
    return state;
}

void Clear()
{
    TheArena().Clear();
    ClearHostTypes();
    fk::ForgetRoadNames();
    fk::ClearMainCamera();
    state = State{};
    built = false;
}

void LoadText(const std::string& text, const std::string& file)
{
    Clear();
    const WorldSource source = ParseWorldSource(text, file);
    try {
        Builder(source, state).Build();
        ShowThroughMainCamera(state);
    } catch (...) {
        Clear();
        throw;
    }
    built = true;
}

void Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw fk::WorldError(path, 0, "", "cannot be read");
    std::stringstream text;
    text << file.rdbuf();
    LoadText(text.str(), path);
}

const Matrix4* CameraWorld(void* camera)
{
    return &static_cast<HostCamera*>(camera)->World;
}

} // namespace world
