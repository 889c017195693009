#pragma once
// What a test sees of the world's camera target: which of its virtual slots were called.
#include <vector>
#include "frame/forgekit.h"

namespace fk {

// The slots in call order since the frame began (BeginFrameRecords) or the last clearing.
FK_API std::vector<int> CameraTargetCalls();
FK_API void ClearCameraTargetCalls();

} // namespace fk
