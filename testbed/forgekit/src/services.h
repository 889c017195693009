#pragma once
// Inside Forgekit: the launcher that answers its launcher operations, or null before one is set.
#include "forgekit/testbed.h"

namespace fk {
LauncherServices* Services();
}
