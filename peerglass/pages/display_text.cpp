#include "display_text.h"
#include "frame/forgekit.h"
#include "core/page_text_forms.h"

void WriteNameWithDisplayText(PageText& text, const char* key, const char* name)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteNameWithDisplayText(line, key, name); });
}

void WriteNameWithDisplayText(page_text::Line& line, const char* key, const char* name)
{
    // A camera without a name has no display text; the name shows as "null".
    const wchar_t* display = key ? LocalizedText(key) : nullptr;
    if (!display) {
        line.Narrow(name);
        return;
    }
    line.Append(display).Append(L" (").Narrow(name).Append(L")");
}
