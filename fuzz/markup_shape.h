#pragma once
// What the mod-file fuzz targets check beyond AddressSanitizer: a document the reader accepted
// nests and holds attributes within TinyXML's limits, since those limits keep deep files out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include "tinyxml.h"

namespace markup_shape {

struct MarkupShape {
    uint32_t Nesting = 0;
    uint32_t Attributes = 0;
};

inline MarkupShape ShapeOf(const TiXmlNode& node, uint32_t depth)
{
    MarkupShape shape;
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        const TiXmlElement* element = child->ToElement();
        if (!element)
            continue;
        uint32_t attributes = 0;
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            ++attributes;
        const MarkupShape inner = ShapeOf(*element, depth + 1);
        shape.Nesting = std::max({shape.Nesting, depth + 1, inner.Nesting});
        shape.Attributes = std::max({shape.Attributes, attributes, inner.Attributes});
    }
    return shape;
}

inline void AbortBeyondLimits(const TiXmlDocument& document)
{
    const MarkupShape built = ShapeOf(document, 0);
    if (built.Nesting > TIXML_MAX_DEPTH || built.Attributes > TIXML_MAX_ATTRIBUTES)
        std::abort();
}

} // namespace markup_shape
