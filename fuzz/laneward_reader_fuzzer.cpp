// Laneward's reader of Laneward.xml: any text, parsed and applied to an empty model, then both
// look-ups asked for every level. Beyond what AddressSanitizer finds, it stops when a document
// the reader accepted nests or holds attributes beyond TinyXML's limits.
#include <cstdint>
#include <vector>
#include "laneward/behaviour_model.h"
#include "markup_shape.h"
#include "modxml/mod_xml_parse.h"
#include "laneward/road_reader.h"
#include "tinyxml.h"

// Forgekit's name keys, for the reader's intersections: any fixed hash of the name serves.
void ZB_MEMBER MakeNameKey(NameKey* key, const char* name)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char* c = name; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001B3ull;
    *key = NameKey {static_cast<uint32_t>(hash), static_cast<uint32_t>(hash >> 32)};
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
    NameKey key {};
    MakeNameKey(&key, "a");
    for (int32_t level = -1; level <= 7; ++level) {
        ResolveGroundSnapping(*model, level, "a");
        ResolveGroundSnapping(*model, level, nullptr);
        ResolveUTurnTolerance(*model, level, key);
    }
    markup_shape::AbortBeyondLimits(document);
    return 0;
}
