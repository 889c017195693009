#include "road_file.h"
#include <new>
#include "behaviour_model.h"
#include "frame/contained.h"
#include "frame/forgekit.h"
#include "modxml/mod_xml_file.h"
#include "road_reader.h"
#include "tinyxml.h"

namespace {

// The model allocates as it goes; when memory runs out, the rest of the file is lost.
void Apply(const TiXmlDocument& document)
{
    try {
        ApplyRoadDocument(document, Model());
    } catch (const std::bad_alloc&) {
    }
}

void ReadFile(const wchar_t* root)
{
    TiXmlDocument document;
    if (ReadModXml(root, "/Laneward.xml", document))
        Apply(document);
}

} // namespace

// Forgekit calls it: an exception ends here.
bool ReadModRoadFile(const wchar_t* root)
{
    frame::Contained([&] { ReadFile(root); });
    return true;
}
