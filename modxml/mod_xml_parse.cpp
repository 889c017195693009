#include "mod_xml_parse.h"
#include <new>
#include "tinyxml.h"

namespace {

bool RefusedForItsShape(const TiXmlDocument& document)
{
    const int error = document.ErrorId();
    return error == TiXmlBase::TIXML_ERROR_TOO_DEEP || error == TiXmlBase::TIXML_ERROR_TOO_MANY_ATTRIBUTES;
}

} // namespace

bool ParseModXml(TiXmlDocument& document, const char* text)
{
    try {
        document.Parse(text);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !RefusedForItsShape(document) && document.FirstChildElement() != nullptr;
}
