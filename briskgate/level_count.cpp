// Tallyman is optional: it is looked up among the loaded modules and its GetLevels bound by
// name only when it is there, so Briskgate loads and works without it.
#include "level_count.h"
#include "frame/platform.h"
#include "frame/host_facts.h"
#include "frame/siblings.h"

uint32_t LevelCount()
{
    platform::Module tallyman = platform::Loaded(L"Tallyman.zorb");
    if (!tallyman)
        return host::StoryLevelCount;
    auto getLevels = reinterpret_cast<GetLevelsFunction>(platform::Symbol(tallyman, GetLevelsName));
    return getLevels ? getLevels() : host::StoryLevelCount;
}
