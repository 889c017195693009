/*
 * Follows an object's table pointer to its locator and type descriptor, and widens the name found
 * there into a page's text.
 */
#include "host_type_names.h"
#include "frame/host.h"
#include "host_rtti.h"
#include "page_line.h"

namespace host_rtti {

const CompleteObjectLocator* Locator(const void* object)
{
    // Read as a byte pointer so that subtracting LocatorWord steps back 4 bytes, not 4 elements.
    const auto* table = host::Read<const unsigned char*>(object, 0);
    return host::Read<const CompleteObjectLocator*>(table - LocatorWord, 0);
}

} // namespace host_rtti

const char* HostClassName(const void* object)
{
    return host_rtti::Locator(object)->Type->Name;
}

void WriteClassName(PageText& text, const void* object)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteClassName(line, object); });
}

void WriteClassName(page_text::Line& line, const void* object)
{
    line.Widened(HostClassName(object));
}
