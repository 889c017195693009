#pragma once
// TinyXML's parse of a mod file's text, as every module takes it.
class TiXmlDocument;

// Read: the file is applied. Any other answer: it contributes nothing.
enum class ModXmlParse { Read, OutOfMemory, NoRoot };

// Parses the NUL-terminated text into the document. A file contributes nothing when memory ran
// out or the document has no root element. Any parse error keeps what was read before it, as
// the game takes a file that breaks off; so do TinyXML's nesting and attribute limits
// (cmake/tinyxml-limits.patch: far above any real mod file and far below what overflows a 1 MiB
// stack or takes TinyXML long), which end the parse as an error does.
ModXmlParse ParseModXml(TiXmlDocument& document, const char* text);
