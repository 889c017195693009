// Tonewright's reader of Tonewright.xml: any text, parsed and applied to a model that starts
// as the game's. Beyond what AddressSanitizer finds, it stops when a document the reader
// accepted nests or holds attributes beyond TinyXML's limits: they are what keep deep files out.
#include <cstdint>
#include <vector>
#include "tonewright/audio_reader.h"
#include "markup_shape.h"
#include "modxml/mod_xml_parse.h"
#include "tinyxml.h"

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
    markup_shape::AbortBeyondLimits(document);
    return 0;
}
