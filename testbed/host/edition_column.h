#pragma once
// An edition's column of a host address row.
#include "forgekit/testbed.h"
#include "frame/host.h"

namespace testbed {

inline uint32_t Column(const host::EditionRow& row, fk::Edition edition)
{
    switch (edition) {
    case fk::Edition::English: return row.English;
    case fk::Edition::Demo: return row.Demo;
    case fk::Edition::International: return row.International;
    case fk::Edition::BestSeller: return row.BestSeller;
    }
    return 0;
}

} // namespace testbed
