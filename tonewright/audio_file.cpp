#include "audio_file.h"
#include <new>
#include "audio_reader.h"
#include "frame/contained.h"
#include "frame/frame.h"
#include "host_tables.h"
#include "modxml/mod_xml_file.h"
#include "tinyxml.h"

namespace {

StartAmbienceTables HostAmbienceTables()
{
    return {static_cast<int32_t*>(host::Ptr(host::Resolve(tables::MissionStartAmbience))),
        static_cast<int32_t*>(host::Ptr(host::Resolve(tables::LevelStartAmbience)))};
}

// The model allocates as it goes; when memory runs out, the rest of the file is lost.
void Apply(const TiXmlDocument& document)
{
    try {
        ApplyAudioDocument(document, Model(), HostAmbienceTables());
    } catch (const std::bad_alloc&) {
    }
}

void ReadFile(const wchar_t* root)
{
    TiXmlDocument document;
    if (ReadModXml(root, "/Tonewright.xml", document))
        Apply(document);
}

} // namespace

// Forgekit calls it: an exception ends here.
bool ReadModAudioFile(const wchar_t* root)
{
    frame::Contained([&] { ReadFile(root); });
    return true;
}
