#pragma once
// An attribute read as an integer, as the mod files' readers take one: after optional leading
// white space, an optionally signed decimal number, anything after it ignored ("12abc" gives
// 12, "0x10" gives 0). This is what TinyXML's QueryIntAttribute answers, without a sscanf per
// attribute. A number beyond 32 bits stands at the nearer end of the range, on every target,
// as the C library's conversion leaves it.
#include <cstdint>
#include "mod_xml_observer.h"
#include "tinyxml.h"

enum class IntegerText { Value, Missing, NotInteger };

// White space as the C library's conversions skip it before a number.
inline bool IsLeadingSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// END, when given, receives where the number's text ends.
inline IntegerText ReadIntegerText(const char* text, int32_t& value, const char** end = nullptr)
{
    while (IsLeadingSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (*text < '0' || *text > '9')
        return IntegerText::NotInteger;
    // The magnitude is kept within one past the largest 32-bit value, so it cannot wrap.
    constexpr uint32_t Limit = 0x80000000u;
    uint32_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const uint32_t digit = static_cast<uint32_t>(*text - '0');
        magnitude = magnitude > (Limit - digit) / 10 ? Limit : magnitude * 10 + digit;
    }
    if (negative)
        value = magnitude == Limit ? INT32_MIN : -static_cast<int32_t>(magnitude);
    else
        value = magnitude == Limit ? INT32_MAX : static_cast<int32_t>(magnitude);
    if (end)
        *end = text;
    return IntegerText::Value;
}

// The observer is told of text after the number, which the reading ignores.
inline IntegerText ReadIntegerAttribute(const TiXmlElement& element, const char* name, int32_t& value)
{
    const char* text = element.Attribute(name);
    if (!text)
        return IntegerText::Missing;
    const char* end = nullptr;
    const IntegerText read = ReadIntegerText(text, value, &end);
    if (read == IntegerText::Value && *end)
        Observe(
            {ModXmlOutcome::IntegerLeftOver, &element, name, nullptr, nullptr, 0, 0, end, static_cast<double>(value)});
    return read;
}
