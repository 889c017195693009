/*
 * Holds the one world in file-wide state and replaces it whole on a load. Load reads a file for
 * LoadText, which clears the old world, parses the text, has Builder fill the state and then gives
 * the main view's camera to the renderer. Current hands out that state, building an empty world
 * first when none is loaded.
 */
#include "world/world.h"
#include <filesystem>
#include <fstream>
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

// World-space drawing goes through the main view's camera.
void ShowThroughMainCamera()
{
    const auto* view = static_cast<HostMainView*>(static_cast<HostWorldScene*>(state.WorldScene)->MainView);
    if (!view)
        return;
    const auto* camera = static_cast<HostCamera*>(view->Camera);
    fk::Camera main;
    main.view = camera->View;
    main.projection = fk::CameraProjection(camera->FieldOfView, camera->Aspect, camera->NearPlane, camera->FarPlane);
    for (int i = 0; i < 4; ++i)
        main.window[i] = view->Window[i];
    fk::SetMainCamera(main);
}

} // namespace

const char* KeyText(const NameKey& key)
{
    // The text belongs to the state, so the pointer is good only until the next Clear.
    const auto found = state.KeyTexts.find({key.Low, key.High});
    return found == state.KeyTexts.end() ? nullptr : found->second.c_str();
}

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
    fk::ClearMainCamera();
    fk::ForgetRoadNames();
    state = State {};
    built = false;
    fk::ClearMainCamera();
}

void LoadText(const std::string& text, const std::string& file)
{
    // Clearing comes first, so a text that is then refused leaves no world, and the next Current
    // builds an empty one.
    Clear();
    const WorldSource source = ParseWorldSource(text, file);
    try {
        Builder(source, state).Build();
    } catch (const ArenaFull& full) {
        Clear();
        throw fk::WorldError(file, 0, "", full.what());
    } catch (...) {
        Clear();
        throw;
    }
    built = true;
    ShowThroughMainCamera();
}

void Load(const std::string& path)
{
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // On some platforms a folder opens as a stream, so folders are refused by kind. Nothing is
    // cleared yet: an unreadable path leaves the earlier world in place.
    if (!file || std::filesystem::is_directory(path, error))
        throw fk::WorldError(path, 0, "", "cannot be read");
    // One byte more than a world file may hold is enough to refuse it.
    std::string text(MostWorldFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    LoadText(text, path);
}

const Matrix4* CameraWorld(void* camera)
{
    return &static_cast<HostCamera*>(camera)->World;
}

} // namespace world
