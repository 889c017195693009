#include "mod_xml_parse.h"
#include <new>
#include "tinyxml.h"

ModXmlParse ParseModXml(TiXmlDocument& document, const char* text)
{
    try {
        document.Parse(text);
    } catch (const std::bad_alloc&) {
        return ModXmlParse::OutOfMemory;
    }
    if (document.ErrorId() == TiXmlBase::TIXML_ERROR_TOO_DEEP)
        return ModXmlParse::TooDeep;
    if (document.ErrorId() == TiXmlBase::TIXML_ERROR_TOO_MANY_ATTRIBUTES)
        return ModXmlParse::TooManyAttributes;
    return document.FirstChildElement() ? ModXmlParse::Read : ModXmlParse::NoRoot;
}
