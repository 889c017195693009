#pragma once
// The time Forgekit spends on the testbed's own work (recording draw calls, measuring text, the
// name store, the mod file system, the allocator's bookkeeping), so a benchmark can tell a
// module's share of a frame or of message 0 from the testbed's. Counted in processor ticks, only while switched on.
#include <cstdint>
#include "frame/forgekit.h"

namespace fk {

FK_API void CountTestbedTime(bool on);
FK_API uint64_t TestbedTicks();
// The processor's tick counter, as the count above reads it.
FK_API uint64_t Ticks();

} // namespace fk
