#include "display_text.h"
#include "frame/forgekit.h"
#include "page_text_forms.h"

void WriteNameWithDisplayText(PageText& text, const char* key, const char* name)
{
    // A camera without a name has no display text; the name shows as "null".
    const wchar_t* display = key ? LocalizedText(key) : nullptr;
    if (!display) {
        text << NarrowToWide(name);
        return;
    }
    text << display << L" (" << NarrowToWide(name) << L")";
}
