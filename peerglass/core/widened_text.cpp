/*
 * Widens a text on construction and frees it on destruction, skipping both for null.
 */
#include "widened_text.h"
#include "frame/forgekit.h"

WidenedText::WidenedText(const char* narrow) : wide_(narrow ? WidenText(narrow) : nullptr)
{
}

WidenedText::~WidenedText()
{
    if (wide_)
        SupportDeleteArray(wide_);
}
