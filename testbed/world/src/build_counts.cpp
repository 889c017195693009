// The used count of a host array whose memory holds more entries than it counts: the entries a
// file gives past the count stay in memory, stale, where a page reading one too many finds them.
#include "builder.h"

namespace world {

uint32_t Builder::UsedCount(Fields& fields, const char* name, size_t entries)
{
    const uint32_t count = fields.Word(name, static_cast<uint32_t>(entries));
    if (count > entries)
        fields.Fail(name, "counts at most the " + std::to_string(entries) + " entries given");
    return count;
}

} // namespace world
