// The one table of the sibling modules' exports the modules call: sibling, ordinal, name.
// The win32 import definitions and the testbed siblings' exports are both made from it.
// SIBLING_FUNC(sibling, ordinal, name) by ordinal alone, SIBLING_NAMED(sibling, ordinal, name)
// by name as well. Tallyman's line makes its linux export; on win32 the game's compiler builds
// Tallyman, which exports GetLevels under its own name for it.
SIBLING_FUNC(Lexicant, 2, LexicantName)
SIBLING_FUNC(Waylore, 2, WayloreRoadName)
SIBLING_FUNC(Waylore, 3, WayloreSegmentName)
SIBLING_FUNC(Corelink, 4, CorelinkRegisterGlobal)
SIBLING_FUNC(Corelink, 23, CorelinkCheckLString)
SIBLING_FUNC(Corelink, 51, CorelinkRef)
SIBLING_FUNC(Corelink, 58, CorelinkUnref)
SIBLING_FUNC(Corelink, 111, CorelinkPushValue)
SIBLING_FUNC(Corelink, 115, CorelinkRawGetI)
SIBLING_FUNC(Corelink, 131, CorelinkSetTop)
SIBLING_FUNC(Corelink, 138, CorelinkToLString)
SIBLING_FUNC(Scriptwell, 19, ScriptwellProtectedCall)
SIBLING_FUNC(Scriptwell, 28, ScriptwellScriptState)
SIBLING_NAMED(Tallyman, 1, ?GetLevels@@YAIXZ)
