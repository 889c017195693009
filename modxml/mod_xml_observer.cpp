/*
 * Walks a parsed element's attributes, children or later siblings and reports the names a reader
 * does not take to the one shared observer, changing nothing in the document.
 */
#include "mod_xml_observer.h"
#include <cstring>
#include "tinyxml.h"

CModXmlObserver* ModXmlObserver = nullptr;

namespace {

// Case counts, and an empty list matches nothing, so then each name present is reported.
bool IsAmong(const char* name, std::initializer_list<const char*> names)
{
    for (const char* known : names)
        if (std::strcmp(name, known) == 0)
            return true;
    return false;
}

} // namespace

void ObserveUnread(const TiXmlElement& element, std::initializer_list<const char*> attributes,
    std::initializer_list<const char*> children)
{
    if (!ModXmlObserver)
        return;
    // Known points into the caller's list, which may end with the call, so an observer must copy
    // names it keeps.
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        if (!IsAmong(attribute->Name(), attributes))
            Observe({ModXmlOutcome::UnknownAttribute, &element, attribute->Name(), nullptr, nullptr, 0, 0, nullptr, 0.0,
                attributes.begin(), attributes.size()});
    // Here Element is the child itself, so its Row() gives the child's own line.
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        if (!IsAmong(child->Value(), children))
            Observe({ModXmlOutcome::UnknownElement, child, nullptr, nullptr, nullptr, 0, 0, nullptr, 0.0,
                children.begin(), children.size()});
}

void ObserveLaterTopLevel(const TiXmlElement& root)
{
    if (!ModXmlObserver)
        return;
    for (const TiXmlElement* later = root.NextSiblingElement(); later; later = later->NextSiblingElement())
        Observe({ModXmlOutcome::UnknownElement, later});
}
