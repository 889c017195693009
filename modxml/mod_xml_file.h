#pragma once
// Reading a mod's own XML file the way every module reads it: the whole file into one buffer,
// then TinyXML within its nesting and attribute limits.
#include <cstddef>
#include <cstdint>

class TiXmlDocument;

// How a reading went, for a caller that tells the cases apart (the testbed's report of what a
// module read); the modules themselves need only the text.
enum class ModFileOutcome { Read, NoPath, NotThere, TooLarge, NoMemory };
struct ModFileReading {
    ModFileOutcome Outcome = ModFileOutcome::NotThere;
    bool PathCut = false; // the path did not fit and was cut, as the checked copies cut it
};

// Opens ROOT followed by NAME ("/Tonewright.xml") through the launcher's mod file system and
// reads it whole into a NUL-terminated buffer from SupportNewArray (free it with
// SupportDeleteArray). A path too long is cut, and the cut reported, as the checked copies do.
// Null when the reporter has failed (no path can be built), the mod has no such file, its size
// cannot be told, the file is larger than MaxModFileLength, or the buffer cannot be had.
char* ReadModFileText(const wchar_t* root, const char* name, ModFileReading* reading = nullptr);

// Reads the file as ReadModFileText does and parses it into the document as ParseModXml does;
// true when the file is there and read, so its document is to be applied.
bool ReadModXml(const wchar_t* root, const char* name, TiXmlDocument& document);

// The characters of a mod file's path, its terminating NUL included.
constexpr size_t ModPathCapacity = 260;

// Far above any real file; TinyXML needs many times a file's size in memory.
constexpr uint32_t MaxModFileLength = 1024 * 1024;
