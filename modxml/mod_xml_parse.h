#pragma once
// TinyXML's parse of a mod file's text, as every module takes it.
class TiXmlDocument;

// Read: the file is applied. Any other answer: it contributes nothing.
enum class ModXmlParse { Read, TooDeep, TooManyAttributes, OutOfMemory, NoRoot };

// Parses the NUL-terminated text into the document. A file contributes nothing when TinyXML
// refused it for its nesting or its attributes (cmake/tinyxml-limits.patch: far above any real
// mod file and far below what overflows a 1 MiB stack or takes TinyXML long), memory ran out,
// or the document has no root element. Any other parse error keeps what was read before it,
// as the game takes a file that breaks off.
ModXmlParse ParseModXml(TiXmlDocument& document, const char* text);
