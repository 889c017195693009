#pragma once
// A cheap pass over a mod file's text before TinyXML parses it. TinyXML 2.6.2 parses nested
// elements recursively, without a limit, so a deeply nested file would overflow the game's
// stack, and an element with very many attributes would take it minutes. The scan follows
// TinyXML's own reading of the markup, without building anything, and measures both.
#include <cstdint>

// The deepest element nesting TinyXML reaches in the text (the root counts 1) and the most
// attributes it reads on one element (it compares each with all before it).
struct MarkupShape {
    uint32_t Nesting = 0;
    uint32_t Attributes = 0;
};

// Measuring stops as soon as the text goes beyond one of the limits.
MarkupShape MeasureMarkup(const char* text, const MarkupShape& limits);

inline bool Within(const MarkupShape& shape, const MarkupShape& limits)
{
    return shape.Nesting <= limits.Nesting && shape.Attributes <= limits.Attributes;
}

// TinyXML steps over a multi-byte UTF-8 character in one go, even when the text ends inside it,
// and then reads past the end. Ends the text before such a cut-off character at its end.
void EndBeforeCutCharacter(char* text);
