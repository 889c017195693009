/*
 * Pairs the setting name of each built-in page with a function that constructs the page in memory
 * the caller supplies. Make gives the constructors of unrelated page classes one signature, so a
 * plain table can hold them. BuiltInPages returns a view of that table and constructs no page
 * itself; that happens when an entry's Construct is called.
 */
#include "builtin_pages.h"
#include <new>
#include "miscellaneous.h"
#include "position.h"
#include "tree.h"
#include "regions.h"
#include "state_and_actions.h"
#include "cars.h"
#include "character_joints.h"
#include "car_joints.h"
#include "cams.h"
#include "cam_target.h"
#include "missions.h"
#include "mission.h"
#include "traffic.h"
#include "intersect.h"
#include "dyna_phys.h"
#include "static_phys.h"
#include "root_tree_node_and_animated_icons.h"
#include "triggers.h"
#include "road_segments.h"
#include "music.h"
#include "car_matrix.h"
#include "memory.h"

namespace {

template <typename Page>
CDebugMode* Make(void* memory)
{
    // Placement new allocates nothing: the memory must already be large enough and aligned for
    // Page, and the table entry carries no size to check it against.
    return new (memory) Page;
}

} // namespace

std::span<const BuiltInPage> BuiltInPages()
{
    // Static because the span only refers to the array, which must outlive the call. A new page's
    // place here is its place on display.
    static const BuiltInPage pages[]{
        {L"IncludeModeMiscellaneous", &Make<CDebugModeMiscellaneous>},
        {L"IncludeModePosition", &Make<CDebugModePosition>},
        {L"IncludeModeTree", &Make<CDebugModeTree>},
        {L"IncludeModeRegions", &Make<CDebugModeRegions>},
        {L"IncludeModeStateAndActions", &Make<CDebugModeStateAndActions>},
        {L"IncludeModeCars", &Make<CDebugModeCars>},
        {L"IncludeModeCharacterJoints", &Make<CDebugModeCharacterJoints>},
        {L"IncludeModeCarJoints", &Make<CDebugModeCarJoints>},
        {L"IncludeModeCams", &Make<CDebugModeCams>},
        {L"IncludeModeCamTarget", &Make<CDebugModeCamTarget>},
        {L"IncludeModeMissions", &Make<CDebugModeMissions>},
        {L"IncludeModeMission", &Make<CDebugModeMission>},
        {L"IncludeModeTraffic", &Make<CDebugModeTraffic>},
        {L"IncludeModeIntersect", &Make<CDebugModeIntersect>},
        {L"IncludeModeDynaPhys", &Make<CDebugModeDynaPhys>},
        {L"IncludeModeStaticPhys", &Make<CDebugModeStaticPhys>},
        {L"IncludeModeRootTreeNodeAndAnimatedIcons", &Make<CDebugModeRootTreeNodeAndAnimatedIcons>},
        {L"IncludeModeTriggers", &Make<CDebugModeTriggers>},
        {L"IncludeModeRoadSegments", &Make<CDebugModeRoadSegments>},
        {L"IncludeModeMusic", &Make<CDebugModeMusic>},
        {L"IncludeCarMatrix", &Make<CDebugModeCarMatrix>},
        {L"IncludeMemory", &Make<CDebugModeMemory>},
    };
    return pages;
}
