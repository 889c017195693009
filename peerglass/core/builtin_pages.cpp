/*
 * Pairs each built-in page's setting name with a function that constructs that page, so that a
 * caller can walk one table and make pages without knowing their classes. Nothing here reads a
 * setting or allocates memory: the caller decides which rows to use and supplies the storage. A
 * new page needs its header included above and a row in the table.
 */
#include "builtin_pages.h"
#include <new>
#include "pages/miscellaneous.h"
#include "pages/position.h"
#include "pages/tree.h"
#include "pages/regions.h"
#include "pages/state_and_actions.h"
#include "pages/cars.h"
#include "pages/character_joints.h"
#include "pages/car_joints.h"
#include "pages/cams.h"
#include "pages/cam_target.h"
#include "pages/missions.h"
#include "pages/mission.h"
#include "pages/traffic.h"
#include "pages/intersect.h"
#include "pages/dyna_phys.h"
#include "pages/static_phys.h"
#include "pages/root_tree_node_and_animated_icons.h"
#include "pages/triggers.h"
#include "pages/road_segments.h"
#include "pages/music.h"
#include "pages/car_matrix.h"
#include "pages/memory.h"

namespace {

// Constructs in place, so the memory must be non-null, aligned and large enough for the page; the
// table does not carry the size. A plain field that neither the page's constructor nor an
// initialiser sets has no defined value, whatever the page's other fields hold.
template <typename Page>
CDebugMode* Make(void* memory)
{
    return new (memory) Page;
}

} // namespace

std::span<const BuiltInPage> BuiltInPages()
{
    // Static because the returned span only points at the rows, which must outlive the call.
    static const BuiltInPage pages[] {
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
