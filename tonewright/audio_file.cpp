#include "audio_file.h"
#include <new>
#include "audio_reader.h"
#include "frame/checked_string.h"
#include "frame/contained.h"
#include "frame/frame.h"
#include "host_tables.h"
#include "tinyxml.h"

namespace {

constexpr size_t PathCapacity = 260;
// Far above any real file; TinyXML needs many times a file's size in memory.
constexpr uint32_t MaxFileLength = 1024 * 1024;

StartAmbienceTables HostAmbienceTables()
{
    return {static_cast<int32_t*>(host::Ptr(host::Resolve(tables::MissionStartAmbience))),
            static_cast<int32_t*>(host::Ptr(host::Resolve(tables::LevelStartAmbience)))};
}

// Reads the whole open file into a buffer from SupportNewArray, NUL-terminated after the last
// byte read (a short read ends the text early), and closes it. Null for a file beyond
// MaxFileLength or a buffer that cannot be had.
char* ReadWholeFile(void* file)
{
    uint32_t length = 0;
    ModFileSize(file, &length);
    char* text = length <= MaxFileLength ? static_cast<char*>(SupportNewArray(length + 1)) : nullptr;
    if (text) {
        const uint32_t read = host::CallSlot<uint32_t>(file, ModFileReadSlot, static_cast<void*>(text), 1u, length);
        text[read < length ? read : length] = '\0';
    }
    CloseModFile(file);
    return text;
}

// TinyXML and the model allocate as they go; when memory runs out, the rest of the file is lost.
bool Parse(TiXmlDocument& document, char* text)
{
    try {
        return ParseAudioText(document, text);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Apply(const TiXmlDocument& document)
{
    try {
        ApplyAudioDocument(document, Model(), HostAmbienceTables());
    } catch (const std::bad_alloc&) {
    }
}

// A mod whose path cannot be built (the reporter has failed), whose file is too large or
// cannot be buffered, or whose document has no root element, contributes nothing.
void ReadFile(const wchar_t* root)
{
    if (ReporterFailed(&frame::Reporter()))
        return;
    wchar_t path[PathCapacity] = {};
    CheckedCopy(path, root, PathCapacity);
    CheckedAppendNarrow(path, "/Tonewright.xml", PathCapacity);
    void* file = OpenModFile(ModFileSystem, path, 1, 0, 0, 0, 1, 1);
    if (!file)
        return;
    char* text = ReadWholeFile(file);
    if (!text)
        return;
    TiXmlDocument document;
    const bool parsed = Parse(document, text);
    SupportDeleteArray(text);
    if (parsed)
        Apply(document);
}

} // namespace

// Forgekit calls it: an exception ends here.
bool ReadModAudioFile(const wchar_t* root)
{
    frame::Contained([&] { ReadFile(root); });
    return true;
}
