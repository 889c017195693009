// Tonewright's reader of Tonewright.xml: any text, parsed and applied to a model that starts
// as the game's. Beyond what AddressSanitizer finds, it stops when a document the reader
// accepted nests or holds attributes beyond TinyXML's limits: they are what keep deep files out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "audio_reader.h"
#include "mod_xml_parse.h"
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');

    AudioModel model;
    static const char* const names[] = {"ServiceStation", "TownHall", "Library"};
    for (int32_t i = 0; i < 3; ++i)
        model.InteriorMusicTable.push_back({0x11, 0x100, names[i], 7 + i});
    int32_t missions[StoryLevelCount * MissionSlotCount] = {};
    int32_t levels[StoryLevelCount] = {};

    TiXmlDocument document;
    if (ParseModXml(document, text.data()) != ModXmlParse::Read)
        return 0;
    ApplyAudioDocument(document, model, {missions, levels});
    const MarkupShape built = ShapeOf(document, 0);
    if (built.Nesting > TIXML_MAX_DEPTH || built.Attributes > TIXML_MAX_ATTRIBUTES)
        std::abort();
    return 0;
}
