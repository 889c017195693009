/*
 * Widens narrow text for a page, handling null before WidenText is called.
 */
#include "narrow_text.h"
#include "frame/forgekit.h"

void WriteNarrowText(PageText& text, const char* narrow)
{
    if (!narrow) {
        text << L"null";
        return;
    }
    wchar_t* wide = WidenText(narrow);
    text << wide;
    SupportDeleteArray(wide);
}
