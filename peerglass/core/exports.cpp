// Peerglass's ordinal exports. The table pointers are the virtual tables of CDebugMode and
// CActionDebug at their address points, two words in. On win32 the two data exports are
// those addresses as the linker defines them from the tables' names (peerglass/CMakeLists.txt).
// CDebugMode's base operations, ordinals 14 and 16-19, are its member functions themselves
// (peerglass/debug_mode.h gives them the export names).
#include <typeinfo>
#include "frame/contained.h"
#include "peerglass/exports.h"

extern void* const CDebugModeVtable[] ZB_SYMBOL("_ZTV10CDebugMode");
extern "C" void __cxa_pure_virtual();

// CActionDebug has no function of its own to anchor a compiler-made table, so Peerglass
// lays the table out itself, as the compiler would: offset to top, type, the pure slot.
extern void* const CActionDebugVtable[3] ZB_SYMBOL("ZorbActionDebugVtable");
void* const CActionDebugVtable[3] = {
    nullptr,
    const_cast<std::type_info*>(&typeid(CActionDebug)),
    reinterpret_cast<void*>(&__cxa_pure_virtual),
};

namespace {

constexpr int AddressPoint = 2; // offset-to-top and type information come first

void* const* DebugModeTablePointer()
{
    return CDebugModeVtable + AddressPoint;
}

void* const* ActionDebugTablePointer()
{
    return CActionDebugVtable + AddressPoint;
}

template <typename T>
T* SetTable(T* self, void* const* table)
{
    *reinterpret_cast<void* const**>(self) = table;
    return self;
}

} // namespace

extern "C" {

CActionDebug* ZB_MEMBER ActionDebugMoveConstruct(CActionDebug* self, CActionDebug*)
{
    return SetTable(self, ActionDebugTablePointer());
}

CActionDebug* ZB_MEMBER ActionDebugCopyConstruct(CActionDebug* self, const CActionDebug*)
{
    return SetTable(self, ActionDebugTablePointer());
}

CActionDebug* ZB_MEMBER ActionDebugDefaultConstruct(CActionDebug* self)
{
    return SetTable(self, ActionDebugTablePointer());
}

CDebugMode* ZB_MEMBER DebugModeCopyConstruct(CDebugMode* self, const CDebugMode* other)
{
    SetTable(self, DebugModeTablePointer());
    self->Id = other->Id;
    return self;
}

CDebugMode* ZB_MEMBER DebugModeDefaultConstruct(CDebugMode* self)
{
    return SetTable(self, DebugModeTablePointer());
}

void ZB_MEMBER DebugModeDestruct(CDebugMode* self)
{
    SetTable(self, DebugModeTablePointer());
}

CActionDebug* ZB_MEMBER ActionDebugMoveAssign(CActionDebug* self, CActionDebug*)
{
    return self;
}

CActionDebug* ZB_MEMBER ActionDebugCopyAssign(CActionDebug* self, const CActionDebug*)
{
    return self;
}

CDebugMode* ZB_MEMBER DebugModeCopyAssign(CDebugMode* self, const CDebugMode* other)
{
    self->Id = other->Id;
    return self;
}

PageText* WriteYesNoExport(PageText* text, bool flag)
{
    frame::Contained([&] { WriteYesNo(*text, flag); });
    return text;
}

// RegisterDebugMode ends its own exceptions.
void RegisterDebugModeExport(CDebugMode* mode)
{
    RegisterDebugMode(mode);
}

#if !defined(_WIN32)
int HackEntryPoint(int message, void* data);

// The look-up through which the testbed and other modules reach the ordinals on linux.
ZB_EXPORT void* ZorbOrdinal(unsigned ordinal)
{
    switch (ordinal) {
        // The formatter cannot read the case labels inside these macros.
        // clang-format off
#define PG_NAMED(number, symbol) \
    case number: return reinterpret_cast<void*>(&symbol);
#define PG_FUNC(number, symbol) \
    case number: return reinterpret_cast<void*>(&symbol);
#define PG_DATA(number, symbol) \
    case number: return const_cast<void**>(symbol##Pointer());
#include "peerglass/export_table.h"
#undef PG_NAMED
#undef PG_FUNC
#undef PG_DATA
        // clang-format on
    }
    return nullptr;
}
#endif

} // extern "C"
