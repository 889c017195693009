#include "behaviour_values.h"
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include "modxml/mod_xml_integer.h"
#include "modxml/mod_xml_observer.h"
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
bool LeadingDecimal(const char* text, double& value, const char*& rest)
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
    const std::from_chars_result result = std::from_chars(text, end, read, std::chars_format::general);
    const std::errc error = result.ec;
    rest = result.ptr;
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

// The word of TinyXML's true/false reading that TEXT begins with: it compares the words in this
// order, each as a prefix in any letter case.
const char* BooleanWord(const char* text)
{
    for (const char* word : {"true", "yes", "1", "false", "no", "0"}) {
        size_t i = 0;
        while (word[i] && std::tolower(static_cast<unsigned char>(text[i])) == word[i])
            ++i;
        if (!word[i])
            return word;
    }
    return nullptr;
}

// Tells of the text after the word a true/false value was read from.
void ObserveBooleanRest(const TiXmlElement& behaviour, bool value)
{
    if (!ModXmlObserver)
        return;
    const char* text = behaviour.Attribute("Value");
    const char* word = BooleanWord(text);
    const char* rest = text + std::strlen(word);
    if (*rest)
        Observe({ModXmlOutcome::BooleanLeftOver, &behaviour, "Value", nullptr, word, 0, 0, rest, value ? 1.0 : 0.0});
}

} // namespace

bool ReadBooleanValue(const TiXmlElement& behaviour, bool& value)
{
    bool read = false;
    if (behaviour.QueryBoolAttribute("Value", &read) != TIXML_SUCCESS)
        return Unread(behaviour, "Value", ModXmlOutcome::NotABoolean);
    ObserveBooleanRest(behaviour, read);
    value = read;
    return true;
}

bool ReadNumberValue(const TiXmlElement& behaviour, float& value)
{
    const char* text = behaviour.Attribute("Value");
    double read = 0.0;
    const char* rest = nullptr;
    if (!text || !LeadingDecimal(text, read, rest))
        return Unread(behaviour, "Value", ModXmlOutcome::NotANumber);
    value = static_cast<float>(read);
    if (*rest)
        Observe({ModXmlOutcome::DecimalLeftOver, &behaviour, "Value", nullptr, nullptr, 0, 0, rest, value});
    return true;
}

bool ReadIndex(const TiXmlElement& level, int32_t& value)
{
    if (ReadIntegerAttribute(level, "Index", value) != IntegerText::Value)
        return Unread(level, "Index", ModXmlOutcome::NotANumber);
    return true;
}
