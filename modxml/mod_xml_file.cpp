#include "mod_xml_file.h"
#include "frame/checked_string.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "mod_xml_parse.h"

namespace {

// Reads the whole open file into a NUL-terminated buffer and closes it. The text ends after
// the last byte the read gave, however short. Nothing is read from a file whose size Forgekit
// cannot tell (one too large for its 32-bit answer among them).
char* ReadWholeFile(void* file, ModFileReading& reading)
{
    uint32_t length = 0;
    const bool measured = ModFileSize(file, &length);
    const bool fits = measured && length <= MaxModFileLength;
    char* text = fits ? static_cast<char*>(SupportNewArray(length + 1)) : nullptr;
    uint32_t read = 0;
    if (text)
        read = host::CallSlot<uint32_t>(file, ModFileReadSlot, static_cast<void*>(text), 1u, length);
    CloseModFile(file);
    reading.Outcome = !fits ? ModFileOutcome::TooLarge : text ? ModFileOutcome::Read : ModFileOutcome::NoMemory;
    if (text)
        text[read < length ? read : length] = '\0';
    return text;
}

} // namespace

// Both path steps run, as the reporter's rule has it, whether or not the first one fitted.
char* ReadModFileText(const wchar_t* root, const char* name, ModFileReading* reading)
{
    ModFileReading unused;
    ModFileReading& out = reading ? *reading : unused;
    if (ReporterFailed(&frame::Reporter())) {
        out.Outcome = ModFileOutcome::NoPath;
        return nullptr;
    }
    wchar_t path[ModPathCapacity] = {};
    const bool copied = CheckedCopy(path, root, ModPathCapacity);
    const bool appended = CheckedAppendNarrow(path, name, ModPathCapacity);
    out.PathCut = !copied || !appended;
    void* file = OpenModFile(ModFileSystem, path, 1, 0, 0, 0, 1, 1);
    if (!file) {
        out.Outcome = ModFileOutcome::NotThere;
        return nullptr;
    }
    return ReadWholeFile(file, out);
}

bool ReadModXml(const wchar_t* root, const char* name, TiXmlDocument& document)
{
    char* text = ReadModFileText(root, name);
    if (!text)
        return false;
    const bool parsed = ParseModXml(document, text) == ModXmlParse::Read;
    SupportDeleteArray(text);
    return parsed;
}
