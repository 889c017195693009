#include "world/world.h"
#include <fstream>
#include <sstream>
#include "arena.h"
#include "builder.h"
#include "forgekit/render.h"
#include "forgekit/world.h"
#include "host_layouts.h"
#include "host_types.h"
#include "world_source.h"

namespace world {

namespace {

State state;
bool built = false;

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
