#pragma once
// Reading a mod's own XML file the way every module reads it: the whole file into one buffer,
// then TinyXML within its nesting and attribute limits.
#include <cstdint>

class TiXmlDocument;

// Opens ROOT followed by NAME ("/Tonewright.xml") through the launcher's mod file system and
// reads it whole into a NUL-terminated buffer from SupportNewArray (free it with
// SupportDeleteArray). A path too long is cut, and the cut reported, as the checked copies do.
// Null when the reporter has failed (no path can be built), the mod has no such file, its size
// cannot be told, the file is larger than MaxModFileLength, or the buffer cannot be had.
char* ReadModFileText(const wchar_t* root, const char* name);

// Reads the file as ReadModFileText does and parses it into the document as ParseModXml does;
// true when the file is there and read, so its document is to be applied.
bool ReadModXml(const wchar_t* root, const char* name, TiXmlDocument& document);

// Far above any real file; TinyXML needs many times a file's size in memory.
constexpr uint32_t MaxModFileLength = 1024 * 1024;
