#pragma once
// Peerglass's own cross-cast of a host action to CActionDebug.
#include "peerglass/debug_mode.h"

// The action's CActionDebug part, or null when its class does not derive from CActionDebug.
// The cast walks the host-style type information of the action's complete object, from the
// action's static type CAction3 to CActionDebug, matching type descriptors by name: every
// module has its own copies of them, so this finds the classes of any module.
CActionDebug* AsActionDebug(void* action);
