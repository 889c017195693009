// The one table of the sibling modules' exports the modules call: sibling, ordinal, name.
// The win32 import definitions and the testbed siblings' exports are both made from it.
// SIBLING_FUNC(sibling, ordinal, name) by ordinal alone, SIBLING_NAMED(sibling, ordinal, name)
// by name as well.
SIBLING_FUNC(Lexicant, 2, LexicantName)
SIBLING_FUNC(Waylore, 2, WayloreRoadName)
SIBLING_FUNC(Waylore, 3, WayloreSegmentName)
SIBLING_NAMED(Tallyman, 1, ?GetLevels@@YAIXZ)
