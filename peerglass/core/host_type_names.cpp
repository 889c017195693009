#include "host_type_names.h"
#include <cstddef>
#include <cstdint>
#include "frame/host.h"

namespace {

struct CompleteObjectLocator {
    uint32_t Signature;            // 0x00
    uint32_t Offset;               // 0x04
    uint32_t ConstructorOffset;    // 0x08
    const void* TypeDescriptor;    // 0x0C
    const void* Hierarchy;         // 0x10
};
static_assert(offsetof(CompleteObjectLocator, TypeDescriptor) == 0x0C);

struct TypeDescriptor {
    const void* TypeInfoTable;     // 0x00
    const void* Spare;             // 0x04
    char Name[1];                  // 0x08 decorated name, zero-terminated
};
static_assert(offsetof(TypeDescriptor, Name) == 0x08);

constexpr uint32_t LocatorWord = 4;  // the locator's address sits just before the table

} // namespace

const char* HostClassName(const void* object)
{
    const auto* table = host::Read<const unsigned char*>(object, 0);
    const auto* locator = host::Read<const CompleteObjectLocator*>(table - LocatorWord, 0);
    const auto* descriptor = static_cast<const TypeDescriptor*>(locator->TypeDescriptor);
    return descriptor->Name;
}

void WriteClassName(PageText& text, const void* object)
{
    wchar_t* wide = WidenText(HostClassName(object));
    text << wide;
    SupportDeleteArray(wide);
}
