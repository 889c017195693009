#pragma once
// Each export's ordinal from Peerglass's one table, by name: DebugModeDraw's is
// DebugModeDrawOrdinal.

enum ExportOrdinal : unsigned {
#define PG_NAMED(number, symbol) symbol##Ordinal = number,
#define PG_FUNC(number, symbol) symbol##Ordinal = number,
#define PG_DATA(number, symbol) symbol##Ordinal = number,
#include "peerglass/export_table.h"
#undef PG_NAMED
#undef PG_FUNC
#undef PG_DATA
};
