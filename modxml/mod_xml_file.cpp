#include "mod_xml_file.h"
#include "frame/checked_string.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "mod_xml_parse.h"

namespace {

constexpr size_t PathCapacity = 260;

// Reads the whole open file into a NUL-terminated buffer and closes it. The text ends after
// the last byte the read gave, however short. Nothing is read from a file whose size Forgekit
// cannot tell (one too large for its 32-bit answer among them).
char* ReadWholeFile(void* file)
{
    uint32_t length = 0;
    const bool measured = ModFileSize(file, &length);
    char* text = measured && length <= MaxModFileLength ? static_cast<char*>(SupportNewArray(length + 1)) : nullptr;
    uint32_t read = 0;
    if (text)
        read = host::CallSlot<uint32_t>(file, ModFileReadSlot, static_cast<void*>(text), 1u, length);
    CloseModFile(file);
    if (text)
        text[read < length ? read : length] = '\0';
    return text;
}

} // namespace

char* ReadModFileText(const wchar_t* root, const char* name)
{
    if (ReporterFailed(&frame::Reporter()))
        return nullptr;
    wchar_t path[PathCapacity] = {};
    CheckedCopy(path, root, PathCapacity);
    CheckedAppendNarrow(path, name, PathCapacity);
    void* file = OpenModFile(ModFileSystem, path, 1, 0, 0, 0, 1, 1);
    return file ? ReadWholeFile(file) : nullptr;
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
