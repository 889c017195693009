#include "mod_xml_parse.h"
#include <new>
#include "tinyxml.h"

namespace {

// The element the nesting limit refused stays linked, nameless, where it began: the last node
// of the deepest line of last children. It was never read, so it is no part of the document.
void DropRefusedElement(TiXmlDocument& document)
{
    TiXmlNode* node = &document;
    for (int depth = 1; node->LastChild(); ++depth) {
        node = node->LastChild();
        if (depth > TIXML_MAX_DEPTH) {
            node->Parent()->RemoveChild(node);
            return;
        }
    }
}

} // namespace

ModXmlParse ParseModXml(TiXmlDocument& document, const char* text)
{
    try {
        document.Parse(text);
    } catch (const std::bad_alloc&) {
        return ModXmlParse::OutOfMemory;
    }
    if (document.ErrorId() == TiXmlBase::TIXML_ERROR_TOO_DEEP)
        DropRefusedElement(document);
    return document.FirstChildElement() ? ModXmlParse::Read : ModXmlParse::NoRoot;
}
