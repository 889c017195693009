#pragma once
// The sibling modules Peerglass may run without (Corelink, Scriptwell), bound by ordinal on first
// use: a module that is not loaded is never looked up until a call needs it.
#include "frame/lazy_export.h"
#include "frame/siblings.h"

// One binding a line of the sibling table: CorelinkRef's is CorelinkRefExport.
#define SIBLING_FUNC(sibling, ordinal, name) \
    inline frame::LazyExport<decltype(&name)> name##Export {L"" #sibling ".zorb", ordinal};
#define SIBLING_NAMED(sibling, ordinal, name)
#include "frame/sibling_table.h"
#undef SIBLING_FUNC
#undef SIBLING_NAMED

// The function behind the export, or null while its module is not loaded.
#define BOUND(name) name##Export.Get()
