#include "behaviour_values.h"
#include <charconv>
#include "mod_xml_integer.h"
#include "mod_xml_observer.h"
#include "tinyxml.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the leading decimal number of the text; the C library's readers would also take hex
// numbers, "inf" and "nan", and depend on the process's locale.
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
    if (std::from_chars(text, end, read, std::chars_format::general).ec != std::errc())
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
