// The world scene's loaded-region list header and the region being loaded.
#include "builder.h"
#include "host_layouts.h"

namespace world {

void Builder::BuildRegionLoading(Fields& scene, HostWorldScene& made)
{
    made.RegionCapacity = scene.Word("regionCapacity", made.RegionCount);
    made.LoadingRegion = scene.Word("loadingRegion", 0);
    made.LoadingState = scene.Word("loadingState", 0);
}

} // namespace world
