#include "road_file.h"
#include <new>
#include "behaviour_model.h"
#include "frame/checked_string.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "road_reader.h"
#include "tinyxml.h"

namespace {

constexpr size_t PathCapacity = 260;

// Reads the whole open file into a NUL-terminated buffer from SupportNewArray, and closes it.
// Null for a file beyond MaxRoadFileLength or a buffer that cannot be had.
char* ReadWholeFile(void* file)
{
    uint32_t length = 0;
    ModFileSize(file, &length);
    char* text = length <= MaxRoadFileLength ? static_cast<char*>(SupportNewArray(length + 1)) : nullptr;
    if (text)
        host::CallSlot<uint32_t>(file, ModFileReadSlot, static_cast<void*>(text), 1u, length);
    CloseModFile(file);
    if (text)
        text[length] = '\0';
    return text;
}

// TinyXML and the model allocate as they go; when memory runs out, the rest of the file is lost.
bool Parse(TiXmlDocument& document, const char* text)
{
    try {
        return ParseRoadText(document, text);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Apply(const TiXmlDocument& document)
{
    try {
        ApplyRoadDocument(document, Model());
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

// A mod whose path cannot be built (the reporter has failed), whose file is too large or
// cannot be buffered, or whose document has no root element, contributes nothing.
bool ReadModRoadFile(const wchar_t* root)
{
    if (ReporterFailed(&frame::Reporter()))
        return true;
    wchar_t path[PathCapacity] = {};
    CheckedCopy(path, root, PathCapacity);
    CheckedAppendNarrow(path, "/Laneward.xml", PathCapacity);
    void* file = OpenModFile(ModFileSystem, path, 1, 0, 0, 0, 1, 1);
    if (!file)
        return true;
    char* text = ReadWholeFile(file);
    if (!text)
        return true;
    TiXmlDocument document;
    const bool parsed = Parse(document, text);
    SupportDeleteArray(text);
    if (parsed)
        Apply(document);
    return true;
}
