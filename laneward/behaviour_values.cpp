#include "behaviour_values.h"
#include <charconv>
#include <limits>
#include "mod_xml_integer.h"
#include "mod_xml_observer.h"
#include "tinyxml.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a number that lies beyond double's range (from_chars then gives no value) is beyond
// its top rather than below its smallest step: its first significant digit stands at a positive
// power of ten. Such a number lies above 1e308 or below 1e-323, far from that line.
bool IsAboveRange(const char* digits)
{
    int power = -1;
    const char* at = digits;
    while (*at == '0')
        ++at;
    for (; IsDigit(*at); ++at)
        ++power;
    if (*at == '.' && power < 0)
        for (++at; *at == '0'; ++at)
            --power;
    while (IsDigit(*at) || *at == '.')
        ++at;
    if (*at != 'e' && *at != 'E')
        return power > 0;
    ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+')
        ++at;
    // The exponent is kept within a range that cannot wrap and still decides the sign.
    long exponent = 0;
    for (; IsDigit(*at); ++at)
        exponent = exponent > 100000 ? exponent : exponent * 10 + (*at - '0');
    return power + (negative ? -exponent : exponent) > 0;
}

// Reads the leading decimal number of the text; the C library's readers would also take hex
// numbers, "inf" and "nan", and depend on the process's locale. A number beyond double's range
// is what that conversion gives for it: infinity above, zero below.
bool LeadingDecimal(const char* text, double& value)
{
    while (IsLeadingSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!IsDigit(text[0]) && !(text[0] == '.' && IsDigit(text[1])))
        return false;
    const char* end = text;
    while (*end)
        ++end;
    double read = 0.0;
    const std::errc error = std::from_chars(text, end, read, std::chars_format::general).ec;
    if (error == std::errc::result_out_of_range)
        read = IsAboveRange(text) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc())
        return false;
    value = negative ? -read : read;
    return true;
}

// Tells why an attribute did not read: absent, or of a text the reading does not take.
bool Unread(const TiXmlElement& element, const char* name, ModXmlOutcome wrongText)
{
    Observe({element.Attribute(name) ? wrongText : ModXmlOutcome::Missing, &element, name});
    return false;
}

} // namespace

bool ReadBooleanValue(const TiXmlElement& behaviour, bool& value)
{
    bool read = false;
    if (behaviour.QueryBoolAttribute("Value", &read) != TIXML_SUCCESS)
        return Unread(behaviour, "Value", ModXmlOutcome::NotABoolean);
    value = read;
    return true;
}

bool ReadNumberValue(const TiXmlElement& behaviour, float& value)
{
    const char* text = behaviour.Attribute("Value");
    double read = 0.0;
    if (!text || !LeadingDecimal(text, read))
        return Unread(behaviour, "Value", ModXmlOutcome::NotANumber);
    value = static_cast<float>(read);
    return true;
}

bool ReadIndex(const TiXmlElement& level, int32_t& value)
{
    if (ReadIntegerAttribute(level, "Index", value) != IntegerText::Value)
        return Unread(level, "Index", ModXmlOutcome::NotANumber);
    return true;
}
