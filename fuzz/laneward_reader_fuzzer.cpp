// Laneward's reader of Laneward.xml: any text, parsed and applied to an empty model, then both
// look-ups asked for every level. Beyond what AddressSanitizer finds, it stops when a document
// the reader accepted nests or holds attributes beyond TinyXML's limits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "behaviour_model.h"
#include "mod_xml_parse.h"
#include "road_reader.h"
#include "tinyxml.h"

namespace {

struct MarkupShape {
    uint32_t Nesting = 0;
    uint32_t Attributes = 0;
};

MarkupShape ShapeOf(const TiXmlNode& node, uint32_t depth)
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

} // namespace

// Forgekit's name keys, for the reader's intersections: any fixed hash of the name serves.
void ZB_MEMBER MakeNameKey(NameKey* key, const char* name)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char* c = name; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001B3ull;
    *key = NameKey{static_cast<uint32_t>(hash), static_cast<uint32_t>(hash >> 32)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');

    static BehaviourModel* model = nullptr;
    delete model;
    model = new BehaviourModel;
    TiXmlDocument document;
    if (ParseModXml(document, text.data()) != ModXmlParse::Read)
        return 0;
    ApplyRoadDocument(document, *model);
    NameKey key{};
    MakeNameKey(&key, "a");
    for (int32_t level = -1; level <= 7; ++level) {
        ResolveGroundSnapping(*model, level, "a");
        ResolveGroundSnapping(*model, level, nullptr);
        ResolveUTurnTolerance(*model, level, key);
    }
    const MarkupShape built = ShapeOf(document, 0);
    if (built.Nesting > TIXML_MAX_DEPTH || built.Attributes > TIXML_MAX_ATTRIBUTES)
        std::abort();
    return 0;
}
